// The editor's hand-off, end to end: a second start of qnscript with a file
// argument, from process start until it has ended, which is after the
// running editor has opened the file. The running editor is started once,
// offscreen, in a temporary home of its own, and ended with SIGTERM.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/main_window_finder.h"
#include "platform/window_messages.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string EditorPath() { return fs::canonical(fs::path(QUARN_STAGE_DIR) / "bin" / "qnscript").string(); }

// Starts the editor with the given arguments; the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& args) {
  const std::string program = EditorPath();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The exit code of pid, or -1 when it did not end normally.
int WaitFor(pid_t pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A home, runtime folder and temporary folder of their own for the editors
// of this run, and a file to hand over.
struct Sandbox {
  Sandbox() {
    char pattern[] = "/tmp/quarn-bench-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) root = dir;
    for (const char* sub : {"runtime", "tmp", "files"}) fs::create_directories(root / sub);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    setenv("HOME", root.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    file = (root / "files" / "page one.htm").string();
    std::ofstream(file) << "<html>\r\n<body>\r\n<p>hand-off</p>\r\n</body>\r\n</html>\r\n";
  }
  ~Sandbox() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
  std::string file;
};

void BM_SecondStartHandsOverAFile(benchmark::State& state) {
  Sandbox sandbox;
  if (sandbox.root.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const pid_t editor = Spawn({});
  quarn::WindowHandle window = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (editor > 0 && !window && std::chrono::steady_clock::now() < deadline) {
    window = quarn::FindMainWindowOf("TfrmMain", EditorPath());
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (window) quarn::QueryWindowVisible(window);  // answered once the editor's loop runs
  if (!window) {
    if (editor > 0) {
      kill(editor, SIGKILL);
      WaitFor(editor);
    }
    state.SkipWithError("the editor did not start");
    return;
  }

  for (auto _ : state) {
    const pid_t second = Spawn({sandbox.file});
    if (WaitFor(second) != 0) {
      state.SkipWithError("the second start failed");
      break;
    }
  }

  kill(editor, SIGTERM);  // editor > 0 here
  WaitFor(editor);
}
BENCHMARK(BM_SecondStartHandsOverAFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
