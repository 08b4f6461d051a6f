/*
 * Drives one debugging session over the DevTools protocol. Start launches the script host, reads
 * its inspector address from stderr, connects, and at the host's first pause sets blackbox
 * patterns and an entry breakpoint; AttachPage instead connects to a browser page. RunUntilStop
 * reads protocol events, records parsed scripts and passes each pause to OnPaused, which resumes,
 * steps on or reports a stop through PauseHere. A document's stored breakpoints are loaded and
 * sent by EnsureBreakpoints the first time one of its scripts pauses. Finish closes the
 * connection, ends the host and collects its remaining output, and Locals, Members and Evaluate
 * answer only while paused_ is set.
 */
#include "debugger/debug_engine.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <regex>
#include <utility>

#include "debugger/event_wait.h"
#include "debugger/page_targets.h"

namespace quarn {

namespace {

// Bounds the wait for the inspector address, the wait for the host's first pause and the page
// debugger lookup.
constexpr int kStartTimeoutMs = 15000;
// Used twice in Finish: once for a normal exit before killing, then again after the kill.
constexpr int kExitTimeoutMs = 5000;
// Once output_ exceeds this, its oldest half is dropped (see ReadOutput).
constexpr std::size_t kMaxKeptLines = 100000;

// Lines node's inspector writes to stderr about itself.
bool IsInspectorNotice(const std::string& line) {
  // Matched as prefixes only: rfind(prefix, 0) can only find a match at position 0.
  for (const char* prefix : {"Debugger attached.", "Waiting for the debugger to disconnect", "For help, see: https://nodejs.org",
                             "Debugger ending on", "Debugger listening on"})
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

std::string EscapeRegex(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\/])");
  return std::regex_replace(text, special, R"(\$&)");
}

// Qt gives an empty path for an address that is not a local file.
std::string DocumentOfUrl(const std::string& url) {
  return QUrl(QString::fromStdString(url)).toLocalFile().toStdString();
}

// The value text and type name of a protocol value.
DebugVariable VariableOf(const std::string& name, const nlohmann::json& value) {
  DebugVariable v{name, "", "", false};
  const std::string type = value.value("type", "undefined");
  const std::string subtype = value.value("subtype", "");
  if (type == "string") {
    v.Value = "\"" + value.value("value", "") + "\"";
    v.Type = "String";
  } else if (type == "number" || type == "bigint" || type == "symbol") {
    // The description text when present, else the raw value's JSON form, else empty.
    v.Value = value.value("description", value.contains("value") ? value["value"].dump() : "");
    v.Type = type == "number" ? "Number" : type == "bigint" ? "BigInt" : "Symbol";
  } else if (type == "boolean") {
    v.Value = value.value("value", false) ? "true" : "false";
    v.Type = "Boolean";
  } else if (type == "undefined") {
    v.Value = "undefined";
    v.Type = "Undefined";
  } else if (subtype == "null") {
    v.Value = "null";
    v.Type = "Null";
  } else {
    v.Value = "{...}";
    v.Type = type == "function" ? "Function" : value.value("className", "Object");
    v.Expandable = value.contains("objectId");
  }
  return v;
}

}  // namespace

// Every session reads its breakpoints from this store file.
DebugEngine::DebugEngine(std::string storeFile) : storeFile_(std::move(storeFile)) {}

// Ends any running host and connection before the engine goes away.
DebugEngine::~DebugEngine() { Stop(); }

