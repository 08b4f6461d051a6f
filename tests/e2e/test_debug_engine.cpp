// End-to-end tests of the debugging engine with the real script host under
// node: stops at breakpoints, steps by depth, errors, job files, locals and
// evaluation, and the bad starts and peers that must not hang or leave a
// host behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <thread>

#include "debugger/debug_engine.h"
#include "debugger/devtools_client.h"
#include "debugger/event_wait.h"
#include "debugger/web_socket_frame.h"
#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::StageBin;
using quarn::test::WriteFile;

namespace {

// Long enough for a slow machine, short enough that a hang fails the test.
constexpr int kWaitMs = 30000;

// Sending signal 0 delivers nothing and only checks the process; the result is true only for a
// positive pid whose check fails with ESRCH, so a pid of 0 (which kill would read as the own
// process group) or a process that exists but refuses the check counts as not gone.
bool ProcessGone(qint64 pid) { return pid > 0 && kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH; }

// Each test gets a fresh temporary folder, a breakpoint store BreakInfo.ini inside it and an
// engine reading its breakpoints from that store.
class DebugEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The staged qntool is started before the folder and the engine are made.
    StartEditorProcess((StageBin() / "qntool").string());
    dir_ = MakeTempDir("debug");
    store_ = (dir_ / "BreakInfo.ini").string();
    engine_ = std::make_unique<DebugEngine>(store_);
  }

  // The returned full path is the document name that breakpoints are keyed by and that
  // CurrentDocument is compared against.
  std::string Script(const std::string& name, const std::string& text) {
    WriteFile(dir_ / name, text);
    return (dir_ / name).string();
  }
  void Break(const std::string& document, int line, const std::string& value = "1") {
    // The line number is the key and the value marks the entry as enabled ("1") or disabled ("0");
    // writing the same line again replaces the value, which the first test relies on when it
    // disables its breakpoint.
    WriteIniString(store_, BreakpointSectionName(document), std::to_string(line), value);
  }
  DebugEvent Start(const std::string& file, TStepMode mode, std::vector<std::string> args = {}) {
    ScriptLaunch launch;
    launch.MainFile = file;
    launch.Arguments = std::move(args);
    // Returns the first event of the run: a pause, an end, or whatever else arrives within
    // kWaitMs.
    return engine_->Start(launch, mode, kWaitMs);
  }
  // Expects a stop of kind at line (and document, when given).
  void ExpectStop(const DebugEvent& event, DebugStopKind kind, int line, const std::string& document = {}) {
    // ASSERT so that the line and document checks are skipped when the run did not pause; Failure
    // is printed to show why.
    ASSERT_EQ(event.Kind, DebugEventKind::Paused) << event.Failure;
    EXPECT_EQ(event.Stop, kind);
    EXPECT_EQ(engine_->CurrentLine, line);
    if (!document.empty()) EXPECT_EQ(engine_->CurrentDocument, document);
  }
  // Keyed by name, a later variable of the same name replaces an earlier one; operator[] on a
  // missing name gives a default DebugVariable, so an absent local fails its value check instead
  // of throwing.
  std::map<std::string, DebugVariable> Locals() {
    std::map<std::string, DebugVariable> map;
    for (DebugVariable& v : engine_->Locals()) map[v.Name] = v;
    return map;
  }

  std::filesystem::path dir_;
  std::string store_;
  std::unique_ptr<DebugEngine> engine_;
};

const char* const kCallScript =
    "var total = 0;\n"          // 1
    "function add(n) {\n"       // 2
    "  var twice = n * 2;\n"    // 3
    "  total += twice;\n"       // 4
    "  return total;\n"         // 5
    "}\n"                       // 6
    "add(1);\n"                 // 7
    "add(2);\n"                 // 8
    "WScript.Echo(total);\n";   // 9

}  // namespace

