// Tests of THtmlParser: the token readers, the caret context, the enclosing
// element, the event parse, the element sets, and hostile input.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/html_parser.h"
#include "test_support.h"

namespace quarn {
namespace {

// The caret at the end of the text when the case gives 0.
int CaretOf(const std::string& text, int caret) { return caret == 0 ? static_cast<int>(text.size()) + 1 : caret; }

// Positions are 1-based, so in "a<b>c" the "<" is 2 and the ">" is 4. A character of the last set
// ends the walk with its position. A character of the set before it ends the walk with 0. Running
// out ends it with -1. The checks show the position argument left where the walk stopped.
TEST(HtmlParser, FindCharWalksEitherWayAndStops) {
  const std::string text = "a<b>c";
  int position = 1;
  EXPECT_EQ(FindChar(position, 99, text, TSearchDirection::Forward, CharSet(), CharSet(">")), 4);
  EXPECT_EQ(position, 4);
  position = 1;
  EXPECT_EQ(FindChar(position, 3, text, TSearchDirection::Forward, CharSet(), CharSet(">")), -1);
  EXPECT_EQ(position, 3);  // limit examined, then given up
  position = 6;
  // Starting one past the end, the walk meets "c" at 5 and then ">" at 4. That character is in the
  // first set, so the walk returns 0 before it reaches "<".
  EXPECT_EQ(FindChar(position, 0, text, TSearchDirection::Backward, CharSet(">"), CharSet("<")), 0);
  EXPECT_EQ(position, 4);  // on the stop character
  position = 4;
  // A backward walk examines only positions before its start: from 4 the ">" there is not seen,
  // and the "<" at 2 is found.
  EXPECT_EQ(FindChar(position, 0, text, TSearchDirection::Backward, CharSet(">"), CharSet("<")), 2);
  position = 1;
  // From 1 nothing lies before the start, so the "a" at 1 is never examined.
  EXPECT_EQ(FindChar(position, 0, text, TSearchDirection::Backward, CharSet(), CharSet("a")), -1);
  EXPECT_EQ(position, 1);
  position = 99;  // beyond the text: nothing past its end is read
  EXPECT_EQ(FindChar(position, 0, text, TSearchDirection::Backward, CharSet(), CharSet("c")), 5);
}

// Each reader returns its token and moves the position to where reading resumes. It sets -1 when
// the tag ends or the limit comes first.
TEST(HtmlParser, TokenReadersAndTheirNextPositions) {
  struct Case {
    char reader;  // t tag name, n attribute name, v attribute value
    const char* text;
    // The last position the reader may look at; a token that starts before it is still read whole,
    // as "TABLE" with limit 2.
    int limit;
    std::string token;
    // Where reading resumes, or -1: for "href=x" it is 6, the "x"; for "'x y' z" it is 6, just
    // past the closing quote at 5.
    int next;
    // Whether an attribute name is followed by "="; only the name reader sets it.
    bool hasValue;
  };
  const Case cases[] = {
      {'t', "A href", 99, "A", 3, false},
      {'t', "A href", 2, "A", -1, false},  // whitespace at the limit
      {'t', "TABLE>", 2, "TABLE", -1, false},  // read whole past the limit
      {'t', "A<B", 99, "A", -1, false},
      {'t', "BR/>", 99, "BR", -1, false},
      {'t', "A/B>", 99, "A/B", -1, false},
      {'n', "href=x", 99, "href", 6, true},
      {'n', "href=x", 6, "href", -1, true},  // the value starts at the limit
      {'n', "href =x", 99, "href", 7, true},
      {'n', "disabled  x", 99, "disabled", 11, false},
      {'n', "disabled >", 99, "disabled", -1, false},
      {'n', "disabled/>", 99, "disabled", -1, false},
      {'n', "  'q' a=1", 99, "a", 9, true},  // a quoted string where a name belongs
      {'n', "<%x%>a=1", 99, "a", 8, true},
      {'n', "<b", 99, "", -1, false},
      {'v', "'x y' z", 99, "x y", 6, false},
      {'v', "'x y' z", 5, "x y", -1, false},  // caret before the closing quote
      {'v', "x y", 99, "x", 3, false},
      {'v', "x/>", 99, "x", -1, false},
      {'v', "= \"v\"", 99, "v", 6, false},
      {'v', "<%=x%> y", 99, "ServerSide Script", 7, false},
      {'v', "\"<%= a %>\">", 99, "<%= a %>", 11, false},  // server block inside quotes
      {'v', "\"open>", 99, "open", 6, false},  // a quote never hides ">"
      {'v', "a<%x%>", 99, "a", -1, false},
  };
  // Each case gets a fresh parser reading from position 1.
  for (const Case& c : cases) {
    THtmlParser parser;
    int position = 1;
    bool hasValue = false;
    const std::string token = c.reader == 't'   ? parser.ReadTagName(position, c.text, c.limit)
                              : c.reader == 'n' ? parser.ReadParamName(position, c.text, c.limit, &hasValue)
                                                : parser.ReadParamValue(position, c.text, c.limit);
    EXPECT_EQ(token, c.token) << c.text;
    EXPECT_EQ(position, c.next) << c.text;
    EXPECT_EQ(hasValue, c.hasValue) << c.text;
    // Each reader also stores its token, so the matching accessor returns the same text.
    EXPECT_EQ(c.reader == 't' ? parser.TagName() : c.reader == 'n' ? parser.ParamName() : parser.ParamValue(),
              c.token);
  }
}

// One GetContextAt call and the state expected after it.
struct ContextCase {
  std::string text;
  int caret;  // 0: the end of the text
  // In these cases the call returns true only in an attribute name or value, and false in a tag
  // name or outside any tag.
  bool result;
  THtmlTokenKind kind;
  std::string tagName;
  std::string paramName;
  std::string paramValue;
};

// A fresh parser per case; the message names the text and the resolved caret so that a failing
// case can be found.
void ExpectContext(const ContextCase& c) {
  THtmlParser parser;
  const int caret = CaretOf(c.text, c.caret);
  const std::string where = "'" + c.text + "' caret " + std::to_string(caret);
  EXPECT_EQ(parser.GetContextAt(c.text, caret), c.result) << where;
  EXPECT_EQ(parser.Kind(), c.kind) << where;
  EXPECT_EQ(parser.TagName(), c.tagName) << where;
  EXPECT_EQ(parser.ParamName(), c.paramName) << where;
  EXPECT_EQ(parser.ParamValue(), c.paramValue) << where;
}

// In "<A href=x>" caret 6 falls on the "e", yet the whole name "href" is reported. In "<TA border"
// caret 3 is the space after the name, which still counts as the tag name.
TEST(HtmlParser, ContextAtTheCaret) {
  const ContextCase cases[] = {
      {"<A href", 0, true, htmParam, "A", "href", ""},
      {"<A href=x>", 6, true, htmParam, "A", "href", ""},  // the whole word
      {"<A href='x.htm'", 15, true, htmValue, "A", "href", "x.htm"},
      {"<TABLE", 0, false, htmTag, "TABLE", "", ""},
      {"<TA border", 3, false, htmTag, "TA", "", ""},
      {"<P>text", 0, false, htmNone, "", "", ""},
      {"plain text", 0, false, htmNone, "", "", ""},
      {"", 1, false, htmNone, "", "", ""},
      {"<A href='x' ", 0, true, htmParam, "A", "", ""},
      {"<A x ", 0, true, htmParam, "A", "", ""},
      {"<A x=1 y", 0, true, htmParam, "A", "y", ""},
      {"<A\r\n  href=\"a b\"", 15, true, htmValue, "A", "href", "a b"},
      // Server blocks inside a tag: the caret in one, or after one.
      {"<INPUT value=<%=x%>>", 17, true, htmValue, "INPUT", "value", "ServerSide Script"},
      {"<INPUT value=\"<%=x%>\" ", 0, true, htmParam, "INPUT", "", ""},
      {"<INPUT value=\"<%= a %>\" name", 0, true, htmParam, "INPUT", "name", ""},
      // Quotes never hide ">" or "<".
      {"<A title=\"a>b", 0, false, htmNone, "", "", ""},
      {"<A title=\"<B x", 0, true, htmParam, "B", "x", ""},
  };
  for (const ContextCase& c : cases) ExpectContext(c);
}

// Positions: "<" 1, "A" 2, "href" 4 to 7, "=" 8, the quotes 9 and 11, "x" 10, ">" 12, "t" 13;
// caret 14 is one past the end.
TEST(HtmlParser, ContextAtEveryCaretOfAShortTag) {
  const std::string text = "<A href=\"x\">t";
  struct Expected {
    bool result;
    THtmlTokenKind kind;
    const char* paramName;
    const char* paramValue;
  };
  const Expected expected[] = {
      {false, htmNone, "", ""},     // 1: before "<"
      {false, htmTag, "", ""},      // 2, 3: in the name
      {false, htmTag, "", ""},      //
      {true, htmParam, "href", ""}, // 4 .. 9: in the attribute name, and just after "="
      {true, htmParam, "href", ""}, //
      {true, htmParam, "href", ""}, //
      {true, htmParam, "href", ""}, //
      {true, htmParam, "href", ""}, //
      {true, htmParam, "href", ""}, //
      {true, htmValue, "href", "x"},// 10, 11: in the quoted value
      {true, htmValue, "href", "x"},//
      {true, htmParam, "", ""},     // 12: before ">", after the value
      {false, htmNone, "", ""},     // 13, 14: after the tag
      {false, htmNone, "", ""},
  };
  // One parser serves every caret, so each GetContextAt call must replace all the state of the
  // call before it.
  THtmlParser parser;
  for (int caret = 1; caret <= 14; ++caret) {
    const Expected& e = expected[caret - 1];
    EXPECT_EQ(parser.GetContextAt(text, caret), e.result) << caret;
    EXPECT_EQ(parser.Kind(), e.kind) << caret;
    EXPECT_EQ(parser.ParamName(), e.paramName) << caret;
    EXPECT_EQ(parser.ParamValue(), e.paramValue) << caret;
    // The tag range is checked only inside the tag: it runs from the "<" at 1 to 13, one past the
    // ">".
    if (e.kind != htmNone) {
      EXPECT_EQ(parser.TagName(), "A") << caret;
      EXPECT_EQ(parser.TagStart(), 1) << caret;
      EXPECT_EQ(parser.TagEnd(), 13) << caret;
    }
  }
  // The value's range starts at its opening quote; the copy is the buffer's.
  parser.GetContextAt(text, 10);
  // Ranges are half-open: TokenEnd 12 is one past the closing quote at 11. CopyText takes the same
  // [start, end) form and clamps an end beyond the text.
  EXPECT_EQ(parser.TokenStart(), 9);
  EXPECT_EQ(parser.TokenEnd(), 12);
  EXPECT_EQ(parser.CopyText(parser.TokenStart(), parser.TokenEnd()), "\"x\"");
  EXPECT_EQ(parser.CopyText(5, 5), "");
  EXPECT_EQ(parser.CopyText(12, 99), ">t");
  // An unclosed tag ends where it began.
  parser.GetContextAt("<A href <B>", 5);
  EXPECT_EQ(parser.TagEnd(), parser.TagStart());
}

TEST(HtmlParser, ParentTag) {
  struct Case {
    std::string text;
    std::string parent;
    // The element-set kind applied before the case; 0 is the default.
    int documentKind = 0;
  };
  const Case cases[] = {
      {"<P>text", "P"},
      {"<DIV><BR>text", "DIV"},
      {"<DIV><P></P>x", "DIV"},
      {"<div><P>x</p>y", "div"},  // end tags match without regard to case
      {"<!DOCTYPE HTML>text", "!DOCTYPE"},
      {"<DIV><!-- <P> -->x", "DIV"},
      {"<DIV><P cl", "DIV"},
      {"<DIV>a<BR/>b<IMG src=x/>", "DIV"},
      {"<ul><li>a</li><li>b", "li"},
      {"<table><tr><td>x</td></tr></table>z", ""},
      {"<ul><li>a<li>b</ul>", "li"},  // implicitly closed elements still count
      {"", ""},
      {"text", ""},
      // Server blocks inside attribute values and on their own.
      {"<div><a href=\"<%= u %>\">t", "a"},
      {"<div><a href=<%=u%>>t", "a"},
      {"<div><% if a > b then %>t", "div"},
      {"<body><?php echo 1; ?>t", "body"},
      {"<job><?job debug='true'?>x", "job", 1010},
      {"<package><?component error='true'?>x", "package", 1110},
      {"<?xml version='1.0'?><job><script>x</script>y", "job", 1010},
  };
  THtmlParser parser;
  for (const Case& c : cases) {
    // The element sets are global and are set before each parse. They decide which names are empty
    // and so never enclose the caret, such as "?job" under 1010.
    SetElementSets(c.documentKind);
    EXPECT_EQ(parser.GetParentTag(c.text, CaretOf(c.text, 0)), c.parent) << c.text;
  }
  // Restored so the caret checks below, and the later tests, see the default sets.
  SetElementSets(0);
  const std::string text = "<DIV><P>x</P>y";
  // In "<DIV><P>x</P>y" the "x" at 9 lies inside P. At 6, the "<" that opens P, only DIV encloses
  // the caret.
  EXPECT_EQ(parser.GetParentTag(text, 9), "P");  // inside P
  EXPECT_EQ(parser.GetParentTag(text, 6), "DIV");
  // The text has 14 characters, so valid carets run from 1 to 15; any caret outside gives an empty
  // name.
  for (const int caret : {0, -1, INT_MIN, 16, INT_MAX}) EXPECT_EQ(parser.GetParentTag(text, caret), "") << caret;
}

// GetParentTag parses with its own state: the token fields and the buffer from the earlier
// GetContextAt survive it.
TEST(HtmlParser, ParentTagLeavesTheTokenStateAsItWas) {
  THtmlParser parser;
  const std::string first = "<A href='x.htm' title";
  // Caret 12 is inside the quoted value, whose quotes are at 9 and 15.
  ASSERT_TRUE(parser.GetContextAt(first, 12));
  const std::string other = "<DIV><SPAN class=c>x";
  // Caret 21 is one past the end of the 20-character text.
  EXPECT_EQ(parser.GetParentTag(other, 21), "SPAN");
  EXPECT_EQ(parser.Kind(), htmValue);
  EXPECT_EQ(parser.TagName(), "A");
  EXPECT_EQ(parser.ParamName(), "href");
  EXPECT_EQ(parser.ParamValue(), "x.htm");
  EXPECT_EQ(parser.TokenStart(), 9);
  EXPECT_EQ(parser.TokenEnd(), 16);
  EXPECT_EQ(parser.CopyText(9, 16), "'x.htm'");  // still the first buffer
}

// The empty-element set depends on the global kind and matches whole names without regard to case.
TEST(HtmlParser, ElementSetsByDocumentKind) {
  SetElementSets(0);
  EXPECT_TRUE(IsEmptyElement("br"));
  EXPECT_TRUE(IsEmptyElement("!doctype"));
  EXPECT_TRUE(IsEmptyElement("!--"));
  EXPECT_FALSE(IsEmptyElement("?job"));
  EXPECT_FALSE(IsEmptyElement("B"));  // no substring matches
  EXPECT_FALSE(IsEmptyElement(""));
  EXPECT_FALSE(IsEmptyElement("BR\x01\x01HR"));
  // Kind 1010 brings a set that holds "?job" and "?xml" and lacks the HTML empty elements.
  SetElementSets(1010);
  EXPECT_TRUE(IsEmptyElement("?Job"));
  EXPECT_TRUE(IsEmptyElement("?XML"));
  EXPECT_FALSE(IsEmptyElement("BR"));
  EXPECT_FALSE(IsEmptyElement("?COMPONENT"));
  SetElementSets(1110);
  EXPECT_TRUE(IsEmptyElement("?component"));
  EXPECT_FALSE(IsEmptyElement("?JOB"));
  // Kind 2 also counts IMG as empty.
  SetElementSets(2);
  EXPECT_TRUE(IsEmptyElement("IMG"));
  // Reset, because the sets outlive the test.
  SetElementSets(0);
}

// Each event as "phase kind tagName paramName=paramValue start-end", with
// "/" appended for a self-closed tag.
std::vector<std::string> Events(std::string_view text) {
  // The callback receives the base parser and casts it back to read the HTML fields.
  std::vector<std::string> events;
  THtmlParser parser([&events](TCustomParser& base) {
    const auto& p = static_cast<const THtmlParser&>(base);
    std::string e = std::to_string(p.Phase()) + " " + std::to_string(p.Kind()) + " " + p.TagName();
    // The "name=value" part appears when either half is set, so an attribute without a value shows
    // as "name=".
    if (!p.ParamName().empty() || !p.ParamValue().empty()) e += " " + p.ParamName() + "=" + p.ParamValue();
    e += " " + std::to_string(p.TokenStart()) + "-" + std::to_string(p.TokenEnd());
    if (p.SelfClosed()) e += " /";
    events.push_back(e);
  });
  parser.ParseText(text);
  return events;
}

// The token events alone (between the start and the end events, which the
// first test checks).
std::vector<std::string> TokenEvents(std::string_view text) {
  // The start event (phase 0) and the end event (phase 2) carry kind 0, an empty name and range
  // 0-0, hence the double space.
  std::vector<std::string> events = Events(text);
  EXPECT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "0 0  0-0");
  EXPECT_EQ(events.back(), "2 0  0-0");
  return std::vector<std::string>(events.begin() + 1, events.end() - 1);
}

// Kinds seen here: 1 a tag name (an end tag keeps its "/"), 2 an attribute without a value, 3 one
// with a value, 4 a comment, 5 a server or processing block, 7 a script body, 8 a style body. Tag
// names are upper-cased; attribute names keep their case.
TEST(HtmlParser, EventParse) {
  using List = std::vector<std::string>;
  // A 101-character name drops the whole tag with its attributes, while a 100-character name is
  // still reported.
  const std::string longName(101, 'n');
  // Ranges are [start, end). The "B" after the 107-character first tag spans 109-110. A quoted
  // value's range includes its quotes, as "ID=y 17-20" for quotes at 17 and 19.
  const std::pair<std::string, List> cases[] = {
      {"<SCRIPT>if (a<b) x();</SCRIPT>", {"1 1 SCRIPT 2-8", "1 7 SCRIPT 9-22", "1 1 /SCRIPT 23-30"}},
      {"<INPUT value=<%=x%>>", {"1 1 INPUT 2-7", "1 3 INPUT value=ServerSide Script 14-20"}},
      {"<INPUT disabled x=''>", {"1 1 INPUT 2-7", "1 2 INPUT disabled= 8-16"}},
      {"<!-- a", {}},
      {"<" + longName + " a=1><B>", {"1 1 B 109-110"}},
      {"<" + longName.substr(1) + ">", {"1 1 " + std::string(100, 'N') + " 2-102"}},
      {"<!-- <P> --><I>", {"1 4 !-- 5-13", "1 1 I 14-15"}},
      {"<% a > b %><I>", {"1 5 % 3-12", "1 1 I 13-14"}},
      {"<?xml version=\"1.0\"?>", {"1 5 ? 3-22"}},
      {"<div Class=x ID='y' checked>", {"1 1 DIV 2-5", "1 3 DIV Class=x 12-13", "1 3 DIV ID=y 17-20",
                                        "1 2 DIV checked= 21-28"}},
      {"<A href=\"<%= u %>\" title='t'>", {"1 1 A 2-3", "1 3 A href=<%= u %> 9-19", "1 3 A title=t 26-29"}},
      {"<A title=\"a>b\" href=c>", {"1 1 A 2-3", "1 3 A title=a 10-12"}},
      {"<a <b>", {"1 1 B 5-6"}},
      {"<br/><IMG src=x />", {"1 1 BR 2-4 /", "1 1 IMG 7-10 /", "1 3 IMG src=x 15-16 /"}},
      {"<style>p{}</style><SCRIPT></SCRIPT>", {"1 1 STYLE 2-7", "1 8 STYLE 8-11", "1 1 /STYLE 12-18",
                                               "1 1 SCRIPT 20-26", "1 1 /SCRIPT 28-35"}},
      {"<SCRIPT src=a/>x<B>", {"1 1 SCRIPT 2-8 /", "1 3 SCRIPT src=a 13-14 /", "1 1 B 18-19"}},
      {"<SCRIPT>a</SCRIPT ><B>", {"1 1 SCRIPT 2-8"}},  // no end tag ends the parse
      {"<>< ><%", {}},
      {"x <i", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TokenEvents(text), expected) << text;
}

// The beep hook is global; here it counts how often a failing callback is signalled.
TEST(HtmlParser, ThrowingCallbackEndsTheParseWithABeep) {
  int beeps = 0;
  SetParserBeep([&beeps] { ++beeps; });
  std::vector<int> phases;
  THtmlParser parser([&phases](TCustomParser& base) {
    const auto& p = static_cast<const THtmlParser&>(base);
    phases.push_back(p.Phase());
    // The first token event throws, so B and C are never reported.
    if (p.Phase() == hppTokens) throw std::runtime_error("stop");
  });
  parser.ParseText("<A><B><C>");
  // After the throw only the end event follows, one beep is given and the kind is reset to none.
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(parser.Kind(), htmNone);

  // A throwing start callback still gets its end callback.
  phases.clear();
  parser.SetCallback([&phases](TCustomParser& base) {
    phases.push_back(static_cast<const THtmlParser&>(base).Phase());
    // Throws in the start event, so no token event follows.
    if (phases.size() == 1) throw std::runtime_error("stop");
  });
  parser.ParseText("<A>");
  EXPECT_EQ(phases, (std::vector<int>{0, 2}));
  EXPECT_EQ(beeps, 2);
  // Cleared so that later tests do not call into this test's counter.
  SetParserBeep(nullptr);

  // An empty callback is replaced by the do-nothing one.
  parser.SetCallback(nullptr);
  // With no callback the parse still runs and nothing is reported.
  parser.ParseText("<A>");
}

// A missing file, an empty file and a directory each parse nothing, not even the start and end
// events.
TEST(HtmlParser, ParseFileOwnsTheTextAndIgnoresMissingFiles) {
  const auto folder = test::MakeTempDir("parse-file");
  test::WriteFile(folder / "page.htm", "<B>x</B>");
  test::WriteFile(folder / "empty.htm", "");
  int calls = 0;
  THtmlParser parser([&calls](TCustomParser&) { ++calls; });
  parser.ParseFile((folder / "missing.htm").string());
  parser.ParseFile((folder / "empty.htm").string());
  parser.ParseFile(folder.string());
  EXPECT_EQ(calls, 0);
  parser.ParseFile((folder / "page.htm").string());
  // "<B>x</B>" gives the start event, the B and /B tags and the end event; the text "x" has no
  // event.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(parser.OwnText(), "<B>x</B>");
  // The buffer points into the parser's own copy of the file, so positions still read from it
  // after the call.
  EXPECT_EQ(parser.Buffer().data(), parser.OwnText().data());
  EXPECT_EQ(parser.CopyText(2, 3), "B");
}

// Each text is parsed and then probed at carets from INT_MIN to INT_MAX; no range may pass one
// beyond the text.
TEST(HtmlParser, HostileInputStaysWithinTheText) {
  std::string deep;
  // 100000 open DIV tags, and in the copy below the same number of end tags after them.
  for (int i = 0; i < 100000; ++i) deep += "<div class=\"c\">";
  std::string closed = deep;
  for (int i = 0; i < 100000; ++i) closed += "</div>";
  const std::string texts[] = {
      std::string(4'000'000, '<'),
      std::string(1'000'000, '>'),
      deep,
      closed,
      "<a " + std::string(1'000'000, ' '),
      "<a title=\"" + std::string(1'000'000, 'x'),
      "<!--" + std::string(500'000, '-'),
      "<%" + std::string(500'000, '%'),
      "<SCRIPT>" + std::string(500'000, '<'),
      std::string("<a\0b c\0=\0>\0", 11),
      std::string(300'000, '%') + std::string(300'000, '>'),
  };
  for (const std::string& text : texts) {
    // A copy of exactly the text's size, so that a read past it is caught
    // by the sanitizers of the fuzz builds and at least never succeeds here.
    const std::string_view view(text);
    THtmlParser parser;
    int events = 0;
    parser.SetCallback([&events](TCustomParser&) { ++events; });
    parser.ParseText(view);
    // Whatever the input, the start and end events are sent.
    EXPECT_GE(events, 2);
    for (const int caret : {INT_MIN, -1, 0, 1, 2, static_cast<int>(text.size()) / 2,
                            static_cast<int>(text.size()) + 1, static_cast<int>(text.size()) + 2, INT_MAX}) {
      parser.GetContextAt(view, caret);
      // One past the end, size + 1, is the largest position a range may reach.
      EXPECT_LE(parser.TokenEnd(), static_cast<int>(text.size()) + 1);
      EXPECT_LE(parser.TagEnd(), static_cast<int>(text.size()) + 1);
      parser.GetParentTag(view, caret);
    }
  }
  THtmlParser parser;
  // With every DIV open the innermost is reported; once all are closed nothing encloses the end.
  EXPECT_EQ(parser.GetParentTag(deep, static_cast<int>(deep.size()) + 1), "div");
  EXPECT_EQ(parser.GetParentTag(closed, static_cast<int>(closed.size()) + 1), "");
}

}  // namespace
}  // namespace quarn
