// TSynPasSyn: the Object Pascal highlighter (reserved words ignoring case,
// three comment forms, compiler directives, strings and character codes).
#include "editor/highlighters/syn_pas_syn.h"

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// Keep this order in step with the names passed to AttributeLooks in the constructor, which lists
// them in the same order.
enum Attr { kComment, kDirective, kIdentifier, kReserved, kNumber, kSpace, kString, kSymbol };
// These are the line states from the header. A line that ends inside a comment or directive hands
// its kind to the next line.
enum State : HighlightState { kCode, kBraceComment, kParenComment, kBraceDirective, kParenDirective };

bool IsPascalKeyword(std::string_view word) {
  // Built once, on the first call, as a function-local static. The entries are lower-case, and
  // "string" is among them, so it shows as a reserved word rather than an identifier.
  static const KeywordSet keywords({"abstract",
                                    "and",
                                    "array",
                                    "as",
                                    "asm",
                                    "assembler",
                                    "begin",
                                    "case",
                                    "cdecl",
                                    "class",
                                    "const",
                                    "constructor",
                                    "destructor",
                                    "dispinterface",
                                    "div",
                                    "do",
                                    "downto",
                                    "dynamic",
                                    "else",
                                    "end",
                                    "except",
                                    "exports",
                                    "external",
                                    "file",
                                    "finalization",
                                    "finally",
                                    "for",
                                    "forward",
                                    "function",
                                    "goto",
                                    "if",
                                    "implementation",
                                    "in",
                                    "inherited",
                                    "initialization",
                                    "inline",
                                    "interface",
                                    "is",
                                    "label",
                                    "library",
                                    "mod",
                                    "nil",
                                    "not",
                                    "object",
                                    "of",
                                    "on",
                                    "or",
                                    "out",
                                    "overload",
                                    "override",
                                    "packed",
                                    "private",
                                    "procedure",
                                    "program",
                                    "property",
                                    "protected",
                                    "public",
                                    "published",
                                    "raise",
                                    "record",
                                    "reintroduce",
                                    "repeat",
                                    "resourcestring",
                                    "safecall",
                                    "set",
                                    "shl",
                                    "shr",
                                    "stdcall",
                                    "string",
                                    "then",
                                    "threadvar",
                                    "to",
                                    "try",
                                    "type",
                                    "unit",
                                    "until",
                                    "uses",
                                    "var",
                                    "virtual",
                                    "while",
                                    "with",
                                    "xor"},
                                   true);
  return keywords.Contains(word);
}

class PascalLine : LineCursor {
 public:
  // A start value above 4, such as one stored by another highlighter, becomes kCode instead of
  // being taken as a block kind.
  PascalLine(std::string_view line, HighlightState start, std::vector<HighlightToken>& tokens)
      : LineCursor(line, tokens), state_(start <= kParenDirective ? start : kCode) {}

  // A line that begins inside a block is finished first, from its first byte. The state left after
  // the last token is what the next line starts with: "{ Sample unit" returns kBraceComment, and
  // Block then closes the following "  over two lines }" before any token scanning.
  HighlightState Run() {
    if (state_ != kCode) Block(state_, pos_);
    while (!AtEnd()) Next();
    return state_;
  }

 private:
  // The rest of a comment or directive of kind from the byte at from on.
  void Block(HighlightState kind, std::size_t from) {
    // Brace kinds close at "}" and parenthesis kinds at "*)". A directive and a comment with the
    // same bracket differ only in attribute.
    const bool brace = kind == kBraceComment || kind == kBraceDirective;
    const int attribute = kind == kBraceDirective || kind == kParenDirective ? kDirective : kComment;
    // The search for the closer starts at from, not pos_, so "(*)" does not close on the "*" of
    // its own opener. A found closer returns the state to kCode; otherwise the kind is kept for
    // the next line.
    state_ = EmitThrough(from, brace ? "}" : "*)", attribute) ? kCode : kind;
  }

