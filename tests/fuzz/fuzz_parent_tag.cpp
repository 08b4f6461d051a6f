// Fuzz target: the enclosing element at a caret under each element set,
// which must leave the token state as it was.
#include "fuzz_input.h"
#include "language/html_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = quarn::fuzz::SplitInput(data, size);
  static constexpr int kKinds[] = {0, 1010, 1110};
  quarn::SetElementSets(kKinds[input.choice % 3]);
  quarn::THtmlParser parser;
  parser.GetContextAt(input.text, input.caret);
  const auto kind = parser.Kind();
  const std::string tagName = parser.TagName();
  const std::string paramValue = parser.ParamValue();
  const int tokenStart = parser.TokenStart();
  for (const int caret : {input.caret, input.rawCaret}) {
    const std::string parent = parser.GetParentTag(input.text, caret);
    if (parent.size() > input.text.size()) __builtin_trap();
    if (parser.Kind() != kind || parser.TagName() != tagName || parser.ParamValue() != paramValue ||
        parser.TokenStart() != tokenStart || parser.Buffer().data() != input.text.data())
      __builtin_trap();
  }
  return 0;
}
