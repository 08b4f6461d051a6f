// Tests of the script declaration scanners: the statement before the caret,
// VBScript and JScript declarations, type inference, locals and loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completion_tables.h"

namespace quarn {
namespace {

using test::CompletionFixture;

// The caret position is 1-based and sits between "b" and ")". Continuation marks and their line
// breaks are dropped, so the three physical lines join into one statement, and each line keeps its
// leading spaces.
TEST(StatementBeforeCaret, JoinsContinuedLinesAndTrims) {
  const std::string vbs = "x = 1\r\nMsgBox \"a\", _\r\n  1 + _\r\n  Len(b)   \r\nnext";
  const int caret = static_cast<int>(vbs.find("Len(b)")) + 6;  // after "Len(b"
  const TStatementAtCaret s = StatementBeforeCaret(vbs, caret, slVBScript);
  EXPECT_EQ(s.Text, "MsgBox \"a\",   1 +   Len(b)  ");
  // CaretColumn is a 1-based column in the joined text, so the character at CaretColumn - 1
  // (0-based) is the one just after the caret.
  EXPECT_EQ(s.Text.substr(static_cast<size_t>(s.CaretColumn - 1), 1), ")");
  // LineStart is the 1-based offset of the physical line that holds the caret, not of the
  // statement's first line.
  EXPECT_EQ(s.LineStart, static_cast<int>(vbs.find("  Len")) + 1);
  // Position 10 is 0-based offset 9, the ")" of "foo(1)". The JScript statement starts after the
  // previous semicolon and its line break, and the closing semicolon is not part of the text.
  const TStatementAtCaret js = StatementBeforeCaret("a;\r\nfoo(1);  ", 10, slJScript);
  EXPECT_EQ(js.Text, "foo(1)  ");
  EXPECT_EQ(js.CaretColumn, 6);  // before ")"
}

// An apostrophe inside a string literal is text, not a comment, and the spaces before a cut
// comment are removed as well.
TEST(StripVbsComment, CutsAtTheFirstQuoteOutsideStrings) {
  EXPECT_EQ(StripVbsComment("Dim x ' comment"), "Dim x");
  EXPECT_EQ(StripVbsComment("s = \"it's\" ' real"), "s = \"it's\"");
  EXPECT_EQ(StripVbsComment("'all"), "");
}

class ScannerTest : public ::testing::Test {
 protected:
  // The document variables of a VBScript (or JScript) text, the caret at "|" (or nowhere).
  const TLangsVarInfArray& Vbs(std::string text) {
    // The caret marker is removed before scanning, so the scanner never sees the "|".
    const int caret = TakeCaret(text);
    // DocumentVariables is shared state, so it is emptied first and each call sees only this
    // text's declarations.
    DocumentVariables().clear();
    f_.routines.ActivateLanguageTables(slVBScript, {});
    int line = 1;
    for (int i = 0; i < caret - 1; ++i) line += text[static_cast<size_t>(i)] == '\n';
    f_.vbs.ScanVbsDeclarations(f_.routines, text, caret > 0 ? line : 0, 1, false, false, 0, 0);
    return DocumentVariables();
  }
  const TLangsVarInfArray& Js(std::string text) {
    const int caret = TakeCaret(text);
    f_.routines.ActivateLanguageTables(slJScript, {});
    // JScript scanning takes the caret as a 1-based offset rather than a line number.
    f_.vbs.ScanJsDeclarations(f_.routines, caret, 1, false, text, 0, 0);
    return DocumentVariables();
  }
  // Removes the first "|" and returns its 1-based offset, or 0 if there is none; "ab|c" becomes
  // "abc" and returns 3.
  static int TakeCaret(std::string& text) {
    const size_t at = text.find('|');
    if (at == std::string::npos) return 0;
    text.erase(at, 1);
    return static_cast<int>(at) + 1;
  }
  // Returns the first record whose name matches exactly, or nullptr. The pointer refers into the
  // shared list, so the next scan can replace what it points to.
  static const TLangsVarInfRec* Find(const TLangsVarInfArray& list, const std::string& name) {
    for (const TLangsVarInfRec& v : list)
      if (v.Name == name) return &v;
    return nullptr;
  }
  // Names keep scan order, so tests that compare these vectors also check the order.
  static std::vector<std::string> NamesOf(const TLangsVarInfArray& list) {
    std::vector<std::string> names;
    for (const TLangsVarInfRec& v : list) names.push_back(v.Name);
    return names;
  }

