// TSynHTMLSyn: the HTML highlighter (tags, attributes, values, text,
// comments, character references and "<% %>"/"<? ?>" blocks).
#include "editor/highlighters/syn_html_syn.h"

#include "editor/highlighters/highlight_scan.h"
#include "editor/highlighters/markup_scanner.h"

namespace quarn {
namespace {

// The values are indices into the attribute names in the constructor and are handed to
// HighlightMarkup through kStyle, so this enum, that name list and kStyle must change together.
enum Attr { kAsp, kComment, kIdentifier, kReserved, kSpace, kSymbol, kText, kUnknown, kValue, kEscape };

// The element names of the W3C HTML 4.01 DTDs (strict, transitional and
// frameset, REC-html401-19991224).
bool IsHtml401Element(std::string_view name) {
  // Built once and matched ignoring case, so "BODY" and "body" are both Reserved word.
  static const KeywordSet elements(
      {
          "a",        "abbr",   "acronym",    "address",  "applet",   "area",   "b",        "base",     "basefont",
          "bdo",      "big",    "blockquote", "body",     "br",       "button", "caption",  "center",   "cite",
          "code",     "col",    "colgroup",   "dd",       "del",      "dfn",    "dir",      "div",      "dl",
          "dt",       "em",     "fieldset",   "font",     "form",     "frame",  "frameset", "h1",       "h2",
          "h3",       "h4",     "h5",         "h6",       "head",     "hr",     "html",     "i",        "iframe",
          "img",      "input",  "ins",        "isindex",  "kbd",      "label",  "legend",   "li",       "link",
          "map",      "menu",   "meta",       "noframes", "noscript", "object", "ol",       "optgroup", "option",
          "p",        "param",  "pre",        "q",        "s",        "samp",   "script",   "select",   "small",
          "span",     "strike", "strong",     "style",    "sub",      "sup",    "table",    "tbody",    "td",
          "textarea", "tfoot",  "th",         "thead",    "title",    "tr",     "tt",       "u",        "ul",
          "var",
      },
      true);
  return elements.Contains(name);
}

// All of HTML's choices live here: the attribute indices to use for each kind of token and the
// test for known element names; the order of the values follows MarkupStyle's members, so they
// cannot be moved around freely.
constexpr MarkupStyle kStyle{kText,  kSpace,  kSymbol,   kComment, kReserved, kUnknown, kIdentifier,
                             kValue, kEscape, kReserved, kAsp,     kAsp,      -1,       IsHtml401Element};

constexpr HighlighterDescription kDescription{"TSynHTMLSyn", "HTML document",
                                              "HTML Document (*.htm,*.html)|*.htm;*.html",
                                              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n"
                                              "<html>\n"
                                              "<head><title>Sample page</title></head>\n"
                                              "<!-- a comment\n"
                                              "     over two lines -->\n"
                                              "<body bgcolor=\"#FFFFFF\" onload='init()'>\n"
                                              "<p align=center>Fish &amp; chips &#169; <blink>unknown tag</blink></p>\n"
                                              "<% Response.Write \"server block\" %>\n"
                                              "</body>\n"
                                              "</html>\n"};

}  // namespace

// Ten names, one for each Attr value in the same order; only Identifier and Symbol get colours
// other than the defaults.
TSynHTMLSyn::TSynHTMLSyn()
    : SingleLanguageHighlighter(
          kDescription, AttributeLooks({"Asp", "Comment", "Identifier", "Reserved word", "Space", "Symbol", "Text",
                                        "Unknown word", "Value", "Escape ampersand"},
                                       {{"Identifier", kNoColour, RgbColour(128, 0, 0), 0},
                                        {"Symbol", kNoColour, RgbColour(0, 0, 128), 0}})) {}

// The scanning and the meaning of the state belong to HighlightMarkup; this highlighter only
// supplies kStyle.
HighlightState TSynHTMLSyn::HighlightLine(std::string_view line, HighlightState start,
                                          std::vector<HighlightToken>& tokens) const {
  // The state is passed through unchanged in both directions, so a comment or tag that spans lines
  // resumes correctly.
  return HighlightMarkup(kStyle, line, start, tokens);
}

}  // namespace quarn
