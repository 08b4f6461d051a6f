// Tests of the regular-expression wrapper and its blank-class translation.
#include <gtest/gtest.h>

#include "foundation/regex.h"

namespace quarn {
namespace {

TEST(Regex, SearchGivesGroupSpansAndTexts) {
  const Regex regex("(a+)(x)?(b)");
  ASSERT_TRUE(regex.IsValid());
  const std::string text = "--aab";
  const auto match = regex.Search(text);
  ASSERT_TRUE(match);
  // Group 0 is the whole match, so three groups in the pattern give a count of four.
  EXPECT_EQ(match->GroupCount(), 4);
  // Start and End are 0-based with End exclusive, while Position is 1-based: Start 2 gives
  // Position 3.
  EXPECT_EQ(match->Start(0), 2u);
  EXPECT_EQ(match->End(0), 5u);
  EXPECT_EQ(match->Position(0), 3);
  EXPECT_EQ(match->Text(1), "aa");
  // The optional (x)? took no part in the match, so it reports Position 0 and empty text.
  EXPECT_FALSE(match->Matched(2));
  EXPECT_EQ(match->Position(2), 0);
  EXPECT_EQ(match->Text(2), "");
  EXPECT_EQ(match->Text(3), "b");
  // The second argument is a 0-based start offset: from 3, "ab" matches; from 4 only "b" remains
  // and a+ fails; an offset past the end gives no match rather than an error.
  EXPECT_EQ(regex.Search(text, 3)->Text(0), "ab");
  EXPECT_FALSE(regex.Search(text, 4).has_value());
  EXPECT_FALSE(regex.Search(text, 99).has_value());
}

TEST(Regex, FlagsChangeMatching) {
  const std::string text = "<B>one</b>\r\n<b>two</b>";
  // Template-style search: caseless, lazy, dot matching line breaks.
  const Regex templateRegex("<b>(.*)</b>", Regex::IgnoreCase | Regex::Lazy | Regex::DotAll);
  auto match = templateRegex.Search(text);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->Text(1), "one");

  // Without Lazy, the greedy .* runs on to the last </b>.
  match = Regex("<b>(.*)</b>", Regex::IgnoreCase | Regex::DotAll).Search(text);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->Text(1), "one</b>\r\n<b>two");

  EXPECT_FALSE(Regex("<b>(.*)</b>", Regex::Lazy).Search("<b>x\n</b>").has_value());
  EXPECT_FALSE(Regex("<b>").Search("<B>").has_value());
  // Multiline lets ^ match after \n; Position 5 is the 1-based place of "t".
  EXPECT_EQ(Regex("^two", Regex::Multiline).Search("one\ntwo")->Position(0), 5);
  EXPECT_FALSE(Regex("^two").Search("one\ntwo").has_value());
}

TEST(Regex, BlankClassExcludesVerticalTab) {
  // The blank class means space, tab, CR, LF and FF only, so vertical tab is never blank, whether
  // \s stands alone, sits inside a bracket or is negated.
  EXPECT_TRUE(Regex("a\\sb").Search("a\fb").has_value());
  EXPECT_FALSE(Regex("a\\sb").Search("a\vb").has_value());
  EXPECT_TRUE(Regex("a\\Sb").Search("a\vb").has_value());
  EXPECT_FALSE(Regex("a\\Sb").Search("a b").has_value());
  EXPECT_TRUE(Regex("a[\\s,]b").Search("a\tb").has_value());
  EXPECT_FALSE(Regex("a[\\s,]b").Search("a\vb").has_value());
  EXPECT_TRUE(Regex("a[^\\S]b").Search("a\rb").has_value());
  EXPECT_FALSE(Regex("a[^\\S]b").Search("a\vb").has_value());
  // The C++ literal gives the pattern \\s, a literal backslash followed by "s", which is not
  // translated.
  EXPECT_TRUE(Regex("a\\\\sb").Search("a\\sb").has_value());  // an escaped backslash
}

TEST(Regex, TranslateBlankClassesLeavesOtherEscapesAlone) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Inside brackets only the members are spliced in; text quoted by \Q...\E is left alone, a "]"
  // right after "[" stays literal, POSIX classes are kept and other escapes pass through.
  for (const Case& c : {Case{"\\s", "[\\x20\\t\\r\\n\\f]"}, Case{"\\S+", "[^\\x20\\t\\r\\n\\f]+"},
                        Case{"[\\s]", "[\\x20\\t\\r\\n\\f]"}, Case{"\\\\s", "\\\\s"},
                        Case{"\\Q\\s\\E\\s", "\\Q\\s\\E[\\x20\\t\\r\\n\\f]"},
                        Case{"[]\\s]", "[]\\x20\\t\\r\\n\\f]"},
                        Case{"[[:alpha:]\\s]\\s", "[[:alpha:]\\x20\\t\\r\\n\\f][\\x20\\t\\r\\n\\f]"},
                        Case{"\\d\\w\\b", "\\d\\w\\b"}}) {
    EXPECT_EQ(TranslateBlankClasses(c.pattern), c.expected) << c.pattern;
  }
}

// An invalid pattern reports its error through IsValid and ErrorText, and every operation answers
// empty instead of throwing.
TEST(Regex, InvalidPatternIsReportedNotThrown) {
  const Regex regex("(a");
  EXPECT_FALSE(regex.IsValid());
  EXPECT_FALSE(regex.ErrorText().empty());
  EXPECT_FALSE(regex.Search("a").has_value());
  EXPECT_TRUE(regex.FindAll("a").empty());
  EXPECT_FALSE(regex.Replace("a", "b").has_value());
}

TEST(Regex, FindAllHandlesEmptyMatches) {
  const std::string text = "a1b22c";
  std::vector<std::string> found;
  // Empty matches are listed too: one at the end of a non-empty match (before "b" and "c"), one
  // before "a" and one at the text's end.
  for (const RegexMatch& match : Regex("\\d*").FindAll(text)) found.emplace_back(match.Text(0));
  EXPECT_EQ(found, (std::vector<std::string>{"", "1", "", "22", "", ""}));

  found.clear();
  for (const RegexMatch& match : Regex("\\d+").FindAll(text)) found.emplace_back(match.Text(0));
  EXPECT_EQ(found, (std::vector<std::string>{"1", "22"}));
}

TEST(Regex, ReplaceSubstitutesGroups) {
  // $n inserts group n and $$ a single dollar; a reference to a group the pattern lacks makes
  // Replace return no value.
  EXPECT_EQ(Regex("(\\w+)=(\\w+)").Replace("a=1, b=2", "$2:$1"), "1:a, 2:b");
  EXPECT_EQ(Regex("x").Replace("axbx", "$$"), "a$b$");
  const std::string longText(500, 'x');
  // 500 matches, each replaced by two characters, give 1000.
  EXPECT_EQ(Regex("x").Replace(longText, "yy")->size(), 1000u);
  EXPECT_FALSE(Regex("x").Replace("x", "$9").has_value());
}

}  // namespace
}  // namespace quarn
