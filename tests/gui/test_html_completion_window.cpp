// Tests of completion in pages and style sheets through the service window:
// lists by the highlighter at the caret, insertion with markup, pickers in
// place of a list, type refills that keep the list open, and the status hint.
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QStatusBar>
#include <QTreeWidget>

#include "foundation/ui/choose_color.h"
#include "language/lang_routines.h"
#include "service_window_fixture.h"

namespace quarn::test {
namespace {

class HtmlCompletionWindow : public ServiceWindowTest {
 protected:
  // Opens the named document through the fixture and attaches its editor, kind and file name to
  // the services, so that completion and the idle tick act on this window. Caret positions count
  // from 1, so Length() + 1 puts the caret after the last character.
  TfrmChild* OpenAtEnd(const std::string& name, const std::string& text) {
    TfrmChild* child = Open(name, text);
    services_->AttachEditor(child->SynEdit1(), &child->Editor(), child->Kind(), child->GetFileName());
    child->Editor().SetCaret(child->Editor().Length() + 1);
    return child;
  }
  // Reads the name in column 1 of every top-level item of the code list, in the order the list
  // shows them.
  std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    for (int i = 0; i < services_->CodeList()->topLevelItemCount(); ++i)
      names.push_back(services_->CodeList()->topLevelItem(i)->text(1).toStdString());
    return names;
  }
  int Row(const std::string& name) {
    const std::vector<std::string> names = ListNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }

};

TEST_F(HtmlCompletionWindow, TagsAndAttributesInsertWithTheirMarkup) {
  TfrmChild* child = OpenAtEnd("p.htm", "<TABLE><TR>");
  EXPECT_EQ(services_->ListTriggers(), "<=");
  services_->ExecuteCodeCompletion();
  ASSERT_TRUE(services_->ListVisible());
  // Choosing a tag inserts both its opening and closing markup. The caret lands at 16, just after
  // "<TD>": the 15 characters "<TABLE><TR><TD>" come before it, counting from 1.
  services_->ChooseItem(Row("TD"));
  EXPECT_EQ(std::string(child->Editor().Text()), "<TABLE><TR><TD></TD>");
  EXPECT_EQ(child->Editor().Caret(), 16);

  // Caret 21 is 16 plus the five characters of "<IMG ", so completion now runs inside the IMG tag
  // and offers attributes.
  child->Editor().InsertText(16, "<IMG ");
  child->Editor().SetCaret(21);
  services_->ExecuteCodeCompletion();
  ASSERT_TRUE(services_->ListVisible());
  services_->ChooseItem(Row("src"));
  EXPECT_EQ(std::string(child->Editor().Text()), "<TABLE><TR><TD><IMG src=\"\"</TD>");
  // Choosing an attribute adds ="" after its name and puts the caret between the quotes.
  // "<TABLE><TR><TD><IMG src=\"" is 25 characters, so the caret is 26.
  EXPECT_EQ(child->Editor().Caret(), 26);
}

TEST_F(HtmlCompletionWindow, APickerRunsInPlaceOfTheList) {
  // Swaps the colour chooser for one that answers a fixed colour at once, so no dialog opens.
  ActiveColourPicker() = [](Rgb, bool) { return std::optional<Rgb>(Rgb{10, 20, 30}); };
  TfrmChild* child = OpenAtEnd("c.htm", "<BODY bgcolor=\"\">");
  // "<BODY bgcolor=\"" is 15 characters, so caret 16 sits between the empty quotes of the
  // attribute value.
  child->Editor().SetCaret(16);
  services_->ExecuteCodeCompletion();
  EXPECT_FALSE(services_->ListVisible());
  EXPECT_EQ(std::string(child->Editor().Text()), "<BODY bgcolor=\"rgb(10,20,30)\">");
}

TEST_F(HtmlCompletionWindow, StyleSheetTypeItemsRefillTheOpenList) {
  TfrmChild* child = OpenAtEnd("s.css", "P { border: ");
  services_->ExecuteCodeCompletion();
  ASSERT_TRUE(services_->ListVisible());
  const std::vector<std::string> first = ListNames();
  EXPECT_EQ(first.front(), "inherit");  // property values keep their order
  // An item in angle brackets is a value type. Choosing it fills the list again with that type's
  // values and inserts nothing.
  services_->ChooseItem(Row("<border-style>"));
  EXPECT_TRUE(services_->ListVisible());
  EXPECT_NE(Row("dotted"), static_cast<int>(ListNames().size()));
  services_->ChooseItem(Row("dotted"));
  EXPECT_EQ(std::string(child->Editor().Text()), "P { border: dotted");
}

TEST_F(HtmlCompletionWindow, IdleTickShowsTheTagHint) {
  TfrmChild* child = OpenAtEnd("h.htm", "<IMG src=x>");
  // Caret 3 falls after "<I", inside the tag name IMG. The hint shown is for that tag.
  child->Editor().SetCaret(3);
  services_->Timer1Timer();
  EXPECT_EQ(form_->statusBar()->currentMessage().toStdString(), "Embedded image");
}

}  // namespace
}  // namespace quarn::test

namespace quarn::test {
namespace {

TEST_F(HtmlCompletionWindow, TheIdleTickHandsThePageIncludeFilesToScripts) {
  MakeFile("lib.vbs", "Dim libValue\r\n");
  TfrmChild* child = OpenAtEnd("inc.htm", "<SCRIPT src=\"lib.vbs\" language=VBScript></SCRIPT>");
  // The tick only acts after the text has changed, so a one-character edit is made before it runs.
  child->Editor().InsertText(1, " ");  // a change the tick sees
  services_->Timer1Timer();
  const TIncludeFiles& files = services_->Routines()->IncludeFiles(slVBScript);
  EXPECT_EQ(files.Files, std::vector<std::string>{"lib.vbs"});
  EXPECT_TRUE(files.Changed);
}

}  // namespace
}  // namespace quarn::test