// One enabled breakpoint inside add must stop once for each call and then let the run end.
TEST_F(DebugEngineTest, RunStopsOnlyAtEnabledBreakpoints) {
  const std::string file = Script("bp.js", kCallScript);
  Break(file, 3, "1");
  ExpectStop(Start(file, TStepMode::Run), DebugStopKind::Breakpoint, 3, file);
  // Two frames: the top level and add.
  EXPECT_EQ(engine_->StackDepth, 2);
  EXPECT_EQ(engine_->BreakReason, kBreakReasonBreakpoint);
  // The second call to add stops at the same breakpoint.
  ExpectStop(engine_->Resume(TStepMode::Run, kWaitMs), DebugStopKind::Breakpoint, 3);
  const DebugEvent end = engine_->Resume(TStepMode::Run, kWaitMs);
  EXPECT_EQ(end.Kind, DebugEventKind::Ended);
  EXPECT_EQ(engine_->TakeOutput(), std::vector<std::string>{"6"});

  // A disabled entry never stops.
  Break(file, 3, "0");
  // The same engine starts a second run after the first has ended; with the entry disabled it must
  // run straight to the end, and the line is printed if it stops anyway.
  const DebugEvent run = Start(file, TStepMode::Run);
  EXPECT_EQ(run.Kind, DebugEventKind::Ended) << engine_->CurrentLine;
  EXPECT_EQ(engine_->ExitCode(), 0);
}

// A walk through kCallScript by step kind, checking the line and depth after each step.
TEST_F(DebugEngineTest, StepsFollowTheDepthRules) {
  const std::string file = Script("step.js", kCallScript);
  ExpectStop(Start(file, TStepMode::StepOver), DebugStopKind::Entry, 1, file);
  EXPECT_EQ(engine_->StackDepth, 1);
  // Step Out is refused at the top level and leaves the script paused.
  EXPECT_FALSE(engine_->CanStepOut());
  EXPECT_EQ(engine_->Resume(TStepMode::StepOut, kWaitMs).Kind, DebugEventKind::Refused);
  EXPECT_TRUE(engine_->Paused());
  ExpectStop(engine_->Resume(TStepMode::StepOver, kWaitMs), DebugStopKind::Step, 7);
  // Over the call: the next statement of depth 1.
  ExpectStop(engine_->Resume(TStepMode::StepOver, kWaitMs), DebugStopKind::Step, 8);
  // Into the call, then out of it to the caller's next statement.
  ExpectStop(engine_->Resume(TStepMode::StepInto, kWaitMs), DebugStopKind::Step, 3);
  EXPECT_EQ(engine_->StackDepth, 2);
  EXPECT_TRUE(engine_->CanStepOut());
  ExpectStop(engine_->Resume(TStepMode::StepOver, kWaitMs), DebugStopKind::Step, 4);
  ExpectStop(engine_->Resume(TStepMode::StepOut, kWaitMs), DebugStopKind::Step, 9);
  EXPECT_EQ(engine_->StackDepth, 1);
  // Stepping into host code (Echo) does not stop inside it.
  EXPECT_EQ(engine_->Resume(TStepMode::StepInto, kWaitMs).Kind, DebugEventKind::Ended);
  EXPECT_EQ(engine_->TakeOutput(), std::vector<std::string>{"6"});
}

