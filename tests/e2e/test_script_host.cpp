// End-to-end tests of the script host through "qntool run" and "qntool
// debug": the host object model over the real file system, arguments, exit
// codes, job selection and the debug command's JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "program_runner.h"
#include "test_support.h"

using quarn::test::MakeTempDir;
using quarn::test::ProgramRun;
using quarn::test::ReadFile;
using quarn::test::RunProgram;
using quarn::test::WriteFile;

namespace {

// Writes the script into a fresh folder and runs qntool there.
ProgramRun RunScript(const std::string& name, const std::string& text, QStringList args) {
  // Every call gets a fresh temporary folder, so files a script writes, such as out.txt, never
  // show up in another test's folder listing.
  const auto home = MakeTempDir("host-home");
  WriteFile(home / name, text);
  return RunProgram("qntool", args, home);
}

std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  // Each output line must be one JSON object; a line that is not valid JSON makes parse throw and
  // so fails the calling test. A trailing newline gives no extra empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace

TEST(ScriptHost, FileSystemObjectWritesAndReadsBack) {
  const ProgramRun run = RunScript("fso.js",
                                   "var fso = new ActiveXObject('Scripting.FileSystemObject');\n"
                                   "var path = fso.BuildPath(fso.GetAbsolutePathName('.'), 'out.txt');\n"
                                   "var t = fso.CreateTextFile(path, true);\n"
                                   "t.WriteLine('first'); t.Write('second'); t.Close();\n"
                                   "var r = fso.OpenTextFile(path, 1);\n"
                                   "WScript.Echo(r.ReadLine() + '|' + r.ReadLine() + '|' + r.AtEndOfStream); r.Close();\n"
                                   "var a = fso.OpenTextFile(path, 8); a.Write('+'); a.Close();\n"
                                   "var f = fso.GetFile(path);\n"
                                   "WScript.Echo(f.Name, f.Size, fso.FileExists(path), fso.GetExtensionName(path));\n"
                                   "var names = [];\n"
                                   "for (var e = new Enumerator(f.ParentFolder.Files); !e.atEnd(); e.moveNext()) names.push(e.item().Name);\n"
                                   "WScript.Echo(names.sort().join(','));\n"
                                   "try { fso.OpenTextFile('nope.txt'); } catch (err) { WScript.Echo(err.number, err.description); }\n",
                                   {"run", "fso.js"});
  // The script runs through the standard shell objects only; the error stream is printed when the
  // exit code is not zero.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  // WriteLine ends 'first' with a line break and Write adds 'second' without one, so two ReadLine
  // calls consume the whole file and AtEndOfStream is already true.
  EXPECT_EQ(line, "first|second|true");
  std::getline(lines, line);
  // The size counts "first\n" (6) + "second" (6) + the '+' appended in mode 8 (1) = 13, so mode 8
  // appends rather than overwrites.
  EXPECT_EQ(line, "out.txt 13 true txt");
  std::getline(lines, line);
  // The folder holds only the script and the file it wrote, sorted by name.
  EXPECT_EQ(line, "fso.js,out.txt");
  std::getline(lines, line);
  // Opening a missing file must raise a script error whose description names the file.
  EXPECT_NE(line.find("nope.txt"), std::string::npos);
}

TEST(ScriptHost, ArgumentsComponentsAndExitCode) {
  const ProgramRun run = RunScript("args.js",
                                   "var a = WScript.Arguments;\n"
                                   "WScript.Echo(a.length, a(0), a.Item(2), a.Named('mode'), a.Named.Exists('flag'),\n"
                                   "             a.Unnamed.Count(), WScript.ScriptName);\n"
                                   "var d = new ActiveXObject('Scripting.Dictionary');\n"
                                   "d.Add('k', 1); d.Add('j', 2);\n"
                                   "WScript.Echo(d.Count, d.Exists('k'), new VBArray(d.Keys()).toArray().join('+'));\n"
                                   "var sh = WScript.CreateObject('WScript.Shell');\n"
                                   "WScript.Echo(sh.ExpandEnvironmentStrings('%QN_PROBE%'), sh.Run('true', 0, true));\n"
                                   "WScript.Echo(sh.Exec('echo piped').StdOut.ReadAll().replace(/\\s+$/, ''));\n"
                                   "try { new ActiveXObject('Missing.Component'); } catch (e) { WScript.Echo(e.description); }\n"
                                   "WScript.Quit(7);\n",
                                   {"run", "args.js", "one", "/mode:fast", "two words", "/flag"});
  EXPECT_EQ(run.exitCode, 7) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  // length counts all four arguments, named ones included, so a.Item(2) is "two words" after
  // "/mode:fast" at index 1. Unnamed counts only "one" and "two words".
  EXPECT_EQ(line, "4 one two words fast true 2 args.js");
  std::getline(lines, line);
  // The Keys array keeps insertion order, so 'k' comes before 'j'.
  EXPECT_EQ(line, "2 true k+j");
  std::getline(lines, line);
  // An unset variable is left as written. Run with wait set returns the command's exit code, 0 for
  // true.
  EXPECT_EQ(line, "%QN_PROBE% 0");
  std::getline(lines, line);
  EXPECT_EQ(line, "piped");
  std::getline(lines, line);
  // Creating an unknown component must fail with a description naming the ProgID.
  EXPECT_NE(line.find("Missing.Component"), std::string::npos) << line;
}

TEST(ScriptHost, JobFilesObjectsAndJobChoice) {
  const auto home = MakeTempDir("job-home");
  WriteFile(home / "jobs.wsf",
            "<?xml version=\"1.0\"?>\n<package>\n"
            "<job id=\"first\"><script language=\"JScript\">WScript.Echo('first');</script></job>\n"
            "<job id=\"second\">\n<object id=\"dict\" progid=\"Scripting.Dictionary\"/>\n"
            "<resource id=\"greeting\">hi there</resource>\n"
            "<script language=\"JScript\">dict.Add(1, 1); WScript.Echo('second', dict.Count, getResource('greeting'));</script>\n"
            "<script language=\"JScript\">\n\n  throw new Error('in block two');\n</script>\n"
            "</job>\n</package>\n");
  // Without //job the first job in the package runs.
  ProgramRun run = RunProgram("qntool", {"run", "jobs.wsf"}, home);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "first\n");
  run = RunProgram("qntool", {"run", "jobs.wsf", "//job:second"}, home);
  // The uncaught throw in the job's second script block ends the run with exit code 1, after the
  // first block has already echoed.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "second 1 hi there\n");
  // The error is placed at its line in the .wsf file (the column of the error object's creation).
  EXPECT_NE(run.err.find("jobs.wsf(10, 9)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("in block two"), std::string::npos);
  run = RunProgram("qntool", {"run", "jobs.wsf", "//job:third"}, home);
  EXPECT_EQ(run.exitCode, 1);
  // An unknown job id fails with a message quoting the id.
  EXPECT_NE(run.err.find("\"third\""), std::string::npos) << run.err;
}

TEST(ScriptHost, DebugCommandPrintsStopsAndTheEnd) {
  const auto home = MakeTempDir("debug-home");
  WriteFile(home / "d.js",
            "var n = 1;\n"
            "function f(x) {\n"
            "  return x + n;\n"
            "}\n"
            "WScript.Echo('a');\n"
            "WScript.Echo(f(2));\n"
            "WScript.Echo('b', WScript.Arguments(0));\n");
  const ProgramRun run = RunProgram("qntool", {"debug", "d.js", "--break", "3", "--eval", "n = 10", "--step", "out",
                                               "--timeout", "30", "--", "arg"}, home);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0]["reason"], "breakpoint");
  EXPECT_EQ(lines[0]["line"], 3);
  // Depth 2 is f called from the global code.
  EXPECT_EQ(lines[0]["depth"], 2);
  EXPECT_EQ(lines[0]["locals"], nlohmann::json::parse(R"({"x": "2"})"));
  EXPECT_EQ(lines[0]["evaluations"][0]["value"], "10");
  EXPECT_EQ(lines[1]["reason"], "step");
  EXPECT_EQ(lines[1]["line"], 7);
  EXPECT_EQ(lines[1]["document"], (home / "d.js").string());
  // "12" is f(2) = 2 + n after the eval set n to 10; "b arg" shows the argument passed after --.
  EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"end": true, "output": ["a", "12", "b arg"], "exitCode": 0})"));
}
