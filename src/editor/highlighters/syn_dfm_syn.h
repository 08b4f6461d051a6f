// TSynDfmSyn: the highlighter of form description text (objects, property
// assignments, strings, numbers, item lists and binary data).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Attributes: "Identifier", "Reserved word" (object, inherited, inline, end,
// item, ignoring case), "Number", "Space", "String" ('…' and "#13" codes),
// "Symbol", "Binary data" (the hexadecimal text between "{" and "}", over
// several lines). State: 0 properties, 1 inside binary data.
class TSynDfmSyn final : public SingleLanguageHighlighter {
 public:
  TSynDfmSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
