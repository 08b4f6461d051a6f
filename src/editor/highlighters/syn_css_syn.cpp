// TSynCssSyn: the style-sheet highlighter (selectors, at-rules, property
// names, values, numbers, strings and comments).
#include "editor/highlighters/syn_css_syn.h"

#include <algorithm>

#include "editor/highlighters/highlight_scan.h"

namespace quarn {
namespace {

// The order must match the attribute names in the constructor, since the values are used as
// indices.
enum Attr { kComment, kIdentifier, kKey, kNumber, kSpace, kString, kSymbol };

// SetMode replaces only the mode and quote bits, so kInValue and kRulesPending survive a comment
// or string that opens in the middle of a value.
constexpr HighlightState kModeMask = 3, kModeComment = 1, kModeString = 2, kSingleQuote = 4, kInValue = 8,
                         kRulesPending = 16;
// Levels deeper than 32 have no flag, and InDeclarations treats them as declaration blocks.
constexpr unsigned kMaxFlaggedDepth = 32;

// At-rules whose block holds rules, not declarations.
bool HoldsRules(std::string_view atKeyword) {
  // Built once and matched ignoring case.
  static const KeywordSet rules({"media", "supports", "document", "-moz-document", "layer", "container"}, true);
  return rules.Contains(atKeyword);
}

// The hyphen lets "font-size" and "-moz-document" scan as single words.
constexpr bool IsCssWordChar(unsigned char c) { return IsWordChar(c) || c == '-'; }

class CssLine : LineCursor {
 public:
  // Unpacks the state: the low byte holds the flags, bits 8-15 the depth, and everything from bit
  // 32 up is levels_, one bit per brace level.
  CssLine(std::string_view line, HighlightState start, std::vector<HighlightToken>& tokens)
      : LineCursor(line, tokens), flags_(start & 0xFF), depth_((start >> 8) & 0xFF), levels_(start >> 32) {}

  // A comment or continued string from the previous line is finished first, before normal scanning
  // resumes.
  HighlightState Run() {
    if ((flags_ & kModeMask) == kModeComment)
      Comment(pos_);
    else if ((flags_ & kModeMask) == kModeString)
      String(pos_, (flags_ & kSingleQuote) ? '\'' : '"', true);
    while (!AtEnd()) Next();
    // Repacks the state; depth_ is capped at 255 when a "{" is read, so it fits back into its 8
    // bits.
    return flags_ | (HighlightState{depth_} << 8) | (levels_ << 32);
  }

 private:
  // Example: after "@media print {" level 1 is flagged, so "#menu" there is a selector; its own
  // "{" opens level 2 unflagged, so "display" is a property name.
  bool InDeclarations() const { return depth_ > 0 && !(depth_ <= kMaxFlaggedDepth && (levels_ >> (depth_ - 1)) & 1); }
  void SetMode(HighlightState mode) { flags_ = (flags_ & ~(kModeMask | kSingleQuote)) | mode; }

  void Comment(std::size_t from) { SetMode(EmitThrough(from, "*/", kComment) ? 0 : kModeComment); }
  void String(std::size_t from, char quote, bool continued) {
    const QuotedScan scan = ScanQuoted(line_, from, quote, continued, true, false);
    // The quote is kept in kSingleQuote so that the next line resumes with the right closing
    // character.
    SetMode(scan.continues ? kModeString | (quote == '\'' ? kSingleQuote : 0) : 0);
    Emit(scan.end, kString);
  }

  void Next() {
    const unsigned char c = At(pos_);
    if (IsBlank(c)) return Emit(SkipBlanks(line_, pos_), kSpace);
    if (c == '/' && At(pos_ + 1) == '*') return Comment(pos_ + 2);
    if (c == '"' || c == '\'') return String(pos_, static_cast<char>(c), false);
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) {
      const std::size_t end = ScanNumber(line_, pos_);
      // A "%" directly after the number joins it, so "50%" is one Number token.
      return Emit(At(end) == '%' ? end + 1 : end, kNumber);
    }
    // "#336699" counts as a colour only after ":" inside a declaration block; in a selector such
    // as "#menu", the "#" is a Symbol and "menu" is an Identifier.
    if (c == '#' && InDeclarations() && (flags_ & kInValue) && IsWordChar(At(pos_ + 1)))
      return Emit(SkipWord(line_, pos_ + 1), kNumber);
    if (c == '@' && IsCssWordChar(At(pos_ + 1))) {
      const std::size_t end = SkipWhile(line_, pos_ + 1, IsCssWordChar);
      // Slice(end) still includes the "@", which substr(1) drops; "@media" sets kRulesPending so
      // that its "{" is flagged, while "@import" does not.
      if (HoldsRules(Slice(end).substr(1))) flags_ |= kRulesPending;
      return Emit(end, kKey);
    }
    // A leading hyphen starts a word only before a letter or another hyphen ("-moz-", "--x"); in
    // "-2.5em" the "-" is a Symbol and the rest a Number.
    if (IsWordStart(c) || (c == '-' && (IsWordStart(At(pos_ + 1)) || At(pos_ + 1) == '-'))) return Word();
    Symbol(c);
  }

