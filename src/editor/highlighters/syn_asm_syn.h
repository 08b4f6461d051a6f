// TSynAsmSyn: the x86 assembly highlighter (instructions, registers,
// directives, numbers with radix suffixes, strings and ";" comments).
#pragma once

#include "editor/highlighters/single_language_highlighter.h"

namespace quarn {

// Attributes: "Comment", "Identifier", "Reserved word" (instruction
// mnemonics), "Register", "Directive" (assembler directives, also any word
// starting with "."), "Number", "Space", "String", "Symbol". Words compare
// ignoring case. Nothing spans lines: the state is always 0.
class TSynAsmSyn final : public SingleLanguageHighlighter {
 public:
  TSynAsmSyn();
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;
};

}  // namespace quarn
