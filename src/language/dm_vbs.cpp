// TdmVbs: opening the script language tables, the VBScript and JScript
// declaration scanners, type inference and the script list builds.
#include "language/dm_vbs.h"

#include <algorithm>
#include <unordered_map>

#include "editor/file_types.h"
#include "foundation/text_utils.h"
#include "language/lang_routines.h"
#include "language/script_blocks.h"

namespace quarn {
namespace {

// Category offsets within one language; the scans add them to a base. The base is 0 for whole
// script files, 10 for VBScript blocks and 15 for JScript blocks. So a Sub in an HTML VBScript
// block gets category 12, and a JScript var in a block gets 16.
constexpr int kVbsConst = 0, kVbsFunction = 1, kVbsSub = 2, kVbsVariable = 3;
constexpr int kJsFunction = 0, kJsVariable = 1;
// The Detail of a variable whose type is unknown at declaration. Object-only VBScript scans later
// drop every document entry whose Detail is exactly this.
constexpr const char* kVariant = "Variant";

// '$' counts as a name start for both languages, so "$x" is a name here even in VBScript.
bool IsNameStart(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '$'; }
bool IsNameChar(char ch) { return IsNameStart(ch) || (ch >= '0' && ch <= '9'); }

// Non-empty, first byte a name start, and every byte a name byte. For example, "x1" and "_a" pass,
// while "1x", "a.b" and "" fail.
bool IsIdentifier(std::string_view text) {
  return !text.empty() && IsNameStart(text.front()) && std::all_of(text.begin(), text.end(), IsNameChar);
}

// The position of the first CR or LF at or after from; npos when none.
size_t LineBreakAt(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return std::string_view::npos;
}

// The line breaks (CR LF, LF or CR) in text[from, to).
int CountBreaks(std::string_view text, size_t from, size_t to) {
  // A CR directly followed by LF is skipped and the LF counts, so CR LF counts once. For
  // "a\r\nb\rc\n" the result is 3. A CR at the very end of text counts as a break of its own.
  int count = 0;
  for (size_t i = from; i < to && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++count;
  return count;
}

// Replaces the entry of the same name in list (the language's case rule) or appends it.
void MergeEntry(const TLangSettings& settings, TLangsVarInfArray& list, const TLangsVarInfRec& entry) {
  // The whole record is overwritten in place, so the first same-named entry keeps its position and
  // only the first such match changes. Category plays no part in the match.
  for (TLangsVarInfRec& existing : list)
    if (SameName(settings, existing.Name, entry.Name)) {
      existing = entry;
      return;
    }
  list.push_back(entry);
}

// The position in list of the entry of a name and category; -1 when none.
// The document list is searched through the routines' name index.
int FindEntry(TLangRoutines& r, const TLangsVarInfArray& list, std::string_view name, int category) {
  // The document list is recognised by identity, not by content. Its lookup depends on the
  // routines' name index, so that index must be rebuilt (VariablesReset) whenever the document
  // list is replaced or entries are erased.
  if (&list == &DocumentVariables()) {
    for (const size_t i : r.VariablePositions(name))
      if (list[i].Category == category) return static_cast<int>(i);
    return -1;
  }
  // Other lists are searched linearly, matching both category and name under the language's case
  // rule.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Category == category && SameName(r.Settings(), list[i].Name, name)) return static_cast<int>(i);
  return -1;
}

// True only when both arrays have the same length and each pair holds the same Obj and PM pointers
// in the same order.
bool SameTables(const TLangDatasetsArray& a, const TLangDatasetsArray& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const TLangDatasetPair& x, const TLangDatasetPair& y) { return x.Obj == y.Obj && x.PM == y.PM; });
}

// StartPos and EndPos are left at their defaults; only the JScript scan fills them afterwards.
TLangsVarInfRec Entry(std::string_view name, std::string_view detail, std::string_view label, int category, int line) {
  TLangsVarInfRec rec;
  rec.Name = name;
  rec.Detail = detail;
  rec.KindLabel = label;
  rec.Category = category;
  rec.Line = line;
  return rec;
}

// The pieces of text split at separator bytes outside double and single
// quotes, parentheses, brackets and braces.
std::vector<std::pair<size_t, std::string_view>> SplitOutside(std::string_view text, std::string_view separators) {
  // Each element holds the piece's offset within text and the piece itself. Quotes are tracked
  // only by matching the same quote byte again.
  std::vector<std::pair<size_t, std::string_view>> parts;
  int depth = 0;
  char quote = 0;
  size_t start = 0;
  // The extra pass at i == text.size() feeds in a separator so the final piece is emitted. For
  // "a(1,2),b" split at "," the result is (0,"a(1,2)") and (7,"b").
  for (size_t i = 0; i <= text.size(); ++i) {
    const char ch = i < text.size() ? text[i] : separators.front();
    if (quote) {
      if (ch == quote) quote = 0;
      if (i < text.size()) continue;
    }
    if (ch == '"' || ch == '\'') quote = ch;
    else if (ch == '(' || ch == '[' || ch == '{') ++depth;
    else if ((ch == ')' || ch == ']' || ch == '}') && depth > 0) --depth;
    else if (depth == 0 && (i == text.size() || separators.find(ch) != std::string_view::npos)) {
      parts.emplace_back(start, text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The position of the assignment "=" of a declaration outside quotes (not
// part of "==", "<=", ">=", "!="); npos when none.
size_t AssignmentAt(std::string_view text) {
  // For "a = b == c" the first "=" at offset 2 is returned. "x==1" and "a<=b" give npos, because
  // each "=" there has "=", "<" or "=" beside it.
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quote) {
      if (ch == quote) quote = 0;
      continue;
    }
    if (ch == '"' || ch == '\'') quote = ch;
    if (ch != '=') continue;
    const char before = i > 0 ? text[i - 1] : 0;
    const char after = i + 1 < text.size() ? text[i + 1] : 0;
    if (after != '=' && before != '=' && before != '<' && before != '>' && before != '!') return i;
  }
  return std::string_view::npos;
}

// A procedure header after its first word: the name before "(" and the
// parameters between "(" and ")".
struct THeader {
  std::string_view Name;
  std::string_view Params;
};
// For "Foo(a, b) x" the result is Name "Foo" and Params "a, b". With no "(" the trimmed whole rest
// is the name and Params is empty. With no ")" the parameters run to the end of rest.
THeader SplitHeader(std::string_view rest) {
  const size_t open = rest.find('(');
  THeader header{Trim(rest.substr(0, open)), {}};
  if (open != std::string_view::npos) {
    header.Params = rest.substr(open + 1);
    header.Params = Trim(header.Params.substr(0, header.Params.find(')')));
  }
  return header;
}

// A function's Detail: its parameters in parentheses, empty for none.
std::string FunctionDetail(std::string_view params) {
  // For "a, b" the result is "(a, b)". Subs keep their bare parameter text instead.
  return params.empty() ? std::string() : "(" + std::string(params) + ")";
}

// A VBScript parameter list's names: ByVal/ByRef and "()" removed.
std::vector<std::string_view> VbsParameterNames(std::string_view params) {
  // Each comma-separated piece is trimmed, one leading ByVal or ByRef word (checked with its
  // trailing blank, ignoring case) is removed, and anything from "(" is cut. For "ByVal a, ByRef
  // b(), 1x" the result is a and b. An empty list yields nothing.
  std::vector<std::string_view> names;
  for (size_t start = 0; start <= params.size();) {
    const size_t comma = std::min(params.find(',', start), params.size());
    std::string_view name = Trim(params.substr(start, comma - start));
    start = comma + 1;
    for (const std::string_view word : {"BYVAL ", "BYREF "})
      if (StartsWithIgnoringCase(word, name)) name = Trim(name.substr(word.size()));
    name = name.substr(0, name.find('('));
    if (IsIdentifier(name)) names.push_back(name);
  }
  return names;
}

// The first argument of the first call of a statement, evaluated: parts
// joined by "&" or "+" outside quotes concatenated; quoted parts give their
// text, a bare name the value of a document constant of that name.
std::string FirstArgument(TLangRoutines& r, std::string_view statement) {
  // The argument ends at the first ")" or "," outside double quotes. For CreateObject("A." & P),
  // where P is a document Const whose Detail is "\"B\"", the result is "A.B". A name that is no
  // constant adds nothing, and a statement without "(" gives "".
  const size_t open = statement.find('(');
  if (open == std::string_view::npos) return {};
  std::string_view arg = statement.substr(open + 1);
  char quote = 0;
  for (size_t i = 0; i < arg.size(); ++i) {
    if (quote) {
      if (arg[i] == quote) quote = 0;
      continue;
    }
    if (arg[i] == '"') quote = '"';
    else if (arg[i] == ')' || arg[i] == ',') {
      arg = arg.substr(0, i);
      break;
    }
  }
  std::string value;
  for (const auto& [offset, piece] : SplitOutside(arg, "&+")) {
    const std::string_view part = Trim(piece);
    if (part.size() >= 2 && part.front() == '"' && part.back() == '"') {
      value += part.substr(1, part.size() - 2);
    } else if (!part.empty()) {
      // Only the first entry of that name whose KindLabel marks a constant is used. Surrounding
      // double quotes of its value are removed.
      for (const size_t i : r.VariablePositions(part))
        if (const TLangsVarInfRec& v = DocumentVariables()[i]; v.KindLabel == KindLabel(ltConst)) {
          std::string_view constant = Trim(v.Detail);
          if (constant.size() >= 2 && constant.front() == '"' && constant.back() == '"')
            constant = constant.substr(1, constant.size() - 2);
          value += constant;
          break;
        }
    }
  }
  return value;
}

}  // namespace

// The statement is the whole caret line, including the text after the caret. For text "x = 1\nab"
// with caret 9: at = 8, lineBegin = 6 and lineEnd = 8, so Text is "ab  " and CaretColumn is 3.
// Shift is the length of the joined continuation lines placed before it.
TStatementAtCaret StatementBeforeCaret(std::string_view text, int caret, TScriptLanguage language) {
  TStatementAtCaret result;
  // The caret is 1-based; at is the 0-based offset it stands at, clamped into the text.
  const size_t at = static_cast<size_t>(std::clamp(caret - 1, 0, static_cast<int>(text.size())));
  const size_t lineBegin = at == 0 ? 0 : text.find_last_of("\r\n", at - 1) + 1;  // npos + 1 == 0
  const size_t lineEnd = std::min(text.find_first_of("\r\n", at), text.size());
  std::string statement(text.substr(lineBegin, lineEnd - lineBegin));
  std::string prefix;
  if (language == slVBScript) {
    size_t begin = lineBegin;
    while (begin > 0) {
      size_t prevEnd = begin - 1;  // the break before this line
      // A CR LF before the line is stepped over as one break, so the previous line's text excludes
      // the CR.
      if (text[prevEnd] == '\n' && prevEnd > 0 && text[prevEnd - 1] == '\r') --prevEnd;
      const size_t prevBegin = prevEnd == 0 ? 0 : text.find_last_of("\r\n", prevEnd - 1) + 1;
      const std::string_view previous = text.substr(prevBegin, prevEnd - prevBegin);
      // Only VBScript continuation lines ending in " _" are joined, walking upward until a line
      // without it. "a = b _" followed by "c" becomes "a = b c".
      if (!previous.ends_with(" _")) break;
      // The continuation " _" becomes one blank.
      prefix.insert(0, std::string(previous.substr(0, previous.size() - 1)));
      begin = prevBegin;
    }
  } else {
    std::string_view trimmed = TrimRight(statement);
    // Only a ";" that is the line's last non-blank character is blanked, keeping the length and
    // thus the caret column unchanged.
    if (trimmed.ends_with(';')) statement[trimmed.size() - 1] = ' ';
  }
  statement.insert(0, prefix);
  statement.resize(TrimRight(statement).size());
  // Trailing blanks are trimmed, then two blanks always end Text. A CaretColumn just past the last
  // character therefore still lies inside the string.
  statement += "  ";
  result.Text = std::move(statement);
  result.Shift = static_cast<int>(prefix.size());
  result.LineStart = static_cast<int>(lineBegin) + 1;
  result.CaretColumn = static_cast<int>(at - lineBegin) + 1 + result.Shift;
  return result;
}

// Each double quote flips the quoted state, so a doubled "" inside a string leaves it unchanged.
// For MsgBox "it's" ' note the result is MsgBox "it's".
std::string_view StripVbsComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == '\'' && !quoted) return TrimRight(line.substr(0, i));
  }
  return TrimRight(line);
}

