// End-to-end tests of the three programs as built into the staged install
// tree: command-line answers, the first start's seeding and the windows.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <nlohmann/json.hpp>

#include "program_runner.h"
#include "test_support.h"

using quarn::test::MakeTempDir;
using quarn::test::ProgramRun;
using quarn::test::RunProgram;
using quarn::test::ReadFile;
using quarn::test::StageBin;
using quarn::test::StageCommon;
using quarn::test::WriteFile;


// The first run of qntool on an empty home must build the data folder under HOME's .config/Quarn
// and seed it, and each seeded file is compared byte for byte with its source in the staged tree,
// so changing a shipped default moves both sides of the check together.
TEST(Programs, PathsOnAFreshHomeSeedTheSettings) {
  const auto home = MakeTempDir("fresh-home");
  const ProgramRun run = RunProgram("qntool", {"paths"}, home);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto paths = nlohmann::json::parse(run.out);
  // DataFolder is expected with a trailing slash, which lets the other expected paths be built by
  // plain concatenation.
  const std::string data = home.string() + "/.config/Quarn/";
  EXPECT_EQ(paths["DataFolder"], data);
  EXPECT_EQ(paths["MainSettingsFile"], data + "qnscript/qnscript.ini");
  // Only the presence of these keys is checked, since their values depend on where the staged tree
  // lies.
  for (const char* key : {"ProgramFolder", "CommonFolder", "SharedSettingsFolder", "ProgramDataFolder",
                          "DesktopFile", "ProductSettingsFile", "TemplateFolder", "ProgramLanguageFile",
                          "CommonLanguageFile"})
    EXPECT_TRUE(paths.contains(key)) << key;
  const auto seeds = StageCommon() / "DefaultFiles";
  EXPECT_EQ(ReadFile(data + "Common/hl.ini"), ReadFile(seeds / "hl.ini"));
  EXPECT_EQ(ReadFile(data + "Common/Quarn.ini"), ReadFile(seeds / "Quarn.ini"));
  EXPECT_EQ(ReadFile(data + "Common/ActiveX.txt"), ReadFile(seeds / "ActiveX.txt"));
  // The main settings file comes from the DefaultFiles folder beside the binaries, not from the
  // common seeds used above.
  EXPECT_EQ(ReadFile(data + "qnscript/qnscript.ini"), ReadFile(StageBin() / "DefaultFiles/qnscript/qnscript.ini"));
  EXPECT_TRUE(std::filesystem::exists(data + "qnscript/qnscriptDI.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(data + "qnscript/Template"));
}

TEST(Programs, IniAndRelPathCommands) {
  const auto home = MakeTempDir("home");
  // The name holds a space, a semicolon and a shell-style expansion, so any splitting or shell
  // step on the way to the file would write a different file and fail the read-back.
  const std::string file = (home / "odd name; $(x).ini").string();
  ProgramRun run = RunProgram("qntool", {"ini", "set", QString::fromStdString(file), "Sec", "Key", "  \"v a l\"  "}, home);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["ok"], true);
  // Section and key are asked in other letter cases than they were written in, so the lookup must
  // ignore case.
  run = RunProgram("qntool", {"ini", "get", QString::fromStdString(file), "SEC", "key"}, home);
  EXPECT_EQ(nlohmann::json::parse(run.out)["value"], "  \"v a l\"  ");  // written values come back whole
  // A key that is absent returns the extra last argument as its value.
  run = RunProgram("qntool", {"ini", "get", QString::fromStdString(file), "Sec", "none", "fallback"}, home);
  EXPECT_EQ(nlohmann::json::parse(run.out)["value"], "fallback");

  // Worked example: from folder /a/b/ the file /a/c/f.htm is one level up and then into c, giving
  // ../c/f.htm.
  run = RunProgram("qntool", {"relpath", "/a/c/f.htm", "/a/b/"}, home);
  EXPECT_EQ(nlohmann::json::parse(run.out)["path"], "../c/f.htm");
  // With --root the answer is kept from the drive root: dropping the "C:" prefix leaves \A\f.htm
  // with its leading backslash.
  run = RunProgram("qntool", {"relpath", "C:\\A\\f.htm", "C:", "--root"}, home);
  EXPECT_EQ(nlohmann::json::parse(run.out)["path"], "\\A\\f.htm");

  // An unknown command and commands short of arguments must exit nonzero with their message only
  // on stderr, so a caller parsing stdout as JSON never sees partial output.
  for (const QStringList& bad : {QStringList{"nonsense"}, QStringList{"ini", "get", "f"}, QStringList{"relpath", "x"}}) {
    run = RunProgram("qntool", bad, home);
    EXPECT_NE(run.exitCode, 0) << bad.join(' ').toStdString();
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(run.err.empty());
  }
}

TEST(Programs, HelpAndVersion) {
  const auto home = MakeTempDir("home");
  for (const char* program : {"qnscript", "qnview", "qntool"}) {
    ProgramRun run = RunProgram(program, {"--help"}, home);
    EXPECT_EQ(run.exitCode, 0) << program;
    // The usage line must name the program that printed it, for each of the three.
    EXPECT_NE(run.out.find("Usage: " + std::string(program)), std::string::npos) << program;
    run = RunProgram(program, {"--version"}, home);
    EXPECT_EQ(run.exitCode, 0) << program;
    EXPECT_NE(run.out.find("3.0"), std::string::npos) << program;
  }
}

// The offscreen platform lets both window programs start without a display; each must still be
// running after 1.5 seconds, and an early end reports its stderr.
TEST(Programs, WindowsStartAndStay) {
  const auto home = MakeTempDir("home");
  for (const char* program : {"qnscript", "qnview"}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString((StageBin() / program).string()), {});
    ASSERT_TRUE(process.waitForStarted()) << program;
    EXPECT_FALSE(process.waitForFinished(1500)) << program << " ended: " << process.readAllStandardError().toStdString();
    // The 5 second wait keeps the next program from starting while this one is still ending.
    process.terminate();
    process.waitForFinished(5000);
  }
}
