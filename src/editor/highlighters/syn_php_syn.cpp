// TSynPHPSyn: the PHP highlighter (keywords ignoring case, variables,
// comments, strings over several lines, heredoc and nowdoc text).
#include "editor/highlighters/syn_php_syn.h"

#include <algorithm>

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// Keep this order in step with the names passed to AttributeLooks in the constructor.
enum Attr { kComment, kIdentifier, kInvalid, kReserved, kNumber, kSpace, kString, kSymbol, kVariable };
// Only the low byte of a state is a Mode. For kHeredoc the upper bits also hold the closing
// identifier, packed by HeredocState.
enum Mode : HighlightState { kCode, kBlockComment, kSingleString, kDoubleString, kShellString, kHeredoc };

bool IsPhpKeyword(std::string_view word) {
  // Lower-case entries, built once on first use, including the magic constants such as "__line__".
  static const KeywordSet keywords(
      {"__class__",  "__dir__",      "__file__",   "__function__", "__line__",  "__method__",   "__namespace__",
       "__trait__",  "abstract",     "and",        "array",        "as",        "break",        "callable",
       "case",       "catch",        "class",      "clone",        "const",     "continue",     "declare",
       "default",    "die",          "do",         "echo",         "else",      "elseif",       "empty",
       "enddeclare", "endfor",       "endforeach", "endif",        "endswitch", "endwhile",     "enum",
       "eval",       "exit",         "extends",    "false",        "final",     "finally",      "fn",
       "for",        "foreach",      "function",   "global",       "goto",      "if",           "implements",
       "include",    "include_once", "instanceof", "insteadof",    "interface", "isset",        "list",
       "match",      "namespace",    "new",        "null",         "or",        "parent",       "print",
       "private",    "protected",    "public",     "readonly",     "require",   "require_once", "return",
       "self",       "static",       "switch",     "throw",        "trait",     "true",         "try",
       "unset",      "use",          "var",        "while",        "xor",       "yield"},
      true);
  return keywords.Contains(word);
}

// FNV-1a, cut to the 48 bits the state has room for.
HighlightState HeredocHash(std::string_view id) {
  HighlightState hash = 14695981039346656037ull;
  for (unsigned char c : id) hash = (hash ^ c) * 1099511628211ull;
  // Keeping only the low 48 bits means the shift by 16 in HeredocState drops nothing.
  return hash & 0xFFFFFFFFFFFFull;
}
HighlightState HeredocState(std::string_view id) {
  // For "EOT" this packs 5 | 3 << 8 | HeredocHash("EOT") << 16. A closing line must match both the
  // length byte and the hash, so identifiers of 255 bytes or more are told apart by the hash
  // alone.
  return kHeredoc | (HighlightState{std::min<std::size_t>(id.size(), 255)} << 8) | (HeredocHash(id) << 16);
}

class PhpLine : LineCursor {
 public:
  // The mode check looks only at the low byte. A valid start is kept whole so the heredoc bits
  // survive; any other value becomes kCode.
  PhpLine(std::string_view line, HighlightState start, std::vector<HighlightToken>& tokens)
      : LineCursor(line, tokens), state_((start & 0xFF) <= kHeredoc ? start : kCode) {}

  // The construct left open by the previous line is finished first, from the line's first byte,
  // and the rest is then scanned as code.
  HighlightState Run() {
    switch (state_ & 0xFF) {
      case kBlockComment:
        BlockComment(pos_);
        break;
      case kSingleString:
        String('\'', pos_);
        break;
      case kDoubleString:
        String('"', pos_);
        break;
      case kShellString:
        String('`', pos_);
        break;
      case kHeredoc:
        HeredocLine();
        break;
      default:
        break;
    }
    while (!AtEnd()) Next();
    return state_;
  }

