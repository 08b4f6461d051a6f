// End-to-end tests of the debugging engine attached to a page of the
// companion browser: breakpoints in the page's script, locals, evaluation,
// resuming, and the refusal of a debugger address off the loopback server.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>

#include "debugger/debug_engine.h"
#include "debugger/page_targets.h"
#include "foundation/ini_store.h"
#include "platform/window_messages.h"
#include "test_support.h"

using namespace quarn;

namespace {

constexpr int kWaitMs = 30000;

// Events are processed in 50 ms slices, since the messages that satisfy a condition arrive through
// the event loop; the final check counts a condition met right at the deadline.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kWaitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return condition();
}

// A loopback port nobody listens on: bound, then released.
int FreeLoopbackPort() {
  // Port 0 lets the system pick a free port; the server is destroyed on return, which releases it,
  // and 0 is returned when listening fails, which the test asserts against.
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
  return server.serverPort();
}

// Stands for the editor's debugger window: learns the browser's window.
class DebuggerWindow : public MessageTarget {
 public:
  // The handle returned by the registration is what the browser gets on its command line; the
  // destructor unregisters it.
  DebuggerWindow() { handle_ = RegisterMessageTarget(this, &context_, ""); }
  ~DebuggerWindow() override { UnregisterMessageTarget(handle_); }
  // A message with code 951 records arg as the browser's window; every message answers 0.
  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override {
    if (code == 951) browserWindow_ = static_cast<WindowHandle>(arg);
    return 0;
  }
  WindowHandle Handle() const { return handle_; }
  WindowHandle BrowserWindow() const { return browserWindow_; }

 private:
  QObject context_;
  WindowHandle handle_ = 0;
  WindowHandle browserWindow_ = 0;
};

class DebugPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeTempDir("debug-page");
    store_ = (dir_ / "BreakInfo.ini").string();
    engine_ = std::make_unique<DebugEngine>(store_);
  }
  // The engine is reset first, then a browser still running is killed, so a failed test leaves no
  // browser process.
  void TearDown() override {
    engine_.reset();
    if (browser_.state() != QProcess::NotRunning) {
      browser_.kill();
      browser_.waitForFinished(5000);
    }
  }
  void Break(const std::string& document, int line) {
    WriteIniString(store_, BreakpointSectionName(document), std::to_string(line), "1");
  }
  // Only values are kept, and the test reads them with at(), so a missing local throws instead of
  // passing unnoticed.
  std::map<std::string, std::string> Locals() {
    std::map<std::string, std::string> map;
    for (const DebugVariable& v : engine_->Locals()) map[v.Name] = v.Value;
    return map;
  }

  std::filesystem::path dir_;
  std::string store_;
  std::unique_ptr<DebugEngine> engine_;
  QProcess browser_;
};

