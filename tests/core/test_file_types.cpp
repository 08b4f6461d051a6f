// Tests of file types and their stored settings: the kind of a file name,
// the kinds of classes and language names, the highlighter key, the server
// page test, highlighter settings in "hl.ini" and the "Editor" section.
#include <gtest/gtest.h>

#include <tuple>

#include "editor/file_types.h"
#include "editor/highlighter_settings.h"
#include "editor/highlighter_setup.h"
#include "editor/highlighters/highlighter_registry.h"
#include "foundation/ini_store.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::ReadFile;
using quarn::test::WriteFile;

namespace {

// One expectation for GetLanguageKind: a file name, with or without a path, and the kind it should
// map to.
struct KindCase {
  const char* fileName;
  int kind;
};

// Looks each name up in the same hl.ini path and labels a failing check with that file name.
void ExpectKinds(const std::string& hlIni, std::initializer_list<KindCase> cases) {
  for (const KindCase& c : cases) EXPECT_EQ(GetLanguageKind(hlIni, c.fileName), c.kind) << c.fileName;
}

// Writes content as hl.ini in the directory MakeTempDir gives for name and returns the file's
// path, so each test reads only its own filter lines.
std::string HlIni(const std::string& name, const std::string& content) {
  const std::string path = (MakeTempDir(name) / "hl.ini").string();
  WriteFile(path, content);
  return path;
}

// Packs ten settings into a tuple so one EXPECT_EQ compares them all; a field left out here is not
// checked by the comparisons below.
auto Fields(const EditorSettings& s) {
  return std::make_tuple(s.gutter, s.lineNumber, s.tabIndent, s.gutterWidth, s.digitCount, s.gutterColor, s.tabWidth,
                         s.maxUndo, s.font, s.fontSize);
}

}  // namespace

// Filter lines have the form class=description|patterns and the class decides the kind, so the PHP
// line gives HTML; the line without an equals sign adds nothing, and .js still comes from the
// JScript line.
TEST(FileTypes, KindOfAFileName) {
  const std::string hlIni = HlIni("kinds",
                                  "[DefaultFilter]\n"
                                  "a line without an equals sign .js\n"
                                  "TSynHTMLSyn=HTML Document (*.htm,*.html)|*.htm;*.html\n"
                                  "TSynCssSyn=Cascading Stylesheets (*.css)|*.css\n"
                                  "TSynVBScriptSyn=VBScript Files (*.vbs)|*.vbs\n"
                                  "TSynJScriptSyn=Javascript Files (*.js)|*.js\n"
                                  "TSynPHPSyn=PHP Files (*.php,*.inc)|*.php;*.inc\n"
                                  "TSynIniSyn=INI Files (*.ini,*.inc)|*.ini;*.inc\n"
                                  "TSynXMLSyn=XML Files (*.xsl)|*.xsl\n"
                                  "TSynAsmSyn=x86 Assembly Files (*.asm)|*.asm\n");
  // A trailing .qnt is set aside before the lookup, so page.htm.qnt is HTML, while page.qnt is
  // left with no extension and falls to plain text.
  ExpectKinds(hlIni, {{"index.HTM", kKindHtml},
                      {"/site/Page.Html", kKindHtml},
                      {"page.htm.qnt", kKindHtml},
                      {"page.dwt", kKindHtml},
                      {"PAGE.DWT.QNT", kKindHtml},
                      {"x.php", kKindHtml},
                      {"x.inc", kKindHtml},  // the first line holding it wins
                      {"a.css", kKindCss},
                      {"a.vbs", kKindVBScript},
                      {"a.js", kKindJScript},
                      {"a.ini", kKindIni},
                      {"a.asm", kKindAsm},
                      {"a.ht", kKindHtml},  // a substring of a filter counts
                      {"a.xsl", kKindPlainText},  // a class without a kind
                      {"a.wsf", kKindWsf},
                      {"a.WSC", kKindWsc},
                      {"a.xml", kKindXml},
                      {"a.txt", kKindPlainText},
                      // No extension matches no filter line.
                      {"Makefile", kKindPlainText},
                      {"dir.htm/readme", kKindPlainText},
                      {"trailing.", kKindPlainText},
                      {"page.qnt", kKindPlainText}});
}

