// Comma text: the list format of language files and of remembered lists.
#include "foundation/comma_text.h"

#include "foundation/text_utils.h"

namespace quarn {
namespace {

// Reads the quoted part that starts at text[pos] (a '"') and advances pos
// past the closing quote, or to the end when none closes it.
std::string ReadQuoted(std::string_view text, size_t& pos) {
  std::string item;
  ++pos;
  while (pos < text.size()) {
    const char ch = text[pos++];
    if (ch != '"') {
      item += ch;
    } else if (pos < text.size() && text[pos] == '"') {
      item += '"';
      ++pos;
    } else {
      break;
    }
  }
  return item;
}

}  // namespace

std::vector<std::string> ParseCommaText(std::string_view text) {
  std::vector<std::string> items;
  if (Trim(text).empty()) return items;
  size_t pos = 0;
  while (true) {
    const size_t itemStart = text.size() - TrimLeft(text.substr(pos)).size();
    pos = itemStart;
    std::string item;
    if (pos < text.size() && text[pos] == '"') item = ReadQuoted(text, pos);
    const size_t comma = text.find(',', pos);
    const size_t restEnd = comma == std::string_view::npos ? text.size() : comma;
    item += Trim(text.substr(pos, restEnd - pos));
    items.push_back(std::move(item));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return items;
}

namespace {

bool NeedsQuotes(std::string_view item) {
  if (item.empty() || item.find_first_of(",\"") != std::string_view::npos) return true;
  auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
  return blank(item.front()) || blank(item.back());
}

}  // namespace

std::string CommaTextOf(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i];
    if (i > 0) text += ',';
    if (!NeedsQuotes(item)) {
      text += item;
      continue;
    }
    text += '"';
    for (const char ch : item) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    text += '"';
  }
  return text;
}

}  // namespace quarn