TEST_F(DebugPageTest, BrowserPageStopsStepsAndEvaluates) {
  const std::string page = (dir_ / "page.htm").string();
  test::WriteFile(page,
                  "<html><body>\n"
                  "<script>\n"
                  "function add(a, b) {\n"
                  "  var sum = a + b;\n"
                  "  return sum;\n"
                  "}\n"
                  "var total = add(2, 3);\n"
                  "var text = 'total ' + total;\n"
                  "document.title = text;\n"
                  "</script>\n"
                  "</body></html>\n");
  Break(page, 4);
  Break(page, 9);

  // Started as the editor does: a debug start on a free loopback port.
  const int port = FreeLoopbackPort();
  ASSERT_NE(port, 0);
  DebuggerWindow debugger;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(dir_.string()));
  env.remove("XDG_CONFIG_HOME");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // The chosen port reaches the browser through QUARN_DEBUG_PORT.
  env.insert("QUARN_DEBUG_PORT", QString::number(port));
  browser_.setProcessEnvironment(env);
  browser_.setProcessChannelMode(QProcess::ForwardedChannels);
  browser_.start(QString::fromStdString((test::StageCommon() / "qnview").string()),
                 {"/dbg", QString::fromStdString(page), QString::number(debugger.Handle())});
  ASSERT_TRUE(browser_.waitForStarted(10000));
  // The browser reports its window to the debugger window by message, which WaitUntil lets through
  // the event loop.
  ASSERT_TRUE(WaitUntil([&] { return debugger.BrowserWindow() != 0; })) << "the browser did not report";

  // An empty string means the engine attached to the page.
  ASSERT_EQ(engine_->AttachPage(port, page), "");
  // Attached: the browser now loads the page, whose script runs into the
  // breakpoints set before.
  PostPrivateMessage(debugger.BrowserWindow(), 3002, 0);
  DebugEvent event = engine_->Wait(kWaitMs);
  ASSERT_EQ(event.Kind, DebugEventKind::Paused) << event.Failure;
  EXPECT_EQ(event.Stop, DebugStopKind::Breakpoint);
  EXPECT_EQ(engine_->CurrentLine, 4);
  EXPECT_EQ(engine_->CurrentDocument, engine_->MainFile);
  EXPECT_EQ(engine_->StackDepth, 2) << "only the page's frames count";
  const auto locals = Locals();
  EXPECT_EQ(locals.at("a"), "2");
  EXPECT_EQ(locals.at("sum"), "undefined");
  EXPECT_EQ(engine_->Evaluate("a * 10").Text, "20");
  EXPECT_FALSE(engine_->Evaluate("noSuchName").Ok);
  // With a set to 10, sum becomes 10 + 3 = 13, which the later checks on total and text rely on.
  EXPECT_EQ(engine_->Evaluate("a = 10").Text, "10");

  // Steps count the page's frames only.
  event = engine_->Resume(TStepMode::StepOver, kWaitMs);
  ASSERT_EQ(event.Kind, DebugEventKind::Paused) << event.Failure;
  EXPECT_EQ(engine_->CurrentLine, 5);
  event = engine_->Resume(TStepMode::StepOut, kWaitMs);
  ASSERT_EQ(event.Kind, DebugEventKind::Paused) << event.Failure;
  EXPECT_EQ(event.Stop, DebugStopKind::Step);
  EXPECT_EQ(engine_->CurrentLine, 8);
  EXPECT_EQ(engine_->StackDepth, 1);
  EXPECT_EQ(engine_->Evaluate("total").Text, "13") << "the assignment did not reach the page";

  event = engine_->Resume(TStepMode::Run, kWaitMs);
  ASSERT_EQ(event.Kind, DebugEventKind::Paused) << event.Failure;
  EXPECT_EQ(event.Stop, DebugStopKind::Breakpoint);
  EXPECT_EQ(engine_->CurrentLine, 9);
  // Strings are shown quoted, as for the script host.
  EXPECT_EQ(engine_->Evaluate("text").Text, "\"total 13\"");

  // Ending the session leaves the browser to its owner, which ends it.
  engine_->Stop();
  EXPECT_FALSE(engine_->Active());
  EXPECT_EQ(browser_.state(), QProcess::Running);
  ::kill(static_cast<pid_t>(browser_.processId()), SIGTERM);
  EXPECT_TRUE(browser_.waitForFinished(15000));
}

TEST_F(DebugPageTest, OnlyTheBrowsersLoopbackServerIsAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"ws://127.0.0.1:9222/devtools/page/AB12", true},
      {"ws://127.0.0.1:9333/devtools/page/AB12", false},  // another port than the one chosen
      {"ws://localhost:9222/devtools/page/AB12", false},
      {"ws://192.0.2.7:9222/devtools/page/AB12", false},
      {"wss://127.0.0.1:9222/devtools/page/AB12", false},
      {"ws://user@127.0.0.1:9222/devtools/page/AB12", false},
      {"ws://127.0.0.1.example.com:9222/x", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!LoopbackDebuggerUrl(c.url, 9222).empty(), c.accepted) << c.url;

  // A server whose page names a remote address: the engine refuses it
  // without connecting there.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  // The fake server answers the first complete request with a list of one page whose debugger
  // address is off the loopback, then closes.
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    QTcpSocket* socket = server.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
      if (!socket->readAll().contains("\r\n\r\n")) return;
      socket->write("HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n"
                    "[{\"type\": \"page\", \"url\": \"file:///p.htm\","
                    " \"webSocketDebuggerUrl\": \"ws://192.0.2.7:9222/devtools/page/1\"}]");
      socket->disconnectFromHost();
    });
  });
  // The failure message must name the refused address, and the engine must stay inactive.
  const std::string failure = engine_->AttachPage(server.serverPort(), (dir_ / "p.htm").string());
  EXPECT_NE(failure.find("192.0.2.7"), std::string::npos) << failure;
  EXPECT_FALSE(engine_->Active());
}

}  // namespace
