// Building blocks of the single-language highlighters: the token writer,
// byte classes, keyword sets and the scanners of numbers and quoted strings.
#include "editor/highlighters/highlight_scan.h"

#include <algorithm>

namespace quarn {

// Each run is either glued onto this writer's last token or appended as a new one. For example,
// Add(0, 3, k) followed by Add(3, 5, k) leaves the single token {0, 5, k}, while Add(4, 5, k)
// would start a second token.
void TokenWriter::Add(std::size_t start, std::size_t end, int attribute) {
  // An empty or reversed range adds nothing, so callers may pass a zero-length run without
  // checking.
  if (end <= start) return;
  // This is true only once this writer has added a token. Tokens below first_ are never extended,
  // even when they end exactly where this run starts.
  if (tokens_.size() > first_) {
    HighlightToken& last = tokens_.back();
    // The merge needs the same attribute and no gap between the last token's end and the new
    // start.
    if (last.attribute == attribute && static_cast<std::size_t>(last.start + last.length) == start) {
      last.length += static_cast<int>(end - start);
      return;
    }
  }
  // Position and length are narrowed to int because HighlightToken stores them that way.
  tokens_.push_back({static_cast<int>(start), static_cast<int>(end - start), attribute});
}

// Only ASCII A–Z are folded, so bytes of multi-byte characters must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::size_t pos, std::string_view prefix) {
  // The pos <= size test comes first so that size - pos cannot wrap around. A prefix longer than
  // the remaining text answers false.
  return pos <= text.size() && text.size() - pos >= prefix.size() &&
         EqualsIgnoreCase(text.substr(pos, prefix.size()), prefix);
}

KeywordSet::KeywordSet(std::initializer_list<std::string_view> words, bool ignoreCase)
    : words_(words), ignoreCase_(ignoreCase) {
  // The sort uses the same Compare as Contains, so the halving search sees the order it expects.
  // With ignoreCase, "MOV" and "mov" compare equal.
  std::sort(words_.begin(), words_.end(), [this](std::string_view a, std::string_view b) { return Compare(a, b) < 0; });
  for (std::string_view word : words_) {
    // Every length of 63 or more shares bit 63, so this filter can only reject, never confirm. For
    // example, "add" sets bit 3. Each word must be non-empty, since its first byte is read.
    lengths_ |= std::uint64_t{1} << std::min<std::size_t>(word.size(), 63);
    const unsigned char first = static_cast<unsigned char>(word[0]);
    // With ignoreCase both the byte as written and its lower-case form are marked, so the
    // lower-cased lookup finds its bit. c >> 6 picks one of the four 64-bit words and c & 63 picks
    // the bit.
    for (unsigned char c : {first, ignoreCase ? AsciiLower(first) : first})
      firsts_[c >> 6] |= std::uint64_t{1} << (c & 63);
  }
}

// Answers -1, 0 or 1. A proper prefix orders first, so "in" sorts before "inc".
int KeywordSet::Compare(std::string_view a, std::string_view b) const {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (ignoreCase_) x = AsciiLower(x), y = AsciiLower(y);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool KeywordSet::Contains(std::string_view word) const {
  // Two cheap rejections run before the search: first the length bit, then the first-byte bit.
  if (word.empty() || !(lengths_ & (std::uint64_t{1} << std::min<std::size_t>(word.size(), 63)))) return false;
  unsigned char first = static_cast<unsigned char>(word[0]);
  if (ignoreCase_) first = AsciiLower(first);
  if (!(firsts_[first >> 6] & (std::uint64_t{1} << (first & 63)))) return false;
  // Halving search over the half-open range [low, high) of the sorted table.
  std::size_t low = 0, high = words_.size();
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const int order = Compare(words_[mid], word);
    if (order == 0) return true;
    if (order < 0)
      low = mid + 1;
    else
      high = mid;
  }
  return false;
}

std::size_t ScanNumber(std::string_view line, std::size_t pos) {
  // at gives 0 past the end, so every look-ahead below stays in range.
  auto at = [&](std::size_t i) { return i < line.size() ? static_cast<unsigned char>(line[i]) : 0; };
  // A hex digit must follow "0x". For "0xZ" the scan falls through: it reads "0" as decimal and
  // SkipWord then swallows "xZ". SkipWord also takes letters past 'f', so "0x1Fg" ends after the
  // 'g'.
  if (at(pos) == '0' && (at(pos + 1) | 0x20) == 'x' && IsHexDigit(at(pos + 2))) return SkipWord(line, pos + 2);
  pos = SkipWhile(line, pos, IsDigit);
  // A fraction is taken only when a digit follows the '.', so "3.x" stops before the '.'. A number
  // that starts with '.' gets its digits here.
  if (at(pos) == '.' && IsDigit(at(pos + 1))) pos = SkipWhile(line, pos + 1, IsDigit);
  // The exponent is taken only when a digit follows 'e' and its optional sign. Tracing "2.5e-3px":
  // the digits end at 1, the fraction at 3, the exponent at 6, and SkipWord adds "px" to end at 8.
  if ((at(pos) | 0x20) == 'e') {
    std::size_t exp = pos + 1;
    if (at(exp) == '+' || at(exp) == '-') ++exp;
    if (IsDigit(at(exp))) pos = SkipWhile(line, exp, IsDigit);
  }
  return SkipWord(line, pos);
}

QuotedScan ScanQuoted(std::string_view line, std::size_t pos, char quote, bool continued, bool backslashEscapes,
                      bool spansLines) {
  // A continued string has no opening quote to step over.
  std::size_t i = continued ? pos : pos + 1;
  while (i < line.size()) {
    const char c = line[i];
    if (c == quote) return {i + 1, true, false};
    if (c == '\\' && backslashEscapes) {
      // A trailing backslash always continues the string, whatever spansLines says.
      if (i + 1 == line.size()) return {line.size(), false, true};
      // Skips the escaped byte too, so an escaped quote does not close the string.
      i += 2;
      continue;
    }
    ++i;
  }
  // An unclosed string runs to the line's end and continues on the next line only when spansLines
  // is set.
  return {line.size(), false, spansLines};
}

}  // namespace quarn
