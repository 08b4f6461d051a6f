// Tests of the composite highlighter and its set-up: the scheme rules of
// HTML pages, server pages and script host files, blocks across lines,
// the language at a position, the scheme-set check and marker looks.
#include <gtest/gtest.h>

#include <map>

#include "editor/file_types.h"
#include "editor/highlighter_setup.h"
#include "editor/highlighters/highlighter_registry.h"
#include "editor/multi_highlighter.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::WriteFile;

namespace {

// A small highlighter with the designed class and language names: "/* */"
// comments and double-quoted strings, both running on over line ends, so
// that states carried through blocks show.
class TestSyn final : public TSynHighlighter {
 public:
  enum State : HighlightState { kText, kComment, kString };
  TestSyn(std::string className, std::string language)
      : TSynHighlighter({{"Text"}, {"Comment"}, {"String"}, {"Reserved word"}, {"Unknown word"}}, "Test (*.t)|*.t"),
        className_(std::move(className)),
        language_(std::move(language)) {}
  std::string ClassName() const override { return className_; }
  std::string LanguageName() const override { return language_; }
  std::string SampleSource() const override { return "x"; }

  HighlightState HighlightLine(std::string_view line, HighlightState state,
                               std::vector<HighlightToken>& tokens) const override {
    size_t pos = 0;
    while (pos < line.size()) {
      size_t end;
      int attribute = static_cast<int>(state == kText ? kText : state);
      if (state != kText) {
        const size_t close = state == kComment ? line.find("*/", pos) : line.find('"', pos);
        end = close == std::string_view::npos ? line.size() : close + (state == kComment ? 2 : 1);
        if (close != std::string_view::npos) state = kText;
      } else if (line.compare(pos, 2, "/*") == 0 || line[pos] == '"') {
        state = line[pos] == '"' ? kString : kComment;
        attribute = static_cast<int>(state);
        end = pos + (state == kComment ? 2 : 1);
      } else {
        end = std::min(line.find_first_of("/\"", pos + 1), line.size());
      }
      tokens.push_back({static_cast<int>(pos), static_cast<int>(end - pos), attribute});
      pos = end;
    }
    return state;
  }

 private:
  std::string className_;
  std::string language_;
};

const std::map<std::string, std::string, std::less<>> kLanguages{
    {"TSynHTMLSyn", "HTML document"}, {"TSynJScriptSyn", "Javascript"}, {"TSynVBScriptSyn", "MS VBScript"},
    {"TSynPHPSyn", "PHP"},            {"TSynCssSyn", "Cascading style sheets"}};

std::unique_ptr<TSynHighlighter> CreateTestSyn(std::string_view className) {
  const auto found = kLanguages.find(className);
  if (found == kLanguages.end()) return nullptr;
  return std::make_unique<TestSyn>(found->first, found->second);
}

// One letter per byte for the language that coloured it ('M' for markers);
// line breaks stay as they are.
std::string LanguageMap(const TSynHighlighter& highlighter, std::string_view text) {
  static const std::map<std::string, char> kLetters{{"HTML document", 'h'}, {"Javascript", 'j'},
                                                    {"MS VBScript", 'v'},   {"PHP", 'p'},
                                                    {"Cascading style sheets", 'c'}};
  std::string map(text);
  for (const HighlightRun& run : HighlightText(&highlighter, text))
    for (int i = run.start; i < run.end; ++i)
      map[static_cast<size_t>(i - 1)] = run.attribute == "Marker" ? 'M' : kLetters.at(run.highlighter);
  return map;
}

std::unique_ptr<TSynHighlighter> MakeOfKind(int kind, std::string_view text = {}, const std::string& hlIni = "") {
  return SetupHighlighter(nullptr, hlIni.empty() ? (MakeTempDir("hl") / "hl.ini").string() : hlIni, kind, text,
                          CreateTestSyn);
}

struct MapCase {
  const char* text;
  const char* expected;
};

void ExpectMaps(int kind, std::initializer_list<MapCase> cases) {
  const auto highlighter = MakeOfKind(kind);
  ASSERT_TRUE(highlighter);
  for (const MapCase& c : cases) EXPECT_EQ(LanguageMap(*highlighter, c.text), c.expected) << c.text;
}

}  // namespace

