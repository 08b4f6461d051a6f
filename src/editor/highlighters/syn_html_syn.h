// TSynHTMLSyn: the HTML highlighter (tags, attributes, values, text,
// comments, character references and "<% %>"/"<? ?>" blocks).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Tag names are "Reserved word" for the elements of HTML 4.01 and "Unknown
// word" for others (compared ignoring case); attribute names are
// "Identifier", their values "Value"; "<, </, >, />, =" are "Symbol";
// "<!DOCTYPE …>" words are "Reserved word". State: see HighlightMarkup.
class TSynHTMLSyn final : public SingleLanguageHighlighter {
 public:
  TSynHTMLSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
