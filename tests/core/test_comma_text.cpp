// Reading comma text: separators, blanks, quoted items and empty items.
#include <gtest/gtest.h>

#include "foundation/comma_text.h"

namespace quarn {
namespace {

TEST(CommaText, SplitsIntoItems) {
  using Items = std::vector<std::string>;
  struct Case {
    const char* text;
    Items items;
  };
  // The cases trim blanks around items and keep blanks inside them. A quoted item may hold commas,
  // a doubled quote inside quotes stands for one quote, an unclosed quote runs to the end, and
  // text after a closing quote joins the item. Empty items between and after commas are kept, but
  // empty or blank text gives no items at all.
  for (const Case& c : {
           Case{"", {}},
           Case{"   ", {}},
           Case{"a", {"a"}},
           Case{" a , b c ,d ", {"a", "b c", "d"}},
           Case{"\"one, two\",three", {"one, two", "three"}},
           Case{"\"say \"\"hi\"\"\"", {"say \"hi\""}},
           Case{"\"open, to end", {"open, to end"}},
           Case{"\"x\"y,z", {"xy", "z"}},
           Case{"a,,b,", {"a", "", "b", ""}},
       }) {
    EXPECT_EQ(ParseCommaText(c.text), c.items) << c.text;
  }
}

}  // namespace
}  // namespace quarn