  CompletionFixture f_;
};

TEST_F(ScannerTest, VbsDeclarationsGiveTheirKindsAndDetails) {
  struct Case {
    std::string text;
    std::string name;
    std::string detail;
    std::string label;
    int category;
    int line;
    std::string extra;
  };
  const std::string fso = "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n";
  const std::vector<Case> cases = {
      {"Const MAX = 10", "MAX", "10", "const   ", 0, 1, ""},
      {"x = 1\r\nDim x ' comment", "x", "Variant", "var        ", 3, 2, ""},
      {fso, "fso", "Scripting.FileSystemObject", "var        ", 3, 1, ""},
      {fso + "Set f = fso.GetFile(path)", "f", "File", "var        ", 3, 2, ""},
      {"Const P = \"Scripting.\"\r\nSet d = CreateObject(P & \"Dictionary\")", "d", "Scripting.Dictionary",
       "var        ", 3, 2, ""},
      {"Set svc = GetObject(\"winmgmts:\")", "svc", "ISWbemServices", "var        ", 3, 1, ""},
      {"Set p = GetObject(\"winmgmts:\\\\.\\root\\cimv2:Win32_Process.Handle=1\")", "p", "ISWbemObject",
       "var        ", 3, 1, "Win32_Process"},
      {"Set n = Nothing", "n", "Object", "var        ", 3, 1, ""},
      {"Function Add(a, b)\r\nEnd Function", "Add", "(a, b)", "function", 1, 1, ""},
      {"Function Now()\r\nEnd Function", "Now", "", "function", 1, 1, ""},
      {"Sub Work(ByVal a)\r\nEnd Sub", "Work", "ByVal a", "sub       ", 2, 1, ""},
      {"Sub Main\r\nEnd Sub", "Main", "", "sub       ", 2, 1, ""},
      {"Set s = _\r\n  CreateObject(\"WScript.Shell\")", "s", "WScript.Shell", "var        ", 3, 1, ""},
  };
  // SCOPED_TRACE labels every failure in this pass with the case's text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TLangsVarInfRec* v = Find(Vbs(c.text), c.name);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Detail, c.detail);
    EXPECT_EQ(v->KindLabel, c.label);
    EXPECT_EQ(v->Category, c.category);
    EXPECT_EQ(v->Line, c.line);
    EXPECT_EQ(v->Extra, c.extra);
    // VBScript records have no name range and no type library.
    EXPECT_EQ(v->StartPos, 0);
    EXPECT_EQ(v->TypeLibIndex, -1);
  }
  // Commas and a tab both separate names, and an array's bounds are dropped from its name.
  EXPECT_EQ(NamesOf(Vbs("Dim a, b,c\tarr(5)")), (std::vector<std::string>{"a", "b", "c", "arr"}));
  // Only the first word of a statement counts.
  EXPECT_TRUE(Vbs("a = 1 : Dim b").empty());
}

// Globals come first, then the procedure's parameters and locals, and the locals appear only while
// the caret is between Sub and End Sub.
TEST_F(ScannerTest, ProcedureLocalsExistOnlyWithTheCaretInside) {
  const std::string text = "Dim g\r\nSub Work(p)\r\n  Dim loc\r\n  Set fs = CreateObject(\"x.y\")\r\n  |\r\nEnd Sub\r\n";
  EXPECT_EQ(NamesOf(Vbs(text)), (std::vector<std::string>{"g", "Work", "p", "loc", "fs"}));
  std::string after = text;
  after.erase(after.find('|'), 1);
  // With the caret after End Sub, or before Sub on the next line, only the global and the
  // procedure name remain.
  EXPECT_EQ(NamesOf(Vbs(after + "|")), (std::vector<std::string>{"g", "Work"}));
  EXPECT_EQ(NamesOf(Vbs("|" + after)), (std::vector<std::string>{"g", "Work"}));
  // A procedure still open at the end keeps its locals for a caret inside.
  EXPECT_EQ(NamesOf(Vbs("Sub Open(q)\r\n  Dim r\r\n  |")), (std::vector<std::string>{"Open", "q", "r"}));
}

TEST_F(ScannerTest, ItemLoopsTypeTheirVariableInsideTheLoop) {
  const std::string head = "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\nSet folder = fso.GetFolder(\"a\")\r\n";
  const TLangsVarInfRec* f = Find(Vbs(head + "For Each f In folder.Files\r\n  |\r\nNext"), "f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Detail, "File");
  // Through a collection variable, whose element type is cached.
  const TLangsVarInfArray& list = Vbs(head + "Set all = folder.Files\r\nFor Each g In all\r\n  For i = 1 To 2\r\n  Next\r\n  |\r\nNext");
  ASSERT_NE(Find(list, "g"), nullptr);
  EXPECT_EQ(Find(list, "g")->Detail, "File");
  EXPECT_EQ(Find(list, "all")->ItemType, "File");
  // Outside the loop the variable is unknown; a loop that ended before the caret drops its variable.
  EXPECT_EQ(Find(Vbs(head + "For Each f In folder.Files\r\nNext\r\n|"), "f"), nullptr);
  // Loop b closed before the caret, so only loop a's variable survives.
  EXPECT_EQ(Find(Vbs(head + "For Each a In folder.Files\r\n For Each b In folder.Files\r\n Next\r\n |\r\nNext"), "b"), nullptr);
}

TEST_F(ScannerTest, ObjectOnlyModeKeepsTypedVariables) {
  DocumentVariables().clear();
  const std::string text = "Dim plain\r\nConst C = 1\r\nSet o = CreateObject(\"A.B\")\r\n";
  f_.vbs.ScanVbsDeclarations(f_.routines, text, 4, 1, true, false, 0, 0);
  EXPECT_EQ(NamesOf(DocumentVariables()), (std::vector<std::string>{"o"}));
}

TEST_F(ScannerTest, JsDeclarationsWithRangesAndTypes) {
  const std::string text =
      "var x = new ActiveXObject(\"Scripting.FileSystemObject\"), y;\r\n"
      "var o = {a: 1, b: 2};\r\n"
      "var a = 1 / 2, b = 3;\r\n"
      "function add(p, q) { return p + q; }\r\n"
      "z = new ActiveXObject(\"WScript.Shell\");\r\n"
      "// var hidden;\r\n/* var gone; */ var kept;\r\n";
  const TLangsVarInfArray& list = Js(text);
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"x", "y", "o", "a", "add", "z", "kept"}));
  EXPECT_EQ(Find(list, "x")->Detail, "Scripting.FileSystemObject");
  EXPECT_EQ(Find(list, "y")->Detail, "Variant");
  EXPECT_EQ(Find(list, "o")->Detail, "Variant");
  EXPECT_EQ(Find(list, "z")->Detail, "WScript.Shell");
  const TLangsVarInfRec* add = Find(list, "add");
  EXPECT_EQ(add->Detail, "(p, q)");
  EXPECT_EQ(add->Category, 0);
  // JScript records carry no line. StartPos and EndPos are a 1-based, end-exclusive range over the
  // name, and here a function is category 0 and a variable category 1.
  EXPECT_EQ(add->Line, 0);
  EXPECT_EQ(text.substr(static_cast<size_t>(add->StartPos - 1), static_cast<size_t>(add->EndPos - add->StartPos)), "add");
  const TLangsVarInfRec* y = Find(list, "y");
  EXPECT_EQ(text.substr(static_cast<size_t>(y->StartPos - 1), 1), "y");
  EXPECT_EQ(y->Category, 1);
}