  void Next() {
    // The tests run in order and the first match takes the token, so "{" and "(*" are seen before
    // the one-byte Symbol fallback.
    const unsigned char c = At(pos_);
    if (IsBlank(c)) return Emit(SkipBlanks(line_, pos_), kSpace);
    // In "{$R *.res}" the "$" right after the brace makes it a directive; the search for "}"
    // starts just past the brace.
    if (c == '{') return Block(At(pos_ + 1) == '$' ? kBraceDirective : kBraceComment, pos_ + 1);
    // The "$" must come right after "(*" to give a "(*$ … *)" directive. A lone "(" falls through
    // to Symbol.
    if (c == '(' && At(pos_ + 1) == '*') return Block(At(pos_ + 2) == '$' ? kParenDirective : kParenComment, pos_ + 2);
    if (c == '/' && At(pos_ + 1) == '/') return Emit(line_.size(), kComment);
    // 'it''s' is two adjacent runs that the writer joins into one string.
    if (c == '\'') return Emit(ScanQuoted(line_, pos_, '\'', false, false, false).end, kString);
    // A character code is "#" followed by a digit or "$". Hex digits are scanned from two bytes
    // on, so "#13#10" gives the two String tokens "#13" and "#10".
    if (c == '#' && (IsDigit(At(pos_ + 1)) || At(pos_ + 1) == '$'))
      return Emit(SkipWhile(line_, pos_ + 2, IsHexDigit), kString);
    // A "$" with no hex digit after it is left for the Symbol fallback.
    if (c == '$' && IsHexDigit(At(pos_ + 1))) return Emit(SkipWhile(line_, pos_ + 1, IsHexDigit), kNumber);
    // Only a leading digit starts a decimal number here; ScanNumber decides where it ends, as for
    // "2.5E3" in the sample.
    if (IsDigit(c)) return Emit(ScanNumber(line_, pos_), kNumber);
    if (IsWordStart(c)) {
      const std::size_t end = SkipWord(line_, pos_);
      // Slice(end) is the word from pos_ to end. Words outside the keyword set, such as "Integer"
      // or "Result", stay Identifier.
      return Emit(end, IsPascalKeyword(Slice(end)) ? kReserved : kIdentifier);
    }
    // Every other byte is its own token, so ":=" becomes two Symbol tokens.
    Emit(pos_ + 1, kSymbol);
  }

  // Holds the open block kind between Block calls and is what Run returns.
  HighlightState state_;
};

// Holds the name, the language name, a file filter in "description|patterns" form, and sample text
// that uses each attribute, including a two-line brace comment and a directive.
constexpr HighlighterDescription kDescription{"TSynPasSyn", "ObjectPascal", "Pascal Files (*.pas,*.dpr)|*.pas;*.dpr",
                                              "{ Sample unit\n"
                                              "  over two lines }\n"
                                              "unit Sample;\n"
                                              "{$R *.res}\n"
                                              "interface\n"
                                              "\n"
                                              "function Twice(Value: Integer): Integer;\n"
                                              "\n"
                                              "implementation\n"
                                              "\n"
                                              "function Twice(Value: Integer): Integer;\n"
                                              "begin (* the body *)\n"
                                              "  Result := Value * 2 + $1F - 2.5E3; // a comment\n"
                                              "  ShowMessage('It''s done'#13#10);\n"
                                              "end;\n"
                                              "\n"
                                              "end.\n"};

}  // namespace

TSynPasSyn::TSynPasSyn()
    : SingleLanguageHighlighter(kDescription, AttributeLooks({"Comment", "Directive", "Identifier", "Reserved word",
                                                              "Number", "Space", "String", "Symbol"})) {}

// A fresh PascalLine per call keeps the highlighter object free of per-line data, so this method
// can be const. Everything the next line needs is in the returned state.
HighlightState TSynPasSyn::HighlightLine(std::string_view line, HighlightState start,
                                         std::vector<HighlightToken>& tokens) const {
  return PascalLine(line, start, tokens).Run();
}

}  // namespace quarn
