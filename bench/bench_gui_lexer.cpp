// Styling through the highlighter lexer adapter in a QScintilla control:
// the composite HTML highlighter against QScintilla's own HTML lexer on the
// same mixed page, a one-character edit in a large page, and the first
// screen of a large file. Runs offscreen.
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "editor/file_types.h"
#include "editor/highlighter_setup.h"
#include "editor/highlighters/highlighter_registry.h"
#include "editor/ui/highlighter_lexer.h"
#include "editor/ui/scintilla_text_editor.h"

namespace {

using Sci = QsciScintillaBase;
using namespace quarn;

// A mixed page of about size bytes: markup, script, style and server blocks.
std::string MixedPage(size_t size) {
  const std::string block =
      "<div class=\"item\" id=\"x\"><p>Some <b>text</b> &amp; more text</p></div>\n"
      "<script language=\"JavaScript\">\n"
      "  function f(a, b) { var s = \"str\"; /* comment */ return a + b * 2; }\n"
      "</script>\n"
      "<style type=\"text/css\">\n"
      "  .item { color: red; margin: 0 1px; } /* note */\n"
      "</style>\n"
      "<% Dim x : x = \"server\" ' comment %>\n"
      "<!-- a comment -->\n";
  std::string page = "<html>\n<body>\n";
  while (page.size() < size) page += block;
  return page + "</body>\n</html>\n";
}

struct Editor {
  explicit Editor(const std::string& text) {
    control.resize(800, 600);
    ScintillaTextEditor(&control).LoadBytes(text);
  }
  QsciScintilla control;
};

std::unique_ptr<TSynHighlighter> HtmlComposite(std::string_view text) {
  return SetupHighlighter(nullptr, "", kKindHtml, text, CreateHighlighter);
}

// Styles the whole text once per iteration from a fresh start.
void StyleWholeText(benchmark::State& state, QsciScintilla& control, const std::function<void()>& reset,
                    size_t size) {
  for (auto _ : state) {
    state.PauseTiming();
    reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    control.SendScintilla(Sci::SCI_COLOURISE, 0, -1);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_StylePage_Adapter(benchmark::State& state) {
  const std::string page = MixedPage(static_cast<size_t>(state.range(0)) << 20);
  Editor editor(page);
  auto highlighter = HtmlComposite(page);
  auto* lexer = new THighlighterLexer(&editor.control);
  editor.control.setLexer(lexer);
  StyleWholeText(state, editor.control, [&] { lexer->SetHighlighter(highlighter.get()); }, page.size());
}

void BM_StylePage_QsciLexerHTML(benchmark::State& state) {
  const std::string page = MixedPage(static_cast<size_t>(state.range(0)) << 20);
  Editor editor(page);
  auto* lexer = new QsciLexerHTML(&editor.control);
  StyleWholeText(state, editor.control, [&] { editor.control.setLexer(lexer); }, page.size());
}

// One character typed in the middle of a page and painted, then taken back.
void BM_OneCharEdit(benchmark::State& state) {
  const std::string page = MixedPage(static_cast<size_t>(state.range(0)) << 20);
  Editor editor(page);
  auto highlighter = HtmlComposite(page);
  auto* lexer = new THighlighterLexer(&editor.control);
  lexer->SetHighlighter(highlighter.get());
  editor.control.setLexer(lexer);
  editor.control.show();
  ScintillaTextEditor text(&editor.control);
  const int middle = text.LineCount() / 2;
  editor.control.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, middle - 10);
  editor.control.viewport()->grab();
  const int at = text.LineStart(middle) + 3;
  lexer->ResetStyledLines();
  for (auto _ : state) {
    text.InsertText(at, "x");
    editor.control.viewport()->grab();
    text.SetSelection(at, at + 1);
    text.ReplaceSelection("");
    editor.control.viewport()->grab();
  }
  state.counters["lines/edit"] =
      benchmark::Counter(static_cast<double>(lexer->StyledLines()) / (2.0 * static_cast<double>(state.iterations())));
}

// Loading a file's bytes, setting up its highlighting and painting the first screen.
void BM_FirstScreen(benchmark::State& state) {
  const std::string page = MixedPage(static_cast<size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    QsciScintilla control;
    control.resize(800, 600);
    ScintillaTextEditor(&control).LoadBytes(page);
    auto highlighter = HtmlComposite(page);
    auto* lexer = new THighlighterLexer(&control);
    lexer->SetHighlighter(highlighter.get());
    control.setLexer(lexer);
    control.show();
    control.viewport()->grab();
    control.setLexer(nullptr);
  }
}

BENCHMARK(BM_StylePage_Adapter)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylePage_QsciLexerHTML)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCharEdit)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScreen)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
