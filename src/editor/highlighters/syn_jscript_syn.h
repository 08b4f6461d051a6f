// TSynJScriptSyn: the JavaScript highlighter (case-sensitive keywords,
// comments, strings, template and regular-expression literals, events).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// "Reserved word": the reserved words of ECMAScript (break … yield, true,
// false, null, let, static and the future reserved words), case-sensitive.
// "Non-reserved keyword": names every script sees: undefined, NaN, Infinity,
// arguments, prototype, constructor, length, eval, the global functions
// (parseInt, isNaN, encodeURIComponent…) and the built-in constructors
// (Array, Date, Math, JSON, RegExp, ActiveXObject, Enumerator…).
// "Event": event-handler names (onclick, onload…), compared ignoring case.
// A "/" where a value may begin opens a regular expression ("String") when
// it closes on the same line. State: 0 code, 1 inside "/* */", 2 and 3 a
// "…" or '…' string continued by a final backslash, 4 inside a `…` template.
class TSynJScriptSyn final : public SingleLanguageHighlighter {
 public:
  TSynJScriptSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
