// TSynIniSyn: the INI file highlighter (sections, keys, values, comments).
// Every line stands alone: the state is always 0.
#include "editor/highlighters/syn_ini_syn.h"

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// The order must match the attribute names in the constructor, since the values are used as
// indices.
enum Attr { kComment, kText, kSection, kKey, kNumber, kSpace, kString, kSymbol };

// An optional sign, digits, and an optional fraction.
bool IsIniNumber(std::string_view value) {
  // A sign counts only when something follows it, so "-" alone is not a number while "+5" is.
  std::size_t i = value.size() > 1 && (value[0] == '-' || value[0] == '+') ? 1 : 0;
  const std::size_t digits = SkipWhile(value, i, IsDigit);
  // At least one digit is needed before any fraction, so ".5" is rejected.
  if (digits == i) return false;
  i = digits;
  if (i < value.size() && value[i] == '.') {
    const std::size_t fraction = SkipWhile(value, i + 1, IsDigit);
    // A point must be followed by digits, so "1." is rejected while "1.5" is accepted.
    if (fraction == i + 1) return false;
    i = fraction;
  }
  // Any other byte left over rejects the value, so "12px" and "4.01.x" are not numbers.
  return i == value.size();
}

class IniLine : LineCursor {
 public:
  using LineCursor::LineCursor;

  void Run() {
    Emit(SkipBlanks(line_, 0), kSpace);
    const unsigned char first = At(pos_);
    // A comment is recognised only as the first non-blank byte; a ";" later on a key line stays in
    // the value.
    if (first == ';' || first == '#') return Emit(line_.size(), kComment);
    if (first == '[') return Section();
    const std::size_t equals = line_.find('=', pos_);
    if (equals == std::string_view::npos) return Rest(kText);
    // "TabWidth = 2" gives "TabWidth" as Key, " " as Space, "=" as Symbol, " " as Space and "2" as
    // Number.
    Trimmed(equals, kKey);
    Emit(equals + 1, kSymbol);
    Value();
  }

 private:
  // Never steps back past pos_, so a run of blanks only yields pos_ itself.
  std::size_t TrimmedEnd(std::size_t end) const {
    while (end > pos_ && IsBlank(At(end - 1))) --end;
    return end;
  }
  // Colours up to end with attribute, its trailing blanks as "Space".
  void Trimmed(std::size_t end, int attribute) {
    Emit(TrimmedEnd(end), attribute);
    Emit(end, kSpace);
  }
  void Rest(int attribute) { Trimmed(line_.size(), attribute); }
  void Section() {
    Emit(pos_ + 1, kSymbol);
    const std::size_t close = line_.find(']', pos_);
    // An unclosed "[Editor" colours the rest of the line, trimmed, as Section.
    if (close == std::string_view::npos) return Rest(kSection);
    Emit(close, kSection);
    Emit(close + 1, kSymbol);
    Emit(SkipBlanks(line_, pos_), kSpace);
    // After "]", a ";" or "#" starts a trailing comment; anything else is Text.
    Rest(At(pos_) == ';' || At(pos_) == '#' ? kComment : kText);
  }
  void Value() {
    Emit(SkipBlanks(line_, pos_), kSpace);
    // The number test covers the whole trimmed value, not only its start.
    if (IsIniNumber(Slice(TrimmedEnd(line_.size())))) return Rest(kNumber);
    const unsigned char quote = At(pos_);  // a value that starts quoted
    // Only a leading quote is special: "\"Courier New\" (fixed)" gives the quoted part as String
    // and " (fixed)" as Text.
    if (quote == '"' || quote == '\'')
      Emit(ScanQuoted(line_, pos_, static_cast<char>(quote), false, false, false).end, kString);
    Rest(kText);
  }
};

constexpr HighlighterDescription kDescription{"TSynIniSyn", "INI file", "INI Files (*.ini)|*.ini",
                                              "; Sample settings file\n"
                                              "[Editor]\n"
                                              "Gutter=1\n"
                                              "TabWidth = 2\n"
                                              "Font=\"Courier New\" (fixed)\n"
                                              "# another comment\n"
                                              "[Help]\n"
                                              "htm4.01=http://www.example.com/html/\n"};

}  // namespace

TSynIniSyn::TSynIniSyn()
    : SingleLanguageHighlighter(
          kDescription, AttributeLooks({"Comment", "Text", "Section", "Key", "Number", "Space", "String", "Symbol"},
                                       {{"Symbol", kNoColour, RgbColour(0, 0, 128), 0}})) {}

HighlightState TSynIniSyn::HighlightLine(std::string_view line, HighlightState,
                                         std::vector<HighlightToken>& tokens) const {
  // A new IniLine for each line, with the state ignored and 0 returned, since no construct
  // continues onto the next line.
  IniLine(line, tokens).Run();
  return 0;
}

}  // namespace quarn