// wsf and xml are known without hl.ini, but a filter line naming them takes precedence even when
// its class has no kind; wsc, which no line names, keeps its built-in kind.
TEST(FileTypes, BuiltInExtensionsGiveWayToFilters) {
  ExpectKinds(HlIni("wsf-html", "[DefaultFilter]\nTSynHTMLSyn=Pages|*.htm;*.WSF\n"),
              {{"job.wsf", kKindHtml}, {"job.wsc", kKindWsc}});
  ExpectKinds(HlIni("wsf-unknown", "[DefaultFilter]\nTSynOtherSyn=Jobs|*.wsf;*.xml\n"),
              {{"job.wsf", kKindPlainText}, {"a.xml", kKindPlainText}});
  // Without hl.ini only the built-in extensions are known.
  ExpectKinds((MakeTempDir("none") / "hl.ini").string(), {{"index.htm", kKindPlainText},
                                                          {"a.js", kKindPlainText},
                                                          {"a.asm", kKindAsm},
                                                          {"a.wsf", kKindWsf},
                                                          {"a.wsc", kKindWsc},
                                                          {"a.xml", kKindXml}});
}

// Class names match in any letter case; the PHP class gives the HTML kind while the language name
// PHP gives 5, and XML and multi-highlighter names give 0.
TEST(FileTypes, KindsOfClassesAndLanguageNames) {
  for (const auto& [name, kind] : std::initializer_list<std::pair<const char*, int>>{
           {"TSynVBScriptSyn", 3}, {"tsyncsssyn", 2}, {"TSYNHTMLSYN", 1}, {"TSynPasSyn", 8}, {"TSynDfmSyn", 9},
           {"TSynIniSyn", 10}, {"TSynBatSyn", 11}, {"TSynJScriptSyn", 4}, {"TSynPHPSyn", 1}, {"TSynAsmSyn", 6},
           {"TSynXMLSyn", 0}, {"TSynMultiSyn", 0}, {"", 0}})
    EXPECT_EQ(KindOfHighlighterClass(name), kind) << name;
  for (const auto& [name, kind] : std::initializer_list<std::pair<const char*, int>>{
           {"HTML document", 1}, {"cascading style sheets", 2}, {"MS VBSCRIPT", 3}, {"Javascript", 4},
           {"INI file", 10}, {"PHP", 5}, {"Perl", 7}, {"ObjectPascal", 8}, {"MS-DOS batch language", 11},
           {"x86 assembly language", 6}, {"Multiple highlighters", 0}, {"XML document", 0}, {"", 0}})
    EXPECT_EQ(KindOfHighlighterLanguage(name), kind) << name;
  // Every kind with a single highlighter names a class the registry makes,
  // and every highlighter's language name maps back to its own kind.
  for (int kind = 0; kind <= 15; ++kind) {
    // An empty name marks a kind with no single highlighter class, so there is nothing to create
    // for it.
    const std::string_view className = HighlighterClassOfKind(kind);
    if (className.empty()) continue;
    const auto highlighter = CreateHighlighter(className);
    ASSERT_TRUE(highlighter) << className;
    // The mapping back from language name is compared for every other kind; the XML and Dfm
    // highlighters are only checked to be created.
    if (kind != kKindXml && kind != kKindDfm) {
      EXPECT_EQ(KindOfHighlighterLanguage(highlighter->LanguageName()), kind);
    }
  }
}

TEST(FileTypes, HighlighterKey) {
  EXPECT_EQ(HighlighterKey(nullptr), "General");
  for (const auto& [className, key] : std::initializer_list<std::pair<const char*, const char*>>{
           {"TSynHTMLSyn", "HTML"}, {"TSynJScriptSyn", "JScript"}, {"TSynCssSyn", "Css"},
           {"TSynVBScriptSyn", "VBScript"}, {"TSynXMLSyn", "XML"}})
    EXPECT_EQ(HighlighterKey(CreateHighlighter(className).get()), key) << className;
  // No hl.ini has been written at this path; for an HTML page SetupHighlighter still returns a
  // highlighter, and its key is Multi.
  const auto page = SetupHighlighter(nullptr, (MakeTempDir("key") / "hl.ini").string(), kKindHtml, "");
  EXPECT_EQ(HighlighterKey(page.get()), "Multi");
}

