// Tests of TCssParser: selector, pseudo-class, property name and property
// value at the caret, and hostile input.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "language/css_parser.h"

namespace quarn {
namespace {

// One parser object serves every case, so the empty strings expected in later cases also show that
// GetContextAt clears whatever an earlier call left in the getters.
TEST(CssParser, ContextAtTheCaret) {
  struct Case {
    std::string text;
    int caret;  // 0: the end of the text
    // In these cases the result is true exactly when the caret lies inside a rule's braces; the
    // selector and pseudo-class cases return false.
    bool result;
    TCssTokenKind kind;
    std::string selector;
    // The selector words before the word at the caret, e.g. "DIV P" gives "DIV"; a comma list, or
    // a single selector after a closed rule, gives none.
    std::string parentSelector;
    std::string propertyName;
    std::string propertyValue;
  };
  const Case cases[] = {
      {"A:ho", 0, false, cssPseudoClass, "ho", "", "", ""},
      {"P { color: re", 0, true, cssValue, "", "", "color", "re"},
      {"P { border: 1px so", 0, true, cssValue, "", "", "border", "so"},
      {"DIV P", 0, false, cssSelector, "DIV P", "DIV", "", ""},
      {"P { ", 0, true, cssProperty, "", "", "", ""},
      {"", 1, false, cssSelector, "", "", "", ""},
      {"DIV P", 3, false, cssSelector, "DIV", "", "", ""},  // the word at the caret, read whole
      {"UL  LI", 0, false, cssSelector, "UL  LI", "UL", "", ""},
      {"A,B", 0, false, cssSelector, "A,B", "", "", ""},
      {"DIV A:li", 0, false, cssPseudoClass, "li", "DIV", "", ""},
      {"H1\r\nP", 0, false, cssSelector, "H1 P", "H1", "", ""},
      {"P { color: red; back", 0, true, cssProperty, "", "", "back", ""},
      {"P { color: red }", 8, true, cssProperty, "", "", "color", ""},
      {"P { color : red }", 13, true, cssValue, "", "", "color", "red"},
      {"P {\r\n  margin: 0;\r\n  pad", 0, true, cssProperty, "", "", "pad", ""},
      {"P { a: b }\r\nH1 { fo", 0, true, cssProperty, "", "", "fo", ""},
      {"P { a: b }\r\nH1", 0, false, cssSelector, "H1", "", "", ""},
      {"P { a: b; }", 10, true, cssProperty, "", "", "", ""},
      {"P { a:; }", 8, true, cssProperty, "", "", "", ""},
      {"<style>\r\nA:hover { x", 0, true, cssProperty, "", "", "x", ""},
      {"<style>A:li", 0, false, cssPseudoClass, "li", "", "", ""},
  };
  TCssParser parser;
  for (const Case& c : cases) {
    // Carets are 1-based, and 0 in a case stands for one past the last character: "A:ho" has four
    // characters, so its caret is 5.
    const int caret = c.caret == 0 ? static_cast<int>(c.text.size()) + 1 : c.caret;
    const std::string where = "'" + c.text + "' caret " + std::to_string(caret);
    EXPECT_EQ(parser.GetContextAt(c.text, caret), c.result) << where;
    EXPECT_EQ(parser.Kind(), c.kind) << where;
    EXPECT_EQ(parser.Selector(), c.selector) << where;
    EXPECT_EQ(parser.ParentSelector(), c.parentSelector) << where;
    EXPECT_EQ(parser.PropertyName(), c.propertyName) << where;
    EXPECT_EQ(parser.PropertyValue(), c.propertyValue) << where;
  }
}

// TokenStart is the 1-based position of the token's first character and TokenEnd is one past its
// last: "solid" begins at 17 and has five letters, so it ends at 22; "hover" gives 3 and 8.
TEST(CssParser, TokenRanges) {
  TCssParser parser;
  ASSERT_TRUE(parser.GetContextAt("P { border: 1px solid }", 18));
  EXPECT_EQ(parser.PropertyValue(), "solid");
  EXPECT_EQ(parser.TokenStart(), 17);
  EXPECT_EQ(parser.TokenEnd(), 22);
  ASSERT_FALSE(parser.GetContextAt("A:hover", 4));
  EXPECT_EQ(parser.TokenStart(), 3);
  EXPECT_EQ(parser.TokenEnd(), 8);
}

// Long runs of blanks, tabs, letters or braces, and a text with embedded NUL bytes, are met with
// carets far outside the text; the return value is ignored.
TEST(CssParser, HostileInputStaysWithinTheText) {
  const std::string texts[] = {
      std::string(2'000'000, ' '),
      "P {" + std::string(2'000'000, ' ') + "x",
      "P { a:" + std::string(2'000'000, '\t'),
      std::string(1'000'000, 'a') + std::string(1'000'000, ' '),
      std::string(500'000, '{'),
      std::string("P\0{\0:\0;", 8),
  };
  TCssParser parser;
  for (const std::string& text : texts) {
    const int length = static_cast<int>(text.size());
    for (const int caret : {INT_MIN, -1, 0, 1, length / 2, length + 1, length + 2, INT_MAX}) {
      parser.GetContextAt(text, caret);
      // Together the selector and the property value may not exceed the text's length, which a
      // read past either end of the text would break.
      EXPECT_LE(parser.Selector().size() + parser.PropertyValue().size(), text.size());
    }
  }
}

}  // namespace
}  // namespace quarn