TEST_F(ScannerTest, JsFunctionLocalsOnlyInsideTheirBody) {
  const std::string text = "var g;\r\nfunction f(p) {\r\n  var loc = new Date();\r\n  |\r\n}\r\nfunction h() { var other; }\r\n";
  const TLangsVarInfArray& inside = Js(text);
  // All globals (g, f, h) come before the locals of the function around the caret, and h's own
  // local is absent.
  EXPECT_EQ(NamesOf(inside), (std::vector<std::string>{"g", "f", "h", "p", "loc"}));
  EXPECT_EQ(Find(inside, "loc")->Detail, "Date");
  std::string outside = text;
  outside.erase(outside.find('|'), 1);
  EXPECT_EQ(NamesOf(Js(outside + "|")), (std::vector<std::string>{"g", "f", "h"}));
}

// Each language pass scans only its own blocks of the page. The VBScript pass covers the script
// block and the <% %> block, and the JScript pass covers the plain script block, so text in a <p>
// is never scanned. Lines are page lines.
TEST_F(ScannerTest, PageBlocksScanWithTheirBases) {
  const std::string page =
      "<html><script language=\"VBScript\">\r\nDim v\r\n</script>\r\n"
      "<script>var j;</script>\r\n<% Dim s %>\r\n<p>var not = new Thing();</p>";
  TLangContext context;
  context.FileKind = 1;
  DocumentVariables().clear();
  for (const TScriptLanguage language : {slVBScript, slJScript}) {
    f_.routines.ActivateLanguageTables(language, context);
    f_.vbs.CollectDeclarations(f_.routines, page, 1, language, false);
  }
  const TLangsVarInfArray& list = DocumentVariables();
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"v", "s", "j"}));
  EXPECT_EQ(Find(list, "v")->Category, 13);
  EXPECT_EQ(Find(list, "v")->Line, 2);
  EXPECT_EQ(Find(list, "s")->Line, 5);
  EXPECT_EQ(Find(list, "j")->Category, 16);
}

// Deep nesting, an unfinished function header, a huge continued line, circular Set chains and
// unmatched Next and End Sub must all finish.
TEST_F(ScannerTest, HostileTextsEndWithoutHangs) {
  const std::string deep = std::string(20000, '{') + "var a = (((" + std::string(20000, '}');
  EXPECT_NO_FATAL_FAILURE(Js(deep + "|"));
  EXPECT_NO_FATAL_FAILURE(Js("function (|"));
  EXPECT_NO_FATAL_FAILURE(Vbs(std::string(100000, 'x') + " _\r\n|"));
  EXPECT_NO_FATAL_FAILURE(Vbs("Set x = x.y.z\r\nSet y = x\r\nSet x = y\r\nFor Each q In x\r\n|Next\r\nNext\r\nEnd Sub"));
}

}  // namespace
}  // namespace quarn
