// The localised message dialog (captions, titles, result numbers, Help and
// Escape) and the timed notice that frees itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "foundation/app_paths.h"
#include "foundation/ui/message_dialog.h"
#include "test_support.h"

namespace quarn {
namespace {

// Compares the whole caption, including "&" accelerator marks. Returns nullptr when no button
// matches.
QAbstractButton* ButtonWithText(const QMessageBox& dialog, const QString& text) {
  for (QAbstractButton* button : dialog.buttons())
    if (button->text() == text) return button;
  return nullptr;
}

// Writes the given text as the common language file and points the path at it. Captions are read
// from that path when a dialog is created.
void UseCommonLanguage(const std::string& text) {
  const auto file = test::MakeTempDir("message_dialog") / "common.ini";
  test::WriteFile(file, text);
  Paths().commonLanguageFile = file.string();
}

// Runs a nested event loop for the given time, so that timers fire and deferred deletions happen.
void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(MessageDialog, CaptionsAndTitleComeFromTheCommonLanguageFile) {
  // Yes and No get their captions from [CommonCtrls], and the Confirmation title comes from key
  // 5003 in [Msg].
  UseCommonLanguage("[CommonCtrls]\nYes=&Ja\nNo=&Nein\n[Msg]\n5003=Frage\n");
  const auto dialog = CreateMessageDialog("Save?", DialogKind::Confirmation,
                                          DialogButton::Yes | DialogButton::No | DialogButton::Cancel, 0);
  EXPECT_EQ(dialog->text(), "Save?");
  EXPECT_EQ(dialog->windowTitle(), "Frage");
  EXPECT_EQ(dialog->icon(), QMessageBox::Question);
  ASSERT_EQ(dialog->buttons().size(), 3);
  EXPECT_NE(ButtonWithText(*dialog, "&Ja"), nullptr);
  EXPECT_NE(ButtonWithText(*dialog, "&Nein"), nullptr);
  EXPECT_NE(ButtonWithText(*dialog, "Cancel"), nullptr);  // no key: the built-in caption
}

TEST(MessageDialog, BuiltInTitlesWithoutALanguageFile) {
  // With no language file, each dialog kind falls back to a built-in title and icon.
  Paths().commonLanguageFile = "/nonexistent/eng.ini";
  EXPECT_EQ(CreateMessageDialog("x", DialogKind::Warning, DialogButton::OK, 0)->windowTitle(), "Warning");
  EXPECT_EQ(CreateMessageDialog("x", DialogKind::Error, DialogButton::OK, 0)->icon(), QMessageBox::Critical);
}

TEST(MessageDialog, EachButtonAnswersItsDesignedNumber) {
  Paths().commonLanguageFile = "/nonexistent/eng.ini";
  struct Case {
    DialogButton button;
    const char* caption;
    int result;
  };
  // Each result number is checked by clicking the button with its built-in caption. OK is also in
  // every set, so the OK case simply repeats it.
  for (const Case& c : {Case{DialogButton::OK, "OK", 1}, Case{DialogButton::Cancel, "Cancel", 2},
                        Case{DialogButton::Abort, "&Abort", 3}, Case{DialogButton::Retry, "&Retry", 4},
                        Case{DialogButton::Ignore, "&Ignore", 5}, Case{DialogButton::Yes, "&Yes", 6},
                        Case{DialogButton::No, "&No", 7}, Case{DialogButton::All, "&All", 8},
                        Case{DialogButton::NoToAll, "N&o to All", 9},
                        Case{DialogButton::YesToAll, "Yes to &All", 10}}) {
    SCOPED_TRACE(c.caption);
    const auto dialog = CreateMessageDialog("x", DialogKind::Information, c.button | DialogButton::OK, 0);
    QAbstractButton* button = ButtonWithText(*dialog, c.caption);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(static_cast<int>(MessageDialogResult(*dialog)), c.result);
  }
}

TEST(MessageDialog, HelpKeepsTheDialogOpen) {
  Paths().commonLanguageFile = "/nonexistent/eng.ini";
  // Clicking Help leaves the dialog open; only OK ends it, with the OK result.
  const auto dialog = CreateMessageDialog("x", DialogKind::Error, DialogButton::OK | DialogButton::Help, 0);
  dialog->show();
  ButtonWithText(*dialog, "&Help")->click();
  EXPECT_TRUE(dialog->isVisible());
  ButtonWithText(*dialog, "OK")->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(MessageDialogResult(*dialog), DialogResult::OK);
}

TEST(MessageDialog, ShowAnswersTheClickedButtonAndEscapeChoosesCancelThenNo) {
  Paths().commonLanguageFile = "/nonexistent/eng.ini";
  struct Case {
    DialogButtons buttons;
    DialogResult escape;
  };
  // Escape maps to Cancel when it is present, otherwise to No. With OK and Retry it answers OK.
  for (const Case& c : {Case{DialogButton::Yes | DialogButton::No | DialogButton::Cancel, DialogResult::Cancel},
                        Case{DialogButton::Yes | DialogButton::No, DialogResult::No},
                        Case{DialogButton::OK | DialogButton::Retry, DialogResult::OK}}) {
    // The zero-delay timer fires only once ShowMessageDialog's modal loop is running, so the
    // Escape key goes to the dialog it opened.
    QTimer::singleShot(0, [] {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(QApplication::activeModalWidget(), &escape);
    });
    EXPECT_EQ(ShowMessageDialog("x", DialogKind::Confirmation, c.buttons), c.escape);
  }
  // Clicking Retry shows that Show returns the result of the button that was clicked.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ButtonWithText(*dialog, "&Retry")->click();
  });
  EXPECT_EQ(ShowMessageDialog("x", DialogKind::Error, DialogButton::Abort | DialogButton::Retry), DialogResult::Retry);
}

TEST(TimedNotice, ShowsAStayOnTopBoxAndFreesItAfterTheTime) {
  Paths().commonLanguageFile = "/nonexistent/eng.ini";
  // The notice is shown for 50 ms without blocking, so the test finds it among the top-level
  // widgets by its text.
  ShowTimedNotice("Saved", 50);
  QPointer<QMessageBox> notice;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->text() == "Saved") notice = box;
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_FALSE(notice->isModal());
  EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
  // The notice owns a timer object of this type, which ends it once the time has run out.
  EXPECT_NE(notice->findChild<TFormClosedTimer*>(), nullptr);
  // After 200 ms the QPointer is null, so the box has been deleted and not just hidden.
  RunEventsFor(200);
  EXPECT_TRUE(notice.isNull());
}

}  // namespace
}  // namespace quarn
