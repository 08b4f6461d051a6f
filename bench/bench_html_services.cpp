// Benchmarks of the HTML language services: the completion list at the end
// of a 1 MB page, the page scan over a 1 MB page and the style-sheet scan
// over a 1 MB style sheet (shipped tables of the staged install tree).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "language/dm_html.h"
#include "language/langs_var_inf.h"
#include "language/text_buffer_editor.h"

namespace {

constexpr size_t kSize = 1 << 20;

// A page of repeated article blocks with links, ids, names, forms, a style
// block and a script block; about kSize bytes.
std::string MakePage() {
  std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<HTML><HEAD><TITLE>Report</TITLE>\r\n"
      "<LINK rel=\"stylesheet\" href=\"site.css\"><SCRIPT src=\"lib.js\"></SCRIPT>\r\n"
      "<STYLE>BODY { margin: 0 } .nav A:hover { color: red } #main { width: 80% }</STYLE>\r\n"
      "<SCRIPT>function f(a, b) { return a < b; }</SCRIPT></HEAD>\r\n<BODY>\r\n";
  const std::string block =
      "<DIV class=\"article\" id=\"a17\">\r\n  <H2><A href=\"item.asp?id=17\" name=\"n17\">Sales</A></H2>\r\n"
      "  <!-- generated -->\r\n  <P>The figures for the <B>third</B> quarter rose, costs stayed <I>flat</I>.<BR>\r\n"
      "  <TABLE border=\"0\" width='100%'><TR><TD class=\"r\">North</TD><TD>1,204.50</TD></TR></TABLE>\r\n"
      "  <FORM name=\"f17\" action=\"vote.asp\"><INPUT type=\"text\" name=\"q\"><SELECT name=\"s\"></SELECT></FORM>\r\n"
      "  <IMG src=\"chart.png\" alt=\"Chart\"></P>\r\n</DIV>\r\n";
  while (page.size() + block.size() < kSize) page += block;
  return page + "<P class=\"";
}

std::string MakeStyleSheet() {
  const std::string rule =
      "DIV.article H2 A:hover, .nav LI { color: #336699; font: bold 12px/1.5 Verdana, sans-serif }\r\n"
      "/* a comment { } */ #main TABLE TD.r { padding: 2px 4px; text-align: right }\r\n"
      "@import url(more.css);\r\n";
  std::string sheet;
  while (sheet.size() + rule.size() < kSize) sheet += rule;
  return sheet;
}

quarn::TdmHtml& Module() {
  static quarn::TdmHtml dm(QUARN_STAGE_DIR "/bin/");
  return dm;
}

void BM_BuildHtmlListAtEndOfPage(benchmark::State& state) {
  quarn::TdmHtml& dm = Module();
  quarn::TTextBufferEditor editor(MakePage());
  editor.SetCaret(editor.Length() + 1);
  dm.ScanPage(editor, false, 0);
  std::vector<std::string> list;
  for (auto _ : state) {
    dm.BuildHtmlList(editor, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_BuildHtmlListAtEndOfPage)->Unit(benchmark::kMillisecond);

void BM_ScanPage(benchmark::State& state) {
  quarn::TdmHtml& dm = Module();
  const quarn::TTextBufferEditor editor(MakePage());
  for (auto _ : state) {
    dm.ScanPage(editor, false, 0);
    benchmark::DoNotOptimize(quarn::DocumentVariables().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * editor.Length());
}
BENCHMARK(BM_ScanPage)->Unit(benchmark::kMillisecond);

void BM_ScanStyleText(benchmark::State& state) {
  quarn::TdmHtml& dm = Module();
  const std::string sheet = MakeStyleSheet();
  for (auto _ : state) {
    dm.ScanStyleText(sheet, false, 1, false, 0, static_cast<int>(sheet.size()) + 1);
    benchmark::DoNotOptimize(quarn::DocumentVariables().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sheet.size()));
}
BENCHMARK(BM_ScanStyleText)->Unit(benchmark::kMillisecond);

}  // namespace
