// Tests of the page scan (outline entries, page lists, include lists, script
// and style blocks) and of matching start and end tags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html_services_fixture.h"
#include "language/dm_html.h"
#include "language/html_links.h"
#include "language/langs_var_inf.h"

using namespace quarn;
using namespace quarn::test;
using ::testing::ElementsAre;

namespace {

// An entry as "category:name:detail".
std::vector<std::string> Entries() {
  // Flattens the shared DocumentVariables() list that ScanPage fills, so a whole scan can be
  // compared in one assertion; an empty Detail leaves a trailing colon, as in "2:bg.gif:".
  std::vector<std::string> out;
  for (const TLangsVarInfRec& r : DocumentVariables())
    out.push_back(std::to_string(r.Category) + ":" + r.Name + ":" + r.Detail);
  return out;
}

// Each test gets its own TdmHtml over the tables WriteHtmlFixtureTables writes, plus one editor
// that every Scan call reuses, so PageLists and their change flags carry over from one scan to the
// next.
class PageScan : public ::testing::Test {
 protected:
  PageScan() : dm(WriteHtmlFixtureTables()) {}
  // Replaces the whole editor text before scanning; keep goes straight to ScanPage, and with true
  // the new entries are appended to DocumentVariables rather than replacing them.
  void Scan(const std::string& text, int flags = 0, bool keep = false) {
    editor.SetText(text);
    dm.ScanPage(editor, keep, flags);
  }
  TdmHtml dm;
  TTextBufferEditor editor;
};

TEST_F(PageScan, OutlineEntriesOfLinksIdsNamesAndForms) {
  Scan(
      "<BODY background=bg.gif><A href=\"x.htm\" name=top id=a1>x</A><IMG src=i.gif name=pic>"
      "<!-- <A name=hidden> --><SPAN id=s1 name=nobody><OBJECT id=o1 progid=\"X.Y\"></OBJECT>"
      "<FORM name=f1 action=go.asp><INPUT name=t1><A name=inner></A></FORM>"
      "<FORM><SELECT name=s2></FORM><TEXTAREA name=free></TEXTAREA>"
      "<SCRIPT src=lib.js></SCRIPT>");
  // Entries follow the page, but within the first A the href comes first, then the id, then the
  // name, whatever order the attributes are written in. The unnamed second FORM is listed as
  // forms(1). The A inside the comment and SPAN's name=nobody give no entry, and OBJECT takes its
  // progid as the detail.
  EXPECT_EQ(Entries(), (std::vector<std::string>{
                           "2:bg.gif:", "1:x.htm:", "18:a1:A", "20:top:A", "2:i.gif:",
                           "18:s1:SPAN", "18:o1:X.Y", "3:go.asp:", "17:f1:FORM", "22:t1:INPUT", "20:inner:A",
                           "17:forms(1):FORM", "23:s2:SELECT", "19:free:TEXTAREA", "3:lib.js:"}));
  EXPECT_EQ(DocumentVariables()[2].KindLabel, kIdLabel);
  EXPECT_EQ(DocumentVariables()[3].KindLabel, kNameLabel);
  // Index 8 is the f1 FORM and index 11 the unnamed one; each Group value equals the category of
  // the control entry that follows it, 22 for INPUT t1 and 23 for SELECT s2.
  EXPECT_EQ(DocumentVariables()[8].Group, 22);
  EXPECT_EQ(DocumentVariables()[8].IsGroupItem, 1);
  EXPECT_EQ(DocumentVariables()[11].Group, 23);
  // Anchors are "#" plus the name of an A element, so the IMG and SPAN names are not listed; ids
  // take every id attribute in page order.
  EXPECT_EQ(dm.PageLists.anchors, (std::vector<std::string>{"#top", "#inner"}));
  EXPECT_EQ(dm.PageLists.ids, (std::vector<std::string>{"#a1", "#s1", "#o1"}));
  // The range of a value entry covers its quotes.
  const std::string text(editor.Text());
  const TLangsVarInfRec& link = DocumentVariables()[1];
  // Positions are 1-based and EndPos is one past the end, so substr starts at StartPos - 1 and the
  // 7-character slice includes both quotes.
  EXPECT_EQ(text.substr(static_cast<size_t>(link.StartPos - 1), static_cast<size_t>(link.EndPos - link.StartPos)),
            "\"x.htm\"");
}

TEST_F(PageScan, FlagsReplaceThePerTagChoice) {
  // Flags 12 leave out the A and B href values and list the SPAN name after its id, although the
  // flags-0 scan in the first test skipped a SPAN name.
  Scan("<A href=a.htm name=n><SPAN name=s id=i><B href=b.htm>", 12);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"20:n:A", "18:i:SPAN", "19:s:SPAN"}));
  // Flag 1 alone lists only href values, B's included, and no names or ids.
  Scan("<A href=a.htm name=n><B href=b.htm>", 1);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"1:a.htm:", "3:b.htm:"}));
  // Keeping the variables adds to what is there.
  Scan("<A name=m>", 12, true);
  // The one new entry is appended to the two left by the flag-1 scan, giving 3.
  EXPECT_EQ(Entries().back(), "20:m:A");
  EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(PageScan, IncludeListsFollowScriptAndLinkElements) {
  Scan(
      "<SCRIPT src=\"a.vbs\" language=\"VBScript\"></SCRIPT>"
      "<SCRIPT src=b.js></SCRIPT><SCRIPT language=JavaScript1.2 src=c.js></SCRIPT>"
      "<SCRIPT type=text/vbscript src=d.vbs></SCRIPT><SCRIPT language=vbscript type=\"text/javascript\" src=e.js/>"
      "<SCRIPT language=perl src=f.pl></SCRIPT>"
      "<LINK rel=stylesheet href=s.css><LINK rel=icon href=i.ico><LINK href=n.css>"
      "<LINK type=text/css rel=\"alternate stylesheet\" href=alt.css><LINK rel=\"x\" type=\"text/css\" href=t.css>");
  EXPECT_EQ(dm.PageLists.vbScriptFiles.Names(), (std::vector<std::string>{"a.vbs", "d.vbs"}));
  EXPECT_EQ(dm.PageLists.jScriptFiles.Names(), (std::vector<std::string>{"b.js", "c.js", "e.js"}));
  EXPECT_EQ(dm.PageLists.styleSheets.Names(), (std::vector<std::string>{"s.css", "t.css"}));
  EXPECT_TRUE(dm.PageLists.vbScriptFiles.Changed());
  // Both flags are cleared so the next assertions see only what the second scan changes.
  dm.PageLists.vbScriptFiles.SetChanged(false);
  dm.PageLists.jScriptFiles.SetChanged(false);
  // Removing an element removes its file at the next scan.
  Scan("<SCRIPT src=d.vbs language=VBScript></SCRIPT><SCRIPT src=b.js></SCRIPT><SCRIPT src=c.js></SCRIPT>"
       "<SCRIPT src=e.js></SCRIPT>");
  EXPECT_EQ(dm.PageLists.vbScriptFiles.Names(), std::vector<std::string>{"d.vbs"});
  EXPECT_TRUE(dm.PageLists.vbScriptFiles.Changed());
  EXPECT_FALSE(dm.PageLists.jScriptFiles.Changed());
  // Flag 16 keeps the entries a scan does not see.
  Scan("<P>", 60, true);
  EXPECT_EQ(dm.PageLists.vbScriptFiles.Names(), std::vector<std::string>{"d.vbs"});
}