// Appends what is readable on the channel to that channel's partial buffer and handles each
// complete line, dropping a trailing CR. The unfinished tail is kept for the next call. Stderr
// lines carry the inspector address and start errors and are otherwise kept as output; in windowed
// mode, stdout lines that are JSON objects with a string "message" go to messages_ instead.
void DebugEngine::ReadOutput(QProcess::ProcessChannel channel) {
  // readAll reads from the current read channel, so it must be switched first.
  host_->setReadChannel(channel);
  const int index = channel == QProcess::StandardOutput ? 0 : 1;
  std::string& partial = partial_[index];
  partial += host_->readAll().toStdString();
  std::size_t start = 0;
  for (std::size_t end; (end = partial.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = partial.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (index == 1) {
      static const std::regex listening(R"(^Debugger listening on (ws://\S+))");
      std::smatch m;
      if (std::regex_search(line, m, listening)) webSocketUrl_ = m[1].str();
      if (line.rfind("Starting inspector on", 0) == 0) startError_ = line;
      // A "Starting inspector on" line is recorded as the start error and still kept out of the
      // output.
      if (IsInspectorNotice(line) || line.rfind("Starting inspector on", 0) == 0) continue;
    } else if (windowed_) {
      // Parsing without exceptions yields a discarded value for plain text, which fails is_object,
      // so ordinary lines fall through to output_.
      const nlohmann::json message = nlohmann::json::parse(line, nullptr, false);
      if (message.is_object() && message.contains("message") && message["message"].is_string()) {
        messages_.push_back(message["message"].get<std::string>());
        continue;
      }
    }
    output_.push_back(std::move(line));
    // E.g. at 100001 lines the first 50000 are erased, leaving 50001.
    if (output_.size() > kMaxKeptLines) output_.erase(output_.begin(), output_.begin() + kMaxKeptLines / 2);
  }
  // Only the text after the last newline stays buffered.
  partial.erase(0, start);
}

// Answers empty on success, else a failure message. The output slots are connected before start so
// no early stderr line is missed. Success requires the websocket address; if it is missing, the
// text says whether a start error, the host ending or the timeout came first, and every captured
// output line is appended to it.
std::string DebugEngine::LaunchHost(const ScriptLaunch& launch) {
  if (const std::string problem = HostStartProblem(); !problem.empty()) return problem;
  host_ = std::make_unique<QProcess>();
  host_->setProcessEnvironment(HostEnvironment());
  QObject::connect(host_.get(), &QProcess::readyReadStandardOutput, [this] { ReadOutput(QProcess::StandardOutput); });
  QObject::connect(host_.get(), &QProcess::readyReadStandardError, [this] { ReadOutput(QProcess::StandardError); });
  host_->start(QString::fromStdString(FindNodeProgram()), HostArguments(launch, true));
  if (!host_->waitForStarted()) return DebuggerMessage(5201, {host_->errorString().toStdString()});
  // ready is false only when the timeout ran out with no condition met.
  const bool ready = WaitFor([this] {
    return !webSocketUrl_.empty() || !startError_.empty() || host_->state() == QProcess::NotRunning || stopRequested_;
  }, kStartTimeoutMs);
  if (webSocketUrl_.empty()) {
    std::string why = !startError_.empty() ? startError_ : ready ? "the host ended" : "no debugger address in time";
    for (const std::string& line : output_) why += "\n" + line;
    return DebuggerMessage(5202, {why});
  }
  return {};
}

// Opens the connection, enables the runtime and debugger, sets pausing on uncaught exceptions, and
// releases the waiting host. Scripts parsed before the first pause are stored with no document, so
// IsUserScript never counts them. Answers empty when prepared or when a stop was requested, else a
// failure message.
std::string DebugEngine::ConnectAndPrepare(int timeoutMs) {
  client_ = std::make_unique<DevToolsClient>();
  client_->Open(webSocketUrl_);
  client_->Call("Runtime.enable");
  client_->Call("Debugger.enable");
  client_->Call("Debugger.setPauseOnExceptions", {{"state", "uncaught"}});
  client_->Call("Runtime.runIfWaitingForDebugger");
  // The host's own first statement: learn where the host lives, then leave
  // its code and node's out of stepping and stop at every script's start.
  for (;;) {
    auto event = client_->NextEvent(timeoutMs, [this] { return stopRequested_.load(); });
    // NextEvent returns nothing on timeout or stop request; a stop gives no failure, and
    // RunUntilStop then ends the session.
    if (!event) return stopRequested_ ? std::string() : DebuggerMessage(5202, {"no first pause"});
    if (event->method == "Debugger.scriptParsed") {
      scripts_[event->params.value("scriptId", "")] = {event->params.value("url", ""), "", 0};
    } else if (event->method == "Debugger.paused") {
      const auto& frames = event->params["callFrames"];
      std::string hostUrl;
      for (const auto& frame : frames) {
        const auto script = scripts_.find(frame["location"].value("scriptId", ""));
        // The last frame whose script address contains the host file name supplies the host
        // address.
        if (script != scripts_.end() && script->second.url.find("wsh_host.js") != std::string::npos) hostUrl = script->second.url;
      }
      if (hostUrl.empty()) return DebuggerMessage(5202, {"the host's first statement was not found"});
      hostUrlPrefix_ = hostUrl.substr(0, hostUrl.rfind('/') + 1);
      client_->Call("Debugger.setBlackboxPatterns", {{"patterns", {"^node:", "^" + EscapeRegex(hostUrlPrefix_)}}});
      SetEntryBreakpoint();
      // Sent without waiting for a result; later pauses are read by RunUntilStop.
      client_->Send("Debugger.resume");
      return {};
    }
  }
}

// Ends any previous session, then seeds the document list with the main file at index 0 together
// with its breakpoints. Startup uses kStartTimeoutMs; timeoutMs bounds only the wait for the first
// stop.
DebugEvent DebugEngine::Start(const ScriptLaunch& launch, TStepMode mode, int timeoutMs) {
  Stop();
  ResetSession();
  MainFile = launch.MainFile;
  PreviousDocument = MainFile;
  StepMode = mode;
  windowed_ = launch.Windowed;
  documents_ = {MainFile};
  breakpoints_ = ReadDocumentBreakpoints(storeFile_, MainFile, 0);
  // LaunchHost reports failures as text; only the protocol phase below is guarded against
  // exceptions.
  if (std::string failure = LaunchHost(launch); !failure.empty()) return Finish(failure);
  try {
    if (std::string failure = ConnectAndPrepare(kStartTimeoutMs); !failure.empty()) return Finish(failure);
  } catch (const std::exception& e) {
    return Finish(DebuggerMessage(5203, {e.what()}));
  }
  return RunUntilStop(timeoutMs);
}

// Answers Finish's failure text on error, empty when attached.
std::string DebugEngine::AttachPage(int port, const std::string& pageFile) {
  Stop();
  ResetSession();
  page_ = true;
  // A file address is turned into a local path first, so MainFile is always an absolute local
  // path.
  const bool isUrl = pageFile.rfind("file://", 0) == 0;
  MainFile = QFileInfo(QString::fromStdString(isUrl ? DocumentOfUrl(pageFile) : pageFile)).absoluteFilePath().toStdString();
  PreviousDocument = MainFile;
  // Pages are debugged under Run only, so no entry breakpoint is set (EnsureBreakpoints checks
  // page_).
  StepMode = TStepMode::Run;
  documents_ = {MainFile};
  breakpoints_ = ReadDocumentBreakpoints(storeFile_, MainFile, 0);
  try {
    client_ = std::make_unique<DevToolsClient>();
    client_->Open(FindPageDebuggerUrl(port, kStartTimeoutMs));
    client_->Call("Runtime.enable");
    client_->Call("Debugger.enable");
    client_->Call("Debugger.setPauseOnExceptions", {{"state", "uncaught"}});
    // The browser's own and injected scripts have no file address: stepping
    // passes through them.
    client_->Call("Debugger.setBlackboxPatterns", {{"patterns", {"^(?!file://)"}}});
    // The main file's breakpoints are sent now under its encoded file address, before any script
    // of the page pauses.
    EnsureBreakpoints(MainFile, QUrl::fromLocalFile(QString::fromStdString(MainFile)).toString(QUrl::FullyEncoded).toStdString());
  } catch (const std::exception& e) {
    return Finish(DebuggerMessage(5203, {e.what()})).Failure;
  }
  return {};
}

// Clears every per-session field; windowed_ and MainFile are left for Start or AttachPage to set.
// CurrentLine -1 means no current position, and depths restart at 1.
void DebugEngine::ResetSession() {
  host_.reset();
  client_.reset();
  webSocketUrl_.clear();
  startError_.clear();
  partial_[0].clear();
  partial_[1].clear();
  output_.clear();
  messages_.clear();
  exitCode_ = 0;
  stopRequested_ = false;
  page_ = false;
  scripts_.clear();
  hostUrlPrefix_.clear();
  breakpointUrls_.clear();
  entryBreakpointId_.clear();
  paused_ = stopped_ = midStatement_ = false;
  TargetDepth = StackDepth = 1;
  CurrentLine = -1;
  CurrentDocument.clear();
  currentBlock_.clear();
  lastBlock_.clear();
  lastStopLine_ = lastStopDepth_ = 0;
  frameLines_.clear();
  frames_ = nlohmann::json::array();
  BreakReason = kBreakReasonStep;
  ErrorText.clear();
}

// With no connection the session has ended. If the script is not paused, this only keeps waiting.
// After a script error, any resume ends the session. Step Out needs a depth of at least 2 and is
// refused otherwise.
DebugEvent DebugEngine::Resume(TStepMode mode, int timeoutMs) {
  if (!client_) return {DebugEventKind::Ended, DebugStopKind::Step, {}};
  if (!paused_) return Wait(timeoutMs);
  if (BreakReason == kBreakReasonError) return Finish({});
  if (mode == TStepMode::StepOut && !CanStepOut()) return {DebugEventKind::Refused, DebugStopKind::Step, {}};
  StepMode = mode;
  // E.g. paused at depth 3, Step Out aims for depth 2; OnPaused keeps stepping out while deeper
  // than that.
  if (mode == TStepMode::StepOut) TargetDepth = StackDepth - 1;
  paused_ = false;
  // No current line while the script runs.
  CurrentLine = -1;
  try {
    SendStep(mode);
  } catch (const std::exception& e) {
    return Finish(DebuggerMessage(5203, {e.what()}));
  }
  return RunUntilStop(timeoutMs);
}

// Reports an existing pause at once instead of reading further events.
DebugEvent DebugEngine::Wait(int timeoutMs) {
  if (!client_) return {DebugEventKind::Ended, DebugStopKind::Step, {}};
  if (paused_) return {DebugEventKind::Paused, DebugStopKind::Step, {}};
  return RunUntilStop(timeoutMs);
}

void DebugEngine::SendStep(TStepMode mode) {
  switch (mode) {
    // Run is a plain resume; stops then come only from breakpoints, the entry breakpoint and
    // errors.
    case TStepMode::Run: client_->Send("Debugger.resume"); break;
    case TStepMode::StepInto: client_->Send("Debugger.stepInto"); break;
    case TStepMode::StepOver: client_->Send("Debugger.stepOver"); break;
    case TStepMode::StepOut: client_->Send("Debugger.stepOut"); break;
  }
}

// A negative timeout waits forever (remaining -1). When the deadline passes it answers Running and
// keeps all state, so Wait can go on. The host closing the connection or its context being
// destroyed is a normal end; other exceptions end the session with a failure.
DebugEvent DebugEngine::RunUntilStop(int timeoutMs) {
  QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
  try {
    for (;;) {
      const int remaining = deadline.isForever() ? -1 : static_cast<int>(deadline.remainingTime());
      auto event = client_->NextEvent(remaining, [this] { return stopRequested_.load(); });
      // Checked after every event, so a stop requested from another thread wins even when an event
      // arrived.
      if (stopRequested_) return Finish({});
      if (!event) return {DebugEventKind::Running, DebugStopKind::Step, {}};
      if (event->method == "Debugger.scriptParsed") {
        const std::string url = event->params.value("url", "");
        // Only file addresses get a document, which is what IsUserScript requires.
        scripts_[event->params.value("scriptId", "")] = {url, url.rfind("file://", 0) == 0 ? DocumentOfUrl(url) : "",
                                                         event->params.value("endLine", 0)};
      } else if (event->method == "Runtime.executionContextDestroyed" && !page_) {
        // The host's script has ended; a page's context goes with each load.
        return Finish({});
      } else if (event->method == "Debugger.paused") {
        // OnPaused answers nothing when it has resumed or stepped on; the loop then reads the next
        // event.
        if (auto stop = OnPaused(event->params)) return *stop;
      }
    }
  } catch (const ConnectionError&) {
    // The host closed the connection: it has ended (WScript.Quit) or died.
    return Finish({});
  } catch (const std::exception& e) {
    return Finish(DebuggerMessage(5203, {e.what()}));
  }
}

// A user script has a file document and, once the host folder is known, lies outside it. Pages
// never set the prefix, so every page file script counts.
bool DebugEngine::IsUserScript(const std::string& scriptId) const {
  const auto script = scripts_.find(scriptId);
  return script != scripts_.end() && !script->second.document.empty() &&
         (hostUrlPrefix_.empty() || script->second.url.rfind(hostUrlPrefix_, 0) != 0);
}

// Decides on one pause, keeping only user frames. A pause with no user frame resumes. Host code on
// top with a user frame below steps out. Errors always stop. Non-statement positions are stepped
// past, breakpoints stop, and Run or step modes then choose between resuming, stepping out and
// stopping.
std::optional<DebugEvent> DebugEngine::OnPaused(const nlohmann::json& params) {
  const nlohmann::json& frames = params["callFrames"];
  nlohmann::json userFrames = nlohmann::json::array();
  for (const auto& frame : frames)
    if (IsUserScript(frame["location"].value("scriptId", ""))) userFrames.push_back(frame);
  const std::string reason = params.value("reason", "");
  const bool error = reason == "exception" || reason == "promiseRejection";
  if (userFrames.empty()) {
    // Host or node code with no script below it: before, between or after
    // the script's blocks. Every block's start stops again.
    client_->Send("Debugger.resume");
    return std::nullopt;
  }
  const bool userOnTop = IsUserScript(frames[0]["location"].value("scriptId", ""));
  if (!userOnTop && !error) {
    // Stepping went into host or node code: back out to the script.
    client_->Send("Debugger.stepOut");
    // The next pause back in the script lands mid-statement, so it is stepped past too.
    midStatement_ = true;
    return std::nullopt;
  }
  frames_ = userFrames;
  const nlohmann::json& top = userFrames[0];
  const std::string scriptId = top["location"].value("scriptId", "");
  // Always an existing entry, since IsUserScript found this id in scripts_.
  const ScriptInfo& script = scripts_[scriptId];
  StackDepth = static_cast<int>(userFrames.size());
  // The protocol's line numbers are 0-based; CurrentLine is 1-based.
  CurrentLine = top["location"].value("lineNumber", 0) + 1;
  CurrentDocument = script.document;
  currentBlock_ = scriptId;
  // Loads and sends the document's breakpoints the first time this script address pauses.
  EnsureBreakpoints(script.document, script.url);
  // Errors stop in every mode, at the topmost user frame even when host code is on top.
  if (error) {
    BreakReason = kBreakReasonError;
    ErrorText = ErrorDescription(params.value("data", nlohmann::json::object()));
    return PauseHere(DebugStopKind::Error);
  }
  // Back in a calling statement after leaving host code or a function, at
  // the end of a block (the line of its source name), or at the return
  // position of the statement just stopped at: not a statement of its own.
  const nlohmann::json& location = top["location"];
  const bool backInCaller = StackDepth < lastStopDepth_ && frameLines_.at(StackDepth - 1) == CurrentLine;
  if (StepMode != TStepMode::Run && (midStatement_ || backInCaller || location.value("lineNumber", 0) >= script.endLine ||
                                     IsReturnOfLastStop(location))) {
    midStatement_ = false;
    // Step Into keeps stepping into; Step Over and Step Out go on with Step Over.
    SendStep(StepMode == TStepMode::StepInto ? TStepMode::StepInto : TStepMode::StepOver);
    return std::nullopt;
  }
  midStatement_ = false;
  // Checked before the Run and depth rules, so a stored breakpoint stops in every mode.
  if (AtBreakpoint()) {
    BreakReason = kBreakReasonBreakpoint;
    return PauseHere(DebugStopKind::Breakpoint);
  }
  BreakReason = kBreakReasonStep;
  const bool documentChanged = currentBlock_ != lastBlock_;
  const bool inMainFile = CurrentDocument == MainFile;
  // Under Run every other pause, such as the entry breakpoint, resumes. Outside Step Into, the
  // start of a new top-level block in another document is also passed.
  if (StepMode == TStepMode::Run ||
      (documentChanged && StackDepth == 1 && !inMainFile && StepMode != TStepMode::StepInto)) {
    client_->Send("Debugger.resume");
    return std::nullopt;
  }
  // E.g. Step Over at depth 1 that entered a function pauses at depth 2 above target 1, so it
  // steps out.
  if (StepMode != TStepMode::StepInto && TargetDepth < StackDepth) {
    client_->Send("Debugger.stepOut");
    return std::nullopt;
  }
  // The session's first reported stop is the entry stop.
  return PauseHere(stopped_ ? DebugStopKind::Step : DebugStopKind::Entry);
}

// Only a pause in the same block, on the same 1-based line and at the same depth as the last stop
// qualifies. It is that statement's return when the possible break locations of that line include
// a "return" at this exact column.
bool DebugEngine::IsReturnOfLastStop(const nlohmann::json& location) {
  const std::string scriptId = location.value("scriptId", "");
  const int line = location.value("lineNumber", 0);
  if (scriptId != lastBlock_ || line + 1 != lastStopLine_ || StackDepth != lastStopDepth_) return false;
  const auto places = client_->Call("Debugger.getPossibleBreakpoints",
                                    {{"start", {{"scriptId", scriptId}, {"lineNumber", line}, {"columnNumber", 0}}},
                                     {"end", {{"scriptId", scriptId}, {"lineNumber", line + 1}, {"columnNumber", 0}}}});
  const int column = location.value("columnNumber", 0);
  for (const auto& place : places.value("locations", nlohmann::json::array()))
    if (place.value("columnNumber", -1) == column && place.value("type", "") == "return") return true;
  return false;
}

// Records the stop so the next pause can be judged against it; the step target becomes the current
// depth.
DebugEvent DebugEngine::PauseHere(DebugStopKind kind) {
  paused_ = true;
  stopped_ = true;
  lastStopLine_ = CurrentLine;
  lastStopDepth_ = StackDepth;
  frameLines_.assign(frames_.size(), 0);
  for (std::size_t i = 0; i < frames_.size(); ++i)
    frameLines_[frames_.size() - 1 - i] = frames_[i]["location"].value("lineNumber", 0) + 1;
  TargetDepth = StackDepth;
  if (currentBlock_ != lastBlock_) {
    // PreviousDocument changes only when a stop lands in a block other than the last one.
    PreviousDocument = CurrentDocument;
    lastBlock_ = currentBlock_;
  }
  return {DebugEventKind::Paused, kind, {}};
}

// Appends a new document and its stored breakpoints, indexed by the document's list position.
// Breakpoints are sent once per script address, so a second address of the same document gets them
// too. Disabled records are never sent.
void DebugEngine::EnsureBreakpoints(const std::string& document, const std::string& url) {
  if (std::find(documents_.begin(), documents_.end(), document) == documents_.end()) {
    documents_.push_back(document);
    const auto added = ReadDocumentBreakpoints(storeFile_, document, static_cast<int>(documents_.size()) - 1);
    breakpoints_.insert(breakpoints_.end(), added.begin(), added.end());
  }
  // The engine stops at enabled breakpoints by itself, so Run does not step.
  const int index = static_cast<int>(std::find(documents_.begin(), documents_.end(), document) - documents_.begin());
  if (!breakpointUrls_.insert(url).second) return;
  for (const TDebugDocLineInfoRec& rec : breakpoints_)
    if (rec.DocIndex == index && rec.Enabled)
      client_->Send("Debugger.setBreakpointByUrl", {{"url", url}, {"lineNumber", rec.Line - 1}});
  // V8 does not optimise code holding a breakpoint: under Run a script met
  // once needs no stop at its start any more.
  if (StepMode == TStepMode::Run && !page_) SetEntryBreakpoint();
}

void DebugEngine::SetEntryBreakpoint() {
  if (!entryBreakpointId_.empty()) client_->Call("Debugger.removeBreakpoint", {{"breakpointId", entryBreakpointId_}});
  std::string pattern = "^(?!" + EscapeRegex(hostUrlPrefix_) + ")";
  for (const std::string& seen : breakpointUrls_) pattern += "(?!" + EscapeRegex(seen) + "$)";
  const auto result = client_->Call("Debugger.setBreakpointByUrl", {{"urlRegex", pattern + "file://"}, {"lineNumber", 0}});
  // Left empty when the result carries no id, so the next call skips the removal.
  entryBreakpointId_ = result.value("breakpointId", "");
}

// A document missing from the list gets index size(), which no record has, so it answers false.
bool DebugEngine::AtBreakpoint() const {
  const auto doc = std::find(documents_.begin(), documents_.end(), CurrentDocument);
  const int index = static_cast<int>(doc - documents_.begin());
  return std::any_of(breakpoints_.begin(), breakpoints_.end(), [&](const TDebugDocLineInfoRec& rec) {
    return rec.DocIndex == index && rec.Enabled && rec.Line == CurrentLine;
  });
}

// For a thrown object, runs a function on it that answers its message property or its String form,
// returned by value. A protocol error there falls back to the plain value (strings as they are,
// others as JSON), then the description, else empty.
std::string DebugEngine::ErrorDescription(const nlohmann::json& exception) {
  if (exception.contains("objectId")) {
    try {
      const auto result = client_->Call(
          "Runtime.callFunctionOn",
          {{"objectId", exception["objectId"]},
           {"functionDeclaration",
            "function() { return this !== null && typeof this === 'object' && this.message !== undefined ? String(this.message) : String(this); }"},
           {"returnByValue", true}});
      if (result.contains("result") && result["result"].contains("value")) return result["result"]["value"].get<std::string>();
    } catch (const ProtocolError&) {
    }
  }
  if (exception.contains("value")) return exception["value"].is_string() ? exception["value"].get<std::string>() : exception["value"].dump();
  return exception.value("description", "");
}

// frames_ is non-empty whenever paused_ is set, since OnPaused stops only with user frames;
// otherwise at() throws, which callers catch.
const nlohmann::json& DebugEngine::TopFrame() const { return frames_.at(0); }

// Own properties only; __proto__ and entries without a value (accessors) are skipped.
std::vector<DebugVariable> DebugEngine::PropertiesOf(const std::string& objectId) {
  std::vector<DebugVariable> list;
  const auto result = client_->Call("Runtime.getProperties", {{"objectId", objectId}, {"ownProperties", true}});
  for (const auto& property : result.value("result", nlohmann::json::array())) {
    const std::string name = property.value("name", "");
    if (name == "__proto__" || !property.contains("value")) continue;
    list.push_back(VariableOf(name, property["value"]));
  }
  return list;
}

// Walks the scope chain innermost first, collecting block, local, script, catch and with scopes.
// It ends after the function's local scope or at any other scope type, so closure and outer scopes
// are never listed. Any failure gives an empty list, not a partial one.
std::vector<DebugVariable> DebugEngine::Locals() {
  if (!paused_) return {};
  std::vector<DebugVariable> list;
  try {
    for (const auto& scope : TopFrame()["scopeChain"]) {
      const std::string type = scope.value("type", "");
      const std::string objectId = scope["object"].value("objectId", "");
      if (type == "block" || type == "local" || type == "script" || type == "catch" || type == "with") {
        const auto part = PropertiesOf(objectId);
        list.insert(list.end(), part.begin(), part.end());
        if (type == "local") break;
      } else if (type == "global") {
        // The top level: the globals the script made, not the host's.
        const auto own = client_->Call(
            "Runtime.callFunctionOn",
            {{"objectId", objectId},
             {"functionDeclaration",
              "function() { const host = this[Symbol.for('quarn.hostGlobals')] || new Set(); const own = {};"
              " for (const name of Object.getOwnPropertyNames(this)) if (!host.has(name)) own[name] = this[name];"
              " return own; }"}});
        const auto part = PropertiesOf(own["result"].value("objectId", ""));
        list.insert(list.end(), part.begin(), part.end());
      } else {
        break;
      }
    }
  } catch (const std::exception&) {
    return {};
  }
  return list;
}

// Members exist only for object results; primitives, thrown errors and failures give an empty
// list.
std::vector<DebugVariable> DebugEngine::Members(const std::string& expression) {
  if (!paused_) return {};
  try {
    const auto result = client_->Call("Debugger.evaluateOnCallFrame",
                                      {{"callFrameId", TopFrame()["callFrameId"]}, {"expression", expression}, {"silent", true}});
    if (result.contains("exceptionDetails") || !result["result"].contains("objectId")) return {};
    return PropertiesOf(result["result"]["objectId"].get<std::string>());
  } catch (const std::exception&) {
    return {};
  }
}

// Not paused gives the default result: not ok, empty text.
DebugEvaluation DebugEngine::Evaluate(const std::string& expression) {
  if (!paused_) return {};
  try {
    const auto result = client_->Call("Debugger.evaluateOnCallFrame",
                                      {{"callFrameId", TopFrame()["callFrameId"]}, {"expression", expression}, {"silent", true}});
    if (result.contains("exceptionDetails"))
      return {false, ErrorDescription(result["exceptionDetails"].value("exception", nlohmann::json::object()))};
    return {true, VariableOf("", result["result"]).Value};
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
}

// Each line is handed out once; the buffer is left empty.
std::vector<std::string> DebugEngine::TakeOutput() { return std::exchange(output_, {}); }
std::vector<std::string> DebugEngine::TakeMessages() { return std::exchange(messages_, {}); }

// Closing the connection comes first so a finished host can end. The remaining output is drained,
// and unfinished partial lines are kept as lines. An abnormal exit (crash or kill) counts as exit
// code 1. Pages have no host_, so the browser keeps running.
DebugEvent DebugEngine::Finish(const std::string& failure) {
  if (client_) client_->Close();
  if (host_ && host_->state() != QProcess::NotRunning) {
    // Closing the connection lets a finished host end; a stopped or stuck
    // one is ended here.
    if (!failure.empty() || stopRequested_ || paused_ || !host_->waitForFinished(kExitTimeoutMs)) host_->kill();
    host_->waitForFinished(kExitTimeoutMs);
  }
  if (host_) {
    ReadOutput(QProcess::StandardOutput);
    ReadOutput(QProcess::StandardError);
    for (std::string& rest : partial_)
      if (!rest.empty()) output_.push_back(std::exchange(rest, {}));
    exitCode_ = host_->exitStatus() == QProcess::NormalExit ? host_->exitCode() : 1;
    host_.reset();
  }
  client_.reset();
  paused_ = false;
  CurrentLine = -1;
  return {DebugEventKind::Ended, DebugStopKind::Step, failure};
}

// Only an active session is ended; setting stopRequested_ makes Finish kill the host without
// waiting.
void DebugEngine::Stop() {
  if (client_ || host_) {
    stopRequested_ = true;
    Finish({});
  }
}

}  // namespace quarn
