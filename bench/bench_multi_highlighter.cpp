// Benchmarks of the composite page highlighter: a whole generated mixed page
// (HTML with script, style and server blocks), and re-highlighting after a
// one-character change until the line states agree again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/file_types.h"
#include "editor/highlighter_setup.h"

namespace {

using namespace quarn;

// One item of the page; {n} stands for the item's number.
constexpr std::string_view kItem =
    "<div class=\"item\" id=\"i{n}\">\r\n"
    "  <p>Some <b>text</b> &amp; more with <a href=\"page{n}.htm\" title=\"<%= t{n} %>\">a link</a>.</p>\r\n"
    "  <!-- a comment -->\r\n"
    "  <script language=\"JavaScript\">\r\n"
    "    function f{n}(a, b) {\r\n"
    "      /* add them */\r\n"
    "      var s = \"string \" + a + 'x' + b;\r\n"
    "      return s.length > 10 ? s : null;\r\n"
    "    }\r\n"
    "  </script>\r\n"
    "  <style type=\"text/css\">\r\n"
    "    .item{n} { color: #ff0000; margin: 0 2px; }\r\n"
    "  </style>\r\n"
    "  <% If x > {n} Then Response.Write \"big\" %>\r\n"
    "  <script language=\"VBScript\">\r\n"
    "    Sub S{n}()\r\n"
    "      MsgBox \"hello\"  ' comment\r\n"
    "    End Sub\r\n"
    "  </script>\r\n"
    "</div>\r\n";

std::vector<std::string> PageLines(size_t bytes) {
  std::vector<std::string> lines{"<html><body>"};
  size_t size = 0;
  for (int n = 0; size < bytes; ++n) {
    std::string item(kItem);
    for (size_t at; (at = item.find("{n}")) != std::string::npos;) item.replace(at, 3, std::to_string(n));
    size += item.size();
    ForEachTextLine(item, [&](std::string_view line, size_t) {
      lines.emplace_back(line);
      return true;
    });
  }
  lines.emplace_back("</body></html>");
  return lines;
}

std::unique_ptr<TSynHighlighter> PageHighlighter() {
  const auto noSettings = std::filesystem::temp_directory_path() / "quarn-bench-no-settings" / "hl.ini";
  return SetupHighlighter(nullptr, noSettings.string(), kKindHtml, "");
}

void BM_HighlightPage(benchmark::State& state) {
  const auto lines = PageLines(static_cast<size_t>(state.range(0)));
  const auto highlighter = PageHighlighter();
  std::vector<HighlightToken> tokens;
  size_t bytes = 0;
  for (const auto& line : lines) bytes += line.size() + 2;
  for (auto _ : state) {
    HighlightState lineState = 0;
    for (const auto& line : lines) {
      tokens.clear();
      lineState = highlighter->HighlightLine(line, lineState, tokens);
    }
    benchmark::DoNotOptimize(lineState);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_HighlightPage)->Arg(64 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

// A one-character change in the middle of the page: arg 0 changes a letter
// inside a script line, arg 1 breaks a script's end tag so that the block
// runs on to the next end tag. Counts the lines re-highlighted until a
// line's end state equals the one it had.
void BM_RehighlightAfterEdit(benchmark::State& state) {
  auto lines = PageLines(5 << 20);
  const auto highlighter = PageHighlighter();
  std::vector<HighlightToken> tokens;
  std::vector<HighlightState> ends;
  HighlightState lineState = 0;
  for (const auto& line : lines) {
    tokens.clear();
    ends.push_back(lineState = highlighter->HighlightLine(line, lineState, tokens));
  }
  const std::string_view needle = state.range(0) == 0 ? "var s" : "</script>";
  size_t changed = lines.size() / 2;
  while (lines[changed].find(needle) == std::string::npos) ++changed;
  lines[changed][lines[changed].find(needle) + 4] = 'x';

  size_t count = 0;
  for (auto _ : state) {
    count = 0;
    lineState = changed ? ends[changed - 1] : 0;
    for (size_t i = changed; i < lines.size(); ++i) {
      tokens.clear();
      lineState = highlighter->HighlightLine(lines[i], lineState, tokens);
      ++count;
      if (lineState == ends[i]) break;
    }
    benchmark::DoNotOptimize(lineState);
  }
  state.counters["lines"] = static_cast<double>(count);
}
BENCHMARK(BM_RehighlightAfterEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