TEST_F(PageScan, ScriptAndStyleBlocks) {
  struct Block {
    std::string language;
    std::string body;
    int base;
  };
  std::vector<Block> blocks;
  // Records each block as ScanPage reports it; from and to are 1-based with to exclusive, as the
  // substr shows.
  dm.ScriptBlockScanner = [&blocks](std::string_view language, std::string_view text, int from, int to, int base) {
    blocks.push_back({std::string(language), std::string(text.substr(static_cast<size_t>(from - 1),
                                                                     static_cast<size_t>(to - from))), base});
  };
  const std::string page =
      "<HTML><STYLE>.c {x}\r\nDIV#d {y}</STYLE><STYLE>P {z}</STYLE>"
      "<SCRIPT language=VBScript>\r\nDim a</SCRIPT><SCRIPT>var b;</SCRIPT><% Dim c %><SCRIPT src=x.js/>";
  editor.SetText(page);
  editor.SetHighlighting(MakeTempDir("hl").string() + "/hl.ini", 1);
  dm.ScanPage(editor, false, 0);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].language, "MS VBScript");
  EXPECT_EQ(blocks[0].body, "\r\nDim a");  // the language of its first character that is no blank
  EXPECT_EQ(blocks[0].base, pcVbScriptBase);
  EXPECT_EQ(blocks[1].language, "Javascript");
  EXPECT_EQ(blocks[1].base, pcJScriptBase);
  // The server block body drops the <% and %> but keeps the blanks inside them.
  EXPECT_EQ(blocks[2].body, " Dim c ");
  // Both STYLE blocks reach the outline and the page's selector lists.
  EXPECT_THAT(Entries(), ::testing::IsSupersetOf({"6:.c:", "7:DIV#d:", "5:P:"}));
  // ".c" goes to the class list and "DIV#d" to the id list; the bare element selector P goes to
  // neither.
  EXPECT_EQ(dm.PageLists.classSelectors, std::vector<std::string>{".c"});
  EXPECT_EQ(dm.PageLists.idSelectors, std::vector<std::string>{"DIV#d"});

  // The JScript list build (flags 92) scans only JScript blocks, and no styles.
  blocks.clear();
  // Cleared by hand because keep is true below, which would otherwise leave the first scan's style
  // entries in place.
  DocumentVariables().clear();
  dm.ScanPage(editor, true, 92);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].language, "Javascript");
  EXPECT_THAT(Entries(), ::testing::Not(::testing::Contains("5:P:")));
  blocks.clear();
  dm.ScanPage(editor, true, 60);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].body, " Dim c ");
}