// Each case names the line where the error is raised and a part of the text the error must carry;
// the third creates a component the host does not have, and its name appears in the description.
TEST_F(DebugEngineTest, ScriptErrorsStopWithTheirDescriptionAndEndTheHost) {
  const struct {
    const char* name;
    const char* text;
    int line;
    const char* description;
  } cases[] = {
      {"thrown.js", "var a = 1;\nfunction f() {\n  throw new Error('it broke');\n}\nf();\n", 3, "it broke"},
      {"first.js", "throw 'at once';\n", 1, "at once"},
      {"component.js", "var x = 1;\nvar c = new ActiveXObject('No.Such.Thing');\n", 2, "No.Such.Thing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Script(c.name, c.text);
    const DebugEvent event = Start(file, TStepMode::Run);
    ExpectStop(event, DebugStopKind::Error, c.line, file);
    EXPECT_EQ(engine_->BreakReason, kBreakReasonError);
    EXPECT_NE(engine_->ErrorText.find(c.description), std::string::npos) << engine_->ErrorText;
    // Taken while paused, because the host is expected to be gone once the run ends.
    const qint64 pid = engine_->HostProcessId();
    // Resuming from an error stop ends the run instead of going on, and the host process must be
    // gone afterwards.
    EXPECT_EQ(engine_->Resume(TStepMode::StepOver, kWaitMs).Kind, DebugEventKind::Ended);
    EXPECT_TRUE(ProcessGone(pid));
  }
}

TEST_F(DebugEngineTest, JobFileLinesAndBreakpointsInSourceFiles) {
  const std::string lib = Script("lib.js", "function twice(x) {\n  var r = x * 2;\n  return r;\n}\n");
  const std::string job = Script("job.wsf",
                                 "<job id=\"main\">\n"                            // 1
                                 "<script language=\"JScript\">\n"                // 2
                                 "var a = 1;\n"                                   // 3
                                 "</script>\n"                                    // 4
                                 "<script language=\"JScript\" src=\"lib.js\"/>\n"  // 5
                                 "<script language=\"JScript\"><![CDATA[\n"       // 6
                                 "var b = twice(a);\n"                            // 7
                                 "WScript.Echo(b);\n"                             // 8
                                 "]]></script>\n"                                 // 9
                                 "</job>\n");
  Break(lib, 2);
  ExpectStop(Start(job, TStepMode::StepOver), DebugStopKind::Entry, 3, job);
  // The second inline block's statements are reported at their .wsf lines;
  // the top level of the source block is run through.
  ExpectStop(engine_->Resume(TStepMode::StepOver, kWaitMs), DebugStopKind::Step, 7, job);
  ExpectStop(engine_->Resume(TStepMode::StepOver, kWaitMs), DebugStopKind::Breakpoint, 2, lib);
  EXPECT_EQ(engine_->StackDepth, 2);
  ExpectStop(engine_->Resume(TStepMode::StepOver, kWaitMs), DebugStopKind::Step, 3, lib);
  ExpectStop(engine_->Resume(TStepMode::StepOver, kWaitMs), DebugStopKind::Step, 8, job);
  EXPECT_EQ(engine_->Resume(TStepMode::Run, kWaitMs).Kind, DebugEventKind::Ended);
  // twice(1) is 2.
  EXPECT_EQ(engine_->TakeOutput(), std::vector<std::string>{"2"});
}

TEST_F(DebugEngineTest, LocalsMembersAndEvaluation) {
  const std::string file = Script("locals.js",
                                  "var count = 42;\n"
                                  "var name = 'quarn';\n"
                                  "var box = { width: 3, label: 'b' };\n"
                                  "function show(p) {\n"
                                  "  var inner = p + 1;\n"
                                  "  return inner;\n"
                                  "}\n"
                                  "WScript.Echo(show(count));\n"
                                  "WScript.Echo(count);\n");
  Break(file, 5);
  Break(file, 9);
  ExpectStop(Start(file, TStepMode::Run), DebugStopKind::Breakpoint, 5);
  auto locals = Locals();
  EXPECT_EQ(locals["p"].Value, "42");
  EXPECT_EQ(locals["p"].Type, "Number");
  EXPECT_EQ(locals.count("count"), 0u);  // a function's locals, not the globals
  // An assignment on the paused frame changes the variable the script uses.
  EXPECT_EQ(engine_->Evaluate("p = 100").Text, "100");
  EXPECT_EQ(engine_->Evaluate("count = 7").Text, "7");
  // A failing evaluation is reported with Ok false and a message that names the unknown
  // identifier.
  const DebugEvaluation bad = engine_->Evaluate("noSuchName.x");
  EXPECT_FALSE(bad.Ok);
  EXPECT_NE(bad.Text.find("noSuchName"), std::string::npos);

  ExpectStop(engine_->Resume(TStepMode::Run, kWaitMs), DebugStopKind::Breakpoint, 9);
  locals = Locals();
  EXPECT_EQ(locals["count"].Value, "7");
  // Strings are shown quoted and objects as "{...}", marked expandable.
  EXPECT_EQ(locals["name"].Value, "\"quarn\"");
  EXPECT_EQ(locals["box"].Value, "{...}");
  EXPECT_TRUE(locals["box"].Expandable);
  EXPECT_EQ(locals.count("WScript"), 0u);  // the host's globals are not the script's
  std::map<std::string, std::string> members;
  // Members lists the object's properties; collecting them in a map makes the comparison
  // independent of their order.
  for (const DebugVariable& v : engine_->Members("box")) members[v.Name] = v.Value;
  EXPECT_EQ(members, (std::map<std::string, std::string>{{"label", "\"b\""}, {"width", "3"}}));
  EXPECT_EQ(engine_->Resume(TStepMode::Run, kWaitMs).Kind, DebugEventKind::Ended);
  EXPECT_EQ(engine_->TakeOutput(), (std::vector<std::string>{"101", "7"}));
}

// 20000 echoed lines, one line on standard error and exit code 3; the run must still end within
// kWaitMs despite the volume.
TEST_F(DebugEngineTest, OutputArrivesInOrderAndFloodsDoNotBlock) {
  const std::string file = Script("flood.js",
                                  "for (var i = 0; i < 20000; i++) WScript.Echo('line ' + i);\n"
                                  "WScript.StdErr.WriteLine('to stderr');\n"
                                  "WScript.Quit(3);\n");
  EXPECT_EQ(Start(file, TStepMode::Run).Kind, DebugEventKind::Ended);
  std::vector<std::string> output = engine_->TakeOutput();
  // Standard error is a pipe of its own: its line may come anywhere.
  const auto errorLine = std::find(output.begin(), output.end(), "to stderr");
  ASSERT_NE(errorLine, output.end());
  output.erase(errorLine);
  ASSERT_EQ(output.size(), 20000u);
  // ASSERT stops at the first line out of order instead of reporting thousands of failures.
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(output[i], "line " + std::to_string(i));
  EXPECT_EQ(engine_->ExitCode(), 3);
}

// In windowed mode Echo's arguments are joined with a blank into one message, and nothing goes to
// the output.
TEST_F(DebugEngineTest, WindowedEchoBecomesMessages) {
  const std::string file = Script("win.js", "WScript.Echo('hello', 2);\nWScript.Quit(0);\n");
  ScriptLaunch launch;
  launch.MainFile = file;
  launch.Windowed = true;
  EXPECT_EQ(engine_->Start(launch, TStepMode::Run, kWaitMs).Kind, DebugEventKind::Ended);
  EXPECT_EQ(engine_->TakeMessages(), std::vector<std::string>{"hello 2"});
  EXPECT_TRUE(engine_->TakeOutput().empty());
}

TEST_F(DebugEngineTest, StopEndsAScriptThatNeverEnds) {
  const std::string file = Script("forever.js", "var i = 0;\nwhile (true) { i++; }\n");
  ScriptLaunch launch;
  launch.MainFile = file;
  // With only 500 ms to wait, the endless loop gives neither a pause nor an end, so Start returns
  // Running while the host is still alive.
  EXPECT_EQ(engine_->Start(launch, TStepMode::Run, 500).Kind, DebugEventKind::Running);
  const qint64 pid = engine_->HostProcessId();
  ASSERT_GT(pid, 0);
  // Stop ends the host before it returns: the process is gone right away and the engine is no
  // longer active.
  engine_->Stop();
  EXPECT_TRUE(ProcessGone(pid));
  EXPECT_FALSE(engine_->Active());

  // A stop asked from another thread ends the waiting call.
  EXPECT_EQ(engine_->Start(launch, TStepMode::Run, 500).Kind, DebugEventKind::Running);
  const qint64 second = engine_->HostProcessId();
  // The stop is asked from another thread while this one is blocked in Wait; Wait must then return
  // Ended, and the thread is joined before the host is checked.
  std::thread asker([this] { engine_->RequestStop(); });
  EXPECT_EQ(engine_->Wait(kWaitMs).Kind, DebugEventKind::Ended);
  asker.join();
  EXPECT_TRUE(ProcessGone(second));
}

TEST_F(DebugEngineTest, BadStartsEndWithAReason) {
  const std::string file = Script("ok.js", "WScript.Echo(1);\n");
  // No node on the path: the message names the missing program.
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  DebugEvent event = Start(file, TStepMode::Run);
  qputenv("PATH", path);
  EXPECT_EQ(event.Kind, DebugEventKind::Ended);
  EXPECT_NE(event.Failure.find("\"node\""), std::string::npos) << event.Failure;

  // A debugger port that is taken.
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
  ScriptLaunch launch;
  launch.MainFile = file;
  launch.DebugPort = taken.serverPort();
  event = engine_->Start(launch, TStepMode::Run, kWaitMs);
  EXPECT_EQ(event.Kind, DebugEventKind::Ended);
  EXPECT_NE(event.Failure.find(std::to_string(taken.serverPort())), std::string::npos) << event.Failure;
  EXPECT_EQ(engine_->HostProcessId(), 0);

  // Scripts the host refuses end at once with the host's message.
  const struct {
    const char* name;
    const char* text;
    const char* message;
  } refused[] = {
      {"vb.vbs", "MsgBox 1\n", "No VBScript engine"},
      {"vb.wsf", "<job><script language=\"VBScript\">x = 1</script></job>", "No VBScript engine"},
      {"broken.wsf", "<job><script language=\"JScript\">\nvar x;\n</job>", "not well-formed"},
      {"nosrc.wsf", "<job><script language=\"JScript\" src=\"missing.js\"/></job>", "missing.js"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    event = Start(Script(r.name, r.text), TStepMode::StepInto);
    EXPECT_EQ(event.Kind, DebugEventKind::Ended);
    const std::vector<std::string> output = engine_->TakeOutput();
    ASSERT_FALSE(output.empty());
    EXPECT_NE(output.back().find(r.message), std::string::npos) << output.back();
    EXPECT_EQ(engine_->ExitCode(), 1);
  }
}

namespace {

// A one-connection peer that upgrades the WebSocket and then sends bytes.
class FakePeer {
 public:
  // Listens on any free loopback port; socket_ is set to the connection that arrives.
  explicit FakePeer(std::string afterUpgrade) : afterUpgrade_(std::move(afterUpgrade)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      socket_ = server_.nextPendingConnection();
      QObject::connect(socket_, &QTcpSocket::readyRead, [this] { OnRequest(); });
    });
  }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(server_.serverPort()) + "/peer"; }

 private:
  // Request bytes are gathered until the blank line that ends the headers; the upgrade is answered
  // only once.
  void OnRequest() {
    request_ += socket_->readAll().toStdString();
    if (answered_ || request_.find("\r\n\r\n") == std::string::npos) return;
    answered_ = true;
    // 19 is the length of "Sec-WebSocket-Key: ", so the key is the text from there to the end of
    // its header line.
    const auto keyAt = request_.find("Sec-WebSocket-Key: ") + 19;
    const std::string key = request_.substr(keyAt, request_.find("\r\n", keyAt) - keyAt);
    // The accept value is derived from the client's key, so the client's handshake check succeeds
    // and the damage only shows after the upgrade.
    const std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Accept: " + WsAcceptValue(key) + "\r\n\r\n";
    socket_->write(answer.data(), static_cast<qint64>(answer.size()));
    socket_->flush();
    // The request that follows the upgrade gets the prepared bytes.
    QObject::disconnect(socket_, &QTcpSocket::readyRead, nullptr, nullptr);
    QObject::connect(socket_, &QTcpSocket::readyRead, [this] {
      socket_->readAll();
      socket_->write(afterUpgrade_.data(), static_cast<qint64>(afterUpgrade_.size()));
      socket_->flush();
      socket_->disconnectFromHost();
    });
  }

  QTcpServer server_;
  QTcpSocket* socket_ = nullptr;
  std::string request_;
  bool answered_ = false;
  std::string afterUpgrade_;
};

}  // namespace

// The byte strings are built with explicit lengths so that the zero bytes in the third case are
// kept.
TEST(DevToolsClientPeers, VanishingOrGarbledPeersGiveCleanErrors) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"closes mid-message", std::string("\x81\x7e\x01\x00{\"id\":1,", 12)},
      {"sends text that is not JSON", std::string("\x81\x05hello", 7)},
      {"breaks the frame format", std::string("\x81\x85\0\0\0\0hello", 11)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePeer peer(c.bytes);
    DevToolsClient client;
    // Open succeeds because the handshake is answered; only the Call that follows meets the bad
    // bytes.
    client.Open(peer.Url(), kWaitMs);
    // Every case must end in a ConnectionError and leave the client closed, not hang or return a
    // result.
    EXPECT_THROW(client.Call("Runtime.evaluate", {{"expression", "1"}}, kWaitMs), ConnectionError);
    EXPECT_FALSE(client.IsOpen());
  }
  // Only loopback peers are accepted.
  DevToolsClient remote;
  // An address off the loopback fails in Open itself; no server is needed for that.
  EXPECT_THROW(remote.Open("ws://192.0.2.1:9229/x", 1000), ConnectionError);
}
