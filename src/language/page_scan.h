// The lists a page scan fills (anchors, ids, selectors, include files), the
// selector kind rule, tag matching, and the class/id selector name rule.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Flags of the page scan.
enum TPageScanFlags : int {
  psLinks = 1,        // link entries for every tag
  psNames = 4,        // NAME entries for every tag
  psScriptsOnly = 16, // keep the include marks; no style blocks; script blocks only by 32 / 64
  psVbScript = 32,    // with 16: scan VBScript blocks
  psJScript = 64,     // with 16: scan JScript blocks
};

// Outline categories of a page.
enum TPageCategory : int {
  pcLinkAnchor = 1,
  pcLinkImage = 2,
  pcLinkOther = 3,
  pcStyleBase = 5,
  pcVbScriptBase = 10,
  pcJScriptBase = 15,
  pcNames = 17,
  pcId = 18,
  pcNameElse = 19,
  pcNameAnchor = 20,
  pcFirstFormGroup = 22,
};

// The kind labels of page entries.
inline constexpr std::string_view kIdLabel = "id          ";
inline constexpr std::string_view kNameLabel = "name    ";

// A list of files a page refers to, with a mark telling that its contents
// changed, and per entry whether the last scan saw it.
class TLangFileExtList {
 public:
  struct TEntry {
    std::string name;
    bool seen = true;
  };
  const std::vector<TEntry>& Entries() const { return entries_; }
  std::vector<std::string> Names() const;
  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }
  // Adds a new name (marking the list changed) and marks it seen.
  void Add(std::string_view name);
  void ClearSeen();
  // Removes the entries not seen since ClearSeen (marking the list changed).
  void RemoveUnseen();
  void Clear();

 private:
  std::vector<TEntry> entries_;
  bool changed_ = false;
};

// The page lists: filled by the page and style scans, read by the value directives.
struct TPageLists {
  std::vector<std::string> anchors;           // "#" + NAME of every A
  std::vector<std::string> ids;               // "#" + every ID value
  std::vector<std::string> classSelectors;    // of the page's STYLE blocks
  std::vector<std::string> idSelectors;
  std::vector<std::string> linkedClassSelectors;  // of the linked style sheets
  std::vector<std::string> linkedIdSelectors;
  TLangFileExtList styleSheets;
  TLangFileExtList vbScriptFiles;
  TLangFileExtList jScriptFiles;
};

// Scans the declarations of a script block text[from .. to - 1] of a page
// into the document variable list with a category base; language is the
// name of the highlighter that colours the block ("MS VBScript", "Javascript").
using TScriptBlockScanner =
    std::function<void(std::string_view language, std::string_view text, int from, int to, int base)>;

// 0 plain, 1 class, 2 id, by the markers of the selector up to its first ",".
int SelectorKind(std::string_view selector);

// The range of a matching tag: the "<" and just past the ">".
struct TTagRange {
  int start = 0;
  int end = 0;
};
// The end tag matching a start tag of tagName, searched from start (behind
// that start tag); nested elements of the same name are skipped.
bool FindClosingTag(std::string_view text, int start, std::string_view tagName, TTagRange& range);
// The start tag matching an end tag of tagName, searched backwards from start.
bool FindOpeningTag(std::string_view text, int start, std::string_view tagName, TTagRange& range);

// The names that the selectors declare for marker ('.' classes, '#' ids)
// and that fit the element context (the element edited first, then its
// enclosing element), each once, in order of first occurrence.
std::vector<std::string> SelectorNames(const std::vector<std::string>& selectors, char marker,
                                       const std::vector<std::string>& context);

}  // namespace quarn