TEST_F(PageScan, LinkedPageFillsAnchorsAndIds) {
  // ScanLinkedPage reads a page from disk into the anchor and id lists, and the href in it adds
  // nothing; a missing file leaves both lists as the first call left them.
  const auto folder = MakeTempDir("pages");
  WriteFile(folder / "other.htm", "<A name=one href=x.htm></A>\n<P id=two>");
  dm.ScanLinkedPage((folder / "other.htm").string());
  EXPECT_EQ(dm.PageLists.anchors, std::vector<std::string>{"#one"});
  EXPECT_EQ(dm.PageLists.ids, std::vector<std::string>{"#two"});
  dm.ScanLinkedPage((folder / "missing.htm").string());
  EXPECT_EQ(dm.PageLists.anchors, std::vector<std::string>{"#one"});
}

// Each text is a worst case for one part of the scanner: megabytes of '<', a run of quotes, an
// unclosed SCRIPT and an unclosed comment, plus the empty text. The test passes if every ScanPage
// and BuildHtmlList call returns.
TEST(PageScanInput, HostileTextsEndQuickly) {
  TdmHtml dm(WriteHtmlFixtureTables());
  TTextBufferEditor editor;
  for (const std::string& text : {std::string(2 << 20, '<'), std::string(1 << 20, '"'),
                                  std::string("<SCRIPT>") + std::string(1 << 20, 'x'),
                                  std::string("<!--") + std::string(1 << 20, '-'), std::string()}) {
    editor.SetText(text);
    dm.ScanPage(editor, false, 0);
    std::vector<std::string> list;
    editor.SetCaret(editor.Length() + 1);
    dm.BuildHtmlList(editor, list);
  }
  SUCCEED();
}

