// ScanExpression and the language settings of the two script languages.
#include "language/search_lang_items.h"

#include "foundation/text_utils.h"

namespace quarn {
namespace {

std::string KeywordString(std::initializer_list<const char*> words) {
  // Every word is followed by 0x01 and the text starts with one: {"SET", "DIM"} gives 0x01 SET
  // 0x01 DIM 0x01, the form IsKeyword walks.
  std::string text = "\x01";
  for (const char* word : words) (text += word) += '\x01';
  return text;
}

TLangSettings MakeVbsSettings() {
  TLangSettings s;
  s.Language = slVBScript;
  s.CaseSensitive = false;
  s.Keywords = KeywordString(
      {"SET", "DIM", "IF", "ELSE", "THEN", "FOR", "EACH", "DO", "WHILE", "LOOP", "IN", "WITH", "OPTION", "EXPLICIT"});
  s.CreationFunctions = {"CREATEOBJECT"};
  // A blank after a name opens a call: in "MsgBox x" the x is argument 1 of MsgBox.
  s.BlankOpensCall = true;
  return s;
}

TLangSettings MakeJsSettings() {
  TLangSettings s;
  s.Language = slJScript;
  s.CaseSensitive = true;
  s.Keywords = KeywordString({"new", "var", "if", "else", "switch", "case", "break", "default", "for", "do", "while",
                              "continue", "in", "with", "throw", "try", "catch"});
  s.CreationFunctions = {"ActiveXObject", "CreateObject"};
  s.BlankOpensCall = false;
  return s;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper;
}

// The scan's running state besides the record.
class TExpressionScanner {
 public:
  TExpressionScanner(const TLangSettings& settings, TSearchLangItemsRec& rec) : s_(settings), rec_(rec) {}

  void Run(std::string_view statement, int caretColumn);

 private:
  // The current name is the identifier being read until its token ends (so
  // that a long identifier is not copied at every character).
  const std::string& Name() const { return nameIsIdent_ ? rec_.Ident : name_; }
  void ClearName() {
    name_.clear();
    nameIsIdent_ = false;
  }
  // True between tokens: the finished identifier has moved into name_ and no new one has started.
  bool NameJustRead() const { return rec_.Ident.empty() && !Name().empty(); }
  void TakeLeftSide() {
    // Only the first "(" or comparison operator records the left side; later ones keep it.
    if (leftTaken_) return;
    leftTaken_ = true;
    rec_.LeftIdent = Name();
    rec_.LeftObject = rec_.ObjectExpr;
  }
  void OpenCall();
  void CloseCall();
  void ResetCalls() {
    rec_.CallStack.assign(1, TParamsInf{});
    rec_.CallLevel = 0;
    rec_.ArgIndex = 0;
  }

