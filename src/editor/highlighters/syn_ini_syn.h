// TSynIniSyn: the INI file highlighter (sections, keys, values, comments).
// Every line stands alone: the state is always 0.
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// "[name]": "Symbol", "Section", "Symbol"; "key=value": "Key", "Symbol", then
// the value as "Number" when it is a whole number or decimal, a leading
// quoted part as "String", the rest "Text"; ";" or "#" first on a line: "Comment".
class TSynIniSyn final : public SingleLanguageHighlighter {
 public:
  TSynIniSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
