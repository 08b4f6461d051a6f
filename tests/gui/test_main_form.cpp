// Tests of the MDI main window with plain document windows: the windows bar,
// recent files, untitled names, Save All, Close All, the close question,
// backup copies, the desktop, messages and the end by a termination signal.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <csignal>
#include <memory>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "framework/backup_copies.h"
#include "framework/document_names.h"
#include "framework/frame_state.h"
#include "framework/recovery_copies.h"
#include "framework/ui/main_mdi_form.h"
#include "framework/ui/plain_child_form.h"
#include "editor_window_fixture.h"
#include "modal_answers.h"
#include "platform/termination_signals.h"
#include "test_support.h"

using namespace quarn;
using namespace quarn::test;

namespace {

class MainForm : public ::testing::Test {
 protected:
  // Every path the program uses points into a fresh temporary folder. dir_ ends with "/" so file
  // names can be appended directly.
  void SetUp() override { dir_ = UseTestPaths(MakeTempDir("docs").string() + "/"); }

  // The form is created, shown and given a turn of the event loop, so deferred layout and
  // visibility changes have happened before a test checks them.
  std::unique_ptr<TMainMDIForm> NewForm() {
    auto form = std::make_unique<TMainMDIForm>();
    form->Create();
    form->show();
    Pump();
    return form;
  }

  std::string MakeFile(const std::string& name, const std::string& content = "text") {
    WriteFile(dir_ + name, content);
    return dir_ + name;
  }

  // Assumes every child in these tests is a plain document window.
  static TPlainChildForm* Plain(TCustomChildForm* child) { return static_cast<TPlainChildForm*>(child); }
  static void Type(TCustomChildForm* child, const char* text) { Plain(child)->Editor()->insertPlainText(text); }
  // Closes the MDI subwindow that holds the child, then pumps events so deferred removal finishes.
  // The result is false when the close was refused, for example by a cancelled question.
  static bool Close(TCustomChildForm* child) {
    const bool closed = child->parentWidget()->close();
    Pump();
    return closed;
  }

  std::string dir_;
};

// The tab names as numbers counted from the first tab this test made (the
// counter is process-wide).
std::vector<int> TabNumbers(const TMainMDIForm& form, int first) {
  std::vector<int> numbers;
  for (int i = 0; i < form.PageControl()->count(); ++i) {
    const QString name = form.PageControl()->TabName(i);
    EXPECT_TRUE(name.startsWith("tab")) << name.toStdString();
    numbers.push_back(name.mid(3).toInt() - first + 1);
  }
  return numbers;
}

}  // namespace

