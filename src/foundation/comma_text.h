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

// Joins items into comma text that ParseCommaText reads back: an item that is
// empty, holds a comma or a quote, or starts or ends with a blank or control
// character is quoted with its quotes doubled.
std::string CommaTextOf(const std::vector<std::string>& items);

}  // namespace quarn
