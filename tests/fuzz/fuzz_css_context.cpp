// Fuzz target: the style-sheet context at a caret inside, at the ends of
// and outside the text.
#include "fuzz_input.h"
#include "language/css_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = quarn::fuzz::SplitInput(data, size);
  quarn::TCssParser parser;
  for (const int caret : {input.caret, input.rawCaret}) {
    const bool result = parser.GetContextAt(input.text, caret);
    if (result != (parser.Kind() == quarn::cssProperty || parser.Kind() == quarn::cssValue)) __builtin_trap();
    if (parser.PropertyValue().size() > input.text.size() || parser.Selector().size() > input.text.size())
      __builtin_trap();
  }
  return 0;
}
