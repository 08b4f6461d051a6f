// End-to-end tests of the qntool commands "complete", "hint" and
// "declarations" over the shipped language tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "completion_answer.h"
#include "program_runner.h"
#include "test_support.h"

using quarn::test::ItemNames;
using quarn::test::MakeTempDir;
using quarn::test::ProgramRun;
using quarn::test::RunProgram;
using quarn::test::WriteFile;

namespace {

// Each call gets a fresh home, so seeding done by one run can't affect another; the file is
// written there and its bare name goes after the command's options.
ProgramRun RunTool(const std::string& name, const std::string& bytes, const QStringList& args) {
  const auto home = MakeTempDir("completion-home");
  WriteFile(home / name, bytes);
  return RunProgram("qntool", QStringList(args) << QString::fromStdString(name), home);
}

// A nonzero exit fails the test without stopping it; the parse then throws if nothing was written
// to stdout.
nlohmann::json Answer(const std::string& name, const std::string& bytes, const QStringList& args) {
  const ProgramRun run = RunTool(name, bytes, args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

// The declaration gives fso its type through the ProgID, and each test appends the line that holds
// the caret.
const std::string kFso = "Set fso = CreateObject(\"Scripting.FileSystemObject\")\n";

TEST(QnToolCompletion, FileSystemChainsOverTheShippedTables) {
  const nlohmann::json members = Answer("a.vbs", kFso + "fso.\n", {"complete", "--caret", "2:5"});
  const std::vector<std::string> names = ItemNames(members);
  EXPECT_NE(std::find(names.begin(), names.end(), "GetFile"), names.end());
  EXPECT_EQ(members["picker"], 0);
  EXPECT_EQ(members["items"][0]["origin"], 1003);  // the ActiveX pair is the fourth of the active list
  // Column 18 is just past the 17 characters of fso.GetFile("x")., so members come from the return
  // type of GetFile rather than from fso.
  const std::vector<std::string> file = ItemNames(Answer("a.vbs", kFso + "fso.GetFile(\"x\").", {"complete", "--caret", "2:18"}));
  EXPECT_NE(std::find(file.begin(), file.end(), "OpenAsTextStream"), file.end());
  const std::vector<std::string> drive = ItemNames(Answer("a.vbs", kFso + "fso.Drives(\"c\").", {"complete", "--caret", "2:18"}));
  EXPECT_NE(std::find(drive.begin(), drive.end(), "DriveLetter"), drive.end());
  // The list comes sorted as the popup shows it.
  std::vector<std::string> texts;
  for (const auto& item : members["items"]) texts.push_back(item["text"]);
  // Only the first six characters of the first and last texts are compared, enough to show
  // ascending order without fixing the whole list.
  EXPECT_LT(texts.front().substr(0, 6), texts.back().substr(0, 6));
}

TEST(QnToolCompletion, HintsTrackTheArgument) {
  // "MsgBox \"a\", " is 12 characters, so caret 13 is just past its end; after one comma argIndex
  // is 2, so arguments count from 1.
  const nlohmann::json msgBox = Answer("a.vbs", "MsgBox \"a\", ", {"hint", "--caret", "13"});
  EXPECT_FALSE(msgBox["hint"].get<std::string>().empty());
  EXPECT_EQ(msgBox["argIndex"], 2);
  // The same Echo call gives the same index in VBScript with a line:column caret and in JScript
  // with a plain offset.
  EXPECT_EQ(Answer("a.vbs", "WScript.Echo(a, b", {"hint", "--caret", "1:18"})["argIndex"], 2);
  EXPECT_EQ(Answer("a.js", "WScript.Echo(a, b", {"hint", "--caret", "18"})["argIndex"], 2);
  // With no call at the caret the whole answer is an empty hint and index 0, compared as one
  // object so no extra field slips in.
  EXPECT_EQ(Answer("a.vbs", "If ", {"hint", "--caret", "4"}), nlohmann::json::parse(R"({"hint": "", "argIndex": 0})"));
}

TEST(QnToolCompletion, PagesCompleteByTheRegionAtTheCaret) {
  const std::string page = "<html><script language=\"VBScript\">\n" + kFso + "fso.\n</script></html>";
  const std::vector<std::string> script = ItemNames(Answer("p.htm", page, {"complete", "--caret", "3:5"}));
  EXPECT_NE(std::find(script.begin(), script.end(), "GetFile"), script.end());
  // In the markup the HTML services answer, never the script build.
  const std::vector<std::string> markup = ItemNames(Answer("p.htm", page, {"complete", "--caret", "1:3"}));
  EXPECT_EQ(std::find(markup.begin(), markup.end(), "GetFile"), markup.end());
}

TEST(QnToolCompletion, DeclarationsCarryEveryField) {
  const nlohmann::json list = Answer("a.vbs", "Const MAX = 10\n" + kFso + "Sub Work(p)\n  Dim loc\nEnd Sub\n",
                                     {"declarations", "--caret", "4:3"});
  ASSERT_EQ(list.size(), 5u) << list.dump();
  // Comparing the whole object fails on any added, renamed or retyped field; KindLabel is padded
  // with spaces to a fixed width.
  EXPECT_EQ(list[1], nlohmann::json::parse(R"({"Name": "fso", "Detail": "Scripting.FileSystemObject", "ItemType": "",
      "Extra": "", "KindLabel": "var        ", "Line": 2, "Category": 3, "Group": 0, "StartPos": 0, "EndPos": 0,
      "IsGroupItem": 0, "Dispatch": null, "TypeLibIndex": -1})"));
  EXPECT_EQ(list[4]["Name"], "loc");
  EXPECT_EQ(Answer("a.vbs", "Sub Work(p)\n  Dim loc\nEnd Sub\n", {"declarations"}).size(), 1u);
}

TEST(QnToolCompletion, BadArgumentsAreUsageErrors) {
  // Exit code 2 is expected for a missing --caret, a caret that is not a number and a --caret with
  // no value.
  EXPECT_EQ(RunTool("a.vbs", "x", {"complete"}).exitCode, 2);
  EXPECT_EQ(RunTool("a.vbs", "x", {"hint", "--caret", "x"}).exitCode, 2);
  EXPECT_EQ(RunTool("a.vbs", "x", {"declarations", "--caret"}).exitCode, 2);
}

}  // namespace