TEST(MultiHighlighter, HtmlPageSchemes) {
  ExpectMaps(kKindHtml,
             {// A start tag ends at its own '>'.
              {"<p><script>a</script><b>", "hhhMMMMMMMMjMMMMMMMMMhhh"},
              {"<SCRIPT Language=vbscript>x</Script>", "MMMMMMMMMMMMMMMMMMMMMMMMMMvMMMMMMMMM"},
              // A later tag naming VBScript does not make the first one VBScript.
              {"<script>a</script><script language=VBScript>b</script>",
               "MMMMMMMMjMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMvMMMMMMMMM"},
              {"<?php a ?>", "MMppppppMM"},
              {"<% a %>", "MMvvvMM"},
              {"<style type=\"text/css\">p{}</style>", "MMMMMMMMMMMMMMMMMMMMMMMcccMMMMMMMh"},
              // The earliest start wins whatever the scheme order.
              {"<% <script> %>", "MMvvvvvvvvvvMM"},
              {"plain <b>text</b>", "hhhhhhhhhhhhhhhhh"},
              // Blocks across lines; a block left open runs to the text's end.
              {"<script>\na\n</script>b", "MMMMMMMM\nj\nMMMMMMMMMh"},
              {"<style>\np {\n", "MMMMMMM\nccc\n"}});
}

TEST(MultiHighlighter, ServerBlocksFollowTheDirective) {
  const std::string early = "<html>\r\n<%@ LANGUAGE=\"JScript\" %>\r\n<% x %>";
  std::string late = "<html>\r\n";
  for (int i = 0; i < 6; ++i) late += "<p>\r\n";
  late += "<%@ language=jscript %>\r\n<% x %>";
  EXPECT_TRUE(IsJScriptServerPage(early));
  EXPECT_FALSE(IsJScriptServerPage(late));

  const auto jscriptPage = MakeOfKind(kKindHtml, early);
  EXPECT_EQ(LanguageMap(*jscriptPage, "<% x %>"), "MMjjjMM");
  auto vbscriptPage = MakeOfKind(kKindHtml, late);
  EXPECT_EQ(LanguageMap(*vbscriptPage, "<% x %>"), "MMvvvMM");

  // Each document switches its own composite; the next highlighting follows.
  auto& composite = dynamic_cast<TSynMultiSyn&>(*vbscriptPage);
  composite.SetServerBlocksJScript(true);
  EXPECT_TRUE(composite.ServerBlocksJScript());
  EXPECT_EQ(LanguageMap(composite, "<% x %><script language=vbscript>y</script>"),
            "MMjjjMMMMMMMMMMMMMMMMMMMMMMMMMMMMvMMMMMMMMM");
  EXPECT_EQ(LanguageMap(*jscriptPage, "<% x %>"), "MMjjjMM");
  composite.SetServerBlocksJScript(false);
  EXPECT_EQ(LanguageMap(composite, "<% x %>"), "MMvvvMM");
}