// appFolder is expected to end with a path separator, since "Data/" is appended directly. All six
// tables get their settings before OpenModuleTables opens them.
TdmVbs::TdmVbs(std::string appFolder) : dataFolder_(appFolder + "Data/") {
  cdsVbsObj.AppFolder = cdsJsObj.AppFolder = appFolder;
  cdsVbsObjPM.TypeLibProgID = cdsVbsFunc.TypeLibProgID = "VBScript";
  cdsJsObjPM.TypeLibProgID = cdsJsFunc.TypeLibProgID = "JScript";
  cdsVbsFunc.IsFillObjInfArray = cdsJsFunc.IsFillObjInfArray = true;
  OpenModuleTables();
}

std::vector<TLangTable*> TdmVbs::Tables() {
  // The VBScript tables come first, then the JScript ones; opening and closing both walk this
  // list.
  return {&cdsVbsObj, &cdsVbsObjPM, &cdsVbsFunc, &cdsJsObj, &cdsJsObjPM, &cdsJsFunc};
}

// Reopened tables may answer otherwise: no scan resumes from before.
void TdmVbs::OpenModuleTables() {
  // Clearing resume_ sets its Line to 0, which CanResume rejects.
  resume_ = {};
  OpenTablesInFolder(Tables(), dataFolder_);
}

