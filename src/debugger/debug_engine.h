// The debugging engine that the debug session controller drives: starts
// the script host (or attaches to a browser page) under the DevTools
// protocol, stops at the first statement, at breakpoints of the breakpoint
// store, after steps and at script errors, and answers locals and
// evaluations on the paused frame.
#pragma once

#include <QProcess>
#include <atomic>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "debugger/breakpoint_store.h"
#include "debugger/devtools_client.h"
#include "debugger/script_host.h"

namespace quarn {

// The designed step modes with their values.
enum class TStepMode { StepOver = 0, StepInto = 1, StepOut = 2, Run = 4 };

// Break reasons with the values of the designed controller.
constexpr int kBreakReasonStep = 0;
constexpr int kBreakReasonBreakpoint = 1;
constexpr int kBreakReasonError = 6;

enum class DebugEventKind {
  Paused,   // stopped at a line: see Stop and the engine's position
  Running,  // the wait ran out while the script runs on
  Refused,  // the asked resume is not possible here (Step Out at depth 1)
  Ended,    // the host has ended; Failure says why when it did not end normally
};

enum class DebugStopKind { Entry, Breakpoint, Step, Error };

struct DebugEvent {
  DebugEventKind Kind = DebugEventKind::Ended;
  DebugStopKind Stop = DebugStopKind::Step;
  std::string Failure;
};

// A local variable or member: value text as the views show it ("{...}" for
// an object, strings in double quotes).
struct DebugVariable {
  std::string Name;
  std::string Value;
  std::string Type;
  bool Expandable = false;
};

// An evaluation's result text, or the error it raised.
struct DebugEvaluation {
  bool Ok = false;
  std::string Text;
};

class DebugEngine {
 public:
  // storeFile: the breakpoint store to read.
  explicit DebugEngine(std::string storeFile = BreakpointStoreFile());
  ~DebugEngine();
  DebugEngine(const DebugEngine&) = delete;
  DebugEngine& operator=(const DebugEngine&) = delete;

  // Starts the host with the debugger and runs in mode up to the first stop
  // (a step mode stops at the first statement). A failure ends the host.
  DebugEvent Start(const ScriptLaunch& launch, TStepMode mode, int timeoutMs = -1);
  // Attaches to the page shown by the browser whose remote-debugging server
  // listens on 127.0.0.1:port, to debug the scripts of pageFile (a path or
  // file address) under Run: its breakpoints are set at once, so loading
  // the page afterwards stops there; call Wait for the stops. Only the
  // page's file scripts are the user's. Answers the failure, empty when
  // attached; the browser is left running when the session ends.
  std::string AttachPage(int port, const std::string& pageFile);
  // Resumes the paused script in mode up to the next stop or the end; after
  // a script error any resume ends the session. Waits up to timeoutMs
  // (negative: no limit), then answers Running; call Wait to go on waiting.
  DebugEvent Resume(TStepMode mode, int timeoutMs = -1);
  DebugEvent Wait(int timeoutMs = -1);
  // Ends the host and the session.
  void Stop();
  // Safe from any thread: the waiting call ends the session and answers Ended.
  void RequestStop() { stopRequested_ = true; }

  bool Paused() const { return paused_; }
  bool Active() const { return static_cast<bool>(client_); }
  bool CanStepOut() const { return paused_ && StackDepth >= 2; }

  // The paused top frame: its locals (for the top level, the script's own
  // globals), the members of an expression's value, and evaluation of an
  // expression or assignment.
  std::vector<DebugVariable> Locals();
  std::vector<DebugVariable> Members(const std::string& expression);
  DebugEvaluation Evaluate(const std::string& expression);

  // Console lines (stdout and the host's own error lines) and, in windowed
  // mode, the Echo messages, each taken once in arrival order.
  std::vector<std::string> TakeOutput();
  std::vector<std::string> TakeMessages();
  int ExitCode() const { return exitCode_; }
  // The running host's process id, 0 when none runs.
  qint64 HostProcessId() const { return host_ ? host_->processId() : 0; }

  // Session state under the designed names.
  std::string MainFile;
  TStepMode StepMode = TStepMode::Run;
  int TargetDepth = 1;
  int StackDepth = 1;
  int CurrentLine = -1;
  std::string CurrentDocument;
  std::string PreviousDocument;
  int BreakReason = kBreakReasonStep;
  std::string ErrorText;

 private:
  struct ScriptInfo {
    std::string url;
    std::string document;
    int endLine = 0;  // 0-based line where the script's code ends
  };

  void ResetSession();
  std::string LaunchHost(const ScriptLaunch& launch);
  std::string ConnectAndPrepare(int timeoutMs);
  DebugEvent RunUntilStop(int timeoutMs);
  // Decides on one pause; an event when it is a stop.
  std::optional<DebugEvent> OnPaused(const nlohmann::json& params);
  DebugEvent PauseHere(DebugStopKind kind);
  void SendStep(TStepMode mode);
  bool IsUserScript(const std::string& scriptId) const;
  void EnsureBreakpoints(const std::string& document, const std::string& url);
  // Sets the breakpoint at line 0 of every script outside the host folder
  // whose address has not been met (under Run; in steps every start stops).
  void SetEntryBreakpoint();
  bool AtBreakpoint() const;
  // The pause is at the return position of the line and frame depth of the
  // last stop (a statement the debugger stopped at just before).
  bool IsReturnOfLastStop(const nlohmann::json& location);
  std::string ErrorDescription(const nlohmann::json& exception);
  const nlohmann::json& TopFrame() const;
  std::vector<DebugVariable> PropertiesOf(const std::string& objectId);
  DebugEvent Finish(const std::string& failure);
  void ReadOutput(QProcess::ProcessChannel channel);

  std::string storeFile_;
  std::unique_ptr<QProcess> host_;
  std::unique_ptr<DevToolsClient> client_;
  bool windowed_ = false;
  bool page_ = false;  // attached to a browser page instead of a started host
  std::string webSocketUrl_;
  std::string startError_;
  std::string partial_[2];
  std::vector<std::string> output_;
  std::vector<std::string> messages_;
  int exitCode_ = 0;
  std::atomic<bool> stopRequested_{false};

  std::map<std::string, ScriptInfo> scripts_;  // by script id
  std::string hostUrlPrefix_;
  std::vector<std::string> documents_;  // the session document list
  std::vector<TDebugDocLineInfoRec> breakpoints_;
  std::set<std::string> breakpointUrls_;  // script addresses whose breakpoints the engine holds
  std::string entryBreakpointId_;         // the breakpoint at the start of every script not yet met
  bool paused_ = false;
  bool stopped_ = false;         // a stop has been reported in this session
  bool midStatement_ = false;    // stepping went out of a frame: finish the statement
  std::string currentBlock_;     // script id of the last stop
  std::string lastBlock_;
  int lastStopLine_ = 0;
  int lastStopDepth_ = 0;
  std::vector<int> frameLines_;  // line of each user frame at the last stop, outermost first
  nlohmann::json frames_;        // call frames of the last pause, user frames only
};

}  // namespace quarn
