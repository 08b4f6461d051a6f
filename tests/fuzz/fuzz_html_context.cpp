// Fuzz target: the HTML context at a caret inside, at the ends of and
// outside the text.
#include "fuzz_input.h"
#include "language/html_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = quarn::fuzz::SplitInput(data, size);
  quarn::THtmlParser parser;
  for (const int caret : {input.caret, input.rawCaret}) {
    const bool result = parser.GetContextAt(input.text, caret);
    if (result && parser.Kind() != quarn::htmParam && parser.Kind() != quarn::htmValue) __builtin_trap();
    quarn::fuzz::CheckRange(parser.TokenStart(), parser.TokenEnd(), input.text.size());
    quarn::fuzz::CheckRange(parser.TagStart(), parser.TagEnd(), input.text.size());
    (void)parser.CopyText(parser.TagStart(), parser.TagEnd());
  }
  return 0;
}
