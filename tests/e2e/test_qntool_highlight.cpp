// End-to-end tests of the qntool commands "kind" and "highlight" run from
// the staged install tree on a fresh home with its seeded hl.ini.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <nlohmann/json.hpp>

#include "program_runner.h"
#include "test_support.h"

using quarn::test::MakeTempDir;
using quarn::test::ProgramRun;
using quarn::test::RunProgram;
using quarn::test::StageBin;
using quarn::test::WriteFile;

namespace {

ProgramRun RunQnTool(const QStringList& args, const std::filesystem::path& home) {
  return RunProgram("qntool", args, home);
}

// Every call writes into the same home, so a second call with the same name overwrites the first
// file.
nlohmann::json Highlight(const std::filesystem::path& home, const std::string& name, const std::string& bytes) {
  WriteFile(home / name, bytes);
  const ProgramRun run = RunQnTool({"highlight", QString::fromStdString(name)}, home);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

}  // namespace

TEST(QnToolHighlight, KindOfFileNames) {
  const auto home = MakeTempDir("kind-home");
  // Extensions match without regard to case, a trailing .qnt is looked past to the inner
  // extension, and a name with no extension gives kind 0.
  for (const auto& [name, kind] : std::initializer_list<std::pair<const char*, int>>{
           {"index.HTM", 1}, {"page.htm.qnt", 1}, {"x.php", 1}, {"a.css", 2}, {"a.js", 4}, {"job.wsf", 13},
           {"a.xml", 15}, {"readme", 0}}) {
    const ProgramRun run = RunQnTool({"kind", name}, home);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["kind"], kind) << name;
  }
  const std::string hlIni = (home / "own.ini").string();
  // An own hl.ini given with --hl replaces the seeded filters: mapping *.htm to the JScript
  // highlighter makes a.htm kind 4, the same as a.js.
  WriteFile(hlIni, "[DefaultFilter]\nTSynJScriptSyn=Pages|*.htm\n");
  const ProgramRun run = RunQnTool({"kind", "--hl", QString::fromStdString(hlIni), "a.htm"}, home);
  EXPECT_EQ(nlohmann::json::parse(run.out)["kind"], 4);
}

TEST(QnToolHighlight, RunsOverTheCrLfText) {
  const auto home = MakeTempDir("hl-home");
  // LF breaks count as CR LF: "<script>" starts at 6, after "<p>" CR LF.
  const nlohmann::json runs = Highlight(home, "page.htm", "<p>\n<script>var a;</script>\n<% x %>\n");
  ASSERT_TRUE(runs.is_array());
  const auto has = [&](int start, int end, const char* highlighter, const char* attribute) {
    return std::any_of(runs.begin(), runs.end(), [&](const nlohmann::json& r) {
      return r["start"] == start && r["end"] == end && r["highlighter"] == highlighter && r["attribute"] == attribute;
    });
  };
  // Runs start at 1 and their ends are exclusive: "<script>" is eight bytes, from 6 to 14, and
  // "var" follows from 14 to 17.
  EXPECT_TRUE(has(6, 14, "HTML document", "Marker")) << runs.dump();
  EXPECT_TRUE(has(14, 17, "Javascript", "Reserved word")) << runs.dump();
  EXPECT_TRUE(has(31, 33, "HTML document", "Marker")) << runs.dump();
  EXPECT_TRUE(has(34, 35, "MS VBScript", "Identifier")) << runs.dump();
  // The runs cover every byte but the line breaks, in order, without overlap.
  int covered = 0;
  // last starts at 1 because offsets start at 1; each run must begin at or after the previous
  // run's end.
  int last = 1;
  for (const auto& r : runs) {
    EXPECT_GE(r["start"].get<int>(), last);
    last = r["end"].get<int>();
    covered += last - r["start"].get<int>();
  }
  // 3, 23 and 7 are the byte lengths of the three lines, so the runs cover each byte that is not a
  // break exactly once.
  EXPECT_EQ(covered, 3 + 23 + 7);

  // A CR break counts as CR LF too; a plain script file is one language.
  const nlohmann::json script = Highlight(home, "a.js", "var\rb");
  ASSERT_FALSE(script.empty());
  // "var" takes offsets 1 to 3 and the lone CR counts as two bytes, so "b" starts at 6.
  EXPECT_EQ(script.back()["start"], 6);
  for (const auto& r : script) EXPECT_EQ(r["highlighter"], "Javascript");
  // A .txt file has no highlighter and gives an empty array rather than an error.
  EXPECT_EQ(Highlight(home, "notes.txt", "plain\n"), nlohmann::json::array());
}

TEST(QnToolHighlight, Errors) {
  const auto home = MakeTempDir("err-home");
  // A missing file, a missing file argument, a missing name for kind and --hl with no value must
  // all fail with stderr only.
  for (const QStringList& args : {QStringList{"highlight", "missing.htm"}, QStringList{"highlight"},
                                  QStringList{"kind"}, QStringList{"kind", "a.htm", "--hl"}}) {
    const ProgramRun run = RunQnTool(args, home);
    EXPECT_NE(run.exitCode, 0) << args.join(' ').toStdString();
    EXPECT_FALSE(run.err.empty()) << args.join(' ').toStdString();
    EXPECT_TRUE(run.out.empty()) << args.join(' ').toStdString();
  }
}
