// The companion browser as a process: the debug start with its blank page,
// its report to the debugger and its closing rules; the editor's Help
// command showing the editor's own book with its contents tree.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "foundation/app_paths.h"
#include "platform/main_window_finder.h"
#include "platform/window_messages.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace quarn;

namespace {

// Qt events are pumped in 50 ms slices while polling so the Peer can receive its messages; the
// last call checks again, so a condition met right at the deadline still passes.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return condition();
}

// Stands for the debugger or the editor: records the messages it is posted.
class Peer : public MessageTarget {
 public:
  // The handle is given to the browser on its command line; the destructor unregisters it so no
  // message reaches a destroyed Peer.
  Peer() { handle_ = RegisterMessageTarget(this, &context_, ""); }
  ~Peer() override { UnregisterMessageTarget(handle_); }
  // Every message is recorded with its argument in arrival order and answered with 0.
  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override {
    received_.emplace_back(code, arg);
    return 0;
  }
  size_t Count(int code, std::intptr_t arg) const {
    size_t n = 0;
    for (const auto& [c, a] : received_) n += c == code && a == arg;
    return n;
  }
  // The first argument seen for the code is returned, and 0 when none has arrived, so callers
  // treat 0 as "not yet".
  std::intptr_t ArgOf(int code) const {
    for (const auto& [c, a] : received_)
      if (c == code) return a;
    return 0;
  }
  WindowHandle Handle() const { return handle_; }

 private:
  QObject context_;
  WindowHandle handle_ = 0;
  std::vector<std::pair<int, std::intptr_t>> received_;
};

