// qntool run and qntool debug: the script host without and with the
// debugging engine, headless.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <iostream>
#include <memory>

#include "debugger/breakpoint_store.h"
#include "debugger/debug_engine.h"
#include "debugger/script_host.h"
#include "foundation/ini_store.h"
#include "tool_commands.h"

namespace qntool {

namespace {

// The Qt event loop the engine's sockets and processes need.
void EnsureApplication() {
  // QCoreApplication keeps references to argc and argv, so they are static and outlive the
  // application.
  static int argc = 1;
  static char name[] = "qntool";
  static char* argv[] = {name, nullptr};
  // The static is initialised once, on the first call. If an application already exists, nullptr
  // is stored and none is made.
  static const auto app = QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
}

constexpr const char* kDebugUsage =
    "debug FILE [ARGS...] [--break [DOC:]LINE]... [--step into|over|out|run]... [--eval EXPR]...\n"
    "       [--timeout SECONDS] [--windowed] [-- ARGS...]";

// When step is false, mode is unused and expression is evaluated at the stop reached before the
// next step action.
struct DebugAction {
  bool step;  // a resume in the given mode, else an evaluation at the next stop
  quarn::TStepMode mode;
  std::string expression;
};

struct DebugArgs {
  quarn::ScriptLaunch launch;
  std::vector<std::pair<std::string, int>> breaks;  // document, line
  std::vector<DebugAction> actions;
  // Stays -1 unless --timeout is given, and is passed to Start and Resume as it is.
  int timeoutMs = -1;
};

quarn::TStepMode StepModeOf(const std::string& name) {
  if (name == "into") return quarn::TStepMode::StepInto;
  if (name == "over") return quarn::TStepMode::StepOver;
  if (name == "out") return quarn::TStepMode::StepOut;
  if (name == "run") return quarn::TStepMode::Run;
  throw UsageError{std::string("usage: qntool ") + kDebugUsage};
}

DebugArgs ParseDebugArgs(const Args& args) {
  DebugArgs parsed;
  bool scriptArgsOnly = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (scriptArgsOnly || arg.rfind("--", 0) != 0) {
      // After "--" the first argument still becomes the script if none has been given yet.
      if (parsed.launch.MainFile.empty()) parsed.launch.MainFile = std::filesystem::absolute(arg).lexically_normal().string();
      else parsed.launch.Arguments.push_back(arg);
    } else if (arg == "--") {
      scriptArgsOnly = true;
    } else if (arg == "--windowed") {
      parsed.launch.Windowed = true;
    } else if (arg == "--break" && hasValue) {
      const std::string value = args[++i];
      const auto colon = value.rfind(':');
      parsed.breaks.emplace_back(colon == std::string::npos ? std::string() : value.substr(0, colon),
                                 ParseInteger(colon == std::string::npos ? value : value.substr(colon + 1), kDebugUsage));
    } else if (arg == "--step" && hasValue) {
      // Steps and evaluations stay in command-line order, which CommandDebug relies on.
      parsed.actions.push_back({true, StepModeOf(args[++i]), {}});
    } else if (arg == "--eval" && hasValue) {
      parsed.actions.push_back({false, quarn::TStepMode::Run, args[++i]});
    } else if (arg == "--timeout" && hasValue) {
      // Seconds are turned into milliseconds here, so 5 becomes 5000.
      parsed.timeoutMs = ParseInteger(args[++i], kDebugUsage) * 1000;
    } else {
      throw UsageError{std::string("usage: qntool ") + kDebugUsage};
    }
  }
  if (parsed.launch.MainFile.empty()) throw UsageError{std::string("usage: qntool ") + kDebugUsage};
  return parsed;
}

// A copy of the breakpoint store with the command line's breakpoints added,
// so that they hold for this run only.
std::string SessionStore(const DebugArgs& args, const QTemporaryDir& folder) {
  // The copy lives in the temporary folder, which QTemporaryDir removes when it is destroyed, so
  // the user's own store is never written.
  const std::string store = folder.filePath("BreakInfo.ini").toStdString();
  std::error_code ignored;
  // A failed copy is not reported, and the run goes on with whatever the copy then holds.
  std::filesystem::copy_file(quarn::BreakpointStoreFile(), store, ignored);
  quarn::IniFile ini(store);
  for (const auto& [document, line] : args.breaks) {
    const std::string path = document.empty() ? args.launch.MainFile : std::filesystem::absolute(document).string();
    // Each breakpoint is a key named by its line number, with the value "1", in the section of its
    // document.
    ini.WriteString(quarn::BreakpointSectionName(path), std::to_string(line), "1");
  }
  ini.UpdateFile();
  return store;
}

const char* ReasonName(quarn::DebugStopKind kind) {
  switch (kind) {
    case quarn::DebugStopKind::Entry: return "entry";
    case quarn::DebugStopKind::Breakpoint: return "breakpoint";
    case quarn::DebugStopKind::Error: return "error";
    // Step breaks out to the final return, so Step and any unlisted value both yield "step".
    case quarn::DebugStopKind::Step: break;
  }
  return "step";
}

nlohmann::ordered_json StopJson(quarn::DebugEngine& engine, quarn::DebugStopKind kind) {
  nlohmann::ordered_json locals = nlohmann::ordered_json::object();
  // Locals with the same name keep the last value.
  for (const quarn::DebugVariable& v : engine.Locals()) locals[v.Name] = v.Value;
  nlohmann::ordered_json stop{{"reason", ReasonName(kind)}, {"document", engine.CurrentDocument},
                              {"line", engine.CurrentLine}, {"depth", engine.StackDepth}, {"locals", locals}};
  if (kind == quarn::DebugStopKind::Error) stop["error"] = engine.ErrorText;
  return stop;
}

}  // namespace

