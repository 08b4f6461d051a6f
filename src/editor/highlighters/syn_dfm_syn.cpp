// TSynDfmSyn: the highlighter of form description text (objects, property
// assignments, strings, numbers, item lists and binary data).
#include "editor/highlighters/syn_dfm_syn.h"

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// The order must match the attribute names in the constructor, since the values are used as
// indices.
enum Attr { kIdentifier, kReserved, kNumber, kSpace, kString, kSymbol, kBinary };
// The only state that continues onto the next line is the inside of a "{...}" binary block.
constexpr HighlightState kInBinary = 1;

bool IsDfmKeyword(std::string_view word) {
  static const KeywordSet keywords({"end", "inherited", "inline", "item", "object"}, true);
  return keywords.Contains(word);
}

class DfmLine : LineCursor {
 public:
  // Any start value other than kInBinary is read as 0.
  DfmLine(std::string_view line, HighlightState start, std::vector<HighlightToken>& tokens)
      : LineCursor(line, tokens), state_(start == kInBinary ? kInBinary : 0) {}

  HighlightState Run() {
    // A line that starts inside binary data is first coloured up to its "}".
    if (state_ == kInBinary) Binary();
    while (!AtEnd()) Next();
    return state_;
  }

 private:
  // Colours the text up to "}" as Binary data, blanks included, and leaves the block open when the
  // line has no "}"; for example "    7600000028000000}" gives Binary data, then "}" as a Symbol,
  // with the state back to 0.
  void Binary() {
    const std::size_t close = line_.find('}', pos_);
    state_ = close == std::string_view::npos ? kInBinary : 0;
    Emit(close == std::string_view::npos ? line_.size() : close, kBinary);
    if (close != std::string_view::npos) Emit(close + 1, kSymbol);
  }

  void Next() {
    const unsigned char c = At(pos_);
    if (IsBlank(c)) return Emit(SkipBlanks(line_, pos_), kSpace);
    if (c == '{') {
      Emit(pos_ + 1, kSymbol);
      // The binary data begins directly after the "{", on the same line.
      return Binary();
    }
    if (c == '\'') return Emit(ScanQuoted(line_, pos_, '\'', false, false, false).end, kString);
    // A character code such as "#13" counts as part of a String, so "'...'#13#10" reads as one run
    // of strings.
    if (c == '#' && IsDigit(At(pos_ + 1))) return Emit(SkipWhile(line_, pos_ + 1, IsDigit), kString);
    // "$" followed by hex digits is a hexadecimal Number.
    if (c == '$' && IsHexDigit(At(pos_ + 1))) return Emit(SkipWhile(line_, pos_ + 1, IsHexDigit), kNumber);
    if (IsDigit(c) || ((c == '-' || c == '.') && IsDigit(At(pos_ + 1))))
      return Emit(ScanNumber(line_, pos_ + (c == '-' ? 1 : 0)), kNumber);
    if (IsWordStart(c)) {
      const std::size_t end = SkipWord(line_, pos_);
      // Keywords match ignoring case; a value such as "True" is an Identifier.
      return Emit(end, IsDfmKeyword(Slice(end)) ? kReserved : kIdentifier);
    }
    // ":", "=", "(", ")" and every other unclaimed byte each become a one-byte Symbol.
    Emit(pos_ + 1, kSymbol);
  }

  // Either 0 or kInBinary, and returned as the next line's state.
  HighlightState state_;
};

constexpr HighlighterDescription kDescription{"TSynDfmSyn", "Form description", "Form Description Files (*.dfm)|*.dfm",
                                              "object frmSample: TfrmSample\n"
                                              "  Left = 192\n"
                                              "  Width = -1\n"
                                              "  Caption = 'It''s a sample'#13#10\n"
                                              "  Font.Color = clWindowText\n"
                                              "  Items.Strings = (\n"
                                              "    'First'\n"
                                              "    'Second')\n"
                                              "  Glyph.Data = {\n"
                                              "    76010000424D7601000000000000\n"
                                              "    7600000028000000}\n"
                                              "  object btnOk: TButton\n"
                                              "    Default = True\n"
                                              "  end\n"
                                              "end\n"};

}  // namespace

TSynDfmSyn::TSynDfmSyn()
    : SingleLanguageHighlighter(kDescription, AttributeLooks({"Identifier", "Reserved word", "Number", "Space",
                                                              "String", "Symbol", "Binary data"})) {}

HighlightState TSynDfmSyn::HighlightLine(std::string_view line, HighlightState start,
                                         std::vector<HighlightToken>& tokens) const {
  return DfmLine(line, start, tokens).Run();
}

}  // namespace quarn
