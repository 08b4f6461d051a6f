// FindScriptBlocks: the SCRIPT elements and server blocks of a text.
#include "language/script_blocks.h"

#include "foundation/text_utils.h"

namespace quarn {
namespace {

// The first occurrence of needle (lower-case ASCII) at or after from,
// ignoring case; npos when none.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
  const char first = needle[0];
  // A first character that is no lower-case letter equals its upper form, which picks the library
  // search below; a letter is matched in either case before the full comparison.
  const char firstUpper = static_cast<char>(first >= 'a' && first <= 'z' ? first - 32 : first);
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (first == firstUpper) {
      // A needle that starts with no letter is found with the library's search.
      i = text.find(first, i);
      if (i == std::string_view::npos || i + needle.size() > text.size()) break;
    } else if (text[i] != first && text[i] != firstUpper) {
      continue;
    }
    if (SameTextIgnoringCase(text.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
  return FindNoCase(text, needle, 0) != std::string_view::npos;
}

}  // namespace

std::vector<TScriptBlock> FindScriptBlocks(std::string_view text, int fileKind, bool serverJScript) {
  std::vector<TScriptBlock> blocks;
  const bool page = fileKind == 1;
  if (!page && fileKind != 13 && fileKind != 14) return blocks;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    if (page && text.compare(at, 2, "<%") == 0) {
      const size_t end = std::min(text.find("%>", at + 2), text.size());
      // Start is the 1-based position just after "<%" and End the 1-based position of the "%" of
      // "%>": "<%x%>" at 0 gives Start 3 and End 4; an unclosed block ends at the text size.
      blocks.push_back({static_cast<int>(at) + 3, static_cast<int>(end) + 1, serverJScript ? slJScript : slVBScript, true});
      // Resuming at "%>" skips the block's contents; at the text end the next find fails and the
      // loop stops.
      at = end;
      continue;
    }
    if (!SameTextIgnoringCase(text.substr(at, 7), "<script")) {
      ++at;
      continue;
    }
    const size_t tagEnd = std::min(text.find('>', at), text.size());
    const std::string_view tag = text.substr(at, tagEnd - at);
    at = tagEnd;
    // A start tag with no ">" ends the scan without adding a block.
    if (tagEnd == text.size()) break;
    if (!page && tag.find('/') != std::string_view::npos) continue;  // a reference, not a block
    const TScriptLanguage language = page ? (ContainsNoCase(tag, "vbscript") ? slVBScript : slJScript)
                                          : (ContainsNoCase(tag, "jscript") ? slJScript : slVBScript);
    const size_t close = std::min(FindNoCase(text, "</script", tagEnd + 1), text.size());
    // Start is the 1-based position just after ">" and End the 1-based position of the "<" of
    // "</script": "<script>x</script>" gives Start 9 and End 10.
    blocks.push_back({static_cast<int>(tagEnd) + 2, static_cast<int>(close) + 1, language, false});
    at = close;
  }
  return blocks;
}

bool InServerBlock(const std::vector<TScriptBlock>& blocks, int position) {
  for (const TScriptBlock& block : blocks)
    if (block.Server && position >= block.Start && position <= block.End) return true;
  return false;
}

}  // namespace quarn
