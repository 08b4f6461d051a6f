// Tests of the single-language highlighters: tokens of risky lines and states
// carried across lines, full coverage of every line, stable results, registry.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/highlighters/highlighter_registry.h"

namespace quarn {
namespace {

// Every token of one line as "[bytes]Attribute name".
std::string Render(const TSynHighlighter& highlighter, std::string_view line,
                   const std::vector<HighlightToken>& tokens) {
  std::string out;
  // Each token's start and length cut its bytes out of the line, and its attribute indexes into
  // Attributes() for the name, so a line "x = 1" might render as "[x]Identifier[ ]Space[=]Symbol[
  // ]Space[1]Number".
  for (const HighlightToken& token : tokens)
    out += "[" + std::string(line.substr(token.start, token.length)) + "]" +
           highlighter.Attributes()[token.attribute].name;
  return out;
}

// Tokens in order, no gap, no overlap, no empty token, every byte covered,
// valid attribute indexes.
void ExpectCovers(const TSynHighlighter& highlighter, std::string_view line,
                  const std::vector<HighlightToken>& tokens) {
  // This holds the byte offset where the next token must begin. It starts at 0, so the first token
  // has to begin at the start of the line.
  int next = 0;
  for (const HighlightToken& token : tokens) {
    // Requiring each start to equal the running end of the tokens before it rules out a gap and an
    // overlap with one check. For example, tokens (0,3) and (3,1) pass, while (0,3) followed by
    // (2,2) or (4,1) fails.
    ASSERT_EQ(token.start, next) << highlighter.ClassName();
    ASSERT_GT(token.length, 0) << highlighter.ClassName();
    // Attribute indexes must fall in [0, Attributes().size()), because Render looks the name up by
    // that index.
    ASSERT_GE(token.attribute, 0);
    ASSERT_LT(token.attribute, static_cast<int>(highlighter.Attributes().size()));
    next += token.length;
  }
  // After the loop, the summed lengths must reach the line's size, so bytes left uncovered at the
  // end fail. An empty line with no tokens passes, because both sides are 0.
  ASSERT_EQ(next, static_cast<int>(line.size())) << highlighter.ClassName();
}

// Highlights the lines of text from state 0 on, each line from the end state
// of the one before; answers the renderings joined by "\n" and checks cover.
std::string RenderText(const TSynHighlighter& highlighter, std::string_view text, HighlightState* end = nullptr) {
  std::string out;
  // Every text is highlighted from state 0, the same initial state that each case and each sample
  // is expected to end in.
  HighlightState state = 0;
  std::size_t pos = 0;
  // The loop uses "<=" rather than "<", so a text ending in "\n" still yields a final empty line.
  // For "a\n", pos goes from 0 to 2 and then reads "" before pos becomes 3 and the loop stops; an
  // empty text yields one empty line.
  while (pos <= text.size()) {
    // find answers npos when no newline is left, and min clamps that to the text's end, so the
    // last line runs to the end.
    const std::size_t lineEnd = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, lineEnd - pos);
    std::vector<HighlightToken> tokens;
    // The end state returned for one line becomes the start state of the next. This is how
    // comments, strings and tags opened on one line carry into the following one.
    state = highlighter.HighlightLine(line, state, tokens);
    ExpectCovers(highlighter, line, tokens);
    // pos is 0 only for the first line, so the "\n" separator goes before each later line's
    // rendering and matches the "\n"s in the expected strings.
    out += (pos ? "\n" : "") + Render(highlighter, line, tokens);
    // Stepping past the newline moves pos to size()+1 after the last line, which ends the loop.
    pos = lineEnd + 1;
  }
  // Only callers that pass a pointer receive the final state.
  if (end) *end = state;
  return out;
}

// One table row holds the registry class name, a text whose "\n"s separate lines, and the expected
// renderings of those lines joined by "\n".
struct Case {
  const char* className;
  const char* text;
  const char* expected;
};

// The fixture is empty and exists only to carry Case as the parameter type.
class HighlighterCases : public testing::TestWithParam<Case> {};

TEST_P(HighlighterCases, TokensAndCarriedStates) {
  const Case& c = GetParam();
  // Each case builds a fresh highlighter by name through the registry.
  const auto highlighter = CreateHighlighter(c.className);
  ASSERT_TRUE(highlighter);
  // The value starts nonzero, so the final check can pass only on the state that RenderText writes
  // back.
  HighlightState end = 1;
  EXPECT_EQ(RenderText(*highlighter, c.text, &end), c.expected) << c.className << ": " << c.text;
  // This holds even for lines left open. "s = \"open" in VBScript and "y = \"open" in JScript
  // render the rest of the line as String and still end in state 0, so an unterminated string does
  // not carry to the next line.
  EXPECT_EQ(end, 0u) << "every case ends back in the initial state";
}

// Adjacent string literals are joined by the compiler, so one expected rendering may span several
// source lines. Only the "\n" inside a literal marks a new highlighted line.
const Case kCases[] = {
    // HTML: declarations, known and unknown names ignoring case, attribute
    // phases and values over lines, references, comments, blocks in values.
    {"TSynHTMLSyn", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD\">",
     "[<!]Symbol[DOCTYPE]Reserved word[ ]Space[HTML]Reserved word[ ]Space[PUBLIC]Reserved word[ ]Space"
     "[\"-//W3C//DTD\"]Value[>]Symbol"},
    {"TSynHTMLSyn", "<P align=center class=\"a\nb\" id='x'>Fish &amp; chips &amp AT&T <blink>x</BLINK>",
     "[<]Symbol[P]Reserved word[ ]Space[align]Identifier[=]Symbol[center]Value[ ]Space[class]Identifier[=]Symbol"
     "[\"a]Value\n"
     "[b\"]Value[ ]Space[id]Identifier[=]Symbol['x']Value[>]Symbol[Fish]Text[ ]Space[&amp;]Escape ampersand[ ]Space"
     "[chips]Text[ ]Space[&amp]Text[ ]Space[AT&T]Text[ ]Space[<]Symbol[blink]Unknown word[>]Symbol[x]Text[</]Symbol"
     "[BLINK]Unknown word[>]Symbol"},
    {"TSynHTMLSyn", "<table\n  border =\n  1\n  >&#169;&#xA9;",
     "[<]Symbol[table]Reserved word\n[  ]Space[border]Identifier[ ]Space[=]Symbol\n[  ]Space[1]Value\n[  "
     "]Space[>]Symbol"
     "[&#169;&#xA9;]Escape ampersand"},
    {"TSynHTMLSyn", "<!-- c <b>\nd --> t <a href=\"<%=u%>\">",
     "[<!-- c <b>]Comment\n[d -->]Comment[ ]Space[t]Text[ ]Space[<]Symbol[a]Reserved word[ ]Space[href]Identifier"
     "[=]Symbol[\"]Value[<%=u%>]Asp[\"]Value[>]Symbol"},
    {"TSynHTMLSyn", "<% x\ny %> <?php echo 1 ?><br/></p\n>< 1 <",
     "[<% x]Asp\n[y %>]Asp[ ]Space[<?php echo 1 ?>]Asp[<]Symbol[br]Reserved word[/></]Symbol[p]Reserved word\n"
     "[>]Symbol[<]Text[ ]Space[1]Text[ ]Space[<]Text"},
    {"TSynHTMLSyn", "<img alt=\"<%\n=x%>\">",
     "[<]Symbol[img]Reserved word[ ]Space[alt]Identifier[=]Symbol[\"]Value[<%]Asp\n[=x%>]Asp[\"]Value[>]Symbol"},
    // XML: processing instruction, document type with its internal subset,
    // CDATA over lines, references.
    {"TSynXMLSyn",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n<!ENTITY p \"x\">\n]>\n<a:b c='1'><![CDATA[ 1<2\n]]>&p;</a:b>",
     "[<?xml version=\"1.0\"?>]Processing instruction\n"
     "[<!]Symbol[DOCTYPE]Document type[ ]Space[a]Document type[ ]Space[[]Symbol\n"
     "[<!]Symbol[ENTITY]Document type[ ]Space[p]Document type[ ]Space[\"x\"]Attribute value[>]Symbol\n"
     "[]>]Symbol\n"
     "[<]Symbol[a:b]Element name[ ]Space[c]Attribute name[=]Symbol['1']Attribute value[>]Symbol"
     "[<![CDATA[ 1<2]CDATA\n"
     "[]]>]CDATA[&p;]Entity reference[</]Symbol[a:b]Element name[>]Symbol"},
    {"TSynXMLSyn", "<a\nx=\"1\n2\"\n/>",
     "[<]Symbol[a]Element name\n[x]Attribute name[=]Symbol[\"1]Attribute value\n"
     "[2\"]Attribute value\n[/>]Symbol"},
    // CSS: comment over lines, rule blocks of @media, property names only in
    // declarations, colours, units, url(), a string continued by a backslash.
    {"TSynCssSyn",
     "/* a\nb */ @media print {\n #m, a:hover { color: #fff; margin:-2.5em 10%; x: url(a.png) \"s\\\nt\" }\n}\n"
     "p{font-size:12px}",
     "[/* a]Comment\n[b */]Comment[ ]Space[@media]Key[ ]Space[print]Identifier[ ]Space[{]Symbol\n"
     "[ ]Space[#]Symbol[m]Identifier[,]Symbol[ ]Space[a]Identifier[:]Symbol[hover]Identifier[ ]Space[{]Symbol"
     "[ ]Space[color]Key[:]Symbol[ ]Space[#fff]Number[;]Symbol[ ]Space[margin]Key[:-]Symbol[2.5em]Number[ ]Space"
     "[10%]Number[;]Symbol[ ]Space[x]Key[:]Symbol[ ]Space[url]Identifier[(]Symbol[a.png]String[)]Symbol[ ]Space"
     "[\"s\\]String\n"
     "[t\"]String[ ]Space[}]Symbol\n[}]Symbol\n"
     "[p]Identifier[{]Symbol[font-size]Key[:]Symbol[12px]Number[}]Symbol"},
    {"TSynCssSyn", "@media x {}", "[@media]Key[ ]Space[x]Identifier[ ]Space[{}]Symbol"},
    // VBScript: keywords ignoring case, doubled quotes, numbers, rem.
    {"TSynVBScriptSyn", "Dim x: x = \"a\"\"b\" & &H1F + 2.5E3 ' c\nIF x THEN rem ok\n[end] = #1/2/2000# remark",
     "[Dim]Reserved word[ ]Space[x]Identifier[:]Symbol[ ]Space[x]Identifier[ ]Space[=]Symbol[ ]Space"
     "[\"a\"\"b\"]String[ ]Space[&]Symbol[ ]Space[&H1F]Number[ ]Space[+]Symbol[ ]Space[2.5E3]Number[ ]Space"
     "[' c]Comment\n"
     "[IF]Reserved word[ ]Space[x]Identifier[ ]Space[THEN]Reserved word[ ]Space[rem ok]Comment\n"
     "[[end]]Identifier[ ]Space[=]Symbol[ ]Space[#1/2/2000#]Number[ ]Space[remark]Identifier"},
    {"TSynVBScriptSyn", "s = \"open", "[s]Identifier[ ]Space[=]Symbol[ ]Space[\"open]String"},
    // JScript: continued strings and templates, comments over lines, division
    // against regular expressions, keyword case, events, non-reserved words.
    {"TSynJScriptSyn",
     "var s = \"a\\\nb\", t = `x\ny`; /* c\nd */ x = a / b / c; r = /a[/]b/gi.test(s);\n"
     "if (undefined === NaN) window.onClick = Onload; Var x = 0x1F;",
     "[var]Reserved word[ ]Space[s]Identifier[ ]Space[=]Symbol[ ]Space[\"a\\]String\n"
     "[b\"]String[,]Symbol[ ]Space[t]Identifier[ ]Space[=]Symbol[ ]Space[`x]String\n"
     "[y`]String[;]Symbol[ ]Space[/* c]Comment\n"
     "[d */]Comment[ ]Space[x]Identifier[ ]Space[=]Symbol[ ]Space[a]Identifier[ ]Space[/]Symbol[ ]Space"
     "[b]Identifier[ ]Space[/]Symbol[ ]Space[c]Identifier[;]Symbol[ ]Space[r]Identifier[ ]Space[=]Symbol[ ]Space"
     "[/a[/]b/gi]String[.]Symbol[test]Identifier[(]Symbol[s]Identifier[);]Symbol\n"
     "[if]Reserved word[ ]Space[(]Symbol[undefined]Non-reserved keyword[ ]Space[===]Symbol[ ]Space"
     "[NaN]Non-reserved keyword[)]Symbol[ ]Space[window]Identifier[.]Symbol[onClick]Event[ ]Space[=]Symbol"
     "[ ]Space[Onload]Event[;]Symbol[ ]Space[Var]Identifier[ ]Space[x]Identifier[ ]Space[=]Symbol[ ]Space"
     "[0x1F]Number[;]Symbol"},
    {"TSynJScriptSyn", "x = 'it\\'s' // c /* not\ny = \"open",
     "[x]Identifier[ ]Space[=]Symbol[ ]Space['it\\'s']String[ ]Space[// c /* not]Comment\n"
     "[y]Identifier[ ]Space[=]Symbol[ ]Space[\"open]String"},
    // PHP: strings over lines, line comments end before "?>", heredoc with an
    // indented closing line, keywords ignoring case, variables.
    {"TSynPHPSyn",
     "<?php $a = 'x\ny'; # c ?>\n$$b = <<<EOT\nbody $a\nEOTX\n  EOT;\nIF (TRUE) $ /* x\n*/ echo \"q\\\"q\";",
     "[<?php]Symbol[ ]Space[$a]Variable[ ]Space[=]Symbol[ ]Space['x]String\n"
     "[y']String[;]Symbol[ ]Space[# c ]Comment[?>]Symbol\n"
     "[$$b]Variable[ ]Space[=]Symbol[ ]Space[<<<EOT]String\n[body $a]String\n[EOTX]String\n[  EOT]String[;]Symbol\n"
     "[IF]Reserved word[ ]Space[(]Symbol[TRUE]Reserved word[)]Symbol[ ]Space[$]Invalid symbol[ ]Space[/* x]Comment\n"
     "[*/]Comment[ ]Space[echo]Reserved word[ ]Space[\"q\\\"q\"]String[;]Symbol"},
    {"TSynPHPSyn", "$s = <<<'NOW'\n$x\nNOW;",
     "[$s]Variable[ ]Space[=]Symbol[ ]Space[<<<'NOW']String\n[$x]String\n"
     "[NOW]String[;]Symbol"},
    // INI: section, key with blanks, numbers only as whole values.
    {"TSynIniSyn", " [Sec] ; c\nKey = -12.5 \nName=\"a b\" rest\nV=12px\n# c\nnoequals",
     "[ ]Space[[]Symbol[Sec]Section[]]Symbol[ ]Space[; c]Comment\n"
     "[Key]Key[ ]Space[=]Symbol[ ]Space[-12.5]Number[ ]Space\n"
     "[Name]Key[=]Symbol[\"a b\"]String[ rest]Text\n[V]Key[=]Symbol[12px]Text\n[# c]Comment\n[noequals]Text"},
    // Assembly: mnemonics, registers and directives ignoring case, radix suffixes.
    {"TSynAsmSyn", "start: MOV EAX, 0FFh ; c\n.data\nmsg db \"hi\", 0",
     "[start]Identifier[:]Symbol[ ]Space[MOV]Reserved word[ ]Space[EAX]Register[,]Symbol[ ]Space[0FFh]Number"
     "[ ]Space[; c]Comment\n[.data]Directive\n[msg]Identifier[ ]Space[db]Directive[ ]Space[\"hi\"]String"
     "[,]Symbol[ ]Space[0]Number"},
    // Pascal: the three comment forms and directives over lines, strings with
    // character codes, ranges against fractions.
    {"TSynPasSyn",
     "{ a\nb } x := $1F + 1.5E3; (*$R+*) {$I x\n} (* c\n*) s := 'it''s'#13#$0A; BEGIN end. // c\na: 1..9;",
     "[{ a]Comment\n[b }]Comment[ ]Space[x]Identifier[ ]Space[:=]Symbol[ ]Space[$1F]Number[ ]Space[+]Symbol"
     "[ ]Space[1.5E3]Number[;]Symbol[ ]Space[(*$R+*)]Directive[ ]Space[{$I x]Directive\n"
     "[}]Directive[ ]Space[(* c]Comment\n"
     "[*)]Comment[ ]Space[s]Identifier[ ]Space[:=]Symbol[ ]Space['it''s'#13#$0A]String[;]Symbol[ ]Space"
     "[BEGIN]Reserved word[ ]Space[end]Reserved word[.]Symbol[ ]Space[// c]Comment\n"
     "[a]Identifier[:]Symbol[ ]Space[1]Number[..]Symbol[9]Number[;]Symbol"},
    // Form description: binary data over lines, negative numbers, keywords.
    {"TSynDfmSyn", "object F: TF\n  Left = -10\n  Data = {\n  0A0B\n  0C}\n  S = 'x'#13\nEND",
     "[object]Reserved word[ ]Space[F]Identifier[:]Symbol[ ]Space[TF]Identifier\n"
     "[  ]Space[Left]Identifier[ ]Space[=]Symbol[ ]Space[-10]Number\n"
     "[  ]Space[Data]Identifier[ ]Space[=]Symbol[ ]Space[{]Symbol\n[  0A0B]Binary data\n[  0C]Binary data[}]Symbol\n"
     "[  ]Space[S]Identifier[ ]Space[=]Symbol[ ]Space['x'#13]String\n[END]Reserved word"},
    // Batch: comments, labels, the variable forms, escapes.
    {"TSynBatSyn",
     "@ECHO off\n:: c\n:lbl\nfor %%f in (*.txt) do copy %%f \"%T%\" > nul\nREM x\nset n=%1 ^& %~dp0 !v! %P% 50%",
     "[@]Symbol[ECHO]Reserved word[ ]Space[off]Reserved word\n[:: c]Comment\n[:lbl]Label\n"
     "[for]Reserved word[ ]Space[%%f]Variable[ ]Space[in]Reserved word[ ]Space[(]Symbol[*.txt]Identifier[)]Symbol"
     "[ ]Space[do]Reserved word[ ]Space[copy]Reserved word[ ]Space[%%f]Variable[ ]Space[\"%T%\"]String[ ]Space"
     "[>]Symbol[ ]Space[nul]Reserved word\n[REM x]Comment\n"
     "[set]Reserved word[ ]Space[n]Identifier[=]Symbol[%1]Variable[ ]Space[^&]Symbol[ ]Space[%~dp0]Variable"
     "[ ]Space[!v!]Variable[ ]Space[%P%]Variable[ ]Space[50]Number[%]Symbol"},
};

// One TokensAndCarriedStates test is generated for each kCases element, under the prefix Lines.
INSTANTIATE_TEST_SUITE_P(Lines, HighlighterCases, testing::ValuesIn(kCases));

TEST(Highlighters, RegistryMakesEveryDesignedClassIgnoringCase) {
  // The vector comparison is ordered, so this fixes both the set of registered classes and the
  // order HighlighterClassNames gives them in.
  const std::vector<std::string> expected{"TSynHTMLSyn", "TSynCssSyn", "TSynVBScriptSyn", "TSynJScriptSyn",
                                          "TSynPHPSyn",  "TSynIniSyn", "TSynXMLSyn",      "TSynAsmSyn",
                                          "TSynPasSyn",  "TSynDfmSyn", "TSynBatSyn"};
  EXPECT_EQ(HighlighterClassNames(), expected);
  for (const std::string& name : expected) {
    std::string lower = name;
    // Each char goes through unsigned char before tolower, since passing a negative char value to
    // tolower is undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The lower-case spelling must still create the class, and ClassName must answer the
    // registered casing.
    const auto highlighter = CreateHighlighter(lower);
    ASSERT_TRUE(highlighter) << name;
    EXPECT_EQ(highlighter->ClassName(), name);
    EXPECT_FALSE(highlighter->SampleSource().empty());
    // Each filter must hold a "|", as the filters checked below do between the description and the
    // patterns, e.g. "INI Files (*.ini)|*.ini".
    EXPECT_NE(highlighter->Filter().find('|'), std::string::npos);
  }
  // Unregistered and empty names both give nullptr rather than a default highlighter.
  EXPECT_EQ(CreateHighlighter("TSynPerlSyn"), nullptr);
  EXPECT_EQ(CreateHighlighter(""), nullptr);
}

TEST(Highlighters, DesignedNamesFiltersAndAttributeOrder) {
  struct Designed {
    const char* className;
    const char* language;
    const char* filter;
    std::vector<std::string> attributes;
  };
  // Attribute order matters, because token attributes are indexes into Attributes(). Reordering a
  // list here would change which name every index renders as.
  const Designed designed[] = {
      {"TSynHTMLSyn",
       "HTML document",
       "HTML Document (*.htm,*.html)|*.htm;*.html",
       {"Asp", "Comment", "Identifier", "Reserved word", "Space", "Symbol", "Text", "Unknown word", "Value",
        "Escape ampersand"}},
      {"TSynCssSyn",
       "Cascading style sheets",
       "Cascading Stylesheets (*.css)|*.css",
       {"Comment", "Identifier", "Key", "Number", "Space", "String", "Symbol"}},
      {"TSynVBScriptSyn",
       "MS VBScript",
       "VBScript Files (*.vbs)|*.vbs",
       {"Comment", "Identifier", "Reserved word", "Number", "Space", "String", "Symbol"}},
      {"TSynJScriptSyn",
       "Javascript",
       "Javascript Files (*.js)|*.js",
       {"Comment", "Identifier", "Reserved word", "Non-reserved keyword", "Event", "Number", "Space", "String",
        "Symbol"}},
      {"TSynPHPSyn",
       "PHP",
       "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc",
       {"Comment", "Identifier", "Invalid symbol", "Reserved word", "Number", "Space", "String", "Symbol", "Variable"}},
      {"TSynIniSyn",
       "INI file",
       "INI Files (*.ini)|*.ini",
       {"Comment", "Text", "Section", "Key", "Number", "Space", "String", "Symbol"}},
  };
  // For each listed class this compares the language name, the filter string and the attribute
  // names in order.
  for (const Designed& d : designed) {
    const auto highlighter = CreateHighlighter(d.className);
    EXPECT_EQ(highlighter->LanguageName(), d.language);
    EXPECT_EQ(highlighter->Filter(), d.filter);
    std::vector<std::string> names;
    for (const HighlighterAttribute& attribute : highlighter->Attributes()) names.push_back(attribute.name);
    EXPECT_EQ(names, d.attributes) << d.className;
  }
  // The language names the kind mapping reads for the others.
  const std::pair<const char*, const char*> languages[] = {{"TSynAsmSyn", "x86 assembly language"},
                                                           {"TSynPasSyn", "ObjectPascal"},
                                                           {"TSynBatSyn", "MS-DOS batch language"},
                                                           {"TSynXMLSyn", "XML document"}};
  for (const auto& [className, language] : languages) EXPECT_EQ(CreateHighlighter(className)->LanguageName(), language);
}

// Every sample source is covered, and highlighting a line again from the
// same start state gives the same tokens and end state.
TEST(Highlighters, SampleSourcesAreCoveredAndStable) {
  // Every registered class is checked, so a class added to the registry is covered without
  // changing this test.
  for (const std::string& name : HighlighterClassNames()) {
    const auto highlighter = CreateHighlighter(name);
    const std::string sample = highlighter->SampleSource();
    // The rendering is discarded; the call is made only for the coverage checks RenderText runs on
    // each line.
    RenderText(*highlighter, sample);
    HighlightState state = 0;
    std::size_t pos = 0;
    // Lines are split on "\n" again by hand, so that each line can be highlighted twice from the
    // same start state.
    while (pos < sample.size()) {
      const std::size_t end = sample.find('\n', pos);
      const std::string_view line(sample.data() + pos, end - pos);
      std::vector<HighlightToken> first, second;
      const HighlightState after = highlighter->HighlightLine(line, state, first);
      // A second call with the same line and start state must return the same end state. This
      // shows the result depends only on those inputs and not on earlier calls.
      EXPECT_EQ(highlighter->HighlightLine(line, state, second), after) << name;
      // Comparing renderings checks token bounds and attribute names in one step.
      EXPECT_EQ(Render(*highlighter, line, first), Render(*highlighter, line, second)) << name;
      // The first call's end state feeds the next line, as it would in the editor.
      state = after;
      pos = end + 1;
    }
    // A sample that ended inside a comment or string would leave a nonzero state here.
    EXPECT_EQ(state, 0u) << name << ": the sample ends in the initial state";
  }
}

// Tokens appended after a caller's own tokens leave those untouched.
TEST(Highlighters, TokensAreAppended) {
  const auto highlighter = CreateHighlighter("TSynJScriptSyn");
  // The vector already holds a caller's token of length 1 before HighlightLine is called.
  std::vector<HighlightToken> tokens{{0, 1, 7}};
  // In JScript "'s' x" gives three tokens, a String "'s'", a Space and an Identifier "x", which
  // brings the total to 1 + 3 = 4.
  highlighter->HighlightLine("'s' x", 0, tokens);
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].length, 1);
  // The new tokens start at 0 and count from the line's own start, not from the end of tokens
  // already in the vector.
  EXPECT_EQ(tokens[1].start, 0);
  EXPECT_EQ(tokens[1].length, 3);
}

