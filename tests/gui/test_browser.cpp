// The companion browser's main window in this process: its plain start, the
// help requests of the editor (dual and simple views, reuse by view id,
// close requests, the error page), the contents tree and Sync, compiled
// help, and the help mode's messages and window place.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QWebEngineView>
#include <filesystem>
#include <functional>
#include <memory>

#include "browser/browser_address.h"
#include "browser/help_request.h"
#include "browser/ui/child.h"
#include "browser/ui/hhc_frame.h"
#include "browser/ui/qn_multi_browser.h"
#include "browser/ui/wb_frame.h"
#include "browser/ui/web_engine_setup.h"
#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "platform/window_messages.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace quarn;
using namespace quarn::browser;

namespace {

// Spins the event loop until condition holds or timeoutMs passes, then answers the condition once
// more; deferred deletes are delivered on each turn so that closed views actually leave the
// window's children.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return condition();
}

QString RunScript(TfrmChild* view, const QString& script) {
  // The result and flag are shared with the callback, which may still run after the wait has timed
  // out; an unanswered script yields an empty string.
  auto result = std::make_shared<QString>();
  auto done = std::make_shared<bool>(false);
  view->Pane()->View()->page()->runJavaScript(script, [result, done](const QVariant& value) {
    *result = value.toString();
    *done = true;
  });
  WaitFor([done] { return *done; }, 5000);
  return *result;
}

// Builds one sitemap entry of a .hhc contents file, with Name as the tree text and Local as the
// page path relative to the base folder.
std::string Li(const std::string& name, const std::string& local) {
  return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
         "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>";
}

// A small help book: QE/qe.hhc with a book "Guide" holding two pages.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DisableSandboxWhenRoot();
    // The book has Guide and its child Intro both pointing at QE/intro.htm, which the Sync test
    // relies on; E_NoHelp.htm sits in the base folder for the error-page test.
    dir_ = test::MakeTempDir("book");
    fs::create_directories(dir_ / "QE");
    test::WriteFile(dir_ / "QE/qe.hhc", "<UL>" + Li("Guide", "QE/intro.htm") + "<UL>" + Li("Intro", "QE/intro.htm") +
                                            Li("Editing", "QE/editing.htm") + "</UL></UL>");
    test::WriteFile(dir_ / "QE/intro.htm", "<html><body><p>Intro page</p><p id=sec2>Second</p></body></html>");
    test::WriteFile(dir_ / "QE/editing.htm", "<html><body>Editing page</body></html>");
    test::WriteFile(dir_ / "E_NoHelp.htm", "<html><body>Book not installed</body></html>");
  }

  std::string Base() const { return dir_.string() + "/"; }

  HelpRequest BookRequest(const std::string& caption, const std::string& topic) const {
    // The eight fields: view id qe, caption, base folder, contents file, an empty field, base
    // folder again, default page and topic; with an empty topic the first request test expects the
    // default page.
    return HelpRequest{{"qe", caption, Base(), "QE/qe.hhc", "", Base(), "QE/intro.htm", topic}};
  }

  std::unique_ptr<TfrmQnMultiBrowser> StartWindow(std::vector<std::string> params) {
    // The params are read as a command line, so a test can start the window in help mode, plainly,
    // or with an unknown switch.
    auto window = std::make_unique<TfrmQnMultiBrowser>(ParseBrowserCommandLine(params));
    window->Create();
    window->show();
    return window;
  }

  static std::string ShownFile(TfrmChild* view) {
    // Empty for about:blank or any address that is not a local file.
    return view->Pane()->View()->url().toLocalFile().toStdString();
  }

  fs::path dir_;
};

}  // namespace