 private:
  void BlockComment(std::size_t from) { state_ = EmitThrough(from, "*/", kComment) ? kCode : kBlockComment; }
  void String(char quote, std::size_t from) {
    // When the scan reaches the line end unclosed, the mode records which quote is open so the
    // next line resumes with that closer.
    const QuotedScan scan = ScanQuoted(line_, from, quote, true, true, true);
    state_ = scan.closed ? kCode : quote == '\'' ? kSingleString : quote == '"' ? kDoubleString : kShellString;
    Emit(scan.end, kString);
  }
  // A line of heredoc text; the line that starts (after blanks) with the
  // closing identifier ends it.
  void HeredocLine() {
    const std::size_t idStart = SkipBlanks(line_, 0);
    const std::size_t idEnd = SkipWord(line_, idStart);
    // The leading word is packed as at the opener and compared with the whole state. "EOT;" ends
    // text opened by "<<<EOT", while an ordinary or empty line stays String and keeps the state.
    if (idEnd == idStart || HeredocState(line_.substr(idStart, idEnd - idStart)) != state_)
      return Emit(line_.size(), kString);
    // Only the identifier is String. The rest, such as the ";" after "EOT", is scanned as code by
    // Run's loop.
    Emit(idEnd, kString);
    state_ = kCode;
  }
  // "<<<ID", "<<<'ID'" or "<<<\"ID\"" at pos_: the text starts on the next line.
  bool OpenHeredoc() {
    // On any mismatch this returns false without emitting, so Next goes on to its other tests for
    // "<".
    if (line_.compare(pos_, 3, "<<<") != 0) return false;
    std::size_t idStart = SkipBlanks(line_, pos_ + 3);
    const unsigned char quote = At(idStart);
    // Blanks may sit between "<<<" and the identifier. A quote before the identifier must be
    // matched right after it.
    if (quote == '\'' || quote == '"') ++idStart;
    const std::size_t idEnd = SkipWord(line_, idStart);
    if (idEnd == idStart || (quote == '\'' || quote == '"' ? At(idEnd) != quote : false)) return false;
    // Only blanks may follow, so the opener must end its line. It becomes one String token, and
    // the text starts on the next line.
    if (SkipBlanks(line_, idEnd + (quote == '\'' || quote == '"' ? 1 : 0)) != line_.size()) return false;
    state_ = HeredocState(line_.substr(idStart, idEnd - idStart));
    Emit(line_.size(), kString);
    return true;
  }

  void Next() {
    const unsigned char c = At(pos_);
    if (IsBlank(c)) return Emit(SkipBlanks(line_, pos_), kSpace);
    if (c == '/' && At(pos_ + 1) == '*') return BlockComment(pos_ + 2);
    // The "?>" test leaves the closing tag outside the comment, where "?" and ">" become two
    // Symbol tokens.
    if ((c == '/' && At(pos_ + 1) == '/') || c == '#') {  // a line comment stops before "?>"
      const std::size_t close = line_.find("?>", pos_);
      return Emit(close == std::string_view::npos ? line_.size() : close, kComment);
    }
    // The scan starts past the opening quote so that quote is not taken as the close; the token
    // still begins at pos_.
    if (c == '\'' || c == '"' || c == '`') return String(static_cast<char>(c), pos_ + 1);
    if (c == '<' && OpenHeredoc()) return;
    if (c == '<' && line_.compare(pos_, 5, "<?php") == 0) return Emit(pos_ + 5, kSymbol);
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) return Emit(ScanNumber(line_, pos_), kNumber);
    if (c == '$') {
      // The whole run of "$" is taken, so "$$name" is one Variable token. "${" yields only the
      // dollars, leaving "{" for the next call.
      const std::size_t nameStart = SkipWhile(line_, pos_, [](unsigned char b) { return b == '$'; });
      if (IsWordStart(At(nameStart))) return Emit(SkipWord(line_, nameStart), kVariable);
      if (At(nameStart) == '{') return Emit(nameStart, kVariable);
      return Emit(nameStart, kInvalid);
    }
    if (IsWordStart(c)) {
      const std::size_t end = SkipWord(line_, pos_);
      return Emit(end, IsPhpKeyword(Slice(end)) ? kReserved : kIdentifier);
    }
    // Control bytes and DEL are Invalid symbol; any other byte is a one-byte Symbol.
    Emit(pos_ + 1, c < 0x20 || c == 0x7F ? kInvalid : kSymbol);
  }

  HighlightState state_;
};

constexpr HighlighterDescription kDescription{"TSynPHPSyn", "PHP",
                                              "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc",
                                              "<?php\n"
                                              "/* Sample script\n"
                                              "   over two lines */\n"
                                              "function greet($name, $count = 0x1F) {\n"
                                              "  if ($name === NULL) return false; // no name\n"
                                              "  echo \"Hello $name, \\\"welcome\\\"\", 'it\\'s ', 2.5e3;\n"
                                              "  $text = <<<EOT\n"
                                              "Heredoc text with $name\n"
                                              "EOT;\n"
                                              "  return $text; # done\n"
                                              "}\n"
                                              "?>\n"};

}  // namespace

TSynPHPSyn::TSynPHPSyn()
    : SingleLanguageHighlighter(
          kDescription, AttributeLooks({"Comment", "Identifier", "Invalid symbol", "Reserved word", "Number", "Space",
                                        "String", "Symbol", "Variable"})) {}

HighlightState TSynPHPSyn::HighlightLine(std::string_view line, HighlightState start,
                                         std::vector<HighlightToken>& tokens) const {
  return PhpLine(line, start, tokens).Run();
}

}  // namespace quarn
