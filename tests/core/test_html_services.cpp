// Tests of the HTML language services: completion lists by caret context,
// value directives, insertion with the surrounding markup, hints and help.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html_services_fixture.h"
#include "language/dm_html.h"

using namespace quarn;
using namespace quarn::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The names of list items ("\tNAME\t hint").
std::vector<std::string> Names(const std::vector<std::string>& items) {
  // HtmlItemName takes the name out of an item of the form "\tNAME\t hint".
  std::vector<std::string> names;
  for (const std::string& item : items) names.push_back(HtmlItemName(item));
  return names;
}

class HtmlServices : public ::testing::Test {
 protected:
  // Each test gets a TdmHtml built on the fixture tables that WriteHtmlFixtureTables writes.
  HtmlServices() : dm(WriteHtmlFixtureTables()) {}

  // In the marked text "|" is the caret and "[...]" a selection. The list kind that BuildHtmlList
  // returns, a picker such as vpColour, goes to picker when one is given.
  std::vector<std::string> List(const std::string& marked, int* picker = nullptr) {
    TTextBufferEditor editor = MarkedEditor(marked);
    std::vector<std::string> list;
    const int kind = dm.BuildHtmlList(editor, list);
    if (picker) *picker = kind;
    return Names(list);
  }

  std::string Insert(const std::string& marked, const std::string& item) {
    TTextBufferEditor editor = MarkedEditor(marked);
    dm.InsertHtmlItem(editor, item);
    // The result is the editor's text with the caret marked again, so each case compares text and
    // caret together.
    return Marked(editor);
  }

  TdmHtml dm;
};

TEST_F(HtmlServices, TagListsFollowTheEnclosingElement) {
  const std::vector<std::string> inlineTags = {"A", "B", "I", "IMG", "FONT", "OBJECT"};
  struct Case {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"<P><|", inlineTags},                                 // inline children of P
      {"<TABLE><TR><|", {"TD"}},                             // InChild of TR
      {"<|", {"!DOCTYPE", "BODY"}},                          // no enclosing element: EMPTY
      {"|", {"!--", "!DOCTYPE", "BODY"}},                    // outside a tag: __always, then EMPTY
      {"<!DOCTYPE HTML>\r\n<|", {"!DOCTYPE", "BODY"}},       // a declaration encloses nothing
      {"<B>x</B><A>|", {"!--", "B", "I", "IMG", "FONT", "OBJECT"}},  // A excluded by OutChild
      {"</|", {}},                                           // an end tag's name lists nothing
      {"<BLINK>|", {"!--"}},                                 // unknown parent: no children
  };
  for (const Case& c : cases) EXPECT_EQ(List(c.text), c.names) << c.text;
  // BuildHtmlList also records the enclosing element; P closes before the caret, so it is DIV.
  List("<DIV><P>x</P>|");
  EXPECT_EQ(dm.ParentTag(), "DIV");
}

TEST_F(HtmlServices, AttributeListsFollowTheTagFlags) {
  // IMG takes the core and internationalisation groups but not the events.
  EXPECT_EQ(List("<IMG |"), (std::vector<std::string>{"class", "id", "style", "lang", "src", "width", "ismap"}));
  EXPECT_EQ(List("<META |"), (std::vector<std::string>{"http-equiv", "name"}));  // a free attribute list
  EXPECT_THAT(List("<UNKNOWN |"), IsEmpty());
  EXPECT_THAT(List("<IMG ismap=\"|\""), IsEmpty());  // no value row
  EXPECT_THAT(List("<IMG nosuch=\"|\""), IsEmpty());
}