void TdmVbs::CloseAllTables() {
  // Clearing resume_ here for the same reason as on opening means no later scan restores state
  // built from closed tables.
  resume_ = {};
  for (TLangTable* table : Tables()) table->Close();
}

// The VBScript walk over text[from, to), whose first line is line number
// firstLine. With a resume point it starts where an alike scan of the same
// text stood at its caret line, and keeps where it stands at its own.
class TVbsScan {
 public:
  // caretLine and firstLine are 1-based line numbers of the whole text. Only the single-scan path
  // passes a resume point; the per-block scans of script files pass none.
  TVbsScan(TdmVbs& vbs, TLangRoutines& r, int caretLine, bool objectOnly, int base,
           TVbsResumePoint* resume = nullptr)
      : vbs_(vbs), r_(r), caretLine_(caretLine), objectOnly_(objectOnly), base_(base), resume_(resume) {}

  void Run(std::string_view text, size_t from, size_t to, int firstLine);

 private:
  bool CanResume(std::string_view text, size_t from, size_t to, int firstLine) const;
  // Restores the scan's state from the resume point; answers the line it stood at.
  int Resume();
  void Keep(std::string_view text, size_t from, size_t lineStart, int firstLine, int line);
  void Statement(std::string_view statement, int line);
  void Header(std::string_view rest, int line, bool function);
  // Declarations go to the procedure's locals while inside a Sub or Function, otherwise to the
  // document list.
  TLangsVarInfArray& Target() { return inProc_ ? vbs_.LocalVars : DocumentVariables(); }

  TdmVbs& vbs_;
  TLangRoutines& r_;
  // Decides which procedures and loops hold the caret: a header or For before this line, closed on
  // a later line or never.
  int caretLine_;
  // When set, Const, Sub, Function and End lines are skipped, and Variant entries are removed at
  // the end.
  bool objectOnly_;
  int base_;
  // True between a Sub or Function header and its End line.
  bool inProc_ = false;
  // Set when the open procedure's header lies before the caret line. Only then are its Dim lines
  // and parameters collected as locals.
  bool procHoldsCaret_ = false;
  // Set when a caret-holding procedure or loop closes after the caret line or is still open at the
  // end. Its saved variables are then merged into the document list.
  bool mergeLocal_ = false;
  bool mergeLoop_ = false;
  // Copies are needed because End and Next clear the live local and loop lists.
  TLangsVarInfArray savedLocal_;
  TLangsVarInfArray savedLoop_;
  // For each open loop, the size of the loop list when it began.
  std::vector<size_t> loops_;
  TVbsResumePoint* resume_;
  // Moved into the resume point by Keep, which runs at most once per Run because only one line
  // equals caretLine_.
  TLangsVarInfArray startVariables_;  // the document variable list before the scan
};

bool TVbsScan::CanResume(std::string_view text, size_t from, size_t to, int firstLine) const {
  const TVbsResumePoint& point = *resume_;
  // A point beyond this scan's end cannot be reached.
  const size_t lineStart = from + point.Prefix.size();
  if (point.Line == 0 || point.Line > caretLine_ || point.From != from || point.FirstLine != firstLine ||
      point.ObjectOnly != objectOnly_ || point.Base != base_ || point.FileKind != r_.Context().FileKind ||
      lineStart > to)
    return false;
  // A lone CR that ended the last line before must not have become half of a CR LF.
  if (point.Prefix.ends_with('\r') && lineStart < text.size() && text[lineStart] == '\n') return false;
  // The prefix compare, the table identity and the pre-scan document list together guarantee that
  // the kept variables are what a full scan would rebuild.
  return text.substr(from, point.Prefix.size()) == point.Prefix && SameTables(point.Tables, r_.ActiveTables()) &&
         point.StartVariables == startVariables_;
}

// The merge flags are not restored: Keep never stores a state in which either is set.
int TVbsScan::Resume() {
  const TVbsResumePoint& point = *resume_;
  DocumentVariables() = point.Variables;
  // The document list was replaced wholesale, so its name index must be rebuilt before FindEntry
  // uses it.
  r_.VariablesReset();
  vbs_.LocalVars = point.LocalVars;
  vbs_.LoopVars = point.LoopVars;
  loops_ = point.Loops;
  inProc_ = point.InProc;
  procHoldsCaret_ = point.ProcHoldsCaret;
  return point.Line;
}

