// File types: language kinds, the kind of a file name through "hl.ini", of
// highlighter classes and language names; the highlighter key; a text's lines.
#include "editor/file_types.h"

#include <utility>

#include "editor/highlighter.h"
#include "foundation/ini_store.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"

namespace quarn {

namespace {

// Scans the table in order and compares names ignoring case, so the first matching entry wins; a
// name that matches nothing gives plain text (0). N is deduced from the array, so each static
// table can be passed as it stands.
template <size_t N>
int KindFromTable(const std::pair<std::string_view, int> (&table)[N], std::string_view name) {
  for (const auto& [key, kind] : table)
    if (SameTextIgnoringCase(key, name)) return kind;
  return kKindPlainText;
}

// The extension that decides the kind, with its dot, lower-cased.
std::string KindExtension(std::string_view fileName) {
  // Lower-cased here so that the lower-cased filter values in GetLanguageKind compare without
  // case.
  std::string ext = LowerAscii(ExtractFileExt(fileName));
  // Worked example: "page.HTM.qnt" gives ".qnt"; cutting its four characters leaves "page.HTM",
  // whose extension gives ".htm". The cut is exactly four because ext equals ".qnt" at this point.
  if (ext == ".qnt") ext = LowerAscii(ExtractFileExt(fileName.substr(0, fileName.size() - 4)));
  // This runs after the ".qnt" step, so "a.dwt.qnt" also ends as ".htm".
  if (ext == ".dwt") ext = ".htm";
  return ext;
}

}  // namespace

int GetLanguageKind(const std::string& hlIniPath, std::string_view fileName) {
  const std::string ext = KindExtension(fileName);
  if (ext.size() < 2) return kKindPlainText;
  // Each line is taken as "key=value", with the key being a highlighter class name and the value
  // its dialog filter, as SaveHighlighterSettings writes them. A line without '=' is skipped.
  for (const std::string& line : IniFile(hlIniPath).ReadSectionValues("DefaultFilter")) {
    const size_t eq = line.find('=');
    // The match is by substring, so ".htm" is also found in a value that lists only "*.html".
    if (eq != std::string::npos && LowerAscii(line.substr(eq + 1)).find(ext) != std::string::npos)
      return KindOfHighlighterClass(line.substr(0, eq));
  }
  // Consulted only after no filter line held the extension.
  static constexpr std::pair<std::string_view, int> kBuiltIn[] = {
      {".asm", kKindAsm}, {".wsf", kKindWsf}, {".wsc", kKindWsc}, {".xml", kKindXml}};
  return KindFromTable(kBuiltIn, ext);
}

int KindOfHighlighterClass(std::string_view className) {
  static constexpr std::pair<std::string_view, int> kClasses[] = {
      {"TSynVBScriptSyn", kKindVBScript}, {"TSynCssSyn", kKindCss}, {"TSynHTMLSyn", kKindHtml},
      {"TSynPasSyn", kKindPascal},        {"TSynDfmSyn", kKindDfm}, {"TSynIniSyn", kKindIni},
      {"TSynBatSyn", kKindBat},           {"TSynJScriptSyn", kKindJScript},
      {"TSynPHPSyn", kKindHtml},          {"TSynAsmSyn", kKindAsm}};
  // The PHP class maps to the HTML kind, so a PHP filter line gives kind 1 rather than kPhp.
  return KindFromTable(kClasses, className);
}

int KindOfHighlighterLanguage(std::string_view languageName) {
  static constexpr std::pair<std::string_view, int> kLanguages[] = {
      {"HTML document", kKindHtml},       {"Cascading style sheets", kKindCss},
      {"MS VBScript", kKindVBScript},     {"Javascript", kKindJScript},
      {"INI file", kKindIni},             {"PHP", kKindPhp},
      {"Perl", kKindPerl},                {"ObjectPascal", kKindPascal},
      {"MS-DOS batch language", kKindBat}, {"x86 assembly language", kKindAsm}};
  return KindFromTable(kLanguages, languageName);
}

// This is the reverse of the class table, limited to kinds set up as one highlighter. HTML, job
// and component files have no entry because they use composites, and plain text and Perl have none
// either, so all of these give an empty view.
std::string_view HighlighterClassOfKind(int kind) {
  static constexpr std::pair<int, std::string_view> kSingle[] = {
      {kKindCss, "TSynCssSyn"},  {kKindVBScript, "TSynVBScriptSyn"}, {kKindJScript, "TSynJScriptSyn"},
      {kKindPhp, "TSynPHPSyn"},  {kKindAsm, "TSynAsmSyn"},           {kKindPascal, "TSynPasSyn"},
      {kKindDfm, "TSynDfmSyn"},  {kKindIni, "TSynIniSyn"},           {kKindBat, "TSynBatSyn"},
      {kKindXml, "TSynXMLSyn"}};
  for (const auto& [k, className] : kSingle)
    if (k == kind) return className;
  return {};
}

bool IsJScriptServerPage(std::string_view text) {
  bool found = false;
  int lines = 0;
  // found is reassigned on every line, so after the loop it holds the result for the last line
  // visited. The visit stops on a hit, or once seven lines are counted: after the seventh line
  // ++lines is 7, and 7 < 7 ends the loop.
  ForEachTextLine(text, [&](std::string_view line, size_t) {
    // Compared lower-cased, which is the same as upper-cased for these ASCII texts.
    const std::string lowered = LowerAscii(line);
    found = lowered.find("<%@ ") != std::string::npos && lowered.find("jscript") != std::string::npos;
    return !found && ++lines < 7;
  });
  return found;
}

std::string HighlighterKey(const TSynHighlighter* highlighter) {
  if (!highlighter) return "General";
  const std::string name = highlighter->ClassName();
  std::string key;
  // Starting at 1 drops the first character, and an empty class name gives an empty key. Example:
  // "TSynVBScriptSyn" skips 'T', drops "Syn", copies "VBScript" one character at a time, then
  // drops the final "Syn".
  for (size_t i = name.empty() ? 0 : 1; i < name.size();) {
    // Near the end substr yields fewer than three characters, which never equal "syn", so the tail
    // is copied as it stands.
    if (SameTextIgnoringCase(std::string_view(name).substr(i, 3), "syn")) {
      i += 3;
    } else {
      key += name[i++];
    }
  }
  return key;
}

}  // namespace quarn
