// Tests of script completion: the statement scan, the active tables, chain
// resolution, the completion list, call hints, insertion and sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "completion_tables.h"
#include "foundation/app_paths.h"
#include "foundation/text_utils.h"
#include "language/search_lang_items.h"

namespace quarn {
namespace {

using test::CompletionFixture;

// The values ScanExpression is expected to set for one statement.
struct ScanCase {
  TScriptLanguage language;
  std::string statement;  // the caret at its end
  std::string objectExpr;
  bool objectCalled;
  int callLevel;
  std::string callee;  // of the innermost open call
  std::string calleeLink;
  int argIndex;
  std::string keyword;
};

TEST(ScanExpression, ReadsChainsCallsAndArguments) {
  // ObjectExpr is the last chain link before the final dot, and ObjectCalled tells whether a call
  // follows it. In VBScript a blank after a name opens argument 1, and each comma adds one. A call
  // inside a call raises CallLevel. VBScript keywords come back in upper case and JScript ones as
  // written. In "Math.max(1, f(2), " the call to f is closed, so the level stays 1 and the
  // argument index is 3.
  const std::vector<ScanCase> cases = {
      {slVBScript, "fso.", "fso", false, 0, "", "", 0, ""},
      {slVBScript, "fso.GetFile(\"x\").", "GetFile", true, 0, "", "", 0, ""},
      {slVBScript, "x.Items.", "Items", false, 0, "", "", 0, ""},
      {slVBScript, "x.Items(1).", "Items", true, 0, "", "", 0, ""},
      {slVBScript, "MsgBox ", "", false, 1, "MsgBox", "", 1, ""},
      {slVBScript, "MsgBox \"a\", ", "", false, 1, "MsgBox", "", 2, ""},
      {slVBScript, "WScript.Echo(a, b", "", false, 1, "Echo", "WScript", 2, ""},
      {slVBScript, "WScript.Echo a, Len(b, ", "", false, 2, "Len", "", 2, ""},
      // Keywords never become callees; a one-letter name is no keyword.
      {slVBScript, "If ", "", false, 0, "", "", 0, "IF"},
      {slVBScript, "Option Explicit ", "", false, 0, "", "", 0, "EXPLICIT"},
      {slVBScript, "e ", "", false, 1, "e", "", 1, ""},
      {slVBScript, "Set x = ", "", false, 0, "", "", 0, "SET"},
      // In JScript a blank opens no argument list.
      {slJScript, "alert ", "", false, 0, "", "", 0, ""},
      {slJScript, "var d = new ", "", false, 0, "", "", 0, "new"},
      {slJScript, "Math.max(1, f(2), ", "", false, 1, "max", "Math", 3, ""},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.statement);
    TSearchLangItemsRec rec;
    const std::string statement = c.statement + " ";
    // A blank is appended and the caret is put on it, at size()+1 in 1-based terms, just after the
    // statement's last character.
    ScanExpression(LangSettingsOf(c.language), statement, static_cast<int>(c.statement.size()) + 1, rec);
    EXPECT_EQ(rec.ObjectExpr, c.objectExpr);
    EXPECT_EQ(rec.ObjectCalled, c.objectCalled);
    EXPECT_EQ(rec.CallLevel, c.callLevel);
    // CallStack holds one entry for each level including level 0, and the last entry is the
    // innermost call. With no open call that entry's Callee is empty.
    EXPECT_EQ(rec.CallStack.size(), static_cast<size_t>(c.callLevel) + 1);
    EXPECT_EQ(rec.CallStack.back().Callee, c.callee);
    EXPECT_EQ(rec.CallStack.back().ObjectLink, c.calleeLink);
    EXPECT_EQ(rec.ArgIndex, c.argIndex);
    EXPECT_EQ(rec.Keyword, c.keyword);
  }
}

TEST(ScanExpression, TakesTheLeftSideAndTheWholeIdentifierAtTheCaret) {
  TSearchLangItemsRec rec;
  const std::string statement = "obj.Visible = tr  ";
  // In 1-based positions "t" is 15 and "r" is 16, so caret 16 is before "r". The scan still takes
  // the whole word: TokenStart 15 and TokenEnd 17 (end exclusive) cover "tr".
  ScanExpression(LangSettingsOf(slVBScript), statement, 16, rec);  // caret between "t" and "r"
  EXPECT_TRUE(rec.AfterOperator);
  EXPECT_EQ(rec.LeftIdent, "Visible");
  EXPECT_EQ(rec.LeftObject, "obj");
  EXPECT_EQ(rec.Ident, "tr");
  EXPECT_EQ(rec.TokenStart, 15);
  EXPECT_EQ(rec.TokenEnd, 17);
}

TEST(ScanExpression, SurvivesUnbalancedAndHugeStatements) {
  TSearchLangItemsRec rec;
  for (const std::string& statement : {std::string(")))]] , ((\"open"), std::string("\"\"\"(((a.b.)"),
                                      std::string(100000, '('), std::string(50000, 'a') + std::string(50000, '.')}) {
    // rec is reused on purpose, and the only check is CallLevel >= 0. The inputs just have to
    // finish without a crash or a hang, including one call with the caret halfway through.
    ScanExpression(LangSettingsOf(slVBScript), statement, static_cast<int>(statement.size()) + 1, rec);
    ScanExpression(LangSettingsOf(slJScript), statement, static_cast<int>(statement.size()) / 2, rec);
    EXPECT_GE(rec.CallLevel, 0);
  }
}

class CompletionTest : public ::testing::Test {
 protected:
  // The names of the list at the caret marker "|" of text (removed).
  std::vector<std::string> Names(std::string text, const char* highlighter = "MS VBScript", int kind = 3) {
    // The text must contain "|". Otherwise find returns npos and erase throws.
    const TCompletionResult result = Request(text, highlighter, kind);
    std::vector<std::string> names;
    for (const TCompletionItem& item : result.Items) names.push_back(ItemName(item.Text));
    return names;
  }
  TCompletionResult Request(std::string text, const char* highlighter = "MS VBScript", int kind = 3) {
    const size_t caret = text.find('|');
    text.erase(caret, 1);
    TLangContext context;
    context.FileKind = kind;
    // The index of the removed marker plus 1 is the 1-based caret. Kind 3 is the default document
    // kind for these requests.
    return f_.routines.RequestCompletion(text, static_cast<int>(caret) + 1, highlighter, context);
  }
  TCallHint Hint(std::string text, const char* highlighter = "MS VBScript") {
    const size_t caret = text.find('|');
    text.erase(caret, 1);
    TLangContext context;
    // Call hints use document kind 4 for "Javascript" and 3 for any other highlighter.
    context.FileKind = highlighter == std::string("Javascript") ? 4 : 3;
    return f_.routines.RequestCallHint(text, static_cast<int>(caret) + 1, highlighter, context);
  }
  // The names alphabetically (the list itself groups them by kind first).
  std::vector<std::string> Sorted(const std::string& text, const char* highlighter = "MS VBScript", int kind = 3) {
    std::vector<std::string> names = Names(text, highlighter, kind);
    // std::sort compares bytes, so upper-case names sort before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // Each test builds a fresh fixture, but all of them read the one table folder of the process.
  CompletionFixture f_;
};

// After this line the tests type fso as FileSystemObject, and the variable's item shows
// "Scripting.FileSystemObject".
const std::string kFso = "Set fso = CreateObject(\"Scripting.FileSystemObject\")\r\n";

TEST_F(CompletionTest, FollowsChainsFromACreatedObject) {
  EXPECT_EQ(Sorted(kFso + "fso.|"), (std::vector<std::string>{"Again", "Broken", "Drives", "GetFile", "GetFolder",
                                                              "OpenTextFile"}));
  EXPECT_EQ(Sorted(kFso + "fso.GetFile(\"x\").|"), (std::vector<std::string>{"Mode", "Name", "Size", "Visible"}));
  // Sorted as shown: methods before properties.
  EXPECT_EQ(Names(kFso + "fso.|").front(), "GetFile");
  // "Drives-Drive": the collection without a call, its item with one.
  EXPECT_EQ(Names(kFso + "fso.Drives.|"), (std::vector<std::string>{"Count", "Item"}));
  EXPECT_EQ(Names(kFso + "fso.Drives(1).|"), (std::vector<std::string>{"DriveLetter"}));
  // Item is a property of Drives whose RetObj is Drive, so this chain ends in Drive's members
  // without any call.
  EXPECT_EQ(Names(kFso + "fso.Again.Again.Drives.Item.|"), (std::vector<std::string>{"DriveLetter"}));
  // A RetObj naming a missing object, and a variable typed by itself.
  EXPECT_TRUE(Names(kFso + "fso.Broken.|").empty());
  // A variable assigned from its own member gives an empty list and must not loop.
  EXPECT_TRUE(Names("Set x = x.Again\r\nx.|").empty());
}

// VBScript ignores case in both the variable and the member. In JScript "Fso" does not match the
// declared "fso", so nothing is listed.
TEST_F(CompletionTest, CaseRulesFollowTheLanguage) {
  EXPECT_TRUE(Has(Names(kFso + "FSO.getfile(1).|"), "Size"));
  const std::string js = "var fso = new ActiveXObject(\"Scripting.FileSystemObject\");\r\n";
  EXPECT_TRUE(Has(Names(js + "fso.GetFile(1).|", "Javascript", 4), "Size"));
  EXPECT_TRUE(Names(js + "Fso.|", "Javascript", 4).empty());
}

TEST_F(CompletionTest, OffersValuesOfArgumentsAndAssignments) {
  const auto names = Names(kFso + "fso.OpenTextFile(\"a\", |");
  // The second argument takes the "=1,2,8" line of OpenTextFile's Params.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "8"}));  // a value list: no globals, no variables
  EXPECT_EQ(Names(kFso + "fso.OpenTextFile(\"a\", 1, |"), (std::vector<std::string>{"false", "true"}));
  // An assignment to a property takes its Values: "=b" on Visible gives false and true, and Mode's
  // lines give 1, 2 and 8.
  EXPECT_EQ(Names(kFso + "Set f = fso.GetFile(\"a\")\r\nf.Visible = |"), (std::vector<std::string>{"false", "true"}));
  EXPECT_EQ(Names(kFso + "Set f = fso.GetFile(\"a\")\r\nf.Mode = |"), (std::vector<std::string>{"1", "2", "8"}));
  // A plain parameter lets globals and variables follow.
  const auto first = Names(kFso + "MsgBox |");
  EXPECT_TRUE(Has(first, "Len"));
  EXPECT_TRUE(Has(first, "fso"));
  EXPECT_TRUE(Has(first, "WScript"));
}

TEST_F(CompletionTest, CreationContextsOfferObjectsOnly) {
  // Only names with a RetObj, or variables holding objects, are offered. Len and MsgBox have no
  // RetObj, and "plain" holds no object.
  const auto vbs = Names(kFso + "Dim plain\r\nSet x = |");
  EXPECT_TRUE(Has(vbs, "CreateObject"));
  EXPECT_TRUE(Has(vbs, "GetObject"));
  EXPECT_TRUE(Has(vbs, "fso"));
  EXPECT_FALSE(Has(vbs, "Len"));
  EXPECT_FALSE(Has(vbs, "plain"));
  EXPECT_FALSE(Has(vbs, "MsgBox"));
  // OpenTextFile has no RetObj, so it is dropped after "fso." here. Broken stays even though its
  // object is missing.
  EXPECT_EQ(Sorted(kFso + "Set x = fso.|"), (std::vector<std::string>{"Again", "Broken", "Drives", "GetFile", "GetFolder"}));
  // After "new" in JScript the list is exactly GetObject; the number variable a and parseInt are
  // not offered.
  EXPECT_EQ(Names("var a = 1;\r\nvar d = new |", "Javascript", 4), (std::vector<std::string>{"GetObject"}));
}

TEST_F(CompletionTest, ListsGlobalsFunctionsAndVariablesOutsideChains) {
  const TCompletionResult result = Request(kFso + "x = |");
  std::vector<std::string> texts;
  for (const TCompletionItem& item : result.Items) texts.push_back(item.Text);
  // Sorted over the whole text: the kind labels group the items.
  EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
    return LowerAscii(a.substr(0, 3)) < LowerAscii(b.substr(0, 3));
  }));
  const auto has = [&](const std::string& text, int origin) {
    return std::any_of(result.Items.begin(), result.Items.end(),
                       [&](const TCompletionItem& i) { return i.Text == text && i.Origin == origin; });
  };
  // An item reads label, tab, name, tab, then a blank with the hint and " : " and the return type.
  // Entries from the function table carry Origin 1001, and variables carry 0.
  EXPECT_TRUE(has("function \tMsgBox\t Shows a message : Number ", 1001));
  EXPECT_TRUE(has("function \tCreateObject\t Creates an object : Object", 1001));
  EXPECT_TRUE(has("var         \tfso\t Scripting.FileSystemObject", 0));
  // WScript is listed as a variable because its object is marked default.
  EXPECT_TRUE(has("var         \tWScript\t WScript", 0));
}

