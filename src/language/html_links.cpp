// Links under the mouse over the HTML tokenizer and the value rows.
#include "language/html_links.h"

#include <cstdint>
#include <filesystem>

#include "foundation/text_utils.h"
#include "language/dm_html.h"
#include "language/page_scan.h"

namespace quarn {

// The parser reads the context at position + 1, so the character at 1-based position is inside the
// token. A link is found for a tag name other than a bare "/", or for a non-empty value of an
// attribute whose ValueID is the address, picture or page-link type. Picture values do not open a
// file.
THtmlLink HtmlLinkAt(TdmHtml& html, std::string_view text, int position) {
  THtmlLink link;
  if (position < 1 || position > static_cast<int>(text.size())) return link;
  THtmlParser& parser = html.HtmlParser();
  parser.GetContextAt(text, position + 1);
  link.tagStart = parser.TagStart();
  link.tagEnd = parser.TagEnd();
  if (parser.Kind() == htmTag && !parser.TagName().empty() && parser.TagName() != "/") {
    link.isTag = true;
  } else if (parser.Kind() == htmValue && !parser.ParamValue().empty()) {
    const int attribute = html.FindTagAttribute(parser.TagName(), parser.ParamName());
    const std::int64_t type = attribute < 0 ? 0 : html.cdsParams.Integer(attribute, "ValueID");
    if (type != kAddressValueType && type != kPictureValueType && type != kPageLinkValueType) return link;
    link.opensFile = type != kPictureValueType;
  } else {
    return link;
  }
  link.found = true;
  link.start = parser.TokenStart();
  link.end = parser.TokenEnd();
  link.text = link.isTag ? parser.TagName() : parser.ParamValue();
  return link;
}

// Answers 0 when there is no tag link or no partner tag. For an end tag it answers the opening
// tag's start + 1, past its '<'. For a start tag it answers the closing tag's start + 2, past its
// "</", searching after the tag's '>' or, without one, after the name.
int TagJumpTarget(std::string_view text, const THtmlLink& link) {
  if (!link.found || !link.isTag) return 0;
  TTagRange range;
  if (link.text[0] == '/') return FindOpeningTag(text, link.tagStart, link.text, range) ? range.start + 1 : 0;
  const int after = link.tagEnd > link.tagStart ? link.tagEnd : link.end;
  return FindClosingTag(text, after, link.text, range) ? range.start + 2 : 0;
}

// Example: "img/a.png?v=2" with folder "/site/" gives "/site/img/a.png" when that regular file
// exists. Values with "://", empty values, and relative values with no folder give "". A
// filesystem error also gives "".
std::string LinkedFile(const std::string& value, const std::string& folder) {
  std::string name(Trim(value));
  name = name.substr(0, name.find_first_of("#?"));
  if (name.empty() || name.find("://") != std::string::npos) return {};
  std::filesystem::path path(name);
  if (path.is_relative()) {
    if (folder.empty()) return {};
    path = std::filesystem::path(folder) / path;
  }
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path.lexically_normal().string() : std::string();
}

}  // namespace quarn
