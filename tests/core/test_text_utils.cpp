// Tests of the text cutting and searching functions.
#include <gtest/gtest.h>

#include "foundation/text_utils.h"

namespace quarn {
namespace {

// TextAfter takes the part after the first separator, or after the last one when the flag is true,
// trims blanks and line breaks, and yields "" when the separator is missing or empty.
TEST(TextUtils, TextAfterAndBeforeTrimAndHonourLast) {
  EXPECT_EQ(TextAfter("a=b=c", "="), "b=c");
  EXPECT_EQ(TextAfter("a=b=c", "=", true), "c");
  EXPECT_EQ(TextAfter("a= \tb\r\n", "="), "b");
  EXPECT_EQ(TextAfter("abc", "="), "");
  EXPECT_EQ(TextAfter("abc", ""), "");

  EXPECT_EQ(TextBefore("  a =b", "="), "a");
  // When the separator is missing, TextBefore returns the whole text with only its leading blanks
  // trimmed, so "  a b " keeps its trailing blank.
  EXPECT_EQ(TextBefore("  a b ", "="), "a b ");
  EXPECT_EQ(TextBefore(" x=y = z", "=", true), "x=y");
}

// Positions are 1-based and 0 means no match; an empty pattern also gives 0.
TEST(TextUtils, PositionSearches) {
  EXPECT_EQ(LastPos("ab", "abxab"), 4);
  EXPECT_EQ(LastPos("", "abc"), 0);
  EXPECT_EQ(LastPos("zz", "abc"), 0);

  EXPECT_EQ(NthPos("aa", "aaaa", 2), 2);  // occurrences overlap
  EXPECT_EQ(NthPos("aa", "aaaa", 3), 3);
  EXPECT_EQ(NthPos("aa", "aaaa", 4), 0);
  EXPECT_EQ(NthPos("a", "aaa", 0), 0);

  // CountFrom resumes after each match, so "aaaaa" holds two "aa" from position 1; a start past
  // the end counts none.
  EXPECT_EQ(CountFrom("aa", "aaaaa", 1), 2);  // non-overlapping
  EXPECT_EQ(CountFrom("ab", "abxab", 2), 1);
  EXPECT_EQ(CountFrom("ab", "abxab", 9), 0);

  // The third argument bounds where the match may start: "ab" starts at 3, so a bound of 3 finds
  // it and a bound of 2 does not.
  EXPECT_EQ(PosBefore("xxab", "ab"), 3);
  EXPECT_EQ(PosBefore("xxab", "ab", 3), 3);
  EXPECT_EQ(PosBefore("xxab", "ab", 2), 0);

  EXPECT_EQ(CharCount("a,b,c", ',', 1), 2);
  EXPECT_EQ(CharCount("a,b,c", ',', 3), 1);
  EXPECT_EQ(CharCount("a,b,c", ',', 6), 0);
}

// TextBetween gives the field between the first two delimiters, or the rest after a single one;
// without a delimiter the flag chooses between the whole text and "".
TEST(TextUtils, TextBetweenAndBeforeChar) {
  EXPECT_EQ(TextBetween("a\tb\tc", '\t'), "b");
  EXPECT_EQ(TextBetween("a\tbc", '\t'), "bc");
  EXPECT_EQ(TextBetween("abc", '\t'), "abc");
  EXPECT_EQ(TextBetween("abc", '\t', true), "");
  EXPECT_EQ(TextBetween("a\t\tc", '\t'), "a\t\tc");

  EXPECT_EQ(TextBeforeChar("ab.c", '.'), "ab");
  EXPECT_EQ(TextBeforeChar("abc", '.'), "abc");
}

TEST(TextUtils, DequoteAllTakesQuotedPartsInOrder) {
  // The doubled quote in "a""b" comes out as one quote, and the text after the closing quote is
  // dropped.
  EXPECT_EQ(DequoteAll("\"a\"\"b\" tail", "\"'"), "a\"b");
  EXPECT_EQ(DequoteAll("'open", "\"'"), "open");
  EXPECT_EQ(DequoteAll("\"'in'\"", "\"'"), "in");
  EXPECT_EQ(DequoteAll("\"\"", "\""), "\"\"");  // empty quoted part: unchanged
  EXPECT_EQ(DequoteAll("x\"y\"", "\""), "x\"y\"");
}

TEST(TextUtils, JoinWithSeparatorAvoidsDoubling) {
  EXPECT_EQ(JoinWithSeparator("", "b", "; "), "b");
  EXPECT_EQ(JoinWithSeparator("a", "", "; "), "a");
  EXPECT_EQ(JoinWithSeparator("a", "b", "; "), "a; b");
  // No separator is added when the first part already ends with it in any letter case, giving "a
  // ANDb".
  EXPECT_EQ(JoinWithSeparator("a AND", "b", "and"), "a ANDb");
}

TEST(TextUtils, StartsWithCaseAndIsInteger) {
  EXPECT_TRUE(StartsWithCase("ab", "abc"));
  EXPECT_FALSE(StartsWithCase("AB", "abc"));
  EXPECT_FALSE(StartsWithCase("abcd", "abc"));

  // Only signed 32-bit decimals pass, so 2147483648, blanks, fractions, a second sign and hex form
  // all fail.
  for (const char* text : {"0", "-12", "+7", "2147483647", "-2147483648"})
    EXPECT_TRUE(IsInteger(text)) << text;
  for (const char* text : {"", "+", "-", "2147483648", "1.5", " 1", "1 ", "+-1", "0x10"})
    EXPECT_FALSE(IsInteger(text)) << text;
}

TEST(TextUtils, SplitLinesAcceptsEveryLineBreak) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A break at the very end adds no empty last line.
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(TextUtils, OffsetToLineColumn) {
  struct Case {
    int offset;
    bool found;
    int line;
    int column;
  };
  const std::string text = "ab\r\ncd";
  for (const Case& c : {Case{0, false, 0, 0}, Case{1, true, 1, 1}, Case{3, true, 1, 3},
                        Case{4, true, 1, 4}, Case{5, true, 2, 1}, Case{6, true, 2, 2},
                        Case{9, true, 2, 5}}) {
    const LineColumn result = OffsetToLineColumn(text, c.offset);
    EXPECT_EQ(result.found, c.found) << c.offset;
    EXPECT_EQ(result.line, c.line) << c.offset;
    EXPECT_EQ(result.column, c.column) << c.offset;
  }
  EXPECT_EQ(OffsetToLineColumn("a\nb", 3).line, 1);  // a lone LF is no line break
}

// Fixed4 holds the value times 10000 and -10000 marks a failed parse; the fifth decimal rounds the
// fourth, so 1.23456 gives 12346 and 1.23454 gives 12345.
TEST(TextUtils, NumberWithUnit) {
  struct Case {
    const char* value;
    const char* units;
    Fixed4 number;
    const char* unit;
  };
  for (const Case& c : {Case{"12.5%", "%", 125000, "%"}, Case{"auto", "%,px", -10000, ""},
                        Case{"10px", "%, px,em", 100000, "px"}, Case{"-.5em", "px,em", -5000, "em"},
                        Case{"3", "", 30000, ""}, Case{"1.23456", "", 12346, ""},
                        Case{"1.23454", "", 12345, ""}, Case{"2 pt", "pt", 20000, "pt"},
                        Case{"px", "px", -10000, "px"}, Case{"1e3", "", -10000, ""},
                        Case{"99999999999999999999", "", -10000, ""}}) {
    const NumberUnit result = NumberWithUnit(c.value, c.units);
    EXPECT_EQ(result.number, c.number) << c.value;
    EXPECT_EQ(result.unit, c.unit) << c.value;
  }
}

TEST(TextUtils, NumberTextIsShortest) {
  EXPECT_EQ(NumberText(125000), "12.5");
  EXPECT_EQ(NumberText(120000), "12");
  EXPECT_EQ(NumberText(125000, ','), "12,5");
  EXPECT_EQ(NumberText(1), "0.0001");
  EXPECT_EQ(NumberText(-5000), "-0.5");
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(std::numeric_limits<Fixed4>::min()), "-922337203685477.5808");
}

// start is the 1-based position of the open character and end is one past the close, so "<c>" at 4
// to 6 gives 4 and 7.
TEST(TextUtils, FindDelimitedSpanForward) {
  const std::string text = "a<b<c>d>";
  Span span = FindDelimitedSpan(text, 1, 8, false, '<', '>');
  EXPECT_TRUE(span.found);
  EXPECT_EQ(span.start, 4);  // the last open before the first close
  EXPECT_EQ(span.end, 7);
  EXPECT_FALSE(FindDelimitedSpan(text, 1, 5, false, '<', '>').found);  // close beyond limit
  EXPECT_FALSE(FindDelimitedSpan(text, 3, 3, false, '<', '>').found);
  EXPECT_FALSE(FindDelimitedSpan("a>b", 1, 3, false, '<', '>').found);  // close without open
}

TEST(TextUtils, FindDelimitedSpanBackward) {
  const std::string text = "<a>b>c";
  Span span = FindDelimitedSpan(text, 7, 0, true, '<', '>');
  EXPECT_TRUE(span.found);
  EXPECT_EQ(span.start, 1);
  EXPECT_EQ(span.end, 4);  // the leftmost close after the open
  span = FindDelimitedSpan("x{ab}y", 6, 0, true, '{', '}');
  EXPECT_EQ(span.start, 2);
  EXPECT_EQ(span.end, 6);
  EXPECT_FALSE(FindDelimitedSpan(text, 1, 0, true, '<', '>').found);
  EXPECT_FALSE(FindDelimitedSpan("a<b", 4, 0, true, '<', '>').found);
}

// Tag names match regardless of letter case; span.start - 1 is the 0-based offset of the open
// character.
TEST(TextUtils, FindNamedTagSkipsOtherSpans) {
  const std::string text = "<style>p{}</b></Style>";
  const Span span = FindNamedTag(text, "/STYLE", 1, static_cast<int>(text.size()), '<', '>');
  ASSERT_TRUE(span.found);
  EXPECT_EQ(text.substr(span.start - 1, span.end - span.start), "</Style>");
  EXPECT_FALSE(FindNamedTag(text, "/div", 1, static_cast<int>(text.size()), '<', '>').found);
  EXPECT_FALSE(FindNamedTag(text, "/STYLE", 1, 20, '<', '>').found);
}

// The text is reversed and each byte shifted, down for false and up for true: "cba" becomes "abc"
// and then "`ab", and 0xFF plus 2 wraps to 0x01.
TEST(TextUtils, UnscrambleTextReversesAndShifts) {
  EXPECT_EQ(UnscrambleText("cba", false, 1), "`ab");
  EXPECT_EQ(UnscrambleText("\xff", true, 2), "\x01");
  const std::string scrambled = UnscrambleText("qnscript", true, 7);
  EXPECT_EQ(UnscrambleText(scrambled, false, 7), "qnscript");
}

}  // namespace
}  // namespace quarn