TEST_F(BrowserTest, APlainStartShowsABlankPageWithoutTabBar) {
  const auto window = StartWindow({});
  // Even a plain start opens exactly one view.
  ASSERT_TRUE(WaitFor([&] { return window->Children().size() == 1; }));
  auto* view = qobject_cast<TfrmChild*>(window->Children()[0]);
  ASSERT_TRUE(WaitFor([&] { return !view->IsBusy(); }));
  EXPECT_EQ(view->Pane()->View()->url().toString(), "about:blank");
  EXPECT_FALSE(window->findChild<QToolBar*>("WinControlBar")->isVisible());
  EXPECT_FALSE(view->Pane()->ToolAction(10)->isEnabled()) << "nothing to go back to";
}

TEST_F(BrowserTest, HelpRequestsWithOneViewIdReuseOneViewAndCloseRequestsCloseIt) {
  const auto window = StartWindow({"/help", "0", "Help"});
  // The first request carries a trailing NUL and the second does not; both are accepted.
  window->OnCopyData(0, kDualHelpRequest, ComposeHelpRequest(BookRequest("First", "")) + '\0');
  ASSERT_EQ(window->Children().size(), 1u);
  TfrmChild* view = window->FindView("QE");
  ASSERT_NE(view, nullptr) << "view ids are found without regard to case";
  // Waits for both the right file and the end of loading before title and tree are checked.
  ASSERT_TRUE(WaitFor([&] { return ShownFile(view) == Base() + "QE/intro.htm" && !view->IsBusy(); }));
  EXPECT_EQ(view->windowTitle(), "First");
  EXPECT_EQ(view->Pane()->HomeAddress(), Base() + "QE/intro.htm");
  QTreeWidget* tree = qobject_cast<TfrmChildDual*>(view)->DualFrame()->Contents()->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
  // Guide has children and gets the book image; its second child, Editing, gets the page image.
  EXPECT_EQ(tree->topLevelItem(0)->data(0, THhcFrame::kImageRole).toInt(), THhcFrame::kBookImage);
  EXPECT_EQ(tree->topLevelItem(0)->child(1)->data(0, THhcFrame::kImageRole).toInt(), THhcFrame::kPageImage);

  window->OnCopyData(0, kDualHelpRequest, ComposeHelpRequest(BookRequest("Second", "QE/editing.htm")));
  EXPECT_EQ(window->Children().size(), 1u) << "the same view id reuses its view";
  EXPECT_EQ(view->windowTitle(), "Second");
  EXPECT_TRUE(WaitFor([&] { return ShownFile(view) == Base() + "QE/editing.htm"; }));

  window->OnCopyData(0, kCloseHelpView, std::string("no-such-view") + '\0');
  // The condition is never true, so this only runs the event loop for 200 ms, letting any queued
  // close take place before counting.
  WaitFor([] { return false; }, 200);
  EXPECT_EQ(window->Children().size(), 1u) << "an unknown id closes nothing";
  window->OnCopyData(0, kCloseHelpView, std::string("qe") + '\0');
  // Closing completes through the event loop, hence the wait instead of an immediate check.
  EXPECT_TRUE(WaitFor([&] { return window->Children().empty(); }));
}

TEST_F(BrowserTest, AnUninstalledBookShowsTheErrorPageFromTheContentsFolder) {
  const auto window = StartWindow({"/help", "0", "Help"});
  HelpRequest request = BookRequest("Missing", "QE/editing.htm");
  // Field 4 is set to the no-help marker and field 5 cleared; the view then shows E_NoHelp.htm
  // from the base folder of field 2, not the requested topic.
  request[4] = kNoHelpPage;
  request[5] = "";
  window->OnCopyData(0, kDualHelpRequest, ComposeHelpRequest(request));
  ASSERT_EQ(window->Children().size(), 1u);
  auto* view = qobject_cast<TfrmChild*>(window->Children()[0]);
  ASSERT_TRUE(WaitFor([&] { return ShownFile(view) == Base() + "E_NoHelp.htm" && !view->IsBusy(); }));
  EXPECT_EQ(RunScript(view, "document.body.innerText").trimmed(), "Book not installed");
}