class QnviewTest : public ::testing::Test {
 protected:
  // Removing XDG_CONFIG_HOME leaves settings under the temporary HOME; QUARN_BROWSER_STATE_FILE
  // names the file the tests poll for the browser's state report.
  void SetUp() override {
    home_ = test::MakeTempDir("qnview-home");
    stateFile_ = home_ / "state.json";
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("HOME", QString::fromStdString(home_.string()));
    env_.remove("XDG_CONFIG_HOME");
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.insert("QUARN_BROWSER_STATE_FILE", QString::fromStdString(stateFile_.string()));
  }
  // Processes still running are killed so a failed test leaves none behind.
  void TearDown() override {
    for (QProcess* process : {&browser_, &editor_}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }

  void Start(QProcess& process, const fs::path& program, const QStringList& args) {
    process.setProcessEnvironment(env_);
    // The child's output goes straight to the test's own output, so its messages appear in the
    // log.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromStdString(program.string()), args);
    ASSERT_TRUE(process.waitForStarted(10000));
  }

  nlohmann::json State() const {
    // Parsing without exceptions turns a missing or half-written file into a discarded value,
    // which the is_object check in WaitForView rejects.
    return nlohmann::json::parse(test::ReadFile(stateFile_), nullptr, false);
  }
  // The first view of the state report when it satisfies condition.
  bool WaitForView(const std::function<bool(const nlohmann::json&)>& condition) {
    return WaitFor([&] {
      const nlohmann::json state = State();
      return state.is_object() && state["views"].is_array() && !state["views"].empty() &&
             condition(state["views"][0]);
    });
  }

  fs::path home_;
  fs::path stateFile_;
  QProcessEnvironment env_;
  QProcess browser_;
  QProcess editor_;
};

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size check comes first so the subtraction cannot wrap when text is shorter than tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(QnviewTest, ADebugStartIsHeldByItsDebuggerUntilReleased) {
  Peer debugger;
  const fs::path page = home_ / "p.htm";
  test::WriteFile(page, "<html><body>Debugged page</body></html>");
  const fs::path blank = fs::path(TempFolder()) / "wbblank1.htm";
  // The browser is started with /dbg, the page and the debugger's handle as a decimal number.
  Start(browser_, test::StageCommon() / "qnview",
        {"/dbg", QString::fromStdString(page.string()), QString::number(debugger.Handle())});

  // The argument of the first 951 message is used as the browser's window, whose process must be
  // the one just started.
  ASSERT_TRUE(WaitFor([&] { return debugger.ArgOf(951) != 0; })) << "no 951 from the browser";
  const auto browserWindow = static_cast<WindowHandle>(debugger.ArgOf(951));
  EXPECT_EQ(ProcessIdOf(browserWindow), browser_.processId());
  // Before the page itself is shown, an empty blank page must have been written to the temp folder
  // and shown first.
  EXPECT_EQ(test::ReadFile(blank), "<HTML><BODY></BODY></HTML>");
  ASSERT_TRUE(WaitForView([](const nlohmann::json& v) { return EndsWith(v["url"], "/wbblank1.htm"); }));

  // After 3002 is posted, the view must move to the debugged page while closing stays disallowed.
  PostPrivateMessage(browserWindow, 3002, 0);
  ASSERT_TRUE(WaitForView([](const nlohmann::json& v) { return EndsWith(v["url"], "/p.htm"); }));
  EXPECT_FALSE(State()["closingAllowed"].get<bool>());

  PostPrivateMessage(browserWindow, 16, 0);  // the close request
  // A close request while held must reach the debugger once as 3000 with 31, and the browser must
  // stay running.
  ASSERT_TRUE(WaitFor([&] { return debugger.Count(3000, 31) == 1; })) << "the debugger was not asked to stop";
  EXPECT_FALSE(browser_.waitForFinished(500)) << "a held browser closed";

  // Ended by the system while held: the debugger hears of it first.
  ::kill(static_cast<pid_t>(browser_.processId()), SIGTERM);
  // SIGTERM still ends the browser, but the debugger must get a second 3000 with 31 and the blank
  // page must be removed.
  EXPECT_TRUE(browser_.waitForFinished(15000));
  EXPECT_TRUE(WaitFor([&] { return debugger.Count(3000, 31) == 2; }, 2000));
  EXPECT_FALSE(fs::exists(blank)) << "the temporary page stayed";
}

TEST_F(QnviewTest, TheEditorsHelpShowsItsOwnBookWithItsContents) {
  // The canonical path is used because the window search matches on program path; the browser is
  // looked up the same way below.
  const std::string editorPath = fs::canonical(test::StageBin() / "qnscript").string();
  Start(editor_, editorPath, {});
  WindowHandle editorWindow = 0;
  // The assignment inside the lambda keeps the found handle for the post that follows.
  ASSERT_TRUE(WaitFor([&] { return (editorWindow = FindMainWindowOf("TfrmMain", editorPath)) != 0; }, 15000));
  PostPrivateMessage(editorWindow, 9, 0);  // the main window's help browser

  // The wait ends only on the qe view at the editor's intro page once it is no longer busy, so the
  // tree read next is filled.
  ASSERT_TRUE(WaitForView([](const nlohmann::json& v) {
    return v["id"] == "qe" && EndsWith(v["url"], "/bin/Help/QE/intro.htm") && !v["busy"].get<bool>();
  }));
  const nlohmann::json state = State();
  EXPECT_EQ(state["title"], "Quarn Script Editor Help");
  const nlohmann::json& tree = state["views"][0]["tree"];
  ASSERT_TRUE(tree.is_array());
  ASSERT_GE(tree.size(), 7u);
  EXPECT_EQ(tree[0]["caption"], "Quarn Script Editor");
  EXPECT_EQ(tree[0]["image"], 0) << "a book";
  std::vector<std::string> pages;
  // Entries at depth 1 are the book's pages, expected in this order.
  for (const auto& entry : tree)
    if (entry["depth"] == 1) pages.push_back(entry["caption"]);
  EXPECT_EQ(pages, (std::vector<std::string>{"Getting started", "The windows", "Editing", "Completion and hints",
                                             "Keyboard short-cuts"}));

  // Closing the editor closes the browser it started.
  const WindowHandle browserWindow =
      FindMainWindowOf("TfrmQnMultiBrowser", fs::canonical(test::StageCommon() / "qnview").string());
  ASSERT_NE(browserWindow, 0u);
  // The browser's pid is taken from its window before the editor ends, since the window lookup
  // would fail once the browser is gone.
  const auto browserPid = static_cast<pid_t>(ProcessIdOf(browserWindow));
  ::kill(static_cast<pid_t>(editor_.processId()), SIGTERM);
  EXPECT_TRUE(editor_.waitForFinished(15000));
  // Signal 0 only tests the pid, so kill returns nonzero once the process is gone; a browser still
  // alive after the wait is killed so it does not outlive the test.
  const bool browserEnded = WaitFor([&] { return ::kill(browserPid, 0) != 0; }, 15000);
  if (!browserEnded) ::kill(browserPid, SIGKILL);
  EXPECT_TRUE(browserEnded);
}