TEST_F(MainForm, WindowsBarFollowsTheDocuments) {
  auto form = NewForm();
  // The windows bar stays hidden while there are no documents and appears with the first one.
  EXPECT_FALSE(form->PageControl()->parentWidget()->isVisible());
  TCustomChildForm* a = form->OpenDocument(MakeFile("a.js"));
  TCustomChildForm* b = form->OpenDocument(MakeFile("b.js"));
  TCustomChildForm* c = form->OpenDocument(MakeFile("c.js"));
  Pump();
  EXPECT_TRUE(form->PageControl()->parentWidget()->isVisible());
  // The first tab's counter value is the base that TabNumbers counts from.
  const int first = form->PageControl()->TabName(0).mid(3).toInt();
  EXPECT_EQ(TabNumbers(*form, first), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(form->PageControl()->tabText(0).toStdString(), CentredCaption("a.js"));
  EXPECT_EQ(form->PageControl()->currentIndex(), 2);

  // Dragging c before a puts c first in the list and in the saved desktop.
  form->PageControl()->moveTab(2, 0);
  EXPECT_EQ(form->Children(), (std::vector<TCustomChildForm*>{c, a, b}));
  EXPECT_EQ(c->Index(), 0);
  EXPECT_EQ(b->Index(), 2);
  // Saving the desktop writes the open files under [Children] in tab order, not in opening order.
  form->SaveSettings(nullptr);
  EXPECT_EQ(IniFile(MainSettingsFile()).ReadSection("Children"),
            (std::vector<std::string>{dir_ + "c.js", dir_ + "a.js", dir_ + "b.js"}));

  // Closing b, whose tab is not the selected one, keeps the selection on c.
  form->SetActiveChild(c);
  Pump();
  ASSERT_TRUE(Close(b));
  EXPECT_EQ(form->Children(), (std::vector<TCustomChildForm*>{c, a}));
  EXPECT_EQ(form->PageControl()->ChildAt(form->PageControl()->currentIndex()), c);
  EXPECT_EQ(form->ActiveChild(), c);

  // A new tab gets the next name, never a reused one.
  form->OpenDocument(MakeFile("d.js"));
  // After b (tab 2) closes and d opens, the tab order is c, a, d. d is numbered 4, not the freed
  // 2, so the list reads {3, 1, 4}.
  EXPECT_EQ(TabNumbers(*form, first), (std::vector<int>{3, 1, 4}));

  // Save As renames the tab.
  AnswerFileDialog(dir_ + "renamed.js");
  ASSERT_TRUE(form->SaveActiveAs());
  // d's tab is index 2, and d is the active document that Save As renamed.
  EXPECT_EQ(form->PageControl()->tabText(2).toStdString(), CentredCaption("renamed.js"));

  ASSERT_TRUE(form->CloseAll());
  EXPECT_FALSE(form->PageControl()->parentWidget()->isVisible());
}

TEST_F(MainForm, RecentFilesMenu) {
  auto form = NewForm();
  // Twenty-one names f1..f21 are added. The menu keeps twenty, so f1 drops and the list runs
  // f21..f2. Opening f5 moves it to the front, giving f5, f21..f6, f4, f3, f2: still twenty
  // entries, with f2 last.
  for (int i = 1; i <= 21; ++i) form->AddRecentFile(dir_ + "f" + std::to_string(i));
  const std::string opened = MakeFile("f5");
  form->OpenDocuments({QString::fromStdString(opened)});
  auto* menu = form->findChild<QMenu*>("PopupMenuOpen");
  ASSERT_EQ(menu->actions().size(), 20);
  EXPECT_EQ(menu->actions().front()->text().toStdString(), opened);
  EXPECT_EQ(menu->actions().back()->text().toStdString(), dir_ + "f2");  // f5 moved, nothing dropped
}

TEST_F(MainForm, UntitledNamesFollowTheDefaultTemplate) {
  auto form = NewForm();
  // With no template, the untitled name has no extension.
  form->FileNew();
  EXPECT_EQ(form->ActiveChild()->windowTitle().toStdString(), "Untitled1");
  form->SetDefaultTemplate(MakeFile("page.htm", "<p>template</p>"));
  form->FileNew();
  form->FileNew();
  EXPECT_EQ(form->ActiveChild()->windowTitle().toStdString(), "Untitled2.htm");
  EXPECT_EQ(Plain(form->ActiveChild())->Editor()->toPlainText().toStdString(), "<p>template</p>");
  EXPECT_TRUE(form->ActiveChild()->IsUntitled());
  // The file name ends in ".qnt", but the title takes ".htm" from before that suffix.
  form->SetDefaultTemplate(MakeFile("x.htm.qnt", ""));
  form->FileNew();
  EXPECT_EQ(form->ActiveChild()->windowTitle().toStdString(), "Untitled3.htm");
  // An untitled document is not part of the saved desktop.
  form->SaveSettings(nullptr);
  // When the only documents are untitled, no [Children] section is written at all.
  EXPECT_FALSE(IniFile(MainSettingsFile()).SectionExists("Children"));
}

TEST_F(MainForm, SaveAllAsksANameForAnUntitledDocument) {
  auto form = NewForm();
  TCustomChildForm* titled = form->OpenDocument(MakeFile("a.js", "old"));
  form->FileNew();
  TCustomChildForm* untitled = form->ActiveChild();
  Type(untitled, "fresh");
  Type(titled, "new ");
  // AnswerFileDialog supplies the name that the next file dialog will return, so Save All meets
  // the untitled document without showing the dialog.
  form->SetActiveChild(titled);  // the untitled one is not the active document
  AnswerFileDialog(dir_ + "fresh.js");
  ASSERT_TRUE(form->SaveAll());
  // Typing inserts at the cursor, which is at the start of the opened text, so "new " ends up
  // before "old".
  EXPECT_EQ(ReadFile(dir_ + "a.js"), "new old");
  EXPECT_EQ(ReadFile(dir_ + "fresh.js"), "fresh");
  EXPECT_EQ(untitled->GetFileName(), dir_ + "fresh.js");
  EXPECT_FALSE(untitled->IsModified());
  EXPECT_EQ(form->RecentFiles().Items().front(), dir_ + "fresh.js");

  // A cancelled dialog stops Save All.
  form->FileNew();
  Type(form->ActiveChild(), "x");
  // An empty answer stands for a cancelled file dialog.
  AnswerFileDialog("");
  EXPECT_FALSE(form->SaveAll());
}

TEST_F(MainForm, CloseAllStopsAtACancelledQuestion) {
  auto form = NewForm();
  TCustomChildForm* a = form->OpenDocument(MakeFile("a.js"));
  TCustomChildForm* b = form->OpenDocument(MakeFile("b.js"));
  form->OpenDocument(MakeFile("c.js"));
  Type(b, "changed");
  std::string question;
  // The canned Cancel answer also records the question's text, so the test can check which file
  // was asked about.
  AnswerMessage(DialogResult::Cancel, &question);
  EXPECT_FALSE(form->CloseAll());
  // c has closed and a is still open, so closing goes from the last window back, and stops at b
  // once its question is cancelled.
  EXPECT_EQ(form->Children(), (std::vector<TCustomChildForm*>{a, b}));
  EXPECT_NE(question.find(dir_ + "b.js"), std::string::npos) << question;
}

TEST_F(MainForm, CloseQuestionAnswers) {
  auto form = NewForm();
  // Yes on an untitled document, then a cancelled save dialog: it stays.
  form->FileNew();
  TCustomChildForm* untitled = form->ActiveChild();
  Type(untitled, "keep me");
  // Yes asks for a file name, and cancelling that dialog must refuse the close, keeping the window
  // and its text.
  AnswerMessage(DialogResult::Yes);
  AnswerFileDialog("");
  EXPECT_FALSE(Close(untitled));
  ASSERT_EQ(form->Children().size(), 1u);
  EXPECT_EQ(Plain(untitled)->Editor()->toPlainText().toStdString(), "keep me");

  // No on a written-through document puts the saved content back.
  const std::string page = MakeFile("page.htm", "saved");
  TCustomChildForm* child = form->OpenDocument(page);
  Type(child, "unsaved ");
  // WriteThroughWithBackup writes the edited text into the file and keeps the old content in
  // "page.~htm", with "~" before the extension. The document still counts as modified afterwards.
  ASSERT_TRUE(form->WriteThroughWithBackup(child));
  EXPECT_EQ(ReadFile(page), "unsaved saved");
  EXPECT_EQ(ReadFile(dir_ + "page.~htm"), "saved");
  EXPECT_TRUE(child->IsModified());
  // Answering No restores the saved content from the backup and deletes the backup copy.
  AnswerMessage(DialogResult::No);
  EXPECT_TRUE(Close(child));
  EXPECT_EQ(ReadFile(page), "saved");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "page.~htm"));
}

