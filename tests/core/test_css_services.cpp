// Tests of the CSS language services: lists and value directives at the
// caret, insertion with type refills and pickers, the style-sheet scan and
// the style-sheet functions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html_services_fixture.h"
#include "language/dm_html.h"
#include "language/langs_var_inf.h"
#include "language/style_sheet.h"

using namespace quarn;
using namespace quarn::test;

namespace {

using Strings = std::vector<std::string>;

class CssServices : public ::testing::Test {
 protected:
  CssServices() : dm(WriteHtmlFixtureTables()) {}

  Strings List(const std::string& marked, int* picker = nullptr) {
    TTextBufferEditor editor = MarkedEditor(marked);
    Strings list;
    const int kind = dm.BuildCssList(editor, list);
    if (picker) *picker = kind;
    for (std::string& item : list) item = HtmlItemName(item);
    return list;
  }

  TdmHtml dm;
};

TEST_F(CssServices, ListsByCaretContext) {
  EXPECT_EQ(List("A:|"), (Strings{"after", "before", "first-child", "first-letter", "first-line", "active", "focus",
                                  "hover", "link", "visited"}));
  EXPECT_EQ(List("P { |"), (Strings{"color", "width", "border-width", "font-family", "border", "text-align",
                                    "background-color", "list-style-image", "margin"}));
  EXPECT_EQ(List("P { text-align: |"), (Strings{"inherit", "left", "right"}));
  EXPECT_EQ(List("P { nosuch: |"), Strings{});
  // Type lines: the remaining literals, then each type's values, the last line's first.
  SetInstalledFontsProvider([] { return Strings{"Sans"}; });
  EXPECT_EQ(List("P { font-family: |"), (Strings{"inherit", "serif", "monospace", "Sans"}));
  SetInstalledFontsProvider(nullptr);
  // A length nested in a type stays as its type line; a picker type likewise.
  EXPECT_EQ(List("P { border: |"), (Strings{"inherit", "solid", "dotted", "thin", "thick", "<length>"}));
  EXPECT_EQ(List("P { background-color: |"), (Strings{"inherit", "transparent", "<color>"}));
  EXPECT_EQ(List("P { list-style-image: |"), (Strings{"inherit", "none", "<uri>"}));
  // Selectors: the children of the last HTML list's parent, else BODY and its children.
  EXPECT_EQ(List("|"), (Strings{"BODY", "P", "DIV", "TABLE", "INS"}));
  TTextBufferEditor page = MarkedEditor("<TABLE><TR><|");
  Strings html;
  dm.BuildHtmlList(page, html);
  EXPECT_EQ(List("P {} |"), Strings{"TD"});
  dm.SetCssLevel(0);
  EXPECT_EQ(List("P { text-align: |"), (Strings{"left", "right"}));
}

TEST_F(CssServices, PickersOfProperties) {
  int picker = 0;
  // The only value is a value type edited by the colour picker.
  EXPECT_EQ(List("P { color: |", &picker), Strings{});
  EXPECT_EQ(picker, vpColour);
  // "?clpn10000": the length editor with the units em to pc and the keywords.
  EXPECT_EQ(List("P { width: 12|", &picker), Strings{});
  EXPECT_EQ(picker, vpLength);
  EXPECT_EQ(dm.PickerExtra(), "em\nex\npx\nin\ncm\nmm\npt\npc");
  EXPECT_EQ(dm.PickerValue(), "inherit\nauto");
  EXPECT_EQ(dm.PickerCaption(), "width=12");
  // A length type directly in the property opens the length editor too.
  EXPECT_EQ(List("P { margin: |", &picker), Strings{});
  EXPECT_EQ(picker, vpLength);
  // A type expanded into the list keeps its own nested length as a line.
  EXPECT_EQ(List("P { border-width: |", &picker), (Strings{"inherit", "thin", "thick", "<length>"}));
  EXPECT_EQ(picker, vpNone);

  // The value editors of the inspector and designer resolve type pickers.
  const TValueChoices image = dm.CssValuesFor(8, true, true);
  EXPECT_EQ(image.picker, vpFileUrl);
  EXPECT_EQ(image.values, (Strings{"none", "<uri>"}));
  EXPECT_EQ(dm.CssValuesFor(7, false, true).picker, vpColour);
  EXPECT_EQ(dm.CssValuesFor(7, false, false).picker, vpNone);
  EXPECT_EQ(dm.CssValuesFor(999, false, true).picker, vpNone);
  EXPECT_TRUE(dm.CssValuesFor(999, false, true).values.empty());
}

TEST_F(CssServices, InsertingValuesAndTypeRefills) {
  struct Case {
    const char* text;
    const char* item;
    const char* result;
  } cases[] = {
      {"P { color: re|d; }", "blue", "P { color: blue|; }"},
      {"P { border: 1px |", "solid", "P { border: 1px solid|"},
      {"P { font-family: |", "Times New Roman", "P { font-family: \"Times New Roman\"|"},
      {"P { col| }", "color", "P { color| }"},
      {"A:ho|", "hover", "A:hover|"},
      {"P { text-align: |}", "\tleft\t x", "P { text-align: left|}"},
  };
  for (const Case& c : cases) {
    TTextBufferEditor editor = MarkedEditor(c.text);
    Strings list;
    EXPECT_TRUE(dm.InsertCssItem(editor, c.item, list)) << c.text;
    EXPECT_EQ(Marked(editor), c.result) << c.text;
  }

  // A type without picker refills the list, which stays open; inherit is
  // left out after a compound property.
  TTextBufferEditor editor = MarkedEditor("P { border: |");
  Strings list;
  dm.BuildCssList(editor, list);
  EXPECT_FALSE(dm.InsertCssItem(editor, "<border-style>", list));
  EXPECT_EQ(list, (Strings{"solid", "dotted"}));
  EXPECT_EQ(Marked(editor), "P { border: |");
  // A type with a picker closes the list, runs it and inserts its value.
  std::vector<int> kinds;
  dm.ValuePicker = [&kinds](int kind, const std::string&, const std::string&, const std::string&) {
    kinds.push_back(kind);
    return std::string("2px");
  };
  dm.BuildCssList(editor, list);
  EXPECT_TRUE(dm.InsertCssItem(editor, "<length>", list));
  EXPECT_EQ(Marked(editor), "P { border: 2px|");
  EXPECT_EQ(kinds, std::vector<int>{vpLength});
  // "</type>" puts "/" before the picked value; cancelling inserts nothing.
  TTextBufferEditor font = MarkedEditor("P { font: 12px|");
  EXPECT_TRUE(dm.InsertCssItem(font, "</length>", list));
  EXPECT_EQ(Marked(font), "P { font: 12px/2px|");
  dm.ValuePicker = [](int, const std::string&, const std::string&, const std::string&) { return std::string(); };
  TTextBufferEditor cancelled = MarkedEditor("P { background-color: |");
  EXPECT_TRUE(dm.InsertCssItem(cancelled, "<color>", list));
  EXPECT_EQ(Marked(cancelled), "P { background-color: |");
}

TEST_F(CssServices, HelpTopicsAndMultipleValues) {
  EXPECT_EQ(dm.CssHelpTopic("COLOR"), "css/color.htm");
  EXPECT_EQ(dm.CssHelpTopic(std::int64_t{2}), "css/width.htm");
  EXPECT_EQ(dm.CssHelpTopic("nosuch"), "");
  EXPECT_TRUE(dm.IsMultiValued("border"));
  EXPECT_FALSE(dm.IsMultiValued("width"));
  EXPECT_EQ(dm.PreviewHtmlFor("b"), "<B>Element B</B>");
  EXPECT_EQ(dm.PreviewHtmlFor("img").rfind("<IMG src=\"", 0), 0u);
  EXPECT_EQ(dm.PreviewHtmlFor("nosuch"), "Element BODY");
  EXPECT_EQ(dm.PreviewHtmlFor("TR").rfind("<table>", 0), 0u);
}

TEST_F(CssServices, StyleSheetScanEntries) {
  const std::string text =
      "P, .a {x}\r\n/* c */ #i:hover {y}\r\n@import \"x\";\r\n  DIV .cls {z}\r\nA.b#c /* d */ {}";
  DocumentVariables().push_back({});
  dm.ScanStyleText(text, false, 1, false, 0, static_cast<int>(text.size()) + 1);
  Strings entries;
  for (const TLangsVarInfRec& r : DocumentVariables()) {
    entries.push_back(std::to_string(r.Category) + ":" + r.Name + ":" +
                      text.substr(static_cast<size_t>(r.StartPos - 1), static_cast<size_t>(r.EndPos - r.StartPos)));
  }
  EXPECT_EQ(entries, (Strings{"0:P, .a:P, .a", "2:#i:hover:#i:hover", "0:@import \"x\";:@import \"x\";",
                              "1:DIV .cls: DIV .cls", "1:A.b#c:A.b#c"}));
  EXPECT_EQ(dm.PageLists.classSelectors, (Strings{"DIV .cls", "A.b#c"}));
  EXPECT_EQ(dm.PageLists.idSelectors, Strings{"#i:hover"});
  // A part of a text: the base is added and the lists of an include file fill.
  DocumentVariables().clear();
  dm.ScanStyleText(text, true, 12, true, 5, 30);
  ASSERT_EQ(DocumentVariables().size(), 1u);
  EXPECT_EQ(DocumentVariables()[0].Category, 7);
  EXPECT_EQ(dm.PageLists.linkedIdSelectors, Strings{"#i:hover"});
}

TEST(StyleSheetFunctions, SelectorKinds) {
  const std::pair<const char*, int> cases[] = {
      {"P", 0},    {".a", 1},     {"#a", 2},      {"P.a", 1},  {".a P", 0}, {"#a .b", 0},
      {".a, #b", 1}, {"#a.b", 1}, {"A#x", 2},     {".a ", 1},  {".a  b", 0}, {"", 0}};
  for (const auto& [selector, kind] : cases) EXPECT_EQ(SelectorKind(selector), kind) << selector;
}

TEST(StyleSheetFunctions, SelectorsRulesAndEnds) {
  TTextBufferEditor editor("P.x { color: red }\r\nDIV:hover {}\r\nA { a { b } c }");
  std::string text;
  EXPECT_TRUE(SelectorAt(10, editor, text));
  EXPECT_EQ(text, "P.x");
  EXPECT_TRUE(SelectorAt(2, editor, text));  // the word at the position is read whole
  EXPECT_EQ(text, "P.x");
  EXPECT_FALSE(SelectorAt(28, editor, text));  // in the pseudo-class "hover"
  editor.SetCaret(22);
  EXPECT_TRUE(SelectorAt(0, editor, text));  // the caret
  EXPECT_EQ(text, "DIV");
  EXPECT_TRUE(RuleTextAt(2, editor, text));
  EXPECT_EQ(text, "{ color: red }");
  EXPECT_TRUE(RuleTextAt(10, editor, text));
  EXPECT_EQ(text, "{ color: red }");
  EXPECT_TRUE(RuleTextAt(35, editor, text));
  EXPECT_EQ(text, "{ b }");
  TTextBufferEditor empty("P");
  EXPECT_FALSE(RuleTextAt(1, empty, text));

  const struct {
    const char* text;
    int position;
    bool result;
    int end;
  } ends[] = {{"P { a }", 1, true, 8}, {"P { a { b }", 1, false, 12}, {"P", 1, true, 1},
              {"P {", 1, false, 1},    {"P", 5, true, 5},            {"} x", 0, true, 1}};
  for (const auto& c : ends) {
    TTextBufferEditor e(c.text);
    int end = -1;
    EXPECT_EQ(RuleEndAfter(c.position, e, end), c.result) << c.text;
    EXPECT_EQ(end, c.end) << c.text;
  }
}

TEST(StyleSheetFunctions, DeclarationsAndCollapsedText) {
  const std::string body =
      "{ color: red; font-family: \"a;b\", x; background: url(a:b;c) ;\r\n margin:0 }";
  const std::vector<TCssDeclaration> list = ParseDeclarations(body);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].Name, "color");
  EXPECT_EQ(list[0].Value, "red");
  EXPECT_EQ(list[0].StartPos, 3);
  EXPECT_EQ(list[0].ValueStart, 10);
  EXPECT_EQ(list[0].EndPos, 14);
  EXPECT_EQ(list[1].Value, "\"a;b\", x");
  EXPECT_EQ(list[2].Value, "url(a:b;c)");
  EXPECT_EQ(list[3].Name, "margin");
  EXPECT_EQ(list[3].Value, "0");
  EXPECT_EQ(list[3].EndPos, static_cast<int>(body.size()));
  EXPECT_TRUE(ParseDeclarations("no braces").empty());
  EXPECT_TRUE(ParseDeclarations("{ }").empty());

  EXPECT_EQ(CollapseStyleText("a:  b;\r\n\tc: d;", false), "a: b; c: d;");
  EXPECT_EQ(CollapseStyleText("a:  b;\r\n\tc: d;", true), "a: b;\r\nc: d;\r\n");
}

}  // namespace