TEST(FileTypes, ServerPageTest) {
  const auto page = [](int directiveLine, const char* directive, const char* lineBreak) {
    std::string text;
    for (int line = 1; line < directiveLine; ++line) text += "<p>" + std::string(lineBreak);
    return text + directive + lineBreak + "<% x %>";
  };
  struct Case {
    int line;
    const char* directive;
    const char* lineBreak;
    bool jscript;
  };
  for (const Case& c : {Case{2, "<%@ LANGUAGE=\"JScript\" %>", "\r\n", true},
                        Case{1, "<%@ language=jscript %>", "\n", true},
                        Case{7, "<%@ Language=JScript %>", "\r", true},
                        Case{8, "<%@ LANGUAGE=\"JScript\" %>", "\r\n", false},
                        Case{2, "<%@ LANGUAGE=\"VBScript\" %>", "\r\n", false},
                        Case{2, "<%@LANGUAGE=\"JScript\"%>", "\r\n", false},  // no blank after "<%@"
                        Case{2, "<%@ LANGUAGE=\r\n\"JScript\" %>", "\r\n", false}})
    EXPECT_EQ(IsJScriptServerPage(page(c.line, c.directive, c.lineBreak)), c.jscript) << c.line << c.directive;
  EXPECT_FALSE(IsJScriptServerPage(""));
}

TEST(HighlighterSettings, RoundTripThroughHlIni) {
  // No file exists at this path until SaveHighlighterSettings writes one below.
  const std::string hlIni = (MakeTempDir("round") / "hl.ini").string();
  const auto fresh = CreateHighlighter("TSynHTMLSyn");
  auto loaded = CreateHighlighter("TSynHTMLSyn");
  EXPECT_FALSE(LoadHighlighterSettings(*loaded, hlIni));  // no file: built-in looks stay
  EXPECT_EQ(loaded->Attributes()[0].foreground, fresh->Attributes()[0].foreground);

  auto saved = CreateHighlighter("TSynHTMLSyn");
  for (size_t i = 0; i < saved->Attributes().size(); ++i) {
    auto& a = saved->Attributes()[i];
    // Each attribute gets values distinct from every other attribute's, so a value loaded into the
    // wrong attribute fails the comparison below; i % 16 keeps each style within four bits.
    a.background = static_cast<std::int32_t>(i) * 1000;
    a.foreground = -16777211 + static_cast<std::int32_t>(i);  // system colours
    a.style = static_cast<int>(i % 16);
  }
  // The filter is saved too; adding *.shtml lets GetLanguageKind show below that it reads the
  // saved filter line.
  saved->SetFilter("HTML Document (*.htm,*.shtml)|*.htm;*.shtml");
  ASSERT_TRUE(SaveHighlighterSettings(*saved, hlIni));
  // Attributes are stored in sections named by the class, an underscore and the attribute name,
  // with the style written as a decimal number.
  EXPECT_EQ(ReadIniString(hlIni, "TSynHTMLSyn_Escape ampersand", "Style", ""), "9");

  // The same object that loaded nothing above now takes every saved value.
  EXPECT_TRUE(LoadHighlighterSettings(*loaded, hlIni));
  for (size_t i = 0; i < saved->Attributes().size(); ++i) {
    EXPECT_EQ(loaded->Attributes()[i].background, saved->Attributes()[i].background) << i;
    EXPECT_EQ(loaded->Attributes()[i].foreground, saved->Attributes()[i].foreground) << i;
    EXPECT_EQ(loaded->Attributes()[i].style, saved->Attributes()[i].style) << i;
  }
  EXPECT_EQ(loaded->Filter(), saved->Filter());
  EXPECT_EQ(GetLanguageKind(hlIni, "a.shtml"), kKindHtml);
}

