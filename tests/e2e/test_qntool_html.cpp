// End-to-end tests of qntool on pages and style sheets: the outline, the
// HTML and CSS completion lists (with linked style sheets) and the hints;
// the page's script blocks reach the outline through the declaration scanners.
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

// Lines end in CR LF; the page links s.css and has its own STYLE rule, and its last line ends in
// an open "<" inside TR so that completion at the end has a tag to offer.
const std::string kPage =
    "<HTML><HEAD><LINK rel=stylesheet href=\"s.css\"><STYLE>.own {}</STYLE></HEAD><BODY>"
    "<SCRIPT language=VBScript>Dim v</SCRIPT>\r\n"
    "<A name=top href=\"#x\"></A><P class=\"\" id=p1>\r\n"
    "<FORM name=f1><INPUT name=t1></FORM><TABLE><TR><";

// The page and its linked sheet are written into the same fresh home on every call, whichever file
// is named.
nlohmann::json Answer(const std::string& name, const QStringList& args) {
  const auto home = MakeTempDir("html-home");
  WriteFile(home / "p.htm", kPage);
  WriteFile(home / "s.css", ".linked { color: red }\r\nDIV.div {}\r\n#ident {}\r\n");
  const ProgramRun run = RunProgram("qntool", QStringList(args) << QString::fromStdString(name), home);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out);
}

TEST(QnToolHtml, OutlineOfAPageAndAStyleSheet) {
  std::vector<std::string> page;
  for (const auto& e : Answer("p.htm", {"outline"}))
    page.push_back(std::to_string(e["category"].get<int>()) + ":" + e["name"].get<std::string>());
  // Entries are compared as category:name in document order; v reaches the outline from the
  // VBScript block, and the anchor gives both its href target #x and its name top.
  EXPECT_EQ(page, (std::vector<std::string>{"3:s.css", "6:.own", "13:v", "1:#x", "20:top", "18:p1", "17:f1", "22:t1"}));
  std::vector<std::string> sheet;
  for (const auto& e : Answer("s.css", {"outline"})) sheet.push_back(e["name"]);
  EXPECT_EQ(sheet, (std::vector<std::string>{".linked", "DIV.div", "#ident"}));
}

TEST(QnToolHtml, CompletionAndHintsInMarkupAndStyles) {
  EXPECT_EQ(ItemNames(Answer("p.htm", {"complete", "--caret", "2:37"})), (std::vector<std::string>{"linked", "own"}));
  EXPECT_EQ(ItemNames(Answer("p.htm", {"complete", "--caret", "3:49"})), (std::vector<std::string>{"TD", "TH"}));
  EXPECT_EQ(Answer("p.htm", {"hint", "--caret", "2:3"})["hint"], "Link to another address, or a named place in the page");
  // Column 18 of the sheet's first line is where "red" starts, after "color: ", so the picker is
  // asked for and no items come back.
  const nlohmann::json colour = Answer("s.css", {"complete", "--caret", "1:18"});
  EXPECT_EQ(colour["picker"], 1);
  EXPECT_TRUE(colour["items"].empty());
  // Column 11 is where "color" starts, so property names are offered.
  const std::vector<std::string> properties = ItemNames(Answer("s.css", {"complete", "--caret", "1:11"}));
  EXPECT_NE(std::find(properties.begin(), properties.end(), "color"), properties.end());
}

}  // namespace
