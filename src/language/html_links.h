// The links of a page under the mouse: tag names (to jump to the matching
// tag) and file or address attribute values (to open the file).
#pragma once

#include <string>
#include <string_view>

namespace quarn {

class TdmHtml;

struct THtmlLink {
  bool found = false;
  bool isTag = false;
  int start = 0;  // the linked text [start, end); a quoted value starts at its quote
  int end = 0;
  std::string text;     // the tag name as written, or the attribute value
  int tagStart = 0;     // the "<" of the tag
  int tagEnd = 0;       // just past its ">" (tagStart when not closed)
  bool opensFile = false;  // a value naming a file that Ctrl+click opens
};

// The link at a 1-based text position: a tag name, or the value of an
// attribute of a tag known to the tables whose value type is a file or
// address type (kAddressValueType, kPictureValueType, kPageLinkValueType).
THtmlLink HtmlLinkAt(TdmHtml& html, std::string_view text, int position);

// Where Ctrl+click on a tag name moves the caret: behind the "<" of the
// matching start tag (for an end tag) or behind the "</" of the matching end
// tag; 0 when there is none.
int TagJumpTarget(std::string_view text, const THtmlLink& link);

// The existing file a linked value names, resolved against folder (fragment
// and query cut off); empty when there is none.
std::string LinkedFile(const std::string& value, const std::string& folder);

}  // namespace quarn