// Keep stores the prefix text from from up to the caret line's start rather than just its length,
// so CanResume can compare text.
void TVbsScan::Keep(std::string_view text, size_t from, size_t lineStart, int firstLine, int line) {
  // Only statements after the caret line mark something to merge; a state with such a mark is no resume point.
  if (mergeLocal_ || mergeLoop_) return;
  TVbsResumePoint& point = *resume_;
  point.Prefix.assign(text.substr(from, lineStart - from));
  point.From = from;
  point.FirstLine = firstLine;
  point.ObjectOnly = objectOnly_;
  point.Base = base_;
  point.Tables = r_.ActiveTables();
  point.FileKind = r_.Context().FileKind;
  // Moved, not copied, because Keep runs at most once per scan.
  point.StartVariables = std::move(startVariables_);
  point.Line = line;
  point.Variables = DocumentVariables();
  point.LocalVars = vbs_.LocalVars;
  point.LoopVars = vbs_.LoopVars;
  point.Loops = loops_;
  point.InProc = inProc_;
  point.ProcHoldsCaret = procHoldsCaret_;
}

// Lines are walked one by one. A line ending in " _" is held in pending until a line without it
// completes the statement. The joined statement is dispatched under the line number of its first
// line.
void TVbsScan::Run(std::string_view text, size_t from, size_t to, int firstLine) {
  to = std::min(to, text.size());
  std::string pending;
  int line = firstLine;
  size_t pos = from;
  size_t resumedAt = std::string_view::npos;  // a resume point at the caret line needs no renewal
  // The snapshot of the document list is taken before any resume, so it describes what the caller
  // handed in.
  if (resume_ && caretLine_ >= firstLine) {
    startVariables_ = DocumentVariables();
    if (CanResume(text, from, to, firstLine)) {
      resumedAt = pos = from + resume_->Prefix.size();
      line = Resume();
    }
  }
  int statementLine = line;
  while (pos <= to) {
    // The state is stored at the start of the caret line, unless a continued statement spans into
    // it or this is the very point just resumed from.
    if (resume_ && line == caretLine_ && pending.empty() && pos != resumedAt) Keep(text, from, pos, firstLine, line);
    const size_t brk = LineBreakAt(text, pos);
    const size_t end = std::min(brk, to);
    // Leading blanks are trimmed, then the comment and trailing blanks are removed, so "a _ '
    // note" still ends in " _" and continues.
    const std::string_view stripped = StripVbsComment(TrimLeft(text.substr(pos, end - pos)));
    if (pending.empty()) statementLine = line;
    if (stripped.ends_with(" _")) {
      // Held as the beginning of the statement, its "_" a blank.
      (pending += stripped).back() = ' ';
    } else if (pending.empty()) {
      Statement(stripped, statementLine);
    } else {
      pending += stripped;
      Statement(pending, statementLine);
      pending.clear();
    }
    // The scan stops after the last line or at the first break at or past to.
    if (brk == std::string_view::npos || brk >= to) break;
    // A CR LF is skipped as one break, so line numbers match CountBreaks.
    pos = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
    ++line;
  }
  // A continued statement still pending at the end is dispatched anyway.
  if (!pending.empty()) Statement(pending, statementLine);
  // A procedure or loop still open at the end holds the caret when it began before it.
  if (inProc_ && procHoldsCaret_) {
    savedLocal_ = vbs_.LocalVars;
    mergeLocal_ = true;
  }
  if (!loops_.empty() && !vbs_.LoopVars.empty()) {
    savedLoop_ = vbs_.LoopVars;
    mergeLoop_ = true;
  }
  // Merged entries replace document entries of the same name under the VBScript case rule,
  // whatever their category. A caret-holding local x therefore overrides a document x.
  const TLangSettings& settings = LangSettingsOf(slVBScript);
  if (mergeLocal_)
    for (const TLangsVarInfRec& entry : savedLocal_) MergeEntry(settings, DocumentVariables(), entry);
  if (mergeLoop_)
    for (const TLangsVarInfRec& entry : savedLoop_) MergeEntry(settings, DocumentVariables(), entry);
  // Every Variant entry goes, including merged locals and loop variables, so only entries with an
  // inferred type remain.
  if (objectOnly_) {
    std::erase_if(DocumentVariables(), [](const TLangsVarInfRec& v) { return v.Detail == kVariant; });
    r_.VariablesReset();
  }
}

// "Foo(ByVal a, b)" as a function gives Detail "(ByVal a, b)" and category base+1. As a Sub it
// gives Detail "ByVal a, b" and category base+2.
void TVbsScan::Header(std::string_view rest, int line, bool function) {
  const auto [name, params] = SplitHeader(rest);
  const std::string detail = function ? FunctionDetail(params) : std::string(params);
  DocumentVariables().push_back(Entry(name, detail, function ? KindLabel(ltFunction) : kSubLabel,
                                      base_ + (function ? kVbsFunction : kVbsSub), line));
  inProc_ = true;
  // A header on the caret line itself does not hold the caret, so its parameters are not offered.
  procHoldsCaret_ = line < caretLine_;
  vbs_.LocalVars.clear();
  if (procHoldsCaret_)
    for (const std::string_view param : VbsParameterNames(params))
      vbs_.LocalVars.push_back(Entry(param, kVariant, kVarLabel, base_ + kVbsVariable, line));
}