TEST_F(MainForm, SaveAsPutsTheOldFileBack) {
  auto form = NewForm();
  const std::string page = MakeFile("page.htm", "saved");
  TCustomChildForm* child = form->OpenDocument(page);
  Type(child, "edited ");
  ASSERT_TRUE(form->WriteThroughWithBackup(child));
  AnswerFileDialog(dir_ + "copy.htm");
  // Save As writes the edited text under the new name, puts the original content back in the old
  // file, and removes its backup and any TempFiles entry for it.
  ASSERT_TRUE(form->SaveActiveAs());
  EXPECT_EQ(ReadFile(dir_ + "copy.htm"), "edited saved");
  EXPECT_EQ(ReadFile(page), "saved");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "page.~htm"));
  EXPECT_FALSE(IniFile(MainSettingsFile()).SectionExists("TempFiles") &&
               IniFile(MainSettingsFile()).ValueExists("TempFiles", dir_ + "page.~htm"));
  EXPECT_EQ(child->windowTitle().toStdString(), dir_ + "copy.htm");
  EXPECT_FALSE(child->IsModified());
}

TEST_F(MainForm, DesktopReopensWithTheLastMaximised) {
  // AutoSaveDesk makes closing the form save the desktop, and a new form reopen it.
  WriteIniBool(MainSettingsFile(), "Common", "AutoSaveDesk", true);
  {
    auto form = NewForm();
    for (const char* name : {"a.js", "b.js", "c.js"}) form->OpenDocument(MakeFile(name));
    // b is maximised, but only the IsWinMax flag is stored. On reopening, the last window (c) is
    // the one shown maximised.
    form->Children()[1]->parentWidget()->showMaximized();
    form->FileNew();  // untitled: not part of the desktop
    form->close();
    Pump();
  }
  EXPECT_TRUE(ReadIniBool(MainSettingsFile(), "Common", "IsWinMax", false));
  auto form = NewForm();
  ASSERT_EQ(form->Children().size(), 3u);
  EXPECT_EQ(form->Children()[0]->GetFileName(), dir_ + "a.js");
  EXPECT_EQ(form->Children()[2]->GetFileName(), dir_ + "c.js");
  EXPECT_TRUE(form->Children()[2]->parentWidget()->isMaximized());
}