// Installed fonts come from a replaceable global provider, cleared afterwards.
TEST_F(HtmlServices, ValueDirectivesAndTheirOrder) {
  SetInstalledFontsProvider([] { return std::vector<std::string>{"Sans", "Serif Pro"}; });
  EXPECT_EQ(List("<FONT face=\"|\">"), (std::vector<std::string>{"Sans", "Serif Pro"}));
  SetInstalledFontsProvider(nullptr);

  // The page's anchor and id lists, filled by hand here instead of by a scan.
  dm.PageLists.anchors = {"#top", "#end"};
  dm.PageLists.ids = {"#main"};
  EXPECT_EQ(List("<A href=\"|\""), (std::vector<std::string>{"#top", "#end"}));
  // The caret right after "=" is still in the attribute name (the tokenizer's
  // rule); inside the quotes it is in the value.
  EXPECT_EQ(List("<A href=|").size(), 7u);
  // Literals first, then the directives' values, the last directive's first.
  EXPECT_EQ(List("<DIV x-order=\"|\""), (std::vector<std::string>{"lit1", "lit2", "#main", "#top", "#end"}));
  // "?lang" replaces what was collected before it (the anchors).
  const std::vector<std::string> replaced = List("<DIV x-replace=\"|\"");
  ASSERT_GT(replaced.size(), 3u);
  // The literal "x" and the id "#main" stay, the anchors are gone, and the language names follow.
  EXPECT_EQ(replaced[0], "x");
  EXPECT_EQ(replaced[1], "#main");
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), "#top"), 0);
  EXPECT_NE(std::find(replaced.begin(), replaced.end(), "English"), replaced.end());
}

// A value with a picker gives an empty list. The picker kind is returned, with the value text and
// an extra field for the picker.
TEST_F(HtmlServices, PickerDirectives) {
  struct Case {
    const char* text;
    int picker;
    const char* value;
    const char* extra;
  } cases[] = {
      {"<FONT color=\"re|\">", vpColour, "re", ""},
      {"<IMG src=\"|\"", vpFile, "", ""},
      {"<IMG width=\"|\"", vpLength, "*", "%"},
      {"<P onclick='a()|'", vpText, "a()", ""},
      {"<P style=\"color: red|\"", vpStyle, "P", "color: red"},
  };
  // For width the expected value is "*" and the extra "%". For style the value is the tag name and
  // the extra the style text.
  for (const Case& c : cases) {
    int picker = -1;
    EXPECT_THAT(List(c.text, &picker), IsEmpty()) << c.text;
    EXPECT_EQ(picker, c.picker) << c.text;
    EXPECT_EQ(dm.PickerValue(), c.value) << c.text;
    EXPECT_EQ(dm.PickerExtra(), c.extra) << c.text;
  }
  // ActiveX class names come from a global provider. The caret list leads with "..", which the
  // inspector's list leaves out.
  SetProgIdProvider([] { return std::vector<std::string>{"Scripting.Dictionary"}; });
  EXPECT_EQ(List("<OBJECT classid=\"|\""), (std::vector<std::string>{"..", "Scripting.Dictionary"}));
  // HtmlValuesFor answers the same question without an editor, giving the ActiveX picker and the
  // names alone.
  const TValueChoices inspector = dm.HtmlValuesFor(16, false, {"OBJECT"});
  EXPECT_EQ(inspector.picker, vpActiveX);
  EXPECT_EQ(inspector.values, std::vector<std::string>{"Scripting.Dictionary"});
  SetProgIdProvider(nullptr);
}

// SelectorNames takes class names from the selectors that fit the context: the first context tag
// is the element edited, the rest its parents.
TEST_F(HtmlServices, ClassNamesFitTheElementContext) {
  dm.PageLists.classSelectors = {".x", "P.p", "DIV.d", "DIV P.dp", "*.star", ".a, .b", "P.hover:hover", "x"};
  // With P inside DIV, "DIV.d" is left out because DIV is not the element edited. "DIV P.dp" fits.
  // ".a, .b" gives both names, and the pseudo-class leaves "hover".
  EXPECT_EQ(SelectorNames(dm.PageLists.classSelectors, '.', {"P", "DIV"}),
            (std::vector<std::string>{"x", "p", "dp", "star", "a", "b", "hover"}));
  EXPECT_EQ(SelectorNames(dm.PageLists.classSelectors, '.', {"P", "TD"}),
            (std::vector<std::string>{"x", "p", "star", "a", "b", "hover"}));
  // DIV edited alone takes "d" but neither name bound to P.
  EXPECT_EQ(SelectorNames(dm.PageLists.classSelectors, '.', {"DIV"}),
            (std::vector<std::string>{"x", "d", "star", "a", "b"}));
  // Through the list at the caret: the element edited, then its parent.
  EXPECT_EQ(List("<DIV><P class=\"|\">"), (std::vector<std::string>{"x", "p", "dp", "star", "a", "b", "hover"}));
  EXPECT_EQ(List("<TD><P class=\"|\">"), (std::vector<std::string>{"x", "p", "star", "a", "b", "hover"}));
  // Ids use "#" the same way: "DIV#side" does not fit a P.
  dm.PageLists.idSelectors = {"#main", "DIV#side", "P#para"};
  EXPECT_EQ(List("<P id=\"|\""), (std::vector<std::string>{"main", "para"}));
}

