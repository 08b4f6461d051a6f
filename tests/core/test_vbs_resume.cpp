// Tests of VBScript declaration scans that resume where the previous scan of
// the same text stood: a warm scan answers what a first scan answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "completion_tables.h"

namespace quarn {
namespace {

using test::CompletionFixture;

struct TScanResult {
  TLangsVarInfArray Variables;
  TLangsVarInfArray LocalVars;
  TLangsVarInfArray LoopVars;
};

// The declarations of text (the caret at "|") as the whole-file scan of a
// completion request finds them.
TScanResult Scan(CompletionFixture& f, std::string text, bool objectOnly = false) {
  const size_t at = text.find('|');
  text.erase(at, 1);
  int line = 1;
  for (size_t i = 0; i < at; ++i) line += text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n');
  f.routines.ActivateLanguageTables(slVBScript, {});
  f.vbs.ScanVbsDeclarations(f.routines, text, line, 1, objectOnly, false, 0, 0);
  return {DocumentVariables(), f.vbs.LocalVars, f.vbs.LoopVars};
}

const std::string kScript =
    "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n"
    "Dim a, b\r\n"
    "Sub Work(folder)\r\n"
    "  Dim inner\r\n"
    "  For Each f In fso.GetFolder(folder).Files\r\n"
    "    x = f.Name\r\n"
    "  Next\r\n"
    "End Sub\r\n"
    "Const LIMIT = 3\r\n";

// Where the caret goes in kScript: after the text `after`.
std::string CaretAfter(std::string_view after, std::string text = kScript) {
  return text.insert(text.find(after) + after.size(), "|");
}

TEST(VbsResume, AWarmScanAnswersAsAFirstScan) {
  struct Case {
    const char* what;
    std::string first;
    std::string second;
    bool secondObjectOnly = false;
  };
  const std::string atEnd = kScript + "|";
  std::string edited = atEnd;
  edited.replace(edited.find("Dim a, b"), 8, "Dim c");
  const Case cases[] = {
      {"the same text again", atEnd, atEnd},
      {"the caret on a later line", CaretAfter("Dim inner\r\n"), atEnd},
      {"the caret back inside the procedure", atEnd, CaretAfter("Dim inner\r\n")},
      {"the caret back inside the loop", atEnd, CaretAfter("x = f.Name")},
      {"the caret leaving the loop", CaretAfter("x = f.Name\r\n"), CaretAfter("End Sub\r\n")},
      {"an edit before the caret line", atEnd, edited},
      {"object variables only", atEnd, atEnd, true},
      {"a lone CR becoming CR LF", "Dim a\rDim b\rDim c|", "Dim a\rDim b\r\nDim c|"},
      {"a continued statement at the caret", "Dim a, _\r\n|b", "Dim a, _\r\nb, c|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto warm = std::make_unique<CompletionFixture>();
    Scan(*warm, c.first);
    const TScanResult resumed = Scan(*warm, c.second, c.secondObjectOnly);
    const auto cold = std::make_unique<CompletionFixture>();
    const TScanResult fresh = Scan(*cold, c.second, c.secondObjectOnly);
    EXPECT_EQ(resumed.Variables, fresh.Variables);
    EXPECT_EQ(resumed.LocalVars, fresh.LocalVars);
    EXPECT_EQ(resumed.LoopVars, fresh.LoopVars);
  }
}

std::vector<std::string> ListAtEnd(CompletionFixture& f, const std::string& text) {
  std::vector<std::string> texts;
  for (const TCompletionItem& item :
       f.routines.RequestCompletion(text, static_cast<int>(text.size()) + 1, "MS VBScript", {}).Items)
    texts.push_back(item.Text);
  return texts;
}

// Requests while typing: a variable typed by the document's declarations
// keeps its members on warm requests, also after a line was added.
TEST(VbsResume, RequestsWhileTypingListAsFirstRequests) {
  CompletionFixture warm;
  const std::string text = kScript + "Set g = fso.GetFolder(\"x\")\r\ng.";
  const std::vector<std::string> first = ListAtEnd(warm, text);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(ListAtEnd(warm, text), first);
  const std::string longer = text + "Files\r\ng.";
  const std::vector<std::string> resumed = ListAtEnd(warm, longer);
  CompletionFixture cold;
  EXPECT_EQ(resumed, ListAtEnd(cold, longer));
}

}  // namespace
}  // namespace quarn