// Everything after the file goes to the script unparsed. The result is the script host's exit
// code.
int CommandRun(const Args& args) {
  if (args.empty()) throw UsageError{"usage: qntool run FILE [ARGS...]"};
  EnsureApplication();
  quarn::ScriptLaunch launch;
  launch.MainFile = std::filesystem::absolute(args[0]).lexically_normal().string();
  launch.Arguments.assign(args.begin() + 1, args.end());
  return quarn::RunScriptHost(launch);
}

// A leading --step sets the mode of Start, otherwise Start runs. At each pause the --eval actions
// up to the next step are evaluated and printed with the stop. That step's mode then resumes the
// script, and once the actions run out each resume uses Run.
int CommandDebug(const Args& args) {
  const DebugArgs parsed = ParseDebugArgs(args);
  EnsureApplication();
  QTemporaryDir folder;
  quarn::DebugEngine engine(SessionStore(parsed, folder));
  auto action = parsed.actions.begin();
  const bool startsWithStep = action != parsed.actions.end() && action->step;
  quarn::DebugEvent event = engine.Start(parsed.launch, startsWithStep ? action->mode : quarn::TStepMode::Run,
                                         parsed.timeoutMs);
  if (startsWithStep) ++action;
  // A Refused event prints the debugger's message instead of a stop, then resumes like a pause.
  while (event.Kind == quarn::DebugEventKind::Paused || event.Kind == quarn::DebugEventKind::Refused) {
    if (event.Kind == quarn::DebugEventKind::Paused) {
      nlohmann::ordered_json stop = StopJson(engine, event.Stop);
      for (; action != parsed.actions.end() && !action->step; ++action) {
        const quarn::DebugEvaluation result = engine.Evaluate(action->expression);
        stop["evaluations"].push_back({{"expression", action->expression}, {"ok", result.Ok}, {"value", result.Text}});
      }
      Print(stop);
    } else {
      Print({{"refused", "out"}, {"message", quarn::DebuggerMessage(5204)}});
    }
    // Example: with the actions eval x, step over, eval y, Start runs, the first stop evaluates x
    // and resumes over, and the next stop evaluates y and resumes with Run.
    const quarn::TStepMode mode = action != parsed.actions.end() ? (action++)->mode : quarn::TStepMode::Run;
    event = engine.Resume(mode, parsed.timeoutMs);
  }
  // An event still Running after the loop is taken as the timeout. The engine is stopped and the
  // end object gets "stopped": true.
  const bool timedOut = event.Kind == quarn::DebugEventKind::Running;
  if (timedOut) engine.Stop();
  nlohmann::ordered_json end{{"end", true}, {"output", engine.TakeOutput()}, {"exitCode", engine.ExitCode()}};
  if (parsed.launch.Windowed) end["messages"] = engine.TakeMessages();
  if (timedOut) end["stopped"] = true;
  if (!event.Failure.empty()) end["error"] = event.Failure;
  Print(end);
  // The script's exit code goes into the JSON. qntool itself returns 1 only when the last event
  // carries a failure.
  return event.Failure.empty() ? 0 : 1;
}

}  // namespace qntool
