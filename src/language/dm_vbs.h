// The data module TdmVbs: the VBScript and JScript tables, and the script
// declaration scanners with the script list builds and hint preparations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/app_paths.h"
#include "language/langs_var_inf.h"
#include "language/qn_langs_cds.h"
#include "language/search_lang_items.h"

namespace quarn {

class TLangRoutines;
struct TCallHint;
struct TCompletionItem;

// The statement before the caret as completion scans it, and where its
// columns lie in the text: column c (1-based) is at text position
// LineStart + c - 1 - Shift when that is not before LineStart.
struct TStatementAtCaret {
  std::string Text;
  int CaretColumn = 1;
  int LineStart = 1;
  int Shift = 0;
};

// VBScript: the caret line with the previous lines ending in " _" before it
// (each " _" a blank); JScript: the caret line, a final ";" a blank. Trailing
// blanks are removed and two blanks appended. text has CR LF line breaks;
// caret is 1-based.
TStatementAtCaret StatementBeforeCaret(std::string_view text, int caret, TScriptLanguage language);

// The line without its comment: the text before the first "'" outside double
// quotes, trailing blanks removed.
std::string_view StripVbsComment(std::string_view line);

// Where a VBScript declaration scan of a text stood at the start of the
// caret line: its state there and everything that state depends on. A later
// scan of a text with the same bytes before that line resumes there, for a
// caret on that line or after it (the statements before the caret line are
// scanned alike for every such caret).
struct TVbsResumePoint {
  std::string Prefix;  // the text from the scan's start to the line's start
  size_t From = 0;
  int FirstLine = 0;
  bool ObjectOnly = false;
  int Base = 0;
  // The active tables, and the file kind that chose what the shared spare tables hold.
  TLangDatasetsArray Tables;
  int FileKind = 0;
  TLangsVarInfArray StartVariables;  // the document variable list before the scan
  int Line = 0;
  TLangsVarInfArray Variables;
  TLangsVarInfArray LocalVars;
  TLangsVarInfArray LoopVars;
  std::vector<size_t> Loops;
  bool InProc = false;
  bool ProcHoldsCaret = false;
};

class TdmVbs {
 public:
  // appFolder: the application folder ('/' at the end) whose "Data/" holds the tables.
  explicit TdmVbs(std::string appFolder = ProgramFolder());
  TdmVbs(const TdmVbs&) = delete;
  TdmVbs& operator=(const TdmVbs&) = delete;

  TqnLangsPMCDS cdsVbsObjPM{"VbsObjPM.d"};
  TqnLangsObjectCDS cdsVbsObj{"VbsObj.d", cdsVbsObjPM};
  TqnLangsPMCDS cdsVbsFunc{"VbsFunc.d"};
  TqnLangsPMCDS cdsJsObjPM{"JsObjPM.d"};
  TqnLangsObjectCDS cdsJsObj{"JsObj.d", cdsJsObjPM};
  TqnLangsPMCDS cdsJsFunc{"JsFunc.d"};

  void OpenModuleTables();
  void CloseAllTables();
  std::vector<TLangTable*> Tables();

  // The declarations of text[startPos, endPos) (1-based; endPos 0: the end)
  // into the document variable list. caretLine/caretPos place the caret for
  // the local and loop lists; base is added to every Category.
  void ScanVbsDeclarations(TLangRoutines& r, std::string_view text, int caretLine, int startPos, bool objectOnly,
                           bool keepVariables, int base, int endPos);
  void ScanJsDeclarations(TLangRoutines& r, int caretPos, int startPos, bool keepVariables, std::string_view text,
                          int base, int endPos);
  // Types the variable that statement assigns (or the loop variable of an
  // item loop) into target; answers its index there, -1 when none.
  int InferVariableType(TLangRoutines& r, TLangsVarInfArray& target, std::string_view statement, int line,
                        int category);

  // The declarations of a document for the caret: the whole text of a
  // script file, the blocks of that language of a page or script host file
  // (categories based 10 for VBScript and 15 for JScript blocks).
  void CollectDeclarations(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language,
                           bool objectOnly);
  // Activates the tables of language and fills the document variable list
  // with the active globals and the document's declarations.
  void PrepareDocument(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language,
                       bool objectOnly);
  // The VBScript and JScript list builds and the hint preparation at the
  // caret of text, whose statement is in language.
  void BuildScriptList(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language,
                       std::vector<TCompletionItem>& list);
  TCallHint PrepareCallHint(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language);

  TLangsVarInfArray LocalVars;
  TLangsVarInfArray LoopVars;

 private:
  std::string dataFolder_;
  TVbsResumePoint resume_;
};

}  // namespace quarn
