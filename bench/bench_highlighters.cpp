// Throughput of each single-language highlighter over about 4 MB of text
// made by repeating its sample source, highlighted line by line.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/highlighters/highlighter_registry.h"

namespace {

// Builds and splits the text outside the timed loop, then times highlighting every line in order,
// each line starting from the state the line before it returned, as highlighting from the top of a
// file would.
void BM_Highlight(benchmark::State& state, const std::string& className) {
  const auto highlighter = quarn::CreateHighlighter(className);
  const std::string sample = highlighter->SampleSource();
  std::string text;
  while (text.size() < 4'000'000) text += sample;
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find('\n', pos);
    // The views point into text, so text must stay unchanged and alive while lines is used.
    lines.emplace_back(text.data() + pos, end - pos);
    pos = end + 1;
  }
  std::vector<quarn::HighlightToken> tokens;
  for (auto _ : state) {
    // Each pass restarts at state 0, so every iteration highlights the same text the same way.
    quarn::HighlightState lineState = 0;
    for (std::string_view line : lines) {
      tokens.clear();
      lineState = highlighter->HighlightLine(line, lineState, tokens);
    }
    benchmark::DoNotOptimize(lineState);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Runs at static initialization and registers one benchmark per highlighter name, such as
// "BM_Highlight/" + name; the flag only exists so the lambda runs.
const bool kRegistered = [] {
  for (const std::string& name : quarn::HighlighterClassNames())
    benchmark::RegisterBenchmark(("BM_Highlight/" + name).c_str(), BM_Highlight, name)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
