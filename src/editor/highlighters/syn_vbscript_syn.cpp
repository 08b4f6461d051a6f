// TSynVBScriptSyn: the VBScript highlighter (keywords ignoring case,
// comments, strings, decimal, "&H"/"&O" and date literals).
#include "editor/highlighters/syn_vbscript_syn.h"

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// Keep this order in step with the names passed to AttributeLooks in the constructor.
enum Attr { kComment, kIdentifier, kReserved, kNumber, kSpace, kString, kSymbol };

bool IsVBScriptKeyword(std::string_view word) {
  // "rem" is in the set but is never looked up, because Next turns that word into a comment first.
  static const KeywordSet keywords(
      {"and",     "as",       "byref",         "byval",     "call",     "case",  "class",  "const",    "default",
       "dim",     "do",       "each",          "else",      "elseif",   "empty", "end",    "eqv",      "erase",
       "error",   "execute",  "executeglobal", "exit",      "explicit", "false", "for",    "function", "get",
       "goto",    "if",       "imp",           "in",        "is",       "let",   "loop",   "me",       "mod",
       "new",     "next",     "not",           "nothing",   "null",     "on",    "option", "or",       "preserve",
       "private", "property", "public",        "randomize", "redim",    "rem",   "resume", "select",   "set",
       "step",    "stop",     "sub",           "then",      "to",       "true",  "until",  "wend",     "while",
       "with",    "xor"},
      true);
  return keywords.Contains(word);
}

class VBScriptLine : LineCursor {
 public:
  using LineCursor::LineCursor;

  void Run() {
    while (!AtEnd()) Next();
  }

 private:
  void Next() {
    const unsigned char c = At(pos_);
    if (IsBlank(c)) return Emit(SkipBlanks(line_, pos_), kSpace);
    if (c == '\'') return Emit(line_.size(), kComment);
    // "a""b" is two adjacent runs that the writer joins into one string.
    if (c == '"') return Emit(ScanQuoted(line_, pos_, '"', false, false, false).end, kString);
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) return Emit(ScanNumber(line_, pos_), kNumber);
    // The | 0x20 folds "H" and "O" to lower case. Digits are scanned as hexadecimal for both
    // forms, and a trailing "&" is included, so "&HFF&" is one token. Without a digit after the
    // letter, "&" falls through to Symbol.
    if (c == '&' && ((At(pos_ + 1) | 0x20) == 'h' || (At(pos_ + 1) | 0x20) == 'o') && IsHexDigit(At(pos_ + 2))) {
      const std::size_t end = SkipWhile(line_, pos_ + 2, IsHexDigit);
      return Emit(At(end) == '&' ? end + 1 : end, kNumber);
    }
    // "#" and a digit start a date literal only when another "#" follows on the line, as in
    // "#1/2/2000#". Otherwise the "#" falls through to the later tests.
    if (c == '#' && IsDigit(At(pos_ + 1))) {
      const std::size_t close = line_.find('#', pos_ + 1);
      if (close != std::string_view::npos) return Emit(close + 1, kNumber);
    }
    if (c == '[' && bracketsMayClose_) {  // a bracketed name such as [end]
      const std::size_t close = line_.find(']', pos_);
      if (close != std::string_view::npos) return Emit(close + 1, kIdentifier);
      // Once a "[" finds no "]" in the rest of the line, no later "[" can find one, so its search
      // is skipped and it falls through to the later tests.
      bracketsMayClose_ = false;  // no later "[" closes either
    }
    if (IsWordStart(c)) {
      const std::size_t end = SkipWord(line_, pos_);
      const std::string_view word = Slice(end);
      // A whole word equal to "rem" in any case comments out the rest of the line. "Remark" is a
      // different word and is not affected.
      if (EqualsIgnoreCase(word, "rem")) return Emit(line_.size(), kComment);
      return Emit(end, IsVBScriptKeyword(word) ? kReserved : kIdentifier);
    }
    Emit(pos_ + 1, kSymbol);
  }

  // A fresh VBScriptLine is made for each line, so this starts true on every line.
  bool bracketsMayClose_ = true;
};

constexpr HighlighterDescription kDescription{"TSynVBScriptSyn", "MS VBScript", "VBScript Files (*.vbs)|*.vbs",
                                              "' Sample script\n"
                                              "Option Explicit\n"
                                              "Dim shell, count\n"
                                              "Set shell = CreateObject(\"WScript.Shell\")\n"
                                              "count = &H1F + 2.5E3 - 10\n"
                                              "If count > 0 Then\n"
                                              "  MsgBox \"Say \"\"hello\"\"\" & #1/2/2000#\n"
                                              "End If\n"
                                              "REM the end\n"};

}  // namespace

TSynVBScriptSyn::TSynVBScriptSyn()
    : SingleLanguageHighlighter(kDescription, AttributeLooks({"Comment", "Identifier", "Reserved word", "Number",
                                                              "Space", "String", "Symbol"})) {}

// The start state is ignored and 0 is always returned, since nothing is carried over to the next
// line.
HighlightState TSynVBScriptSyn::HighlightLine(std::string_view line, HighlightState,
                                              std::vector<HighlightToken>& tokens) const {
  VBScriptLine(line, tokens).Run();
  return 0;
}

}  // namespace quarn
