// The editor's single-instance rule between real processes: a second start
// hands its file to the running editor (or restores it) and ends; backup
// copies left by an abnormal end are put back at the next start; a system
// end keeps unsaved texts as recovery copies; the browser has no such rule.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ini_store.h"
#include "platform/main_window_finder.h"
#include "platform/window_messages.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace quarn;
using test::MakeTempDir;
using test::ReadFile;
using test::StageBin;
using test::WriteFile;

namespace {

std::string EditorPath() { return fs::canonical(StageBin() / "qnscript").string(); }
fs::path BrowserPath() { return test::StageCommon() / "qnview"; }

// A home of its own for the programs of one test, and a runtime folder of its
// own that the test process shares with them (the lock, the endpoints and the
// main window records live there).
class InstancesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = MakeTempDir("instances-home");
    const fs::path runtime = MakeTempDir("instances-runtime");
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    oldRuntime_ = old ? old : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  void TearDown() override { setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1); }

  fs::path ProgramData() const { return home_ / ".config/Quarn/qnscript"; }
  std::string SettingsFile() const { return (ProgramData() / "qnscript.ini").string(); }
  fs::path RecoveryDir() const { return ProgramData() / "Recovery"; }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home_.string()));
    env.remove("XDG_CONFIG_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }

  fs::path home_;
  std::string oldRuntime_;
};

// A started program; killed with SIGKILL when it outlives the test.
class Program {
 public:
  Program(const fs::path& program, const QStringList& args, const QProcessEnvironment& env,
          const fs::path& workingDir = {}) {
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingDir.empty()) process_.setWorkingDirectory(QString::fromStdString(workingDir.string()));
    process_.start(QString::fromStdString(program.string()), args);
    process_.waitForStarted(10000);
    pid_ = static_cast<pid_t>(process_.processId());
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  pid_t Pid() const { return pid_; }
  bool Running() { return process_.state() != QProcess::NotRunning && !process_.waitForFinished(0); }

  // The editor's main window once its message loop runs (the visibility query
  // is answered on its UI thread); 0 when none appears within 10 s.
  WindowHandle WaitForMainWindow() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      const WindowHandle handle = FindMainWindowOf("TfrmMain", EditorPath());
      if (handle && ProcessIdOf(handle) == pid_) {
        QueryWindowVisible(handle);
        return handle;
      }
      if (process_.waitForFinished(20)) return 0;
    }
    return 0;
  }

  // Ends with the signal; the exit code, or -1 when it did not end in time.
  // Only ever to our own running child: kill() with pid 0 would signal our
  // own process group.
  int Signal(int signalNumber, int waitMs = 10000) {
    if (pid_ <= 0 || process_.state() == QProcess::NotRunning) return -1;
    ::kill(pid_, signalNumber);
    if (!process_.waitForFinished(waitMs)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

  // Waits for the end; -1 on a crash or when it did not end in time.
  int Finish(int waitMs) {
    if (!process_.waitForFinished(waitMs)) return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }

 private:
  QProcess process_;
  pid_t pid_ = 0;
};

std::vector<std::string> Keys(const std::string& file, const char* section) {
  return IniFile(file).ReadSection(section);
}

// ---------------------------------------------------------------- hand-off

struct HandOffCase {
  const char* what;
  QStringList args;          // of the second start
  bool fromFolder;           // the second start runs in the files' folder
  std::string expectedName;  // below the files' folder: the one file opened
};

TEST_F(InstancesTest, SecondStartHandsTheFirstArgumentToTheRunningEditor) {
  const fs::path files = MakeTempDir("instances-files");
  for (const char* name : {"a.txt", "b.txt", "my page.htm", "rel.txt"})
    WriteFile(files / name, "text of " + std::string(name));
  const auto full = [&](const char* name) { return QString::fromStdString((files / name).string()); };

  const std::vector<HandOffCase> cases = {
      {"one file", {full("a.txt")}, false, "a.txt"},
      {"only the first of several", {full("a.txt"), full("b.txt"), full("my page.htm")}, false, "a.txt"},
      {"blanks in the name", {full("my page.htm")}, false, "my page.htm"},
      {"relative name", {"rel.txt"}, true, "rel.txt"},
  };
  for (const HandOffCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ProgramData());
    Program first(EditorPath(), {}, Environment());
    const WindowHandle window = first.WaitForMainWindow();
    ASSERT_NE(window, 0u);

    Program second(EditorPath(), c.args, Environment(), c.fromFolder ? files : fs::path());
    EXPECT_EQ(second.Finish(10000), 0);
    EXPECT_NE(second.Pid(), first.Pid());
    EXPECT_EQ(FindMainWindowOf("TfrmMain", EditorPath()), window) << "the second start made a window";
    ASSERT_TRUE(first.Running());

    ASSERT_EQ(first.Signal(SIGTERM), 0);
    const std::string expected = (files / c.expectedName).string();
    EXPECT_EQ(ReadIniString(SettingsFile(), "OpenFiles", "0", ""), expected);
    EXPECT_EQ(ReadIniString(SettingsFile(), "OpenFiles", "1", ""), "");
    EXPECT_EQ(Keys(SettingsFile(), "Children"), std::vector<std::string>{expected});
  }
}

