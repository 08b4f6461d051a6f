// TLangRoutines: the script completion engine — the active tables, the table
// lookups and chain resolution, the completion list, call hints, descriptions.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "language/langs_var_inf.h"
#include "language/qn_langs_cds.h"
#include "language/search_lang_items.h"

namespace quarn {

class TdmCommon;
class TdmHtml;
class TdmVbs;

// One completion list entry: the formatted text and where it came from
// (0 variables and values, 1 type library, 2 management service, 11 the
// entry that edits the ActiveX list, 1000 + i a row of active pair i).
struct TCompletionItem {
  std::string Text;
  int Origin = 0;
};
using TCompletionList = std::vector<TCompletionItem>;

inline constexpr int kOriginActiveXEdit = 11;
inline constexpr int kOriginPairBase = 1000;

// The named elements of a page, as the page scan of the HTML services
// collects them: elements with an id, other named elements, named anchors
// and the named forms with their named fields.
struct TPageElement {
  std::string Name;
  std::string Tag;  // upper-case tag name
  std::vector<TPageElement> Fields;  // a form's named fields
};
struct TPageElements {
  std::vector<TPageElement> Ids;
  std::vector<TPageElement> Names;
  std::vector<TPageElement> Anchors;
  std::vector<TPageElement> Forms;
};

// Where the request comes from: the document's file kind, whether the caret
// is inside a "<%" .. "%>" block of a page, and the object model chosen for
// script documents.
struct TLangContext {
  int FileKind = 3;
  bool InServerBlock = false;
  bool ObjectModelHtml = false;
  bool ObjectModelAsp = false;
  // The folder of the document ('/' at the end) against which include
  // files are expanded.
  std::string DocumentFolder;
};

// A completion list as the popup shows it, and the value picker that the
// HTML services ask for instead of a list (0 none).
struct TCompletionResult {
  TCompletionList Items;
  int Picker = 0;
  // The HTML services keep their own order; other lists are sorted.
  bool KeepOrder = false;
};

// A replacement of text[Start, End) (1-based positions) by Text.
struct TTextEdit {
  int Start = 1;
  int End = 1;
  std::string Text;
};

// The external files a page refers to for one script language, as the HTML
// services record them; Changed asks for a rescan.
struct TIncludeFiles {
  std::vector<std::string> Files;
  bool Changed = false;
};

// A row found by the lookups: the index of its pair in the active list and
// the row in the pair's object table (or, for function tables and members,
// its member table). Failure is pair -1.
struct TFoundRow {
  int Pair = -1;
  int Row = -1;
  explicit operator bool() const { return Pair >= 0 && Row >= 0; }
};

// The parameter hint of an open call: the hint line, the callee's parameter
// names (to show and mark) and the 1-based argument being typed.
struct TCallHint {
  std::string Hint;
  std::string Callee;
  std::vector<std::string> Params;
  int ArgIndex = 0;
};

// A name index of a variable list that follows what is appended to it; it
// rebuilds itself when the list shrank or an indexed entry no longer has
// its name. Whoever clears and refills the list calls Reset.
class TVarNameIndex {
 public:
  explicit TVarNameIndex(const TLangsVarInfArray& list) : list_(list) {}
  void Reset();
  // The positions of the entries named name (compared by the case rule), in list order.
  const std::vector<size_t>& Find(std::string_view name, bool caseSensitive);

 private:
  void Sync();
  // Names hashed and compared without regard to ASCII case, looked up as views.
  struct TNoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
  };
  struct TNoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  const TLangsVarInfArray& list_;
  size_t indexed_ = 0;
  std::unordered_map<std::string, std::vector<size_t>, TNoCaseHash, TNoCaseEqual> map_;
};

class TLangRoutines {
 public:
  TLangRoutines(TdmCommon& common, TdmVbs& vbs, const TdmHtml* html = nullptr);

  // Chooses the language settings and builds the active table list.
  void ActivateLanguageTables(TScriptLanguage language, const TLangContext& context);
  const TLangSettings& Settings() const { return *settings_; }
  const TLangDatasetsArray& ActiveTables() const { return tables_; }
  const TLangContext& Context() const { return context_; }

  // The process-wide scan result of the last ScanExpression.
  TSearchLangItemsRec& Items() { return items_; }
  void ScanExpression(std::string_view statement, int caretColumn);

  // Table lookups by the language's case rule.
  TFoundRow FindObject(std::string_view name, bool inFunctionTables = false) const;
  TFoundRow FindMember(std::string_view name, TFoundRow object) const;
  TFoundRow FindGlobal(std::string_view name) const;
  TFoundRow ResolveFirstLink(std::string_view name, bool called);
  // Resolves Items().Chain followed by objectExpr to an object row.
  TFoundRow ResolveChain(std::string_view objectExpr, bool called);
  // The object a member row leads to (its RetObj, "A-B" by called).
  TFoundRow ObjectOfMember(TFoundRow member, bool called) const;
  // The element type of a collection object (its "Item" member's object).
  std::string ElementTypeOf(std::string_view objectName);