  const TLangSettings& s_;
  TSearchLangItemsRec& rec_;
  std::string name_;  // the current name; its object link is rec_.ObjectExpr
  bool nameIsIdent_ = false;
  bool leftTaken_ = false;
};

void TExpressionScanner::OpenCall() {
  TakeLeftSide();
  // The frame saves the outer state, callee name included, so CloseCall can restore it; inside the
  // call the scan starts afresh at argument 1.
  rec_.CallStack.push_back({rec_.Chain, rec_.ObjectExpr, rec_.ObjectCalled, Name(), rec_.ArgIndex});
  ++rec_.CallLevel;
  rec_.ArgIndex = 1;
  rec_.ObjectExpr.clear();
  rec_.ObjectCalled = false;
  rec_.Chain.clear();
  ClearName();
}

void TExpressionScanner::CloseCall() {
  if (rec_.CallLevel <= 0) return;  // an unbalanced ")" closes nothing
  TParamsInf call = std::move(rec_.CallStack.back());
  rec_.CallStack.pop_back();
  rec_.ObjectExpr = std::move(call.ObjectLink);
  rec_.ObjectCalled = call.ObjectCalled;
  name_ = std::move(call.Callee);
  nameIsIdent_ = false;
  rec_.ArgIndex = call.ArgIndex;
  rec_.Chain = std::move(call.Chain);
  // Back at level 0 the stack is reset to its single base frame and ArgIndex to 0.
  if (--rec_.CallLevel == 0) ResetCalls();
}

void TExpressionScanner::Run(std::string_view statement, int caretColumn) {
  const int length = static_cast<int>(statement.size());
  bool pending = false;
  bool inString = false;
  bool lastClose = false;
  char previous = 0;
  // i counts from 1, as caretColumn, TokenStart and TokenEnd do; TokenEnd is one past the token's
  // last character.
  for (int i = 1; i <= length + 1; ++i) {
    // The statement always ends with a blank.
    const char ch = i <= length ? statement[i - 1] : ' ';
    // A statement that already ends with a blank needs no added one.
    if (i > length && statement.ends_with(' ')) break;
    if (inString) {
      // An unclosed string stops the scan at the end of the text, leaving the string in Ident.
      if (i > length) break;
      rec_.Ident += ch;
      rec_.TokenEnd = i + 1;
      if (ch == '"') inString = false;
      previous = ch;
      continue;
    }
    if (pending) {
      // The token ended by the previous character is checked one step late, so a keyword is stored
      // in key form ("set" gives "SET" in VBScript) and never stays the current name.
      if (IsKeyword(s_, rec_.Ident)) {
        rec_.Keyword = KeyForm(s_, rec_.Ident);
        ClearName();
      }
      // Stopping past the caret leaves the token holding or ending at the caret in Ident, with
      // TokenStart and TokenEnd around it.
      if (i > caretColumn) break;
      if (nameIsIdent_) {
        // Ident is cleared below, so the name is copied out first.
        name_ = rec_.Ident;
        nameIsIdent_ = false;
      }
      rec_.TokenStart = rec_.TokenEnd = i;
      rec_.Ident.clear();
      pending = false;
    }
    const bool atCaret = i >= caretColumn;
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte <= ' ') {
      pending = true;
      // When a blank at or past the caret follows a finished name outside any call, the call opens
      // here so that the caret counts as being in argument 1.
      if (s_.BlankOpensCall && NameJustRead() && rec_.CallLevel == 0 && atCaret) OpenCall();
      continue;  // a blank between ")" and "." keeps the call mark
    }
    switch (ch) {
      case '&': case '*': case '+': case '-': case '/':
        pending = true;
        rec_.ObjectCalled = false;
        // Before the caret an operator starts a new operand; at or past it the name and object
        // read so far stay for the caret's token.
        if (!atCaret) {
          ClearName();
          rec_.ObjectExpr.clear();
          rec_.Chain.clear();
        }
        break;
      case '(': case '[':
        // A bracket at or past the caret ends the scan with the state of the text before it; a
        // bracket after no name opens no call frame.
        if (atCaret) return;
        if (!Name().empty()) OpenCall();
        pending = true;
        break;
      case ')': case ']':
        pending = true;
        if (!atCaret) CloseCall();
        break;
      case ',':
        if (atCaret) return;
        pending = true;
        ClearName();
        rec_.Ident.clear();
        rec_.ObjectExpr.clear();
        rec_.Chain.clear();
        // In "f(a, b" each comma before the caret raises ArgIndex, here to 2; outside a call a
        // comma only clears the operand.
        if (rec_.CallLevel > 0) ++rec_.ArgIndex;
        break;
      case '.':
        pending = true;
        if (atCaret) break;
        // For "a.b.c" the first "." sets ObjectExpr to "a"; the second pushes {a, not called} onto
        // Chain and sets ObjectExpr to "b". ObjectCalled marks an object that ended with ")" or
        // "]", as f in "f(x).y".
        if (!rec_.ObjectExpr.empty() || !rec_.Chain.empty()) rec_.Chain.push_back({rec_.ObjectExpr, rec_.ObjectCalled});
        rec_.ObjectCalled = lastClose;
        rec_.ObjectExpr = Name();
        ClearName();
        break;
      case '<': case '=': case '>':
        pending = true;
        rec_.ObjectCalled = false;
        if (atCaret) break;
        TakeLeftSide();
        ResetCalls();
        // For "x.y = z" before the caret the left side is y on object x, the open calls are
        // dropped and the scan goes on with the right side.
        rec_.AfterOperator = true;
        // "==", "<=", ">=" keep the chain taken at their first character.
        if (ch == '=' && previous != '<' && previous != '=' && previous != '>' && previous != '!')
          rec_.LeftChain = rec_.Chain;
        rec_.ObjectExpr.clear();
        rec_.Chain.clear();
        ClearName();
        break;
      default:
        // When a blank opens calls, the first character after a name and a blank opens the call
        // that the blank implies.
        if (s_.BlankOpensCall && NameJustRead() && rec_.CallLevel == 0) OpenCall();
        // The string's text, quotes included, is then gathered into Ident by the string branch
        // above.
        if (ch == '"') inString = true;
        rec_.Ident += ch;
        nameIsIdent_ = true;
        rec_.TokenEnd = i + 1;
        break;
    }
    lastClose = ch == ')' || ch == ']';
    previous = ch;
  }
}

}  // namespace

const TLangSettings& LangSettingsOf(TScriptLanguage language) {
  static const TLangSettings vbs = MakeVbsSettings();
  static const TLangSettings js = MakeJsSettings();
  // Built once on first use; any language other than slJScript gets the VBScript settings.
  return language == slJScript ? js : vbs;
}

bool SameName(const TLangSettings& settings, std::string_view a, std::string_view b) {
  return settings.CaseSensitive ? a == b : SameTextIgnoringCase(a, b);
}

std::string KeyForm(const TLangSettings& settings, std::string_view ident) {
  // Upper-casing only ASCII letters gives a case-insensitive language one stored form per word.
  return settings.CaseSensitive ? std::string(ident) : UpperAscii(ident);
}

bool IsKeyword(const TLangSettings& settings, std::string_view ident) {
  if (ident.empty()) return false;
  // Each keyword stands between two 0x01 bytes: only whole keywords match.
  std::string_view rest = settings.Keywords;
  // rest sits on a 0x01 at each pass: the prefix removal steps over it, end is the word's length,
  // and removing end leaves rest on the next 0x01, until only the last one remains.
  while (rest.size() > 1) {
    rest.remove_prefix(1);
    const size_t end = rest.find('\x01');
    if (end == std::string_view::npos) break;
    if (end == ident.size() && SameName(settings, rest.substr(0, end), ident)) return true;
    rest.remove_prefix(end);
  }
  return false;
}

void ScanExpression(const TLangSettings& settings, std::string_view statement, int caretColumn,
                    TSearchLangItemsRec& rec) {
  // Reset first so that no field survives from an earlier scan; the scanner lives only for this
  // call.
  rec = TSearchLangItemsRec{};
  TExpressionScanner(settings, rec).Run(statement, caretColumn);
}

}  // namespace quarn
