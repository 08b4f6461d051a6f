// The line scanner shared by the HTML and XML highlighters: text, character
// references, tags with attributes and values, comments, declarations and blocks.
#pragma once

#include <string_view>
#include <vector>

#include "editor/highlighter.h"

namespace quarn {

// Attribute indexes a markup highlighter gives each construct; -1 for a
// construct the language does not have.
struct MarkupStyle {
  int text;
  int space;
  int symbol;          // "<", "</", ">", "/>", "=" and stray bytes inside tags
  int comment;         // "<!-- … -->"
  int knownElement;    // element names that isKnownElement accepts
  int unknownElement;  // other element names
  int attributeName;
  int attributeValue;  // quoted or unquoted, also the quoted literals of declarations
  int entity;          // "&name;", "&#65;", "&#x41;"
  int declaration;     // the words of "<!DOCTYPE … >" and other "<!" declarations
  int serverBlock;     // "<% … %>"; -1: not recognised
  int processing;      // "<? … ?>"
  int cdata;           // "<![CDATA[ … ]]>"; -1: read as a declaration
  bool (*isKnownElement)(std::string_view name);
};

// State: bits 0-7 the mode (text, comment, server block, processing
// instruction, CDATA, declaration, inside a tag before an attribute name, after
// "=", inside a double- or single-quoted value, inside a quoted literal of a
// declaration); bits 8-15 the mode a "<% %>" or "<? ?>" block returns to when
// it sits inside a tag; bits 16-23 the "[" depth of a declaration.
HighlightState HighlightMarkup(const MarkupStyle& style, std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens);

}  // namespace quarn