TEST_F(MainForm, MessagesAndHandOver) {
  auto form = NewForm();
  const std::string status = "ready";
  // The status text is passed as a pointer to a string that still exists. The check right after
  // the call shows the message is handled before the call returns.
  SendPrivateMessage(form->Handle(), kMsgStatusText, reinterpret_cast<std::intptr_t>(status.c_str()));
  EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), "ready");

  const std::string file = MakeFile("opened by message.js");
  SendPrivateMessage(form->Handle(), kMsgOpenFile, reinterpret_cast<std::intptr_t>(file.c_str()));
  EXPECT_EQ(form->ActiveChild()->GetFileName(), file);
  EXPECT_EQ(form->RecentFiles().Items().front(), file);

  // Only the extension of this path decides the new document's type; the folder does not need to
  // exist.
  const std::string type = "/any/where/style.css";
  SendPrivateMessage(form->Handle(), kMsgNewOfType, reinterpret_cast<std::intptr_t>(type.c_str()));
  EXPECT_EQ(form->ActiveChild()->windowTitle().toStdString(), "Untitled1.css");

  const std::string handed = MakeFile("handed over.htm");
  SendCopyData(form->Handle(), 0, 0, handed);
  EXPECT_EQ(form->ActiveChild()->GetFileName(), handed);
  EXPECT_EQ(form->RecentFiles().Items().front(), handed);
  // Bytes that cannot be one file name open nothing.
  const size_t count = form->Children().size();
  // An empty string, a name with an embedded NUL, and 5000 characters are each rejected without
  // opening a window or changing the recent list.
  for (const std::string& bad : {std::string(), std::string("a\0b", 3), std::string(5000, 'x')})
    SendCopyData(form->Handle(), 0, 0, bad);
  EXPECT_EQ(form->Children().size(), count);
  EXPECT_EQ(form->RecentFiles().Items().front(), handed);

  // After "skip saving at exit" closing asks nothing and saves nothing.
  Type(form->ActiveChild(), "changed");
  // After this message, closing asks no question, so the typed change is lost and the file keeps
  // "text".
  SendPrivateMessage(form->Handle(), kMsgSkipSaveOnExit, 0);
  EXPECT_TRUE(form->CloseAll());
  EXPECT_EQ(ReadFile(handed), "text");
}

TEST_F(MainForm, TerminationSignalKeepsUnsavedText) {
  WriteIniBool(MainSettingsFile(), "Common", "AutoSaveDesk", true);
  const std::string file = MakeFile("a.js", "saved\r\n");
  {
    auto form = NewForm();
    TCustomChildForm* child = form->OpenDocument(file);
    Type(child, "typed\n");
    form->FileNew();
    Type(form->ActiveChild(), "draft");
    // A real SIGTERM is raised, and its notification closes the form through the shutdown path.
    // The loop pumps events up to 100 times until the form is hidden.
    TerminationSignals* termination = TerminationSignals::Install(form.get());
    QObject::connect(termination, &TerminationSignals::terminationRequested, form.get(),
                     [&form] { form->CloseForSystemShutdown(); });
    std::raise(SIGTERM);
    for (int i = 0; i < 100 && form->isVisible(); ++i) Pump();
    EXPECT_FALSE(form->isVisible());
  }
  EXPECT_EQ(ReadFile(file), "saved\r\n");
  const auto kept = LoadRecoveryCopies();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].fileName, file);
  // The recovery copy stores the file's own CRLF line breaks, while the editor holds "\n".
  EXPECT_EQ(kept[0].text, "typed\r\nsaved\r\n");  // the file's own line breaks
  // An untitled document is kept under its window title.
  EXPECT_EQ(kept[1].fileName, "Untitled1");
  EXPECT_EQ(kept[1].text, "draft");

  // The next start reopens both texts as modified documents and then deletes the recovery copies.
  auto form = NewForm();
  ASSERT_EQ(form->Children().size(), 2u);
  EXPECT_EQ(form->Children()[0]->GetFileName(), file);
  EXPECT_TRUE(form->Children()[0]->IsModified());
  EXPECT_EQ(Plain(form->Children()[0])->Editor()->toPlainText().toStdString(), "typed\nsaved\n");
  EXPECT_TRUE(form->Children()[1]->IsModified());
  EXPECT_EQ(Plain(form->Children()[1])->Editor()->toPlainText().toStdString(), "draft");
  EXPECT_TRUE(LoadRecoveryCopies().empty());
  // Setting this stops the form destroyed at the end of the test from asking about, or saving, the
  // restored changes.
  Frame().skipSaveOnExit = true;
}

TEST_F(MainForm, DroppedFilesOpenLastFirst) {
  auto form = NewForm();
  QStringList files;
  for (const char* name : {"one.js", "two.js", "three.js"}) files << QString::fromStdString(MakeFile(name));
  // Dropped files open in reverse order, so one.js opens last: it becomes the active document and
  // the newest recent file. The batch-opening flag is cleared again afterwards.
  form->OpenDroppedFiles(files);
  ASSERT_EQ(form->Children().size(), 3u);
  EXPECT_EQ(form->Children()[0]->GetFileName(), dir_ + "three.js");
  EXPECT_EQ(form->Children()[2]->GetFileName(), dir_ + "one.js");
  EXPECT_EQ(form->ActiveChild()->GetFileName(), dir_ + "one.js");
  EXPECT_EQ(form->RecentFiles().Items().front(), dir_ + "one.js");
  EXPECT_FALSE(Frame().batchOpening);
}
