// TSynBatSyn: the MS-DOS batch highlighter (commands ignoring case,
// "rem" and "::" comments, labels, variables and quoted strings).
#include "editor/highlighters/syn_bat_syn.h"

#include <cstring>

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// The order must match the attribute names passed to AttributeLooks in the constructor, because
// each value is used as that attribute's index; reordering either list alone recolours tokens.
enum Attr { kComment, kIdentifier, kReserved, kLabel, kVariable, kNumber, kSpace, kString, kSymbol };

// The set is built once, on first call, and ignores case, so "ECHO", "Echo" and "echo" are all
// Reserved word.
bool IsBatchKeyword(std::string_view word) {
  static const KeywordSet keywords(
      {"assoc",  "break",      "call",  "cd",       "chdir", "cls",    "cmdextversion", "color",    "copy",
       "date",   "defined",    "del",   "dir",      "do",    "echo",   "else",          "endlocal", "equ",
       "erase",  "errorlevel", "exist", "exit",     "for",   "geq",    "goto",          "gtr",      "if",
       "in",     "leq",        "lss",   "md",       "mkdir", "move",   "neq",           "not",      "nul",
       "off",    "on",         "path",  "pause",    "popd",  "prompt", "pushd",         "rd",       "ren",
       "rename", "rmdir",      "set",   "setlocal", "shift", "start",  "time",          "title",    "type",
       "ver",    "verify",     "vol"},
      true);
  return keywords.Contains(word);
}

// Bytes that end a word of a batch line.
bool IsBatchWordChar(unsigned char c) { return c != 0 && !IsBlank(c) && !std::strchr("&|<>()=,;\"%!^@", c); }

// Scans one line from pos_ to its end; Emit colours the bytes up to the given end and moves pos_
// there, so each step below starts where the previous one stopped.
class BatchLine : LineCursor {
 public:
  using LineCursor::LineCursor;

  void Run() {
    // Leading blanks are consumed first, so the "@" and ":" tests below also work on indented
    // lines.
    Emit(SkipBlanks(line_, 0), kSpace);
    // Only one "@", directly after the indentation, is taken as a prefix; the rest of the line is
    // then scanned normally.
    if (At(pos_) == '@') Emit(pos_ + 1, kSymbol);
    // A ":" first on the line (after an optional "@") colours the whole line: ":failed" is a
    // Label, ":: Sample" is a Comment.
    if (At(pos_) == ':') return Emit(line_.size(), At(pos_ + 1) == ':' ? kComment : kLabel);
    while (!AtEnd()) Next();
  }

 private:
  // The end of a variable reference at pos_, 0 if there is none.
  std::size_t VariableEnd() const {
    // Tries each reference shape in turn, for example "%%f" gives pos_+3, "%1" gives pos_+2, and
    // "%~dp0" skips the letters "dp" and includes the digit, giving pos_+5.
    const unsigned char c = At(pos_), next = At(pos_ + 1);
    // "%%" followed by a byte that is not a word character returns 0 at once and never reaches the
    // %name% search below.
    if (c == '%' && next == '%') return IsBatchWordChar(At(pos_ + 2)) ? pos_ + 3 : 0;  // %%i
    if (c == '%' && (IsDigit(next) || next == '*')) return pos_ + 2;                   // %1, %*
    if (c == '%' && next == '~') {                                                     // %~dp0
      const std::size_t end = SkipWhile(line_, pos_ + 2, IsAsciiAlpha);
      // "%~dp" with no digit after the letters is not a reference.
      return IsDigit(At(end)) ? end + 1 : 0;
    }
    // The generic case looks for the same byte again: "%TARGET%" ends after its second "%", and
    // "!name!" after its second "!".
    const std::size_t close = line_.find(static_cast<char>(c), pos_ + 1);  // %name%, !name!
    // An empty pair such as "!!" is not a reference.
    if (close == std::string_view::npos || close == pos_ + 1) return 0;
    // A blank between the two marks means the pair is not one reference, so "%a b%" is left to the
    // other rules.
    for (std::size_t i = pos_ + 1; i < close; ++i)
      if (IsBlank(At(i))) return 0;
    return close + 1;
  }

  // The order of the tests matters: a quoted string or a variable must be found before the word
  // rule, and every byte not claimed by an earlier rule falls through to a one-byte Symbol.
  void Next() {
    const unsigned char c = At(pos_);
    if (IsBlank(c)) return Emit(SkipBlanks(line_, pos_), kSpace);
    if (c == '"') return Emit(ScanQuoted(line_, pos_, '"', false, false, false).end, kString);
    if (c == '%' || c == '!') {
      // When no reference matches, "%" and "!" are not word bytes, so they end up as one-byte
      // Symbols.
      if (const std::size_t end = VariableEnd(); end != 0) return Emit(end, kVariable);
    }
    // The caret and the byte it escapes form one Symbol token, as in "^&"; a caret that is last on
    // the line becomes a single Symbol below.
    if (c == '^' && pos_ + 1 < line_.size()) return Emit(pos_ + 2, kSymbol);  // an escaped byte
    if (IsBatchWordChar(c)) {
      const std::size_t end = SkipWhile(line_, pos_, IsBatchWordChar);
      const std::string_view word = Slice(end);
      // Any word equal to "rem", in any case and anywhere on the line, turns the rest of the line
      // into a comment; "remark" is a longer word and does not match.
      if (EqualsIgnoreCase(word, "rem")) return Emit(line_.size(), kComment);
      // A word made only of digits, such as the "1" in "errorlevel 1", is a Number; "1a" falls
      // through to the keyword and identifier test.
      const bool number = SkipWhile(line_, pos_, IsDigit) == end;
      return Emit(end, number ? kNumber : IsBatchKeyword(word) ? kReserved : kIdentifier);
    }
    Emit(pos_ + 1, kSymbol);
  }
};

constexpr HighlighterDescription kDescription{"TSynBatSyn", "MS-DOS batch language",
                                              "Batch Files (*.bat,*.cmd)|*.bat;*.cmd",
                                              "@echo off\n"
                                              ":: Sample batch file\n"
                                              "setlocal\n"
                                              "set TARGET=%~dp0build\n"
                                              "if not exist \"%TARGET%\" mkdir \"%TARGET%\"\n"
                                              "for %%f in (*.txt) do copy %%f \"%TARGET%\" > nul\n"
                                              "if errorlevel 1 goto failed\n"
                                              "rem all copied\n"
                                              "exit /b 0\n"
                                              ":failed\n"
                                              "echo Copy failed ^& stopped\n"};

}  // namespace

TSynBatSyn::TSynBatSyn()
    : SingleLanguageHighlighter(kDescription, AttributeLooks({"Comment", "Identifier", "Reserved word", "Label",
                                                              "Variable", "Number", "Space", "String", "Symbol"})) {}

HighlightState TSynBatSyn::HighlightLine(std::string_view line, HighlightState,
                                         std::vector<HighlightToken>& tokens) const {
  // The incoming state is ignored and 0 is returned, because no batch construct continues onto the
  // next line.
  BatchLine(line, tokens).Run();
  return 0;
}

}  // namespace quarn
