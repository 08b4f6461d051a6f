// TSynCssSyn: the style-sheet highlighter (selectors, at-rules, property
// names, values, numbers, strings and comments).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Property names (a word before ":" inside a declaration block) and
// at-keywords are "Key"; selectors and value words are "Identifier"; numbers
// with their unit, and "#rgb" colours in values, are "Number"; "url(…)"
// without quotes is a "String".
// State: bits 0-1 mode (0 code, 1 comment, 2 string continued by a final
// backslash), bit 2 the continued string's quote is "'", bit 3 in a value
// (after ":"), bit 4 the pending at-rule's "{" opens a block of rules, bits
// 8-15 the brace depth, bit 31+n set when level n (1-32) holds rules
// rather than declarations.
class TSynCssSyn final : public SingleLanguageHighlighter {
 public:
  TSynCssSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