// Keywords match at the statement start ignoring case. Most carry a trailing blank, so "Dimension"
// is not read as Dim. Next instead checks that no name byte follows it.
void TVbsScan::Statement(std::string_view statement, int line) {
  if (statement.empty()) return;
  const auto opens = [&](std::string_view keyword) { return StartsWithIgnoringCase(keyword, statement); };
  const auto rest = [&](size_t length) { return statement.substr(length); };
  // "Const A = 5" gives name "A" and Detail "5". Without "=" the whole body is the name and the
  // value is empty.
  if (opens("CONST ")) {
    if (objectOnly_) return;
    const std::string_view body = rest(6);
    const size_t eq = body.find('=');
    const std::string_view name = Trim(body.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : Trim(body.substr(eq + 1));
    DocumentVariables().push_back(Entry(name, value, KindLabel(ltConst), base_ + kVbsConst, line));
  } else if (opens("DIM ")) {
    // Dim inside a procedure that does not hold the caret is ignored. Names split at commas and at
    // bytes up to blank, and array bounds are cut. "Dim a, b(10), c" yields a, b and c. A name
    // already present with the same category is not added again.
    if (inProc_ && !procHoldsCaret_) return;
    TLangsVarInfArray& target = Target();
    const std::string_view names = rest(4);
    size_t pieceStart = 0;
    for (size_t i = 0; i <= names.size(); ++i) {
      const char ch = i < names.size() ? names[i] : ' ';
      if (static_cast<unsigned char>(ch) > ' ' && ch != ',') continue;
      std::string_view name = names.substr(pieceStart, i - pieceStart);
      pieceStart = i + 1;
      name = name.substr(0, name.find('('));
      if (IsIdentifier(name) && FindEntry(r_, target, name, base_ + kVbsVariable) < 0)
        target.push_back(Entry(name, kVariant, kVarLabel, base_ + kVbsVariable, line));
    }
  } else if (opens("END")) {
    // Only End Sub and End Function close a procedure; End If and similar lines are ignored.
    const std::string_view what = TrimLeft(rest(3));
    if (objectOnly_ || !(StartsWithIgnoringCase("SUB", what) || StartsWithIgnoringCase("FUNCTION", what))) return;
    // A caret-holding procedure that ends after the caret line contains the caret, so its locals
    // are kept for merging. Ending earlier simply discards them.
    if (inProc_ && procHoldsCaret_ && caretLine_ < line) {
      savedLocal_ = vbs_.LocalVars;
      mergeLocal_ = true;
    }
    vbs_.LocalVars.clear();
    inProc_ = procHoldsCaret_ = false;
  } else if (opens("FOR ")) {
    // Every For loop ends at a Next, so plain loops count too.
    loops_.push_back(vbs_.LoopVars.size());
    const std::string_view loop = TrimLeft(rest(4));
    if (StartsWithIgnoringCase("EACH ", loop) && caretLine_ >= line)
      vbs_.InferVariableType(r_, vbs_.LoopVars, loop.substr(5), line, base_ + kVbsVariable);
  } else if (opens("FUNCTION ")) {
    if (!objectOnly_) Header(rest(9), line, true);
  } else if (opens("SUB ")) {
    if (!objectOnly_) Header(rest(4), line, false);
  } else if (opens("NEXT") && (statement.size() == 4 || !IsNameChar(statement[4]))) {
    if (loops_.empty()) return;
    // Next after the caret line means the caret sits inside this loop, so its variables are saved
    // for merging.
    if (caretLine_ < line) {
      if (!vbs_.LoopVars.empty()) {
        savedLoop_ = vbs_.LoopVars;
        mergeLoop_ = true;
      }
    } else {
      vbs_.LoopVars.resize(loops_.back());  // the loop ended before the caret
    }
    loops_.pop_back();
    // Once the outermost loop closes, nothing of the loop list survives.
    if (loops_.empty()) vbs_.LoopVars.clear();
  } else if (opens("SET ")) {
    // Inside procedures, Set lines after the caret line are ignored. Outside procedures they still
    // type document variables.
    if (inProc_ && caretLine_ < line) return;
    vbs_.InferVariableType(r_, Target(), rest(4), line, base_ + kVbsVariable);
  }
}

// startPos and endPos are 1-based; endPos 0 or less scans to the end. The first line number is
// counted from the breaks before startPos. Only this entry passes the resume point to the scan.
void TdmVbs::ScanVbsDeclarations(TLangRoutines& r, std::string_view text, int caretLine, int startPos,
                                 bool objectOnly, bool keepVariables, int base, int endPos) {
  r.ActivateLanguageTables(slVBScript, r.Context());
  LocalVars.clear();
  LoopVars.clear();
  // With keepVariables the existing document list, such as seeded globals, is kept and added to.
  if (!keepVariables) {
    DocumentVariables().clear();
    r.VariablesReset();
  }
  const size_t from = static_cast<size_t>(std::clamp(startPos - 1, 0, static_cast<int>(text.size())));
  const size_t to = endPos <= 0 ? text.size() : std::min(static_cast<size_t>(endPos - 1), text.size());
  TVbsScan(*this, r, caretLine, objectOnly, base, &resume_).Run(text, from, to, CountBreaks(text, 0, from) + 1);
}

// The JScript walk: statements, function bodies and declaration lists.
class TJsScan {
 public:
  // caretPos is a 1-based text offset, not a line number.
  TJsScan(TdmVbs& vbs, TLangRoutines& r, std::string_view text, int caretPos, int base)
      : vbs_(vbs), r_(r), text_(text), caretPos_(caretPos), base_(base) {}

  void Run(size_t from, size_t to);

 private:
  struct Body {
    // A 1-based position. It is text.size() + 1 for an unmatched "{", so such a body stays open to
    // the end.
    int Close = 0;  // the position of the closing "}" (past the end when unclosed)
    bool HoldsCaret = false;
  };
  // next is the offset where text continues after the statement, used to find a function's "{".
  void EndStatement(size_t next);
  void DeclarationList(std::string_view list, size_t offset, TLangsVarInfArray& target, bool assignmentsOnly,
                       int category);
  void LeaveBodiesBefore(int position);
  TLangsVarInfArray* VarTarget();

  TdmVbs& vbs_;
  TLangRoutines& r_;
  std::string_view text_;
  int caretPos_;
  int base_;
  // Every position in statement_ maps to positions_ at the same index, since both grow together
  // and are cleared together.
  size_t to_ = 0;
  std::string statement_;
  std::vector<int> positions_;  // the text position of each statement character
  // After an "=", braces no longer end the statement, so "var o = {a: 1}" stays one statement.
  bool sawEquals_ = false;
  std::vector<Body> bodies_;
  // Braces are matched over the whole range before scanning, without regard to strings or
  // comments.
  std::unordered_map<size_t, size_t> closeOf_;  // "{" offset → matching "}" offset
  // The caret-holding body's locals, kept once the scan has passed that body's "}".
  TLangsVarInfArray saved_;
  bool merge_ = false;
};

// Bodies whose "}" lies before position are popped, innermost first. Locals of a caret-holding
// body are saved for merging when the caret lies before its close, and are otherwise cleared.
void TJsScan::LeaveBodiesBefore(int position) {
  while (!bodies_.empty() && position > bodies_.back().Close) {
    if (bodies_.back().HoldsCaret) {
      if (caretPos_ < bodies_.back().Close) {
        saved_ = vbs_.LocalVars;
        merge_ = true;
      } else {
        vbs_.LocalVars.clear();
      }
    }
    bodies_.pop_back();
  }
}

// Declarations in function bodies that do not hold the caret are dropped, signalled by nullptr.
TLangsVarInfArray* TJsScan::VarTarget() {
  if (bodies_.empty()) return &DocumentVariables();
  return bodies_.back().HoldsCaret ? &vbs_.LocalVars : nullptr;
}

void TJsScan::Run(size_t from, size_t to) {
  to_ = std::min(to, text_.size());
  std::vector<size_t> open;
  for (size_t i = from; i < to_; ++i) {
    if (text_[i] == '{') open.push_back(i);
    else if (text_[i] == '}' && !open.empty()) {
      closeOf_[open.back()] = i;
      open.pop_back();
    }
  }
  for (size_t i = from; i < to_; ++i) {
    // Each character's 1-based position is i + 1, so bodies closed at an earlier character are
    // left before this one is handled.
    LeaveBodiesBefore(static_cast<int>(i) + 1);
    const char ch = text_[i];
    // CR is skipped and LF ends statements, so CR LF and LF behave alike.
    if (ch == '\r' || ch == '\b') continue;
    if (ch == '/') {
      const char next = i + 1 < to_ ? text_[i + 1] : 0;
      // The statement so far is flushed, then the comment is skipped.
      if (next == '/' || next == '*') {
        if (!Trim(statement_).empty()) EndStatement(i);
        statement_.clear();
        positions_.clear();
        sawEquals_ = false;
        if (next == '/') {
          i = std::min(text_.find('\n', i), to_) - 1;  // the line feed ends the (empty) statement
        } else {
          const size_t close = text_.find("*/", i + 2);
          i = close == std::string_view::npos || close + 2 > to_ ? to_ : close + 1;
        }
        continue;
      }
      // A "/" that opens no comment is kept, and the statement ends right after it.
      statement_ += ch;
      positions_.push_back(static_cast<int>(i) + 1);
      EndStatement(i + 1);
      continue;
    }
    // Newline, ";" and braces outside an initialiser end a statement. The brace itself is not
    // added.
    if (ch == '\n' || ch == ';' || ((ch == '{' || ch == '}') && !sawEquals_)) {
      EndStatement(i);
      continue;
    }
    // Leading blanks are dropped, so positions_ starts at the first non-blank character.
    if ((ch == ' ' || ch == '\t') && statement_.empty()) continue;
    if (ch == '=') sawEquals_ = true;
    statement_ += ch;
    positions_.push_back(static_cast<int>(i) + 1);
  }
  EndStatement(to_);
  // size + 2 exceeds every Close, including the size + 1 of unclosed bodies, so all remaining
  // bodies are left and their locals saved or cleared.
  LeaveBodiesBefore(static_cast<int>(text_.size()) + 2);
  if (merge_)
    for (const TLangsVarInfRec& entry : saved_) MergeEntry(LangSettingsOf(slJScript), DocumentVariables(), entry);
}

// Statements starting with "function " declare a function and possibly a body, "var " declares a
// list, and any other statement containing "new " declares only its assigned names.
void TJsScan::EndStatement(size_t next) {
  const std::string_view whole = statement_;
  const std::string_view trimmed = Trim(whole);
  const size_t offset = static_cast<size_t>(trimmed.data() - whole.data());
  if (trimmed.starts_with("function ")) {
    const auto [name, params] = SplitHeader(trimmed.substr(9));
    TLangsVarInfRec entry = Entry(name, FunctionDetail(params), KindLabel(ltFunction), base_ + kJsFunction, 0);
    // StartPos is the 1-based text position of the first character after "function ", looked up
    // through positions_. EndPos lies one past the name.
    entry.StartPos = offset + 9 < positions_.size() ? positions_[offset + 9] : positions_[offset + 8] + 1;
    entry.EndPos = entry.StartPos + static_cast<int>(name.size());
    DocumentVariables().push_back(std::move(entry));
    // Since "{" ends the statement, the body's brace is normally the character at next. For
    // "function f(a) {" next is the offset of that brace.
    const size_t brace = text_.find('{', next);
    if (brace != std::string_view::npos && brace < to_) {
      const auto close = closeOf_.find(brace);
      const int closePos = close == closeOf_.end() ? static_cast<int>(text_.size()) + 1 : static_cast<int>(close->second) + 1;
      // The caret holds when it lies after the "{" and at or before the "}". With "{" at offset 20
      // and "}" at offset 40 (closePos 41), carets 22 to 41 hold.
      const bool holds = caretPos_ > static_cast<int>(brace) + 1 && caretPos_ <= closePos;
      if (holds) {
        vbs_.LocalVars.clear();
        // params views statement_, so its pointer difference from whole gives its index into
        // positions_. The parameters become Variant locals with their text positions.
        DeclarationList(params, static_cast<size_t>(params.data() - whole.data()), vbs_.LocalVars, false,
                        base_ + kJsVariable);
      }
      // Every body is pushed, holding or not, so declarations inside it can be routed or dropped.
      bodies_.push_back({closePos, holds});
    }
  } else if (trimmed.starts_with("var ")) {
    if (TLangsVarInfArray* target = VarTarget()) DeclarationList(trimmed.substr(4), offset + 4, *target, false, base_ + kJsVariable);
  } else if (trimmed.find("new ") != std::string_view::npos) {
    // Only parts with an assignment count here. "x = new ActiveXObject(...)" types x, while "o.p =
    // new X" is skipped because "o.p" is not an identifier.
    if (TLangsVarInfArray* target = VarTarget()) DeclarationList(trimmed, offset, *target, true, base_ + kJsVariable);
  }
  statement_.clear();
  positions_.clear();
  sawEquals_ = false;
}

// offset is the list's index within statement_, so offset + start + the name's place in its part
// indexes positions_. A name without a mapped position gets StartPos 0.
void TJsScan::DeclarationList(std::string_view list, size_t offset, TLangsVarInfArray& target, bool assignmentsOnly,
                              int category) {
  for (const auto& [start, part] : SplitOutside(list, ",")) {
    const size_t eq = AssignmentAt(part);
    if (assignmentsOnly && eq == std::string_view::npos) continue;
    const std::string_view name = Trim(part.substr(0, eq));
    if (!IsIdentifier(name)) continue;
    const std::string_view init = eq == std::string_view::npos ? std::string_view() : Trim(part.substr(eq + 1));
    const size_t nameAt = offset + start + static_cast<size_t>(name.data() - part.data());
    const int startPos = nameAt < positions_.size() ? positions_[nameAt] : 0;
    int index = -1;
    // An entry without an initialiser, or with an object literal, becomes a Variant unless the
    // same name and category already exist. Otherwise its type is inferred from "name=init".
    if (init.empty() || init.front() == '{') {
      if (FindEntry(r_, target, name, category) >= 0) continue;
      target.push_back(Entry(name, kVariant, kVarLabel, category, 0));
      index = static_cast<int>(target.size()) - 1;
    } else {
      index = vbs_.InferVariableType(r_, target, std::string(name) + "=" + std::string(init), 0, category);
    }
    if (index < 0) continue;
    // Positions are 1-based with EndPos one past the name: a name "ab" at 31 gets StartPos 31 and
    // EndPos 33.
    target[static_cast<size_t>(index)].StartPos = startPos;
    target[static_cast<size_t>(index)].EndPos = startPos + static_cast<int>(name.size());
  }
}

// The JScript scan keeps no resume point; every call walks its whole range.
void TdmVbs::ScanJsDeclarations(TLangRoutines& r, int caretPos, int startPos, bool keepVariables,
                                std::string_view text, int base, int endPos) {
  r.ActivateLanguageTables(slJScript, r.Context());
  LocalVars.clear();
  if (!keepVariables) {
    DocumentVariables().clear();
    r.VariablesReset();
  }
  const size_t from = static_cast<size_t>(std::clamp(startPos - 1, 0, static_cast<int>(text.size())));
  const size_t to = endPos <= 0 ? text.size() : std::min(static_cast<size_t>(endPos - 1), text.size());
  TJsScan(*this, r, text, caretPos, base).Run(from, to);
}

// Returns the index in target of the entry created or updated, or -1 when no variable name is
// found. An existing entry of the name and category is updated in place.
int TdmVbs::InferVariableType(TLangRoutines& r, TLangsVarInfArray& target, std::string_view statement, int line,
                              int category) {
  const TLangSettings& settings = r.Settings();
  const std::string firstArg = FirstArgument(r, statement);
  const size_t open = statement.find('(');
  const std::string_view scanned = open == std::string_view::npos ? statement : statement.substr(0, open + 1);
  // Only the text up to and including the first "(" is scanned, so Items describe the left side
  // and the callee rather than the arguments.
  r.ScanExpression(scanned, static_cast<int>(scanned.size()) + 2);
  TSearchLangItemsRec& items = r.Items();
  items.FirstArg = firstArg;

  std::string variable;
  std::string type;
  std::string extra;
  int typeLibIndex = -1;
  // An item loop is recognised by the scanned keyword "in" in the language's key form.
  if (items.Keyword == KeyForm(settings, "in")) {
    // An item loop: "variable In collection".
    const std::string keyed = KeyForm(settings, statement);
    const size_t in = keyed.find(KeyForm(settings, " in "));
    if (in == std::string::npos) return -1;
    const std::string_view before = TrimRight(statement.substr(0, in));
    // The variable is the last blank-separated word before " in ": "x In coll" gives "x".
    variable = before.substr(before.find_last_of(" \t") == std::string_view::npos ? 0 : before.find_last_of(" \t") + 1);
    // For a member collection, the member's return object is looked up and its element type is
    // taken.
    if (!items.ObjectExpr.empty()) {
      const std::string collection = items.Ident;
      const TFoundRow member = r.FindMember(collection, r.ResolveChain(items.ObjectExpr, items.ObjectCalled));
      if (member) {
        const TqnLangsPMCDS* pm = r.ActiveTables()[static_cast<size_t>(member.Pair)].PM;
        type = r.ElementTypeOf(RetObjFor(pm->Text(member.Row, pm->fRetObj), false));
      }
    } else {
      const std::vector<size_t>& positions = r.VariablePositions(items.Ident);
      // A document entry of the name wins over a local one. The element type found is cached in
      // ItemType for later loops.
      TLangsVarInfRec* found = positions.empty() ? nullptr : &DocumentVariables()[positions.front()];
      for (TLangsVarInfRec& v : LocalVars)
        if (!found && SameName(settings, v.Name, items.Ident)) found = &v;
      if (found) {
        if (found->ItemType.empty()) found->ItemType = r.ElementTypeOf(found->Detail);
        type = found->ItemType;
        extra = found->Extra;
        typeLibIndex = found->TypeLibIndex;
      }
    }
  } else {
    variable = items.LeftIdent;
    if (variable.empty()) return -1;
    // With an open call, the call stack's entry 1 supplies the callee; otherwise the scanned
    // identifier itself does.
    const bool called = items.CallLevel >= 1;
    TParamsInf callee = called ? items.CallStack[1]
                               : TParamsInf{items.Chain, items.ObjectExpr, items.ObjectCalled, items.Ident, 0};
    // For a bare JScript name, an object row with a return object replaces the callee with that
    // return object.
    if (!called && settings.Language == slJScript && callee.ObjectLink.empty()) {
      const TFoundRow row = r.FindObject(callee.Callee, true);
      if (row) {
        const TqnLangsPMCDS* pm = r.ActiveTables()[static_cast<size_t>(row.Pair)].PM;
        if (!pm->Text(row.Row, pm->fRetObj).empty()) callee.Callee = pm->Text(row.Row, pm->fRetObj);
      }
    }
    const std::string key = KeyForm(settings, callee.Callee);
    // The creation function list is compared in key form. With a non-empty first argument its text
    // becomes the type, so CreateObject("Scripting.Dictionary") types the variable as
    // "Scripting.Dictionary".
    const bool creation = std::find(settings.CreationFunctions.begin(), settings.CreationFunctions.end(), key) !=
                          settings.CreationFunctions.end();
    if (called && creation && !firstArg.empty()) {
      type = firstArg;
    } else if (called && SameName(settings, callee.Callee, "GetObject") && StartsWithIgnoringCase("winmgmts:", firstArg)) {
      const std::string_view moniker = std::string_view(firstArg).substr(9);
      const size_t colon = moniker.find(':');
      if (colon == std::string_view::npos) {
        type = "ISWbemServices";
      } else {
        type = "ISWbemObject";
        const std::string_view cls = moniker.substr(colon + 1);
        extra = Trim(cls.substr(0, cls.find_first_of(".=")));
      }
    } else if (callee.ObjectLink.empty()) {
      if (const TLangsVarInfRec* v = r.FindVariable(callee.Callee)) {
        type = v->Detail;
        typeLibIndex = v->TypeLibIndex;
      } else {
        for (const TLangDatasetPair& pair : r.ActiveTables()) {
          if (!pair.Obj || !type.empty()) continue;
          for (const TLangsVarInfRec& g : pair.Obj->GlobalVars)
            if (SameName(settings, g.Name, callee.Callee)) {
              type = g.Detail;
              break;
            }
        }
        for (const TLangDatasetPair& pair : r.ActiveTables()) {
          if (pair.Obj || !type.empty()) continue;
          for (const recObjectsInf& f : pair.PM->ObjInfArray)
            if (SameName(settings, f.Name, callee.Callee)) {
              type = RetObjFor(f.RetObj, called);
              break;
            }
        }
      }
    } else {
      items.Chain = callee.Chain;
      const TFoundRow member = r.FindMember(callee.Callee, r.ResolveChain(callee.ObjectLink, callee.ObjectCalled));
      if (member) {
        const TqnLangsPMCDS* pm = r.ActiveTables()[static_cast<size_t>(member.Pair)].PM;
        type = RetObjFor(pm->Text(member.Row, pm->fRetObj), called);
      }
    }
  }
  if (variable.empty()) return -1;
  int found = FindEntry(r, target, variable, category);
  if (found < 0) {
    target.push_back(Entry(variable, "", kVarLabel, category, line));
    found = static_cast<int>(target.size()) - 1;
  }
  TLangsVarInfRec& rec = target[static_cast<size_t>(found)];
  // An unknown type is stored as "Object", not Variant, so object-only filtering keeps the entry.
  // Extra and TypeLibIndex are overwritten only when found.
  rec.Detail = type.empty() ? "Object" : type;
  rec.Line = line;
  if (!extra.empty()) rec.Extra = extra;
  if (typeLibIndex >= 0) rec.TypeLibIndex = typeLibIndex;
  return found;
}

// The caret line is counted once over the whole text and compared with whole-text line numbers in
// every block.
void TdmVbs::CollectDeclarations(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language,
                                 bool objectOnly) {
  const int fileKind = r.Context().FileKind;
  const size_t caretOffset = static_cast<size_t>(std::clamp(caret - 1, 0, static_cast<int>(text.size())));
  const int caretLine = CountBreaks(text, 0, caretOffset) + 1;
  // Script files other than HTML, WSF and WSC are scanned whole with base 0, keeping the variables
  // already present.
  if (fileKind != kKindHtml && fileKind != kKindWsf && fileKind != kKindWsc) {
    if (language == slJScript) {
      ScanJsDeclarations(r, caret, 1, true, text, 0, 0);
    } else {
      ScanVbsDeclarations(r, text, caretLine, 1, objectOnly, true, 0, 0);
    }
    return;
  }
  const int base = language == slJScript ? 15 : 10;
  size_t counted = 0;
  int line = 1;
  // Only blocks of the requested language are scanned, each adding to the same document list.
  for (const TScriptBlock& block : FindScriptBlocks(text, fileKind, IsJScriptServerPage(text))) {
    if (block.Language != language) continue;
    if (language == slJScript) {
      ScanJsDeclarations(r, caret, block.Start, true, text, base, block.End);
      continue;
    }
    const size_t from = static_cast<size_t>(block.Start - 1);
    // Line numbers are counted incrementally from the last block start, so each block's first line
    // is its whole-text line number.
    line += CountBreaks(text, counted, from);
    counted = from;
    // Each VBScript block starts with fresh local and loop lists and no resume point.
    r.ActivateLanguageTables(slVBScript, r.Context());
    LocalVars.clear();
    LoopVars.clear();
    TVbsScan(*this, r, caretLine, objectOnly, base).Run(text, from, static_cast<size_t>(block.End - 1), line);
  }
}

void TdmVbs::PrepareDocument(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language,
                             bool objectOnly) {
  // The document list is rebuilt from scratch: first the object tables' globals, then the
  // declarations found in the text.
  r.ActivateLanguageTables(language, r.Context());
  DocumentVariables().clear();
  r.VariablesReset();
  for (const TLangDatasetPair& pair : r.ActiveTables())
    if (pair.Obj)
      for (const TLangsVarInfRec& global : pair.Obj->GlobalVars) MergeEntry(r.Settings(), DocumentVariables(), global);
  CollectDeclarations(r, text, caret, language, objectOnly);
}

void TdmVbs::BuildScriptList(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language,
                             std::vector<TCompletionItem>& list) {
  r.ScanIncludeFiles(language);
  r.ActivateLanguageTables(language, r.Context());
  const TStatementAtCaret statement = StatementBeforeCaret(text, caret, language);
  r.ScanExpression(statement.Text, statement.CaretColumn);
  // A completion directly after a top-level "new" (JScript) or "SET" (VBScript) keyword, outside
  // any call, is a creation context.
  const bool creation = r.Items().CallLevel == 0 && r.Items().Keyword == (language == slJScript ? "new" : "SET");
  // VBScript creation keeps only typed object variables. JScript creation offers no document
  // variables at all.
  if (language == slVBScript || !creation) {
    PrepareDocument(r, text, caret, language, language == slVBScript && creation);
  } else {
    DocumentVariables().clear();
    r.VariablesReset();
  }
  r.BuildCompletionList(statement.Text, statement.CaretColumn, list, creation);
}

// On a procedure header line no hint is prepared, and an empty hint is returned.
TCallHint TdmVbs::PrepareCallHint(TLangRoutines& r, std::string_view text, int caret, TScriptLanguage language) {
  const TStatementAtCaret statement = StatementBeforeCaret(text, caret, language);
  const std::string_view head = TrimLeft(statement.Text);
  const bool header = language == slJScript
                          ? head.starts_with("function ")
                          : StartsWithIgnoringCase("SUB ", head) || StartsWithIgnoringCase("FUNCTION ", head);
  if (header) return {};
  // The document is prepared in full, not object-only, so every variable can supply a hint.
  PrepareDocument(r, text, caret, language, false);
  return r.GetCallHint(statement.Text, statement.CaretColumn);
}

}  // namespace quarn