TEST_F(CompletionTest, ActivatesTheHostTablesOfTheDocument) {
  struct Case {
    int kind;
    bool server, html, asp;
    const TqnLangsObjectCDS* host;
    size_t count;
  };
  // Positions 0, 1 and 3 are fixed, and the cases pick the host table at position 2. Kind 3 takes
  // WSObj, or HtmObj with the HTML model, or AspObj with the ASP model. Kind 1 takes HtmObj
  // outside a server block even with the ASP flag, and AspObj inside one even with the HTML flag.
  // Kinds 13 and 14 add a fifth and a sixth table.
  const std::vector<Case> cases = {
      {3, false, false, false, &f_.common.cdsWSObj, 4},   {3, false, true, false, &f_.common.cdsHtmObj, 4},
      {3, false, false, true, &f_.common.cdsAspObj, 4},   {1, false, false, true, &f_.common.cdsHtmObj, 4},
      {1, true, true, false, &f_.common.cdsAspObj, 4},    {13, false, false, false, &f_.common.cdsWSObj, 5},
      {14, false, false, false, &f_.common.cdsWSObj, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TLangContext context;
    context.FileKind = c.kind;
    context.InServerBlock = c.server;
    context.ObjectModelHtml = c.html;
    context.ObjectModelAsp = c.asp;
    f_.routines.ActivateLanguageTables(slJScript, context);
    const TLangDatasetsArray& tables = f_.routines.ActiveTables();
    ASSERT_EQ(tables.size(), c.count);
    EXPECT_EQ(tables[0].Obj, &f_.vbs.cdsJsObj);
    EXPECT_EQ(tables[1].PM, &f_.vbs.cdsJsFunc);
    EXPECT_EQ(tables[2].Obj, c.host);
    EXPECT_EQ(tables[3].Obj, &f_.common.cdsActXObj);
  }
  EXPECT_TRUE(Has(Names("x = |", "MS VBScript", 13), "JobOnly"));
  const auto component = Names("x = |", "MS VBScript", 14);
  EXPECT_TRUE(Has(component, "CompOnly"));
  EXPECT_TRUE(Has(component, "Component"));
}

TEST_F(CompletionTest, CallHintsTrackTheArgument) {
  struct Case {
    std::string text;
    std::string hint;
    int argIndex;
  };
  const std::vector<Case> cases = {
      {"MsgBox |", "Shows a message", 1},
      {"MsgBox \"a\", |", "Shows a message", 2},
      {"WScript.Echo(a, b|", "Shows text", 2},
      {"WSH.Echo |", "Shows text", 1},
      {kFso + "fso.GetFile(|", "File object of a path", 1},
      {"Sub Work(a, b)\r\nEnd Sub\r\nWork 1, |", "a, b", 2},
      {"If |", "", 0},
      {"Option Explicit|", "", 0},
      {"Sub MsgBox(|", "", 0},  // a header gets no hint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TCallHint hint = Hint(c.text);
    EXPECT_EQ(hint.Hint, c.hint);
    EXPECT_EQ(hint.ArgIndex, c.argIndex);
  }
  // Params are the lines of the memo "text\nradix".
  EXPECT_EQ(Hint("parseInt(\"1\", |", "Javascript").Params, (std::vector<std::string>{"text", "radix"}));
}

TEST_F(CompletionTest, InsertsTheChosenNameInPlaceOfTheWord) {
  const auto apply = [](std::string text, const TTextEdit& edit) {
    // Start and End are 1-based and End is exclusive, so Start-1 is the index and End-Start the
    // length to replace.
    return text.replace(static_cast<size_t>(edit.Start - 1), static_cast<size_t>(edit.End - edit.Start), edit.Text);
  };
  std::string text = "Set sh = CreateObject(\"WScript.Shell\")\r\nsh.Rnx\r\n";
  // With the caret inside "Rnx" the whole word is replaced, not just the part before the caret.
  const int caret = static_cast<int>(text.find("nx")) + 1;  // inside the word
  TTextEdit edit = f_.routines.InsertCompletion("method  \tRun\t Runs a program", text, caret, slVBScript);
  EXPECT_EQ(apply(text, edit), "Set sh = CreateObject(\"WScript.Shell\")\r\nsh.Run\r\n");
  // A text with no tabs is its own name.
  EXPECT_EQ(ItemName("true"), "true");
}

TEST_F(CompletionTest, ProgramIdentifiersComeQuotedFromTheActiveXList) {
  // This changes the process-wide shared settings folder, and later tests see the change.
  Paths().sharedSettingsFolder = test::MakeTempDir("shared").string() + "/";
  test::WriteFile(Paths().sharedSettingsFolder + "ActiveX.txt", "Scripting.Dictionary\nADODB.Stream\n");
  std::string text = "Set d = CreateObject(\"Scr|";
  const TCompletionResult result = Request(text);
  ASSERT_EQ(result.Items.size(), 3u);
  // Inside the unclosed string of CreateObject the list is ".." (Origin kOriginActiveXEdit)
  // followed by the lines of ActiveX.txt, three items in all.
  EXPECT_EQ(result.Items[0].Text, "..");
  EXPECT_EQ(result.Items[0].Origin, kOriginActiveXEdit);
  text.erase(text.find('|'), 1);
  const TTextEdit edit = f_.routines.InsertCompletion("Scripting.Dictionary", text, static_cast<int>(text.size()) + 1, slVBScript);
  // The ProgID replaces "Scr", and a closing quote that was not in the text is added.
  EXPECT_EQ(text.replace(static_cast<size_t>(edit.Start - 1), static_cast<size_t>(edit.End - edit.Start), edit.Text),
            "Set d = CreateObject(\"Scripting.Dictionary\"");
  // A missing list is created empty.
  std::filesystem::remove(Paths().sharedSettingsFolder + "ActiveX.txt");
  // With the file removed only ".." is listed, and the file is created again.
  EXPECT_EQ(Request(text + "|").Items.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(Paths().sharedSettingsFolder + "ActiveX.txt"));
}

TEST_F(CompletionTest, PageFormsAndFieldsComeFromThePageScan) {
  // The callback supplies form f1 with field t1 and element "main". "document." then lists the
  // form names along with document's members, a form lists its fields and form members, and a
  // field gets value but not submit.
  f_.routines.PageElementsSource = [] {
    TPageElements page;
    page.Forms.push_back({"f1", "FORM", {{"t1", "INPUT", {}}}});
    page.Ids.push_back({"main", "DIV", {}});
    return page;
  };
  const std::string page = "<FORM name=f1><INPUT name=t1></FORM>\r\n<script>\r\n";
  EXPECT_TRUE(Has(Names(page + "document.|", "Javascript", 1), "f1"));
  EXPECT_TRUE(Has(Names(page + "document.|", "Javascript", 1), "write"));
  const auto form = Names(page + "f1.|", "Javascript", 1);
  for (const char* name : {"t1", "action", "submit", "focus"}) EXPECT_TRUE(Has(form, name)) << name;
  const auto field = Names(page + "f1.t1.|", "Javascript", 1);
  EXPECT_TRUE(Has(field, "value"));
  EXPECT_FALSE(Has(field, "submit"));
  // Hint() uses kind 4 for Javascript, so this gives no hint. The same text with kind 1 below
  // finds focus on the element.
  EXPECT_EQ(Hint(page + "main.focus(|", "Javascript").Hint, "");  // the hint needs the page kind
  TLangContext context;
  context.FileKind = 1;
  const std::string text = page + "main.focus(";
  EXPECT_EQ(f_.routines.RequestCallHint(text, static_cast<int>(text.size()) + 1, "Javascript", context).Hint,
            "Gives the element the focus");
  // Without the page scan a page lists no elements.
  f_.routines.PageElementsSource = nullptr;
  EXPECT_FALSE(Has(Names(page + "document.|", "Javascript", 1), "f1"));
}

TEST_F(CompletionTest, IncludeFileVariablesJoinPageListsAndKeepDuplicates) {
  const std::string dir = test::MakeTempDir("page").string() + "/";
  test::WriteFile(dir + "inc.vbs", "Dim shared, onlyThere\r\n");
  TIncludeFiles& includes = f_.routines.IncludeFiles(slVBScript);
  // The blanks around " inc.vbs " are tolerated, and the missing file is passed over. Names are
  // read relative to DocumentFolder.
  includes.Files = {" inc.vbs ", "missing.vbs"};
  includes.Changed = true;
  std::string text = "<script language=vbscript>\r\nDim shared\r\nx = |\r\n</script>";
  const size_t caret = text.find('|');
  text.erase(caret, 1);
  TLangContext context;
  context.FileKind = 1;
  context.DocumentFolder = dir;
  const TCompletionResult result = f_.routines.RequestCompletion(text, static_cast<int>(caret) + 1, "MS VBScript", context);
  std::vector<std::string> names;
  for (const TCompletionItem& item : result.Items) names.push_back(ItemName(item.Text));
  // "shared" appears twice, once from the page and once from the include file, because duplicates
  // are kept.
  EXPECT_EQ(std::count(names.begin(), names.end(), "shared"), 2);
  EXPECT_TRUE(Has(names, "onlyThere"));
  // Reading the include files resets Changed.
  EXPECT_FALSE(includes.Changed);
}

TEST_F(CompletionTest, HostileStatementsGiveShortListsWithoutHangs) {
  const std::vector<std::string> texts = {
      std::string(50000, '(') + "fso.|",
      kFso + std::string(100000, 'x') + ".|",
      kFso + "fso" + std::string(100000 / 6, '.') + "Again.|",
      "MsgBox \"" + std::string(100000, 'a') + " (, ) ]] |",
      kFso + "fso.Again(((1).Again[2]).|",
  };
  for (const std::string& text : texts) {
    // Each hostile text must give a list of at most 200 names. The call hints only have to return,
    // with the default context.
    EXPECT_LE(Names(text).size(), 200u);
    std::string plain = text;
    plain.erase(plain.find('|'), 1);
    TLangContext context;
    f_.routines.RequestCallHint(plain, static_cast<int>(plain.size()) + 1, "MS VBScript", context);
    f_.routines.RequestCallHint(plain, static_cast<int>(plain.size()) + 1, "Javascript", context);
  }
}

TEST(SortCompletionList, IgnoresCaseAndKeepsDuplicates) {
  TCompletionList list = {{"beta", 0}, {"Alpha", 1}, {"alpha", 2}, {"beta", 3}, {"Gamma", 4}};
  SortCompletionList(list);
  std::vector<int> order;
  for (const TCompletionItem& item : list) order.push_back(item.Origin);
  // The sort ignores case and is stable: Alpha(1) stays before alpha(2), and beta(0) before
  // beta(3).
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3, 4}));
}

TEST_F(CompletionTest, DescribesItemsAndTheTokenAtTheCaret) {
  // The description is the text after the second tab, without its leading blank.
  EXPECT_EQ(f_.routines.GetItemDescription({"method  \tGetFile\t File object of a path : File", 1003}),
            "File object of a path : File");
  TLangContext context;
  const std::string text = kFso + "fso.GetFile";
  // A caret of size(), on the last character of "GetFile", still finds the member's hint.
  EXPECT_EQ(f_.routines.DescriptionAtCaret(text, static_cast<int>(text.size()), "MS VBScript", context),
            "File object of a path");
  // Position 6 of kFso is inside "fso", so the description is the ProgID of the variable's object.
  EXPECT_EQ(f_.routines.DescriptionAtCaret(kFso, 6, "MS VBScript", context), "Scripting.FileSystemObject");
}

}  // namespace
}  // namespace quarn
