// Speed of the debugging engine with the real script host: statements
// stepped per second, Run through 1,000 breakpoint hits, and Run with a
// breakpoint that is never hit, each beside the same script run without
// the debugger.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "debugger/debug_engine.h"
#include "debugger/script_host.h"
#include "foundation/app_paths.h"
#include "foundation/ini_store.h"

namespace {

using namespace quarn;

struct Fixture {
  std::filesystem::path folder;
  std::string store;
};

// The event loop and the paths of the staged tree, made once.
const Fixture& Setup() {
  static int argc = 1;
  static char name[] = "bench_debug_engine";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static const Fixture fixture = [] {
    StartEditorProcess(std::string(QUARN_STAGE_DIR) + "/bin/qntool");
    Fixture f{std::filesystem::path(QDir::tempPath().toStdString()) / ("bench-debug-" + std::to_string(getpid())), ""};
    std::filesystem::create_directories(f.folder);
    f.store = (f.folder / "BreakInfo.ini").string();
    return f;
  }();
  return fixture;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = (Setup().folder / name).string();
  std::ofstream(path) << text;
  return path;
}

void SetBreakpoint(const std::string& file, int line) {
  WriteIniString(Setup().store, BreakpointSectionName(file), std::to_string(line), "1");
}

ScriptLaunch LaunchOf(const std::string& file) {
  ScriptLaunch launch;
  launch.MainFile = file;
  return launch;
}

// The same script run by the host without the debugger.
void RunPlain(const std::string& file) {
  QProcess host;
  host.setProcessEnvironment(HostEnvironment());
  host.start(QString::fromStdString(FindNodeProgram()), HostArguments(LaunchOf(file), false));
  host.waitForFinished(-1);
}

const char* const kLoop = "var x = 0;\nfor (var i = 0; i < 100000000; i++) {\n  x = i;\n}\n";

void BM_StepEveryStatement(benchmark::State& state) {
  const std::string file = WriteScript("step.js", kLoop);
  DebugEngine engine(Setup().store);
  engine.Start(LaunchOf(file), TStepMode::StepInto);
  for (auto _ : state) {
    if (engine.Resume(TStepMode::StepInto).Kind != DebugEventKind::Paused) {
      state.SkipWithError("the stepped script ended");
      break;
    }
  }
  engine.Stop();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepEveryStatement)->Unit(benchmark::kMillisecond)->UseRealTime();

const char* const kHits =
    "var total = 0;\n"
    "function hit(i) {\n"
    "  total += i;\n"
    "}\n"
    "for (var i = 0; i < 1000; i++) hit(i);\n";

void BM_RunThrough1000BreakpointHits(benchmark::State& state) {
  const std::string file = WriteScript("hits.js", kHits);
  SetBreakpoint(file, 3);
  DebugEngine engine(Setup().store);
  for (auto _ : state) {
    int hits = 0;
    for (DebugEvent e = engine.Start(LaunchOf(file), TStepMode::Run); e.Kind == DebugEventKind::Paused;
         e = engine.Resume(TStepMode::Run))
      ++hits;
    if (hits != 1000) state.SkipWithError("not every breakpoint hit stopped");
  }
}
BENCHMARK(BM_RunThrough1000BreakpointHits)->Unit(benchmark::kMillisecond)->Iterations(1);

// About a third of a second of work, with a breakpoint on a line never run.
const char* const kBusy =
    "var x = 0;\n"
    "for (var i = 0; i < 30000000; i++) {\n"
    "  x = (x + i) % 1000;\n"
    "}\n"
    "if (x < 0) {\n"
    "  x = 0;\n"
    "}\n";

void BM_RunWithUnhitBreakpoint(benchmark::State& state) {
  const std::string file = WriteScript("busy.js", kBusy);
  SetBreakpoint(file, 6);
  DebugEngine engine(Setup().store);
  for (auto _ : state)
    if (engine.Start(LaunchOf(file), TStepMode::Run).Kind != DebugEventKind::Ended) state.SkipWithError("it stopped");
}
BENCHMARK(BM_RunWithUnhitBreakpoint)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each script run by the host without the debugger, for comparison.
void BM_RunWithoutDebugger(benchmark::State& state, const char* name, const char* text) {
  const std::string file = WriteScript(name, text);
  for (auto _ : state) RunPlain(file);
}
BENCHMARK_CAPTURE(BM_RunWithoutDebugger, hits_script, "hits-plain.js", kHits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RunWithoutDebugger, busy_script, "busy-plain.js", kBusy)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
