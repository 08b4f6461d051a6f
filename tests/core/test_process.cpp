// Tests of starting programs with argument lists and of refused starts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/process.h"
#include "test_support.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;

// Collects what the error reporter receives and restores the default.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSystemErrorReporter([this](const std::string& title, const std::string& text) {
      reports_.push_back(title + ": " + text);
    });
  }
  void TearDown() override { SetSystemErrorReporter({}); }

  std::vector<std::string> reports_;
};

// A file name that a shell would split, expand or run commands from.
const std::string kNastyName = "my file \"quoted\" 'single'; echo hacked $(touch pwned) `id` *.htm";

// Arguments of a shell that writes its first argument to the file named by
// its second one; the script itself is fixed, the names are data.
std::vector<std::string> WriteFirstArgumentTo(const fs::path& out) {
  return {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", kNastyName, out.string()};
}

TEST_F(ProcessTest, RunAndWaitPassesEachArgumentWhole) {
  const fs::path dir = test::MakeTempDir("run-wait");
  const fs::path out = dir / "out put.txt";
  EXPECT_EQ(RunAndWait("/bin/sh", WriteFirstArgumentTo(out)), 0);
  EXPECT_EQ(test::ReadFile(out), kNastyName);
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_TRUE(reports_.empty());
  EXPECT_GT(LastStartedProcessId(), 0);
}

TEST_F(ProcessTest, RunAndWaitAnswersExitCode) {
  EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "exit 7"}), 7);
  EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "kill -9 $$"}), -1);
}

TEST_F(ProcessTest, RunProcessStartsDetached) {
  const fs::path dir = test::MakeTempDir("run-detached");
  const fs::path out = dir / "detached.txt";
  ASSERT_TRUE(RunProcess("/bin/sh", WriteFirstArgumentTo(out)));
  EXPECT_GT(LastStartedProcessId(), 0);
  for (int i = 0; i < 500 && test::ReadFile(out) != kNastyName; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(test::ReadFile(out), kNastyName);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(ProcessTest, MissingProgramIsReportedNotStarted) {
  const std::string missing = "/nonexistent/qn-no-such-program";
  EXPECT_FALSE(RunProcess(missing, {"a"}));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].rfind("Error: ", 0), 0u);
  EXPECT_GT(reports_[0].size(), std::string("Error: ").size());

  EXPECT_EQ(RunAndWait(missing, {}), 0);
  EXPECT_EQ(reports_.size(), 2u);
}

TEST(SystemQueries, LinuxAnswers) {
  EXPECT_TRUE(IsNTPlatform());
  EXPECT_EQ(FileVersionText("/bin/sh"), "");
  EXPECT_EQ(SystemFolder(), "/usr/bin");
  EXPECT_EQ(WindowsFolder(), "/usr");
}

}  // namespace
}  // namespace quarn
