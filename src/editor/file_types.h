// File types: language kinds, the kind of a file name through "hl.ini", of
// highlighter classes and language names; the highlighter key; a text's lines.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace quarn {

class TSynHighlighter;

// The editor's notion of a file's language; document windows store it as
// an int and other parts compare against these values. 12 is not used.
enum LanguageKind : int {
  kKindPlainText = 0,
  kKindHtml = 1,  // also PHP pages
  kKindCss = 2,
  kKindVBScript = 3,
  kKindJScript = 4,
  kKindPhp = 5,   // reached only through a highlighter's language name
  kKindAsm = 6,
  kKindPerl = 7,  // no highlighter
  kKindPascal = 8,
  kKindDfm = 9,
  kKindIni = 10,
  kKindBat = 11,
  kKindWsf = 13,  // script host job file
  kKindWsc = 14,  // script host component file
  kKindXml = 15,
};

// The kind of a file name: its extension (".qnt" templates take the
// extension of the name without ".qnt", ".dwt" counts as ".htm") is looked
// up as a case-insensitive substring of the values of [DefaultFilter] in
// file order; the first line holding it gives its key's class kind (which
// may be 0). Without a match the built-in extensions .asm, .wsf, .wsc and
// .xml give their kinds, anything else 0. A name without an extension (or
// ending in a bare dot) matches no filter line: an empty extension would
// otherwise be a substring of every value.
int GetLanguageKind(const std::string& hlIniPath, std::string_view fileName);

// The kind a highlighter class stands for, by its name ignoring case;
// "TSynPHPSyn" gives 1 (PHP pages are HTML pages with "<?" blocks); unknown
// names (the XML class included) give 0.
int KindOfHighlighterClass(std::string_view className);

// The kind of a highlighter's language name ignoring case; 0 for an empty
// name (no highlighter) and for any other name, the composite's included.
int KindOfHighlighterLanguage(std::string_view languageName);

// The class of the single highlighter set up for a kind; empty for the
// composite kinds (1, 13, 14) and for kinds without a highlighter.
std::string_view HighlighterClassOfKind(int kind);

// Whether one of the first seven lines of text (CR LF, LF or CR breaks),
// upper-cased, holds both "<%@ " and "JSCRIPT": the page's server blocks
// are then JScript.
bool IsJScriptServerPage(std::string_view text);

// A highlighter's short name for section and file names: its class name
// without the first character and with every "syn" removed ignoring case
// ("TSynHTMLSyn" gives "HTML"); "General" without a highlighter.
std::string HighlighterKey(const TSynHighlighter* highlighter);

// Calls visit(line, offset) for every line of text (CR LF, LF or CR
// breaks, a final break adding no empty line; offset 0-based) until visit
// answers false.
template <typename Visit>
void ForEachTextLine(std::string_view text, Visit&& visit) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    if (!visit(text.substr(pos, end - pos), pos)) return;
    pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

}  // namespace quarn