TEST_F(BrowserTest, TreeEntriesShowTheirPagesAndSyncSelectsTheShownPage) {
  const auto window = StartWindow({"/help", "0", "Help"});
  window->OnCopyData(0, kDualHelpRequest, ComposeHelpRequest(BookRequest("Book", "")));
  auto* view = qobject_cast<TfrmChildDual*>(window->FindView("qe"));
  ASSERT_NE(view, nullptr);
  QTreeWidget* tree = view->DualFrame()->Contents()->Tree();
  // Child 1 of Guide is the Editing entry; making it current loads its page.
  QTreeWidgetItem* editing = tree->topLevelItem(0)->child(1);
  tree->setCurrentItem(editing);
  ASSERT_TRUE(WaitFor([&] { return ShownFile(view) == Base() + "QE/editing.htm" && !view->IsBusy(); }));

  // A fragment on intro.htm, the page of both Guide and Intro, so Sync has two entries to choose
  // from.
  view->Navigate(Base() + "QE/intro.htm#sec2");
  ASSERT_TRUE(WaitFor([&] { return view->Pane()->View()->url().fragment() == "sec2" && !view->IsBusy(); }));
  view->Pane()->findChild<QAction*>("btnSync")->trigger();
  // The first entry of the page in tree order ("Guide") is selected, and the
  // page is not loaded again.
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  EXPECT_FALSE(view->IsBusy());
  EXPECT_EQ(view->Pane()->View()->url().fragment(), "sec2");
}

TEST_F(BrowserTest, ASimpleRequestShowsItsTopicInTheMainFrame) {
  // Pages from files are origins of their own: the topic reports itself to
  // the frameset by message.
  test::WriteFile(dir_ / "frames.htm",
                  "<html><head><script>window.addEventListener('message',function(e){window.shown=e.data;});"
                  "</script></head><frameset cols=\"30%,*\"><frame name=\"contents\" src=\"QE/intro.htm\">"
                  "<frame name=\"Main\" src=\"QE/intro.htm\"></frameset></html>");
  test::WriteFile(dir_ / "topic.htm", "<html><body><script>parent.postMessage('topic','*');</script></body></html>");
  const auto window = StartWindow({"/help", "0", "Help"});
  // A topic without folder part is taken from the folder of field 2.
  const HelpRequest request{{"asp", "Server help", Base(), "frames.htm", "", "topic.htm", "", ""}};
  window->OnCopyData(0, kSimpleHelpRequest, ComposeHelpRequest(request));
  auto* view = window->FindView("asp");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->windowTitle(), "Server help");
  EXPECT_EQ(ShownFile(view), Base() + "frames.htm");
  // topic.htm posts to its parent and the frameset's listener stores the data in window.shown,
  // which proves the topic loaded inside the frameset.
  EXPECT_TRUE(WaitFor([&] { return RunScript(view, "String(window.shown)") == "topic"; }));
  // Repeating the same request still leaves a single view.
  window->OnCopyData(0, kSimpleHelpRequest, ComposeHelpRequest(request));
  EXPECT_EQ(window->Children().size(), 1u);
}