TEST(HighlighterSettings, PresentKeysOnlyAndGarbageIgnored) {
  // Comment gets only a foreground; the lowercase key section holds a non-numeric background, an
  // empty foreground and a style too large for an int; Number gets a style beyond four bits.
  const std::string hlIni = HlIni("garbage",
                                  "[TSynCssSyn_Comment]\n"
                                  "Foreground=255\n"
                                  "[tsyncsssyn_key]\n"
                                  "Background=red\nForeground=\nStyle=99999999999999\n"
                                  "[TSynCssSyn_Number]\n"
                                  "Style=255\n");
  auto css = CreateHighlighter("TSynCssSyn");
  const auto builtIn = CreateHighlighter("TSynCssSyn");
  EXPECT_FALSE(LoadHighlighterSettings(*css, hlIni));  // most attributes have no section
  const auto attribute = [](const TSynHighlighter& h, const char* name) {
    return h.Attributes()[static_cast<size_t>(h.AttributeIndex(name))];
  };
  EXPECT_EQ(attribute(*css, "Comment").foreground, 255);
  // Keys absent from a section leave the built-in background and style in place.
  EXPECT_EQ(attribute(*css, "Comment").background, attribute(*builtIn, "Comment").background);
  EXPECT_EQ(attribute(*css, "Comment").style, attribute(*builtIn, "Comment").style);
  // Neither the malformed values of the lowercase section nor the missing Identifier section
  // change these attributes from the built-in ones.
  for (const char* name : {"Key", "Identifier"}) {
    EXPECT_EQ(attribute(*css, name).background, attribute(*builtIn, name).background) << name;
    EXPECT_EQ(attribute(*css, name).foreground, attribute(*builtIn, name).foreground) << name;
    EXPECT_EQ(attribute(*css, name).style, attribute(*builtIn, name).style) << name;
  }
  EXPECT_EQ(attribute(*css, "Number").style, 15);  // only the four style bits
  // With no DefaultFilter section the filter stays the built-in one.
  EXPECT_EQ(css->Filter(), builtIn->Filter());
}

TEST(EditorSettings, DefaultsRoundTripAndBadValues) {
  const std::string file = (MakeTempDir("editor") / "Quarn.ini").string();
  // No file exists yet, so these are the values read when the Editor section is missing.
  const EditorSettings defaults = ReadEditorSettings(file);
  EXPECT_TRUE(defaults.gutter);
  EXPECT_FALSE(defaults.lineNumber);
  EXPECT_FALSE(defaults.tabIndent);
  EXPECT_EQ(defaults.gutterWidth, 30);
  EXPECT_EQ(defaults.digitCount, 4);
  EXPECT_FALSE(defaults.gutterColor);
  EXPECT_EQ(defaults.tabWidth, 2);
  EXPECT_FALSE(defaults.maxUndo);
  EXPECT_FALSE(defaults.font);
  EXPECT_EQ(defaults.fontSize, 10);

  // Values are given in member order; all but maxUndo differ from the defaults read above, so a
  // field lost in the write or the read fails the comparison.
  EditorSettings s{false, true, true, 42, 6, -16777201, 8, 0, "DejaVu Sans Mono", 13};
  ASSERT_TRUE(WriteEditorSettings(file, s));
  EXPECT_EQ(Fields(ReadEditorSettings(file)), Fields(s));

  // Absent optional values remove their keys; other sections stay.
  WriteIniString(file, "Help", "css2.1", "/doc/css/");
  ASSERT_TRUE(WriteEditorSettings(file, EditorSettings{}));
  EXPECT_FALSE(IniFile(file).ValueExists("Editor", "GutterColor"));
  EXPECT_FALSE(IniFile(file).ValueExists("Editor", "Font"));
  EXPECT_EQ(ReadIniString(file, "Help", "css2.1", ""), "/doc/css/");

  // Every value here, from the word maybe through GutterColor=-1, TabWidth=0 and an empty Font,
  // reads back as the matching field of a default-constructed EditorSettings.
  WriteFile(file,
            "[Editor]\nGutter=maybe\nGutterWidth=-3\nDigitCount=x\nGutterColor=-1\nTabWidth=0\n"
            "MaxUndo=-5\nFont=\nFontSize=big\n");
  EXPECT_EQ(Fields(ReadEditorSettings(file)), Fields(EditorSettings{}));
}
