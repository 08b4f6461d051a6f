// Comma text: the list format of language files and of remembered lists,
// items separated by commas, each item optionally in double quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Splits comma text into its items. Blanks around an item are dropped; an
// item that starts with '"' runs to the matching quote, a doubled quote
// inside standing for one (text after the closing quote up to the next comma
// is kept). A blank text has no items; a comma at the end adds an empty item.
std::vector<std::string> ParseCommaText(std::string_view text);

}  // namespace quarn