TEST_F(BrowserTest, CompiledHelpTopicsComeFromTheFileAndDamageShowsAnErrorPage) {
  const QString compiler = QStandardPaths::findExecutable("chmcmd");
  // chmcmd builds the compiled file; without it the test is skipped rather than failed.
  if (compiler.isEmpty()) GTEST_SKIP() << "chmcmd is not installed";
  // The project compiles both pages and the contents file into book.chm.
  test::WriteFile(dir_ / "book.hhp", "[OPTIONS]\nCompiled file=book.chm\nContents file=QE/qe.hhc\n\n"
                                     "[FILES]\nQE/intro.htm\nQE/editing.htm\nQE/qe.hhc\n");
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(dir_.string()));
  process.start(compiler, {"book.hhp"});
  process.waitForFinished(30000);
  ASSERT_TRUE(fs::exists(dir_ / "book.chm"));
  // 4000 bytes of x give a file with the .chm name but no valid content.
  test::WriteFile(dir_ / "damaged.chm", std::string(4000, 'x'));

  const auto window = StartWindow({"/help", "0", "Help"});
  const std::string chm = (dir_ / "book.chm").string();
  window->OnCopyData(0, kDualHelpRequest,
                     ComposeHelpRequest({{"script56", "Book", chm + "::/", "", "", chm + "::/", "", "QE/editing.htm"}}));
  auto* view = qobject_cast<TfrmChildDual*>(window->FindView("script56"));
  ASSERT_NE(view, nullptr);
  // The page is checked by its text, since the address of a compiled topic is not a local file
  // path.
  ASSERT_TRUE(WaitFor([&] { return RunScript(view, "document.body ? document.body.innerText : ''") == "Editing page"; }));
  QTreeWidget* tree = view->DualFrame()->Contents()->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1) << "the contents come from the file's own .hhc";
  tree->setCurrentItem(tree->topLevelItem(0)->child(0));
  EXPECT_TRUE(WaitFor([&] { return RunScript(view, "document.body ? document.body.innerText : ''").contains("Intro page"); }));

  // Navigating into the damaged file must show an error page that names it.
  view->Navigate((dir_ / "damaged.chm").string() + "::/QE/intro.htm");
  EXPECT_TRUE(WaitFor([&] { return RunScript(view, "document.body ? document.body.innerText : ''").contains("damaged.chm"); }));
}

// Without views the window needs no browser engine.
TEST(BrowserWindow, HelpModeReportsToTheEditorAndKeepsItsPlaceUnderHelp) {
  // Records every private message code and argument it receives, answering 0, as the window the
  // browser reports to.
  struct Editor : MessageTarget {
    std::vector<std::pair<int, std::intptr_t>> received;
    std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override {
      received.emplace_back(code, arg);
      return 0;
    }
  } editor;
  // Window places are written to this temporary settings file.
  Paths().mainSettingsFile = (test::MakeTempDir("settings") / "qnview.ini").string();
  QObject context;
  // The handle of this target is passed on the command line below as the editor window.
  const WindowHandle editorWindow = RegisterMessageTarget(&editor, &context, "");
  WindowHandle browserWindow = 0;
  {
    // Scoped so the window is destroyed before the second message and the stored width are
    // checked.
    TfrmQnMultiBrowser window(ParseBrowserCommandLine({"/HELP", std::to_string(editorWindow), "Editor Help"}));
    window.Create();
    window.show();
    browserWindow = window.Handle();
    EXPECT_EQ(window.windowTitle(), "Editor Help");
    ASSERT_EQ(editor.received.size(), 1u);
    // At creation the editor receives code 12 with the browser window's handle as argument.
    EXPECT_EQ(editor.received[0], (std::pair<int, std::intptr_t>{12, static_cast<std::intptr_t>(browserWindow)}));
    window.resize(640, 480);
    window.close();
  }
  // The message on closing may arrive through the event loop, so it is waited for up to two
  // seconds.
  WaitFor([&] { return editor.received.size() == 2; }, 2000);
  ASSERT_EQ(editor.received.size(), 2u);
  EXPECT_EQ(editor.received[1].first, 13) << "the editor forgets its help window";
  // In help mode the width goes under the section help and nothing under the class name.
  EXPECT_EQ(ReadIniInteger(MainSettingsFile(), "help", "Width", 0), 640);
  EXPECT_EQ(ReadIniInteger(MainSettingsFile(), "TfrmQnMultiBrowser", "Width", 0), 0);

  // Any other start keeps its place under the class name.
  TfrmQnMultiBrowser other(ParseBrowserCommandLine({"/other", "a", "b"}));
  other.Create();
  other.show();
  other.resize(700, 500);
  other.close();
  EXPECT_EQ(ReadIniInteger(MainSettingsFile(), "TfrmQnMultiBrowser", "Width", 0), 700);
  // A start with an unknown switch opens no view.
  EXPECT_TRUE(other.Children().empty()) << "an unknown start opens nothing";
  UnregisterMessageTarget(editorWindow);
}