// The page has its own STYLE block and links to a style sheet, a binary file, a missing file and
// the first sheet again.
TEST_F(HtmlServices, LinkedStyleSheetsFeedClassNames) {
  const auto folder = MakeTempDir("site");
  WriteFile(folder / "a.css", ".linked { }\r\nP.para { }\n#lid {}");
  WriteFile(folder / "bin.css", std::string(".bad {}\0\x01\x02", 10));
  TTextBufferEditor page(
      "<STYLE>.own {}</STYLE><LINK rel=stylesheet href=a.css><LINK rel=stylesheet href=bin.css>"
      "<LINK rel=stylesheet href=missing.css><LINK rel=stylesheet href=a.css>");
  dm.DocumentFolder = folder.string();
  dm.ScanPage(page, false, 0);
  // Each linked sheet is listed once, in the order first linked, the missing one included.
  EXPECT_EQ(dm.PageLists.styleSheets.Names(), (std::vector<std::string>{"a.css", "bin.css", "missing.css"}));
  // "own" comes from the STYLE block and "linked" and "para" from a.css; the ".bad" in bin.css is
  // not listed.
  EXPECT_EQ(List("<P class=\"|\""), (std::vector<std::string>{"own", "linked", "para"}));
  EXPECT_EQ(List("<P id=\"|\""), (std::vector<std::string>{"lid"}));
  EXPECT_FALSE(dm.PageLists.styleSheets.Changed());
}

