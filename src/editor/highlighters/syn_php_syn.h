// TSynPHPSyn: the PHP highlighter (keywords ignoring case, variables,
// comments, strings over several lines, heredoc and nowdoc text).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// The whole text is PHP code ("<?php" and "?>" are "Symbol"). Keywords are
// compared ignoring case, as PHP does. "Variable": "$name"; "Invalid
// symbol": control bytes and a "$" that names nothing.
// State: bits 0-7 the mode (0 code, 1 inside "/* */", 2 inside '…', 3 inside
// "…", 4 inside `…`, 5 inside heredoc or nowdoc text); for mode 5, bits 8-15
// the length of the closing identifier (at most 255) and bits 16-63 a hash
// of it.
class TSynPHPSyn final : public SingleLanguageHighlighter {
 public:
  TSynPHPSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
