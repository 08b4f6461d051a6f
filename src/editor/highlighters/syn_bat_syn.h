// TSynBatSyn: the MS-DOS batch highlighter (commands ignoring case,
// "rem" and "::" comments, labels, variables and quoted strings).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Attributes: "Comment", "Identifier", "Reserved word" (the shell's own
// commands and the words of if/for), "Label" (":name" first on a line),
// "Variable" (%name%, %1, %~dp0, %*, %%i, !name!), "Number", "Space",
// "String", "Symbol". Nothing spans lines: the state is always 0.
class TSynBatSyn final : public SingleLanguageHighlighter {
 public:
  TSynBatSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
