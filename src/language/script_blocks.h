// The script blocks of a page or script host file: SCRIPT elements and
// server blocks, each with its language, found in one pass over the text.
#pragma once

#include <string_view>
#include <vector>

#include "language/search_lang_items.h"

namespace quarn {

// One block: 1-based positions of its first character and of the character
// after it (the start tag and end tag excluded).
struct TScriptBlock {
  int Start = 0;
  int End = 0;
  TScriptLanguage Language = slJScript;
  bool Server = false;  // a "<%" .. "%>" block
};

// The blocks of a text of file kind 1 (pages: SCRIPT elements naming
// VBScript in their start tag are VBScript, others JScript; "<%" blocks in
// the language of serverJScript) or 13/14 (script host files: SCRIPT
// elements naming JScript are JScript, others VBScript; a start tag holding
// "/" opens no block). Other kinds have none. An unclosed block runs to the
// end of the text.
std::vector<TScriptBlock> FindScriptBlocks(std::string_view text, int fileKind, bool serverJScript);

// Whether position lies inside a "<%" .. "%>" block of a page.
bool InServerBlock(const std::vector<TScriptBlock>& blocks, int position);

}  // namespace quarn
