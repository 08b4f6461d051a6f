// Tests of the completion popup and the parameter hint in a real editor
// window: triggers, choosing an entry, argument marking, the refusal rule.
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTreeWidget>

#include "service_window_fixture.h"

namespace quarn::test {
namespace {

// Fixture that drives a real editor control with synthetic key events. It also waits for popups
// that appear only after the event loop runs, using the form_, services_, Open and Pump it
// inherits.
class CommonChildTest : public ServiceWindowTest {
 protected:

  // Opens the text as a VBScript file, makes the main form active and gives the editor focus. The
  // pump lets the focus change reach the services, which must then be attached to this editor.
  TfrmChild* OpenScript(const std::string& text) {
    TfrmChild* child = Open("t.vbs", text);
    QApplication::setActiveWindow(form_.get());
    child->SynEdit1()->setFocus();
    Pump();
    EXPECT_EQ(services_->AttachedControl(), child->SynEdit1());
    // Activated again now that the file is loaded (the focus came while it was created).
    services_->AttachEditor(child->SynEdit1(), &child->Editor(), child->Kind(), child->GetFileName());
    // Positions are 1-based, so Length() + 1 is just past the last character; keys typed
    // afterwards append to the script.
    child->Editor().SetCaret(child->Editor().Length() + 1);
    return child;
  }

  // Only a key press is sent, with no release; the pump lets whatever the key starts run before
  // the test looks at the result.
  void Key(QsciScintilla* control, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(control, &press);
    Pump();
  }
  void Type(QsciScintilla* control, const std::string& text) {
    // Each character goes in with key code 0 and the character as its text, so it arrives as typed
    // text rather than as a named key.
    for (const char ch : text) Key(control, 0, QString(QChar(ch)));
  }
  // Polls the condition while processing events in 20 ms slices, for up to 3000 ms. The final
  // check is returned, so a condition that turns true during the last slice still counts.
  template <typename Condition>
  bool WaitFor(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
  }

};

TEST_F(CommonChildTest, TypingADotOpensTheListAndChoosingInsertsTheEntry) {
  TfrmChild* child = OpenScript("Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n");
  EXPECT_EQ(services_->ListTriggers(), ".");
  EXPECT_EQ(services_->HintTriggers(), "(= ");
  QsciScintilla* control = child->SynEdit1();
  Type(control, "fso.");
  // The list shows only after events run, so the test waits for it instead of checking at once.
  ASSERT_TRUE(WaitFor([&] { return services_->ListVisible(); }));
  QTreeWidget* list = services_->CodeList();
  EXPECT_EQ(list->topLevelItem(0)->text(0), "method");  // kind label, name, description in columns
  // Typing more of the name moves the current entry; column 1 holds the name, so "GetF" lands on
  // GetFile.
  Type(control, "GetF");
  ASSERT_TRUE(services_->ListVisible());
  EXPECT_EQ(list->currentItem()->text(1), "GetFile");
  Key(control, Qt::Key_Return);
  EXPECT_FALSE(services_->ListVisible());
  EXPECT_TRUE(child->Editor().Text().ends_with("\r\nfso.GetFile"));
  // An end-of-token character closes an open list.
  Key(control, Qt::Key_Space, QString(), Qt::ControlModifier);
  ASSERT_TRUE(services_->ListVisible());
  Type(control, "(");
  EXPECT_FALSE(services_->ListVisible());
}

TEST_F(CommonChildTest, TheHintMarksTheArgumentBeingTyped) {
  TfrmChild* child = OpenScript("");
  QsciScintilla* control = child->SynEdit1();
  Type(control, "MsgBox ");
  // The space after MsgBox is one of the hint triggers checked in the first test.
  ASSERT_TRUE(WaitFor([&] { return services_->HintVisible(); }));
  EXPECT_TRUE(services_->HintText().starts_with("MsgBox(prompt, "));
  EXPECT_EQ(services_->MarkedArgument(), "prompt");
  Type(control, "\"a\",");
  // After the comma the mark moves to the second argument, and it is reported with its brackets.
  EXPECT_EQ(services_->MarkedArgument(), "[buttons]");
  // A list open before refuses the next hint request once.
  Key(control, Qt::Key_Escape);
  EXPECT_FALSE(services_->HintVisible());
  // Ctrl+Space opens a list, and Escape closes it; the first Ctrl+Shift+Space after that is
  // refused, and only the second one shows the hint.
  Key(control, Qt::Key_Space, QString(), Qt::ControlModifier);
  ASSERT_TRUE(services_->ListVisible());
  Key(control, Qt::Key_Escape);
  Key(control, Qt::Key_Space, QString(), Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(services_->HintVisible());
  Key(control, Qt::Key_Space, QString(), Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(services_->HintVisible());
}

TEST_F(CommonChildTest, IdleTickDescribesTheTokenAtTheCaret) {
  TfrmChild* child = OpenScript("Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\nfso.GetFile");
  int outline = 0;
  QObject::connect(services_, &TfrmCommonChild::outlineRefreshRequested, [&] { ++outline; });
  // The idle timer handler is called directly, with the caret just after GetFile, so the status
  // bar shows that member's description.
  services_->Timer1Timer();
  EXPECT_EQ(form_->statusBar()->currentMessage().toStdString(), "File object of a path");
  Type(child->SynEdit1(), " ");
  services_->Timer1Timer();
  // After the text changes, one more tick requests the outline refresh exactly once and clears the
  // description.
  EXPECT_EQ(outline, 1);
  EXPECT_EQ(form_->statusBar()->currentMessage().toStdString(), "");
}

}  // namespace
}  // namespace quarn::test