TEST_F(InstancesTest, SecondStartWithoutArgumentRestoresAMinimisedEditor) {
  WriteIniInteger(SettingsFile(), "frmMain", "WindowState", 0);
  Program first(EditorPath(), {}, Environment());
  const WindowHandle window = first.WaitForMainWindow();
  ASSERT_NE(window, 0u);
  EXPECT_FALSE(QueryWindowVisible(window));

  Program second(EditorPath(), {}, Environment());
  EXPECT_EQ(second.Finish(10000), 0);
  // The restore request is posted: it may be handled after the sender ended.
  bool visible = false;
  for (int i = 0; i < 250 && !(visible = QueryWindowVisible(window)); ++i) usleep(20000);
  EXPECT_TRUE(visible);

  ASSERT_EQ(first.Signal(SIGTERM), 0);
  EXPECT_EQ(ReadIniInteger(SettingsFile(), "frmMain", "WindowState", -1), 1);
  EXPECT_TRUE(Keys(SettingsFile(), "Children").empty());
  EXPECT_TRUE(Keys(SettingsFile(), "OpenFiles").empty());
}

// A second start while no editor runs is a first start of its own.
TEST_F(InstancesTest, WithoutARunningEditorTheStartIsTheFirst) {
  const fs::path file = MakeTempDir("instances-files") / "a.txt";
  WriteFile(file, "a");
  {
    Program earlier(EditorPath(), {}, Environment());
    ASSERT_NE(earlier.WaitForMainWindow(), 0u);
    ASSERT_EQ(earlier.Signal(SIGKILL), -1);  // dies holding the lock
  }
  Program next(EditorPath(), {QString::fromStdString(file.string())}, Environment());
  ASSERT_NE(next.WaitForMainWindow(), 0u) << "an abandoned lock kept the editor from starting";
  ASSERT_EQ(next.Signal(SIGTERM), 0);
  EXPECT_EQ(ReadIniString(SettingsFile(), "OpenFiles", "0", ""), file.string());
}

// ---------------------------------------------------------------- backup copies

TEST_F(InstancesTest, NextStartPutsBackTheBackupCopiesOfAnAbnormalEnd) {
  const fs::path files = MakeTempDir("instances-files");
  WriteFile(files / "page.htm", "<p>unsaved text written through</p>");
  WriteFile(files / "page.~htm", "<p>saved\r\ncontent \xC3\xA9</p>");
  IniFile ini(SettingsFile());
  ini.WriteBool("TempFiles", (files / "page.~htm").string(), true);
  ini.WriteBool("TempFiles", (files / "gone.~txt").string(), true);  // its backup no longer exists
  ASSERT_TRUE(ini.UpdateFile());

  Program editor(EditorPath(), {}, Environment());
  ASSERT_NE(editor.WaitForMainWindow(), 0u);
  EXPECT_EQ(ReadFile(files / "page.htm"), "<p>saved\r\ncontent \xC3\xA9</p>");
  EXPECT_FALSE(fs::exists(files / "page.~htm"));
  EXPECT_FALSE(fs::exists(files / "gone.txt"));
  EXPECT_FALSE(IniFile(SettingsFile()).SectionExists("TempFiles"));
  EXPECT_EQ(editor.Signal(SIGTERM), 0);
}

