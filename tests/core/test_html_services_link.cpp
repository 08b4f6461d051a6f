// Tests of the HTML services inside the script completion engine: the page's
// named elements for script lists, the include files and the HTML and CSS
// requests by the highlighter at the caret.
#include <gtest/gtest.h>

#include "html_services_fixture.h"
#include "language/dm_common.h"
#include "language/dm_vbs.h"
#include "language/html_services_link.h"
#include "language/langs_var_inf.h"

using namespace quarn;
using namespace quarn::test;

namespace {

// Each element as "Name:Tag", so the tests compare names and tags at once.
std::vector<std::string> NamesOf(const std::vector<TPageElement>& elements) {
  std::vector<std::string> names;
  for (const TPageElement& e : elements) names.push_back(e.Name + ":" + e.Tag);
  return names;
}

TEST(HtmlServicesLink, PageElementsLeaveTheListsAlone) {
  TdmHtml html(WriteHtmlFixtureTables());
  TLangsVarInfRec kept;
  kept.Name = "kept";
  // The global document variables and the anchor list are set beforehand, to show that collecting
  // the page's elements leaves both untouched.
  DocumentVariables() = {kept};
  html.PageLists.anchors = {"#kept"};
  // Ids, names, anchors and forms go into separate lists, and the INPUT and SELECT inside a form
  // become its fields.
  const TPageElements page = PageElementsOf(
      html, "<DIV id=d1><SPAN name=s1><A name=a1><FORM name=f1><INPUT name=i1><SELECT name=i2></FORM>"
            "<FORM><INPUT name=i3></FORM>");
  EXPECT_EQ(NamesOf(page.Ids), std::vector<std::string>{"d1:DIV"});
  EXPECT_EQ(NamesOf(page.Names), std::vector<std::string>{"s1:SPAN"});
  EXPECT_EQ(NamesOf(page.Anchors), std::vector<std::string>{"a1:A"});
  // A form without a name is known by its index among the forms, here "forms(1)" for the second.
  ASSERT_EQ(NamesOf(page.Forms), (std::vector<std::string>{"f1:FORM", "forms(1):FORM"}));
  EXPECT_EQ(NamesOf(page.Forms[0].Fields), (std::vector<std::string>{"i1:INPUT", "i2:SELECT"}));
  EXPECT_EQ(NamesOf(page.Forms[1].Fields), std::vector<std::string>{"i3:INPUT"});
  ASSERT_EQ(DocumentVariables().size(), 1u);
  EXPECT_EQ(DocumentVariables()[0].Name, "kept");
  EXPECT_EQ(html.PageLists.anchors, std::vector<std::string>{"#kept"});
}

TEST(HtmlServicesLink, RequestsByTheHighlighterAtTheCaret) {
  const std::string app = WriteHtmlFixtureTables();
  TdmCommon common(app);
  TdmVbs vbs(app);
  TdmHtml html(app);
  TLangRoutines routines(common, vbs, &html);
  std::string text = "<FORM name=f1><INPUT name=t1></FORM><TABLE><TR><";
  // The HTML services are attached to the script routines, with a function that returns the
  // current text.
  ConnectHtmlServices(routines, html, [&text] { return std::string_view(text); });

  // The language name picks the service: an HTML caret after "<TABLE><TR><" lists only TD from the
  // fixture tables.
  TCompletionResult result = routines.RequestCompletion(text, static_cast<int>(text.size()) + 1, "HTML document", {});
  ASSERT_EQ(result.Items.size(), 1u);
  EXPECT_EQ(result.Items[0].Text, "\tTD\t Cell");
  // Caret 17 is one past the end of the CSS text; the values keep their table order, "inherit"
  // first.
  result = routines.RequestCompletion("P { text-align: ", 17, "Cascading style sheets", {});
  EXPECT_TRUE(result.KeepOrder);
  ASSERT_EQ(result.Items.size(), 3u);
  EXPECT_EQ(result.Items[0].Text, "inherit");
  result = routines.RequestCompletion("P { color: ", 12, "Cascading style sheets", {});
  EXPECT_EQ(result.Picker, vpColour);
  EXPECT_EQ(routines.DescriptionAtCaret("<IMG src=x>", 3, "HTML document", {}), "Image");

  // The page's elements reach the script lists ("document." lists the forms).
  TCompletionList list;
  // The forms scanned from the connected text appear in the list for "document".
  routines.ListPageElements("document", list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NE(list[0].Text.find("f1"), std::string::npos);
}

TEST(HtmlServicesLink, IncludeFilesFollowThePageScan) {
  const std::string app = WriteHtmlFixtureTables();
  TdmCommon common(app);
  TdmVbs vbs(app);
  TdmHtml html(app);
  TLangRoutines routines(common, vbs, &html);
  // Each script's src goes to the include list of its language; here b.js, which has no language
  // attribute, goes to JScript.
  html.ScanPage(TTextBufferEditor("<SCRIPT src=a.vbs language=vbscript></SCRIPT><SCRIPT src=b.js></SCRIPT>"), false, 0);
  SyncIncludeFiles(routines, html);
  EXPECT_EQ(routines.IncludeFiles(slVBScript).Files, std::vector<std::string>{"a.vbs"});
  EXPECT_TRUE(routines.IncludeFiles(slVBScript).Changed);
  EXPECT_EQ(routines.IncludeFiles(slJScript).Files, std::vector<std::string>{"b.js"});
  routines.IncludeFiles(slJScript).Changed = false;
  SyncIncludeFiles(routines, html);  // unchanged lists are not handed again
  EXPECT_FALSE(routines.IncludeFiles(slJScript).Changed);
}

}  // namespace