  void Word() {
    const std::size_t end = SkipWhile(line_, pos_, IsCssWordChar);
    // Matches exactly the three letters "url" in any case, followed directly by "(".
    const bool isUrl = end - pos_ == 3 && StartsWithIgnoreCase(line_, pos_, "url") && At(end) == '(';
    // A word is a Key only inside a declaration block and before ":", so in "background: url(...)
    // no-repeat" only "background" is a Key.
    Emit(end, InDeclarations() && !(flags_ & kInValue) ? kKey : kIdentifier);
    if (!isUrl) return;
    Emit(pos_ + 1, kSymbol);
    const std::size_t first = SkipBlanks(line_, pos_);
    // A quoted argument is left to the normal string rule on the next call.
    if (At(first) == '"' || At(first) == '\'') return;
    std::size_t close = line_.find(')', pos_);
    // An unquoted argument is a String up to ")" (left for the Symbol rule) or, when there is
    // none, to the line's end; "url(base.css)" gives "base.css" as the String.
    Emit(close == std::string_view::npos ? line_.size() : close, kString);
  }

  void Symbol(unsigned char c) {
    switch (c) {
      case '{':
        // Braces past 255 no longer raise the depth, so the 8-bit field cannot overflow.
        depth_ = std::min(depth_ + 1, 255u);
        if (depth_ <= kMaxFlaggedDepth) {
          const HighlightState bit = HighlightState{1} << (depth_ - 1);
          // The bit is written in both directions, so a flag left at this level by an earlier
          // block is never reused.
          levels_ = (flags_ & kRulesPending) ? levels_ | bit : levels_ & ~bit;
        }
        // A new block starts outside any value, and a pending at-rule has now been used.
        flags_ &= ~(kInValue | kRulesPending);
        break;
      case '}':  // the closed level's flag is cleared so that equal contexts have equal states
        if (depth_ > 0 && depth_ <= kMaxFlaggedDepth) levels_ &= ~(HighlightState{1} << (depth_ - 1));
        // A "}" with no open block leaves the depth at 0.
        if (depth_ > 0) --depth_;
        flags_ &= ~kInValue;
        break;
      case ':':
        // Outside declarations ":" changes nothing, so in the selector "p:first-child" the word
        // "first-child" stays an Identifier.
        if (InDeclarations()) flags_ |= kInValue;
        break;
      case ';':
        // ";" ends a declaration and also drops a pending at-rule flag, for example after "@import
        // ...;".
        flags_ &= ~(kInValue | kRulesPending);
        break;
    }
    Emit(pos_ + 1, kSymbol);
  }

  // Mode and value bits, packed into the low byte of the state.
  HighlightState flags_;
  // The current brace depth, between 0 and 255.
  unsigned depth_;
  // Bit n-1 set means brace level n holds rules rather than declarations.
  HighlightState levels_;
};

constexpr HighlighterDescription kDescription{"TSynCssSyn", "Cascading style sheets",
                                              "Cascading Stylesheets (*.css)|*.css",
                                              "/* Sample style sheet\n"
                                              "   over two lines */\n"
                                              "@import url(base.css);\n"
                                              "body, td.note > p:first-child {\n"
                                              "  font: 12px/1.5 \"Trebuchet MS\", sans-serif;\n"
                                              "  color: #336699; margin: 0 auto -2.5em;\n"
                                              "  background: url(\"images/bg.png\") no-repeat !important;\n"
                                              "}\n"
                                              "@media print {\n"
                                              "  #menu { display: none }\n"
                                              "}\n"};

}  // namespace

TSynCssSyn::TSynCssSyn()
    : SingleLanguageHighlighter(kDescription,
                                AttributeLooks({"Comment", "Identifier", "Key", "Number", "Space", "String", "Symbol"},
                                               {{"Key", kNoColour, RgbColour(0, 0, 128), kStyleBold}})) {}

HighlightState TSynCssSyn::HighlightLine(std::string_view line, HighlightState start,
                                         std::vector<HighlightToken>& tokens) const {
  // A new CssLine is built for each line, so everything carried between lines passes through the
  // returned state.
  return CssLine(line, start, tokens).Run();
}

}  // namespace quarn