// A damaged list may name a file that is no backup copy: its document name
// is the file itself, and putting it back must not delete it.
TEST_F(InstancesTest, AListedNameThatIsNoBackupCopyKeepsItsFile) {
  const fs::path notes = MakeTempDir("instances-files") / "notes.txt";
  WriteFile(notes, "keep me");
  WriteIniBool(SettingsFile(), "TempFiles", notes.string(), true);

  Program editor(EditorPath(), {}, Environment());
  ASSERT_NE(editor.WaitForMainWindow(), 0u);
  EXPECT_EQ(ReadFile(notes), "keep me");
  EXPECT_FALSE(IniFile(SettingsFile()).SectionExists("TempFiles"));
  EXPECT_EQ(editor.Signal(SIGTERM), 0);
}

// ---------------------------------------------------------------- system end

TEST_F(InstancesTest, SystemEndKeepsTheUnsavedTextsAndTheNextStartTakesThemUp) {
  const fs::path titled = MakeTempDir("instances-files") / "script page.js";
  const std::string onDisk = "var saved = 1;\r\n";
  WriteFile(titled, onDisk);
  // CR LF breaks, UTF-8 and bytes that are no UTF-8 at all. (A document's
  // file bytes end with a line break, so the texts do.)
  const std::string titledText = "var unsaved = \"\xC3\xA4\xE2\x82\xAC\";\r\n// \xE9t\xE9\r\nend();\r\n";
  const std::string untitledText = "first\r\nsecond \xC3\xB6\r\n";
  const std::string untitledName = "Untitled4";
  WriteFile(RecoveryDir() / "1.txt", titledText);
  WriteFile(RecoveryDir() / "2.txt", untitledText);
  WriteFile(RecoveryDir() / "Recovery.ini",
            "[Documents]\n1=\"" + titled.string() + "\"\n2=\"" + untitledName + "\"\n");

  const auto expectCopies = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::string index = (RecoveryDir() / "Recovery.ini").string();
    EXPECT_EQ(Keys(index, "Documents"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ReadIniString(index, "Documents", "1", ""), titled.string());
    EXPECT_EQ(ReadIniString(index, "Documents", "2", ""), untitledName);
    EXPECT_EQ(ReadFile(RecoveryDir() / "1.txt"), titledText);
    EXPECT_EQ(ReadFile(RecoveryDir() / "2.txt"), untitledText);
    EXPECT_EQ(ReadFile(titled), onDisk) << "the titled file was written";
  };

  for (const char* round : {"first start", "second start"}) {
    SCOPED_TRACE(round);
    Program editor(EditorPath(), {}, Environment());
    ASSERT_NE(editor.WaitForMainWindow(), 0u);
    EXPECT_FALSE(fs::exists(RecoveryDir() / "Recovery.ini")) << "the copies were not taken up";
    ASSERT_EQ(editor.Signal(SIGTERM), 0);
    expectCopies("after kill -TERM");
  }
}

// ---------------------------------------------------------------- browser

TEST_F(InstancesTest, EveryBrowserStartIsAProcessOfItsOwn) {
  Program first(BrowserPath(), {}, Environment());
  Program second(BrowserPath(), {}, Environment());
  ASSERT_GT(first.Pid(), 0);
  ASSERT_GT(second.Pid(), 0);
  EXPECT_NE(first.Pid(), second.Pid());
  EXPECT_EQ(second.Finish(1500), -1) << "the second browser ended";
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(first.Signal(SIGTERM), 0);
  EXPECT_TRUE(second.Running()) << "ending one browser ended the other";
  EXPECT_EQ(second.Signal(SIGTERM), 0);
}

}  // namespace