TEST(MatchingTags, NestedElementsOfTheSameNameAreSkipped) {
  // Names match without regard to case. 6 is the position just after the 5-character "<div>", and
  // 39 is the final "</div>", whose 6-character slice runs from start to the exclusive end.
  const std::string text = "<div><DIV a='>'>x</div><div/></Div><p></div>";
  TTagRange range;
  ASSERT_TRUE(FindClosingTag(text, 6, "div", range));
  EXPECT_EQ(text.substr(static_cast<size_t>(range.start - 1), static_cast<size_t>(range.end - range.start)), "</div>");
  EXPECT_EQ(range.start, 39);
  // The name may carry an end tag's slash; searching back from the final "</div>" lands on the
  // outer "<div>" at 1.
  ASSERT_TRUE(FindOpeningTag(text, 39, "/DIV", range));
  EXPECT_EQ(range.start, 1);
  ASSERT_TRUE(FindOpeningTag(text, 18, "div", range));
  EXPECT_EQ(range.start, 6);
  EXPECT_FALSE(FindClosingTag(text, 6, "span", range));
  EXPECT_FALSE(FindOpeningTag(text, 1, "div", range));
  EXPECT_FALSE(FindClosingTag("<b>x", 4, "b", range));
}

}  // namespace

namespace {

// The value links follow the shipped value types: addresses and page links
// name files to open, pictures are links only.
TEST(PageLinks, LinksUnderTheMouse) {
  TdmHtml dm(StageBin().string() + "/");
  dm.SetDocumentKind(1);
  const std::string text =
      "<IMG src=\"a.gif\" width=10><BLINK src=x><A href='b.htm' name=n></A><LINK href=s.css><SCRIPT src=j.js>";
  // Positions are 1-based into the 100-character text. 12 falls inside "a.gif", 25 on width's
  // value, 50 inside 'b.htm' and 61 on the name value n. 65 falls on the A of "</A>", 79 inside
  // s.css and 97 inside j.js, while 0 and 999 lie outside the text.
  const struct {
    int position;
    bool found;
    bool isTag;
    bool opensFile;
    const char* text;
  } cases[] = {{2, true, true, false, "IMG"},    {12, true, false, false, "a.gif"},  // a picture
               {25, false, false, false, ""},    // width: no file
               {29, true, true, false, "BLINK"}, {37, false, false, false, ""},   // unknown tag's value
               {50, true, false, true, "b.htm"},  {61, false, false, false, ""},  // name: no file
               {65, true, true, false, "/A"},     {79, true, false, true, "s.css"},
               {97, true, false, true, "j.js"},  {0, false, false, false, ""},    {999, false, false, false, ""}};
  for (const auto& c : cases) {
    const THtmlLink link = HtmlLinkAt(dm, text, c.position);
    EXPECT_EQ(link.found, c.found) << c.position;
    EXPECT_EQ(link.isTag, c.isTag) << c.position;
    EXPECT_EQ(link.opensFile, c.opensFile) << c.position;
    EXPECT_EQ(link.text, c.text) << c.position;
  }
  // From the "/A" link the jump goes to 41, the A of the opening tag whose '<' is at 40.
  EXPECT_EQ(TagJumpTarget(text, HtmlLinkAt(dm, text, 65)), 41);
  EXPECT_EQ(TagJumpTarget(text, HtmlLinkAt(dm, text, 2)), 0);  // IMG has no end tag
}

TEST(PageLinks, LinkedFilesResolveBesideTheDocument) {
  const auto folder = MakeTempDir("linked");
  WriteFile(folder / "a.htm", "x");
  const std::string dir = folder.string() + "/";
  // LinkedFile drops a #fragment, a ?query and surrounding blanks, and joins a relative name to
  // dir. It gives "" for a relative name with no folder, a missing file, a URL, a bare fragment or
  // a folder.
  EXPECT_EQ(LinkedFile("a.htm#top", dir), dir + "a.htm");
  EXPECT_EQ(LinkedFile(" a.htm?x=1 ", dir), dir + "a.htm");
  EXPECT_EQ(LinkedFile(dir + "a.htm", ""), dir + "a.htm");
  EXPECT_EQ(LinkedFile("a.htm", ""), "");  // an untitled document has no folder
  EXPECT_EQ(LinkedFile("missing.htm", dir), "");
  EXPECT_EQ(LinkedFile("http://example.com/a.htm", dir), "");
  EXPECT_EQ(LinkedFile("#top", dir), "");
  EXPECT_EQ(LinkedFile(".", dir), "");  // a folder is no file
}

}  // namespace