TEST(MultiHighlighter, ScriptHostSchemes) {
  for (int kind : {kKindWsf, kKindWsc}) {
    ExpectMaps(kind, {{"<script language=\"VBScript\">x</script>", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMvMMMMMMMMM"},
                      {"<script language=\"JScript\">if (a>b) x;</script>",
                       "MMMMMMMMMMMMMMMMMMMMMMMMMMMjjjjjjjjjjjMMMMMMMMM"},
                      {"<script>x</script>", "MMMMMMMMvMMMMMMMMM"},
                      // A self-closing reference opens no block.
                      {"<script language=\"JScript\" src=\"a.js\"/><job>",
                       "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh"},
                      {"<?job ?><% x %>", "hhhhhhhhhhhhhhh"}});
  }
}

TEST(MultiHighlighter, StatesCarryThroughBlocksAndLines) {
  const auto page = MakeOfKind(kKindHtml);
  // A server block inside an attribute value returns into the value, also
  // when the block spans lines.
  for (const char* text : {"<a href=\"<% u %>x\">", "<a href=\"<%\nu\n%>x\">"}) {
    const auto runs = HighlightText(page.get(), text);
    ASSERT_GE(runs.size(), 2u) << text;
    EXPECT_EQ(runs.back().highlighter, "HTML document") << text;
    EXPECT_EQ(runs[runs.size() - 2].attribute, "String") << text;  // x" closes the value
    EXPECT_EQ(runs.back().attribute, "Text") << text;
  }
  // An inner comment runs on over lines; the end tag still closes the block.
  const auto runs = HighlightText(page.get(), "<script>/* a\nb */ c\n/* d </script>e");
  std::vector<std::string> attributes;
  for (const HighlightRun& run : runs) attributes.push_back(run.highlighter + ":" + run.attribute);
  EXPECT_EQ(attributes, (std::vector<std::string>{"HTML document:Marker", "Javascript:Comment", "Javascript:Comment",
                                                  "Javascript:Text", "Javascript:Comment", "HTML document:Marker",
                                                  "HTML document:Text"}));
}

TEST(MultiHighlighter, HighlighterAtBlockBoundaries) {
  const auto page = MakeOfKind(kKindHtml);
  const auto& composite = dynamic_cast<const TSynMultiSyn&>(*page);
  const std::string text = "<p><script>ab</script>x\r\n<style>\r\np{}";
  struct Case {
    int position;
    const char* language;
  };
  for (const Case& c : {Case{1, "HTML document"}, Case{4, "HTML document"},    // '<' of the start tag
                        Case{11, "HTML document"},                             // its '>'
                        Case{12, "Javascript"}, Case{13, "Javascript"},        // "ab"
                        Case{14, "HTML document"}, Case{23, "HTML document"},  // end tag, "x"
                        Case{24, "HTML document"},                             // the CR after "x"
                        Case{32, "HTML document"},                             // '>' of "<style>"
                        Case{33, "Cascading style sheets"},                    // the CR after it
                        Case{34, "Cascading style sheets"},                    // the LF after it
                        Case{35, "Cascading style sheets"},                    // 'p'
                        Case{38, "Cascading style sheets"},                    // past the end
                        Case{0, "HTML document"}}) {
    EXPECT_EQ(composite.HighlighterAt(text, c.position), c.language) << c.position;
    EXPECT_EQ(HighlighterNameAt(page.get(), text, c.position), c.language) << c.position;
  }
  EXPECT_EQ(composite.HighlighterAt("", 1), "HTML document");
  EXPECT_EQ(HighlighterNameAt(nullptr, text, 1), "");
  const auto script = MakeOfKind(kKindJScript);
  EXPECT_EQ(HighlighterNameAt(script.get(), text, 12), "Javascript");
}

TEST(MultiHighlighter, SetupKeepsOnlyWhatTheKindAsksFor) {
  const std::string hlIni = (MakeTempDir("setup") / "hl.ini").string();
  auto page = MakeOfKind(kKindHtml, "", hlIni);
  TSynHighlighter* const pagePointer = page.get();
  page = SetupHighlighter(std::move(page), hlIni, kKindHtml, "", CreateTestSyn);
  EXPECT_EQ(page.get(), pagePointer);
  // A page's composite is not a script host file's one, and back.
  auto job = SetupHighlighter(std::move(page), hlIni, kKindWsf, "", CreateTestSyn);
  ASSERT_TRUE(job);
  EXPECT_EQ(dynamic_cast<TSynMultiSyn&>(*job).Set(), TSynMultiSyn::SchemeSet::ScriptHost);
  TSynHighlighter* const jobPointer = job.get();
  job = SetupHighlighter(std::move(job), hlIni, kKindWsc, "", CreateTestSyn);
  EXPECT_EQ(job.get(), jobPointer);
  page = SetupHighlighter(std::move(job), hlIni, kKindHtml, "", CreateTestSyn);
  EXPECT_EQ(dynamic_cast<TSynMultiSyn&>(*page).Set(), TSynMultiSyn::SchemeSet::Html);

  auto css = SetupHighlighter(std::move(page), hlIni, kKindCss, "", CreateTestSyn);
  ASSERT_TRUE(css);
  EXPECT_EQ(css->ClassName(), "TSynCssSyn");
  TSynHighlighter* const cssPointer = css.get();
  css = SetupHighlighter(std::move(css), hlIni, kKindCss, "", CreateTestSyn);
  EXPECT_EQ(css.get(), cssPointer);
  for (int kind : {int{kKindPlainText}, int{kKindPerl}, 12, int{kKindAsm} /* the factory cannot make it */})
    EXPECT_EQ(SetupHighlighter(MakeOfKind(kKindCss), hlIni, kind, "", CreateTestSyn), nullptr) << kind;
}

TEST(MultiHighlighter, MarkersAndLooksFollowTheStoredSettings) {
  const std::string hlIni = (MakeTempDir("looks") / "hl.ini").string();
  WriteFile(hlIni,
            "[TSynJScriptSyn_Text]\nBackground=255\n"
            "[TSynVBScriptSyn_Text]\nBackground=65280\n"
            "[TSynHTMLSyn_Reserved word]\nForeground=16711680\nStyle=1\n");
  auto page = MakeOfKind(kKindHtml, "", hlIni);
  auto& composite = dynamic_cast<TSynMultiSyn&>(*page);
  const auto markerBackground = [&](int scheme) {
    const int markers = static_cast<int>(composite.Attributes().size()) - composite.SchemeCount();
    return composite.Attributes().at(static_cast<size_t>(markers + scheme)).background;
  };
  EXPECT_EQ(markerBackground(0), 65280);  // VBScript
  EXPECT_EQ(markerBackground(1), 255);    // JScript
  EXPECT_EQ(markerBackground(3), 65280);  // server blocks, VBScript
  EXPECT_EQ(markerBackground(2), kNoColour);
  composite.SetServerBlocksJScript(true);
  EXPECT_EQ(markerBackground(3), 255);

  // The source of every attribute names its owner; inner looks show through.
  const int jscriptText = 5 + 5 + 0;  // after the HTML and the VBScript attributes
  EXPECT_EQ(composite.SourceOfAttribute(jscriptText).language, "Javascript");
  EXPECT_EQ(composite.SourceOfAttribute(jscriptText).attribute, "Text");
  EXPECT_EQ(composite.Attributes()[jscriptText].background, 255);

  // Script host files show unknown (element) words like reserved words.
  auto job = MakeOfKind(kKindWsf, "", hlIni);
  const auto& html = dynamic_cast<TSynMultiSyn&>(*job).Highlighter(0);
  const auto& unknown = html.Attributes()[static_cast<size_t>(html.AttributeIndex("Unknown word"))];
  EXPECT_EQ(unknown.foreground, 16711680);
  EXPECT_EQ(unknown.style, kStyleBold);
  EXPECT_EQ(composite.Highlighter(0).Attributes()[4].foreground, kNoColour);  // not in a page
}

TEST(MultiHighlighter, OddSchemesNeverHang) {
  std::vector<std::unique_ptr<TSynHighlighter>> owned;
  owned.push_back(CreateTestSyn("TSynHTMLSyn"));
  owned.push_back(CreateTestSyn("TSynJScriptSyn"));
  // Expressions that match empty text, and one that does not compile.
  TSynMultiSyn composite(std::move(owned), {{"a|", "b|", 1}, {"(", ")", 1}});
  EXPECT_EQ(LanguageMap(composite, "xxaayb\nxab"), "hhMjjM\nhMM");
  EXPECT_THROW(TSynMultiSyn({}, {}), std::invalid_argument);
}

TEST(MultiHighlighter, InnerStatesOfEveryWidthSurvive) {
  // Every registered highlighter colours a block exactly as it colours the
  // same lines alone: samples and constructs left open at a line's end drive
  // it through its carried states, wide ones (a PHP heredoc's) included.
  const std::string open = "\n/* open\n\"open\n'open\n<!-- open\n<a href=\"open\n{ (\n`t ${\n(* open\n";
  for (const std::string& className : HighlighterClassNames()) {
    const std::string inner = CreateHighlighter(className)->SampleSource() + "\n$t = <<<EOT\nx\nEOT;\n$y = 1;" + open;
    std::vector<std::unique_ptr<TSynHighlighter>> owned;
    owned.push_back(CreateHighlighter("TSynHTMLSyn"));
    owned.push_back(CreateHighlighter(className));
    const TSynMultiSyn composite(std::move(owned), {{"^<<<BEGIN$", "^>>>END$", 1}});
    const std::string before = "<p>\n<<<BEGIN\n";
    std::vector<std::string> alone;
    for (const HighlightRun& run : HighlightText(&composite.Highlighter(1), inner))
      alone.push_back(std::to_string(run.start) + "-" + std::to_string(run.end) + " " + run.attribute);
    std::vector<std::string> inBlock;
    for (const HighlightRun& run : HighlightText(&composite, before + inner + "\n>>>END\n")) {
      const int start = run.start - static_cast<int>(before.size());
      if (start >= 1 && start <= static_cast<int>(inner.size()))
        inBlock.push_back(std::to_string(start) + "-" + std::to_string(run.end - static_cast<int>(before.size())) +
                          " " + run.attribute);
    }
    EXPECT_EQ(inBlock, alone) << className;
  }
  // The registry's page composite colours a script block as JScript.
  const auto page = SetupHighlighter(nullptr, (MakeTempDir("real") / "hl.ini").string(), kKindHtml, "");
  const std::string text = "<html>\r\n<script>\r\nvar a = \"</p>\";\r\n</script>\r\n";
  EXPECT_EQ(HighlighterNameAt(page.get(), text, 21), "Javascript");
  EXPECT_EQ(HighlighterNameAt(page.get(), text, 3), "HTML document");
}
