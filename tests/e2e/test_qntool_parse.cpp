// End-to-end tests of the qntool commands "html-context", "parent-tag",
// "html-events" and "css-context" run from the staged install tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "program_runner.h"
#include "test_support.h"

using quarn::test::MakeTempDir;
using quarn::test::ProgramRun;
using quarn::test::RunProgram;
using quarn::test::WriteFile;

namespace {

// Runs qntool on a file holding bytes and parses its answer.
nlohmann::json Answer(const std::string& bytes, QStringList args) {
  // Each call uses a fresh home and a file named doc, which is appended after the given arguments.
  const auto home = MakeTempDir("parse-home");
  WriteFile(home / "doc", bytes);
  args << "doc";
  const ProgramRun run = RunProgram("qntool", args, home);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

}  // namespace

TEST(QnToolParse, HtmlContextOverTheCrLfText) {
  // LF breaks count as CR LF: "href" starts at 9 and the caret 2:6 is 11.
  const nlohmann::json byPosition = Answer("<p>\n<A href='x.htm'>", {"html-context", "--caret", "11"});
  // Offsets start at 1 with exclusive ends: the 16-byte tag runs from 6 to 22 and href from 9 to
  // 13; with the caret on the name the kind is 2.
  EXPECT_EQ(byPosition, nlohmann::json::parse(R"({"result": true, "kind": 2, "tagName": "A",
      "paramName": "href", "paramValue": "", "tokenStart": 9, "tokenEnd": 13, "tagStart": 6, "tagEnd": 22})"));
  // The line:column form of the same caret must give an identical answer.
  EXPECT_EQ(Answer("<p>\n<A href='x.htm'>", {"html-context", "--caret", "2:6"}), byPosition);
  // Caret 15 falls inside the quoted value, which gives kind 3 and the value without its quotes.
  const nlohmann::json value = Answer("<A href='x.htm'>", {"html-context", "--caret", "15"});
  EXPECT_EQ(value["kind"], 3);
  EXPECT_EQ(value["paramValue"], "x.htm");
  // Carets before the text, negative or far past its end give result false and kind 0 rather than
  // an error.
  for (const char* caret : {"0", "-5", "99"}) {
    const nlohmann::json none = Answer("<A href>", {"html-context", "--caret", caret});
    EXPECT_EQ(none["result"], false) << caret;
    EXPECT_EQ(none["kind"], 0) << caret;
  }
}

TEST(QnToolParse, ParentTagWithTheDocumentKindsElementSet) {
  // Caret 2:2 is past the "x" after the closed P, so the closed P is not a parent and DIV is.
  EXPECT_EQ(Answer("<DIV><P></P>\r\nx", {"parent-tag", "--caret", "2:2"})["parent"], "DIV");
  const std::string job = "<job><?job debug='true'?><x>";
  // Offset 26 is where "<x>" starts, after the 5-byte "<job>" and the 20-byte processing
  // instruction, and the parent found is job.
  EXPECT_EQ(Answer(job, {"parent-tag", "--doc-kind", "1010", "--caret", "26"})["parent"], "job");
  // A negative caret succeeds with an empty parent.
  EXPECT_EQ(Answer("<P>", {"parent-tag", "--caret", "-1"})["parent"], "");
}

TEST(QnToolParse, HtmlEventsIncludeTheStartAndEndCallbacks) {
  // The six events are the start callback, the SCRIPT tag, the script body as one kind-7 token,
  // the closing tag, BR and the end callback; the body runs from 9 to 24 because its leading LF
  // counts as two bytes.
  const nlohmann::json events = Answer("<SCRIPT>\nif (a<b) x();</SCRIPT><br/>", {"html-events"});
  ASSERT_EQ(events.size(), 6u) << events.dump();
  EXPECT_EQ(events[0], nlohmann::json::parse(R"({"phase": 0, "kind": 0, "tagName": "", "paramName": "",
      "paramValue": "", "tokenStart": 0, "tokenEnd": 0, "selfClosed": false})"));
  EXPECT_EQ(events[2]["kind"], 7);
  EXPECT_EQ(events[2]["tokenStart"], 9);
  EXPECT_EQ(events[2]["tokenEnd"], 24);
  EXPECT_EQ(events[3]["tagName"], "/SCRIPT");
  EXPECT_EQ(events[4]["tagName"], "BR");
  EXPECT_EQ(events[4]["selfClosed"], true);
  EXPECT_EQ(events[5]["phase"], 2);
  // An empty file still yields the start and end callbacks.
  EXPECT_EQ(Answer("", {"html-events"}).size(), 2u);
}

TEST(QnToolParse, CssContext) {
  EXPECT_EQ(Answer("P {\n  border: 1px so", {"css-context", "--caret", "2:17"}),
            nlohmann::json::parse(R"({"result": true, "kind": 3, "selector": "", "parentSelector": "",
      "propertyName": "border", "propertyValue": "so", "tokenStart": 20, "tokenEnd": 22})"));
  // Caret 6 is past the end of "DIV P": result is false, yet the selector and its parent part are
  // still filled.
  const nlohmann::json selector = Answer("DIV P", {"css-context", "--caret", "6"});
  EXPECT_EQ(selector["result"], false);
  EXPECT_EQ(selector["selector"], "DIV P");
  EXPECT_EQ(selector["parentSelector"], "DIV");
}

TEST(QnToolParse, Errors) {
  const auto home = MakeTempDir("parse-errors");
  WriteFile(home / "doc", "<P>");
  // Each case must fail with stderr only: no caret, a caret that is not a number, a line the
  // one-line file lacks, a missing file, --doc-kind with no number, no file, and --doc-kind given
  // to html-context.
  for (const QStringList& args :
       {QStringList{"html-context", "doc"}, QStringList{"html-context", "--caret", "x", "doc"},
        QStringList{"css-context", "--caret", "3:1", "doc"}, QStringList{"parent-tag", "--caret", "1", "missing"},
        QStringList{"parent-tag", "--caret", "1", "--doc-kind", "doc"}, QStringList{"html-events"},
        QStringList{"html-context", "--doc-kind", "1", "--caret", "1", "doc"}}) {
    const ProgramRun run = RunProgram("qntool", args, home);
    EXPECT_NE(run.exitCode, 0) << args.join(' ').toStdString();
    EXPECT_FALSE(run.err.empty()) << args.join(' ').toStdString();
    EXPECT_TRUE(run.out.empty()) << args.join(' ').toStdString();
  }
}
