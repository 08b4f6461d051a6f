// Fuzz target: the event parse, with a callback that checks every token's
// range and, when the input asks, throws at one token.
#include <stdexcept>

#include "fuzz_input.h"
#include "language/html_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = quarn::fuzz::SplitInput(data, size);
  int tokens = 0;
  int ends = 0;
  const int throwAt = input.choice >= 128 ? input.choice - 128 : -1;
  quarn::THtmlParser parser([&](quarn::TCustomParser& base) {
    const auto& p = static_cast<const quarn::THtmlParser&>(base);
    if (p.Phase() == quarn::hppEnd) {
      ++ends;
      return;
    }
    if (p.Phase() != quarn::hppTokens) return;
    quarn::fuzz::CheckRange(p.TokenStart(), p.TokenEnd(), input.text.size());
    if (p.TokenEnd() < p.TokenStart() || p.Kind() == quarn::htmNone) __builtin_trap();
    if (p.Kind() == quarn::htmTag && (p.TagName().empty() || p.TagName().size() > 100)) __builtin_trap();
    if (tokens++ == throwAt) throw std::runtime_error("stop");
  });
  parser.ParseText(input.text);
  if (ends != 1) __builtin_trap();
  return 0;
}
