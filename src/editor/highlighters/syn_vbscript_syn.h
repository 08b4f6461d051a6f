// TSynVBScriptSyn: the VBScript highlighter (keywords ignoring case,
// comments, strings, decimal, "&H"/"&O" and date literals).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Nothing spans lines in VBScript: every line starts and ends in state 0.
// Numbers include "&H1F", "&O17" and date literals "#1/2/2000#".
class TSynVBScriptSyn final : public SingleLanguageHighlighter {
 public:
  TSynVBScriptSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
