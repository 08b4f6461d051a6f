// TSynXMLSyn: the XML highlighter (elements, attributes, text, comments,
// CDATA sections, processing instructions, document type and references).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Attributes: "Element name", "Attribute name", "Attribute value", "Text",
// "Comment", "CDATA", "Processing instruction", "Document type", "Entity
// reference", "Symbol", "Space". State: see HighlightMarkup.
class TSynXMLSyn final : public SingleLanguageHighlighter {
 public:
  TSynXMLSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
