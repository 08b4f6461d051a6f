// TSynPasSyn: the Object Pascal highlighter (reserved words ignoring case,
// three comment forms, compiler directives, strings and character codes).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Attributes: "Comment", "Directive" ("{$…}" and "(*$…*)"), "Identifier",
// "Reserved word", "Number" (decimal, "$" hexadecimal), "Space", "String"
// ('…' with '' inside, and "#13" character codes), "Symbol".
// State: 0 code, 1 inside "{ }", 2 inside "(* *)", 3 inside "{$ }",
// 4 inside "(*$ *)".
class TSynPasSyn final : public SingleLanguageHighlighter {
 public:
  TSynPasSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