// Random bytes (NUL, 0xFF, invalid UTF-8) from random start states, empty
// lines, and million-byte lines of repeated openers: every line is covered
// and the answer is the same when asked twice.
TEST(Highlighters, AnyBytesAndLongLinesAreCovered) {
  // The seed is fixed, so every run feeds the same bytes and a failure can be reproduced.
  std::mt19937_64 random(20240613);
  // Each opener starts a construct that some highlighter may extend over many bytes. Repeating it
  // to a million bytes checks that very long lines are still fully covered.
  const std::string openers[] = {"<a b='", "/*", "=/[", "[", "%", "&#", "\"\\", "<<<E", "{", "(*", "<!", "#1", "url("};
  for (const std::string& name : HighlighterClassNames()) {
    const auto highlighter = CreateHighlighter(name);
    HighlightState state = 0;
    for (int i = 0; i < 300; ++i) {
      // Lengths run from 0 to 79, so empty lines occur among the random ones.
      std::string line(random() % 80, '\0');
      // Odd iterations keep the low byte of a random number, which can be NUL, 0xFF or part of
      // invalid UTF-8. Even iterations draw from a set of punctuation that opens and closes
      // constructs.
      for (char& c : line) c = static_cast<char>(i % 2 ? random() : " <>\"'/*&#;=%![]{}()$\\-:.\t`?x1"[random() % 31]);
      // Every 50th line starts from an arbitrary 64-bit state rather than one a highlighter
      // returned, and its tokens must still cover the line.
      if (i % 50 == 0) state = random();
      std::vector<HighlightToken> first, second;
      const HighlightState after = highlighter->HighlightLine(line, state, first);
      ExpectCovers(*highlighter, line, first);
      // Asking again from the same state must give the same end state and the same token count.
      EXPECT_EQ(highlighter->HighlightLine(line, state, second), after);
      EXPECT_EQ(first.size(), second.size());
      // Carrying the end state forward mixes returned states with the random ones set every 50
      // lines.
      state = after;
    }
    std::vector<HighlightToken> tokens;
    // An empty line must produce no tokens at all, since an empty token would fail the coverage
    // rule.
    highlighter->HighlightLine("", 0, tokens);
    EXPECT_TRUE(tokens.empty());
    for (const std::string& opener : openers) {
      std::string line;
      while (line.size() < 1'000'000) line += opener;
      // Clearing is needed because HighlightLine appends to the vector. Otherwise the previous
      // opener's tokens would stay in front and the first start would not be 0.
      tokens.clear();
      // Each long line is highlighted from the initial state.
      highlighter->HighlightLine(line, 0, tokens);
      ExpectCovers(*highlighter, line, tokens);
    }
  }
}

}  // namespace
}  // namespace quarn