// A tag name replaces the name at the caret and, when it differs, the matching end tag, skipping
// nested tags of the same name. A new element gets an end tag unless it is empty. An attribute
// that takes a value gets quotes with the caret between them.
TEST_F(HtmlServices, InsertingTagsAndAttributes) {
  struct Case {
    const char* text;
    const char* item;
    const char* result;
  } cases[] = {
      {"x|y", "\tB\t Bold", "x<B>|</B>y"},
      {"x|y", "\tIMG\t Image", "x<IMG>|y"},
      {"[sel]", "\tB\t Bold", "<B>sel|</B>"},
      {"<B|>text</B>", "\tI\t Italic", "<I|>text</I>"},
      {"<B|>a<B>b</B>c</B>", "\tI\t Italic", "<I|>a<B>b</B>c</I>"},
      {"<b|>x</b>", "\tB\t Bold", "<B|>x</b>"},
      {"<B|>x</B>", "\tIMG\t Image", "<IMG|>x"},
      {"<|", "\tP\t Paragraph", "<P|></P>"},
      {"<IMG |>", "\tsrc\t Image file", "<IMG src=\"|\">"},
      {"<IMG is|>", "\tismap\t Server map", "<IMG ismap|>"},
      {"<IMG sr|c=\"old.gif\" alt=x>", "\tsrc\t Image file", "<IMG src=\"|\" alt=x>"},
      {"<IMG src=\"o|ld.gif\">", "new.gif", "<IMG src=\"new.gif\"|>"},
      {"<!DOCTYPE |>", "\tHTML PUBLIC \"x\"\t Strict", "<!DOCTYPE HTML PUBLIC \"x\">|"},
      {"a[b]c", "!--", "a<!--b|-->c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Insert(c.text, c.item), c.result) << c.text;
  // A language value is inserted as its code, so the code is checked first.
  const std::string code = LanguageCodeOf("German");
  ASSERT_EQ(code, "de");
  EXPECT_EQ(Insert("<P lang=\"|\">", "German"), "<P lang=\"de\"|>");
}

TEST_F(HtmlServices, HintsAndHelpTopics) {
  // Positions are 1-based: 3 is in the tag name, 7 in the attribute name, and 11 the closing ">",
  // which still gives the attribute's hint.
  EXPECT_EQ(dm.GetHtmlHint("<IMG src=x>", 3), "Image");
  EXPECT_EQ(dm.GetHtmlHint("</P>", 3), "Paragraph");
  EXPECT_EQ(dm.GetHtmlHint("<IMG src=x>", 7), "Image file");
  EXPECT_EQ(dm.GetHtmlHint("<IMG src=x>", 11), "Image file");
  EXPECT_EQ(dm.GetHtmlHint("text", 2), "");
  EXPECT_EQ(dm.GetHtmlHint("<BLINK>", 3), "");
  // Help topics are found without regard to case; an unknown tag has none.
  EXPECT_EQ(dm.TagHelpTopic("p"), "html/p.htm");
  EXPECT_EQ(dm.TagHelpTopic("nosuch"), "");
}

TEST_F(HtmlServices, DocumentKindWithoutTablesGivesEmptyLists) {
  // Kind 1010 switches to the script host tables, which the fixture lacks, so every list and hint
  // is empty.
  dm.SetDocumentKind(1010);  // the fixture has no script job file tables
  EXPECT_EQ(dm.DocumentKind(), 1010);
  EXPECT_TRUE(dm.ScriptHostTables());
  EXPECT_THAT(List("<P><|"), IsEmpty());
  EXPECT_THAT(List("<IMG |"), IsEmpty());
  EXPECT_EQ(dm.GetHtmlHint("<P>", 2), "");
  dm.SetDocumentKind(77);  // unknown kinds change nothing
  EXPECT_EQ(dm.DocumentKind(), 1010);
}

TEST(HtmlServicesShipped, PagesOfTheShippedTables) {
  // Uses the tables in the staging folder instead of the fixture.
  TdmHtml dm(StageBin().string() + "/");
  TTextBufferEditor editor("<TABLE><TR><");
  // Caret 13 is one past the end of the 12-character text.
  editor.SetCaret(13);
  std::vector<std::string> list;
  dm.BuildHtmlList(editor, list);
  EXPECT_THAT(Names(list), ::testing::IsSupersetOf({"TD", "TH"}));
  TTextBufferEditor img("<IMG ");
  img.SetCaret(6);
  dm.BuildHtmlList(img, list);
  EXPECT_THAT(Names(list), ::testing::IsSupersetOf({"src", "alt", "id", "class", "onclick"}));
}

// A link's value lists the page's anchors; a named attribute goes in with
// its quotes.
TEST(HtmlServicesShipped, LinksListAnchorsAndNamesTakeValues) {
  TdmHtml dm(StageBin().string() + "/");
  TTextBufferEditor page("<A name=\"top\"></A><A href=\"");
  // Scanning the page collects the anchor "#top" from the named A.
  dm.ScanPage(page, false, 0);
  page.SetCaret(page.Length() + 1);
  std::vector<std::string> list;
  // A link value has no picker; its list holds the page's anchors.
  EXPECT_EQ(dm.BuildHtmlList(page, list), vpNone);
  EXPECT_EQ(list, std::vector<std::string>{"#top"});
  TTextBufferEditor img("<IMG nam>");
  // Caret 9 is on the ">", just after the partial name "nam", which the insert replaces.
  img.SetCaret(9);
  dm.InsertHtmlItem(img, "\tname\t ");
  EXPECT_EQ(img.Text(), "<IMG name=\"\">");
  EXPECT_EQ(img.Caret(), 12);  // between the quotes
}

}  // namespace