  // A document variable by name (the language's case rule); nullptr when none.
  const TLangsVarInfRec* FindVariable(std::string_view name);
  // The positions of the document variables of a name in the list.
  const std::vector<size_t>& VariablePositions(std::string_view name) {
    return variableIndex_.Find(name, settings_->CaseSensitive);
  }
  // The document variable list was cleared or had entries removed.
  void VariablesReset() { variableIndex_.Reset(); }

  void BuildCompletionList(std::string_view statement, int caretColumn, TCompletionList& list, bool creation);
  void ListObjectMembers(std::string_view objectExpr, TCompletionList& list, int filter = 0);
  void ListPageElements(std::string_view objectExpr, TCompletionList& list);
  void ListElementMembers(std::string_view tagName, TCompletionList& list);

  TCallHint GetCallHint(std::string_view statement, int caretColumn);
  std::string GetMemberDescription(std::string_view statement, int caretColumn);
  std::string GetItemDescription(const TCompletionItem& item);

  std::string FormatMemberItem(int pair, int memberRow) const;

  // The page's named elements; set by the HTML services once the page scan
  // exists (without it, pages list no elements).
  std::function<TPageElements()> PageElementsSource;
  // The variables of the include files of each script language (VBScript,
  // JScript), stored by ScanIncludeFiles.
  TLangsVarInfArray& IncludeVariables(TScriptLanguage language) {
    return language == slJScript ? jsIncludeVars_ : vbsIncludeVars_;
  }

  // The variables gathered from the listed include files of a language;
  // rescanned only when the list changed.
  TIncludeFiles& IncludeFiles(TScriptLanguage language) {
    return language == slJScript ? jsIncludeFiles_ : vbsIncludeFiles_;
  }
  void ScanIncludeFiles(TScriptLanguage language);

  // The requests of the editor at a caret of text (CR LF line breaks),
  // by the name of the highlighter in effect at the caret.
  TCompletionResult RequestCompletion(std::string_view text, int caret, std::string_view highlighter,
                                      const TLangContext& context);
  TCallHint RequestCallHint(std::string_view text, int caret, std::string_view highlighter,
                            const TLangContext& context);
  // The description of the token at the caret for the status bar.
  std::string DescriptionAtCaret(std::string_view text, int caret, std::string_view highlighter,
                                 const TLangContext& context);
  // The edit that inserts a chosen item at the caret of a script statement.
  TTextEdit InsertCompletion(std::string_view item, std::string_view text, int caret, TScriptLanguage language);

  // The lists of the HTML services for markup and style sheets; without
  // them those regions list nothing.
  std::function<TCompletionResult(std::string_view text, int caret)> HtmlListSource;
  std::function<TCompletionResult(std::string_view text, int caret)> CssListSource;
  std::function<std::string(std::string_view text, int caret)> HtmlHintSource;

 private:
  const TqnLangsPMCDS* MemberTable(int pair) const { return tables_[static_cast<size_t>(pair)].PM; }
  const TqnLangsObjectCDS* ObjectTable(int pair) const { return tables_[static_cast<size_t>(pair)].Obj; }
  TNameCase Case() const { return settings_->CaseSensitive ? TNameCase::Sensitive : TNameCase::Insensitive; }
  void AddMembers(TFoundRow object, TCompletionList& list, int filter) const;
  // Adds the values of a parameter line or a Values memo; false when it
  // gives no values. stop is set for the forms that end the build.
  bool AddValueSpec(std::string_view line, TCompletionList& list, bool& stop);
  bool AddValues(const std::vector<std::string_view>& values, TCompletionList& list, bool& stop);
  void AddVariables(TCompletionList& list);
  const TPageElement* FindPageElement(const TPageElements& page, std::string_view name) const;
  std::string MemberHint(TFoundRow object, std::string_view member) const;

  TdmCommon& common_;
  TdmVbs& vbs_;
  const TdmHtml* html_;
  const TLangSettings* settings_;
  TLangContext context_;
  TLangDatasetsArray tables_;
  TSearchLangItemsRec items_;
  bool insertQuoted_ = false;
  TLangsVarInfArray vbsIncludeVars_;
  TLangsVarInfArray jsIncludeVars_;
  TIncludeFiles vbsIncludeFiles_;
  TIncludeFiles jsIncludeFiles_;
  TVarNameIndex variableIndex_{DocumentVariables()};
};

// The script language of a highlighter's language name; 0 for others.
int ScriptLanguageOfHighlighter(std::string_view highlighter);

// The program identifiers of the ActiveX list ("ActiveX.txt" in the shared
// settings folder, created empty when missing), with the ".." entry first
// when withEditEntry.
void LoadActiveXList(TCompletionList& list, bool withEditEntry);

// Sorts a list as the popup shows it: case-insensitive, locale-aware, over
// the whole item text; duplicates stay.
void SortCompletionList(TCompletionList& list);

// The name an item inserts: the column after its kind label, or the whole
// item when it has no columns.
std::string ItemName(std::string_view item);

}  // namespace quarn
