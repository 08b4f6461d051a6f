// Building blocks of the single-language highlighters: the token writer,
// byte classes, keyword sets and the scanners of numbers and quoted strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "editor/highlighter.h"

namespace quarn {

// Appends the tokens of one line; a run that continues the previous run of
// the same attribute is merged into it. Tokens present before the writer was
// made (a caller's earlier lines or blocks) are never touched.
class TokenWriter {
 public:
  explicit TokenWriter(std::vector<HighlightToken>& tokens) : tokens_(tokens), first_(tokens.size()) {}
  // Colours [start, end) of the line; empty runs are ignored.
  void Add(std::size_t start, std::size_t end, int attribute);

 private:
  std::vector<HighlightToken>& tokens_;
  std::size_t first_;
};

// The position within one line that a highlighter's scanner advances over
// the line, colouring the bytes it passes.
class LineCursor {
 public:
  LineCursor(std::string_view line, std::vector<HighlightToken>& tokens) : line_(line), out_(tokens) {}

 protected:
  bool AtEnd() const { return pos_ >= line_.size(); }
  // The byte at i, 0 past the line's end.
  unsigned char At(std::size_t i) const { return i < line_.size() ? static_cast<unsigned char>(line_[i]) : 0; }
  // Colours the bytes from the position to end and moves there.
  void Emit(std::size_t end, int attribute) {
    out_.Add(pos_, end, attribute);
    pos_ = end;
  }
  std::string_view Slice(std::size_t end) const { return line_.substr(pos_, end - pos_); }
  // Colours from the position through the first closer at or after from,
  // or to the line's end; answers whether the closer was found.
  bool EmitThrough(std::size_t from, std::string_view closer, int attribute) {
    const std::size_t end = line_.find(closer, from);
    Emit(end == std::string_view::npos ? line_.size() : end + closer.size(), attribute);
    return end != std::string_view::npos;
  }

  std::string_view line_;
  TokenWriter out_;
  std::size_t pos_ = 0;
};

constexpr bool IsAsciiAlpha(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(unsigned char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
// Letters, '_' and every byte of a multi-byte character start a word.
constexpr bool IsWordStart(unsigned char c) { return IsAsciiAlpha(c) || c == '_' || c >= 0x80; }
constexpr bool IsWordChar(unsigned char c) { return IsWordStart(c) || IsDigit(c); }
// Blanks of a line: space, tab, form feed, vertical tab and a stray CR.
constexpr bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }
constexpr unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::size_t pos, std::string_view prefix);

// The end of the run of bytes from pos on that satisfy pred.
template <typename Pred>
std::size_t SkipWhile(std::string_view line, std::size_t pos, Pred pred) {
  while (pos < line.size() && pred(static_cast<unsigned char>(line[pos]))) ++pos;
  return pos;
}
inline std::size_t SkipBlanks(std::string_view line, std::size_t pos) { return SkipWhile(line, pos, IsBlank); }
inline std::size_t SkipWord(std::string_view line, std::size_t pos) { return SkipWhile(line, pos, IsWordChar); }

// A fixed set of words looked up without allocation: a sorted table searched
// by halving, behind a filter of word lengths and first letters.
class KeywordSet {
 public:
  KeywordSet(std::initializer_list<std::string_view> words, bool ignoreCase);
  bool Contains(std::string_view word) const;

 private:
  int Compare(std::string_view a, std::string_view b) const;
  std::vector<std::string_view> words_;
  bool ignoreCase_;
  std::uint64_t lengths_ = 0;              // bit n: a word of length n (63: longer)
  std::array<std::uint64_t, 4> firsts_{};  // bit per (lower-cased) first byte
};

// The end of a number starting at pos (a digit, or '.' before a digit):
// decimal with fraction and exponent, or "0x" hexadecimal; letters that
// follow (suffixes such as "px" or "L") belong to it.
std::size_t ScanNumber(std::string_view line, std::size_t pos);

// A string opened by the quote at pos, or continued from the previous line
// when continued is set (then pos is where its text goes on). A backslash
// escapes the next byte when backslashEscapes is set; a backslash as the last
// byte of the line continues the string on the next line.
struct QuotedScan {
  std::size_t end = 0;  // after the closing quote, or the line's end
  bool closed = false;
  bool continues = false;  // open at the line's end and carried to the next line
};
QuotedScan ScanQuoted(std::string_view line, std::size_t pos, char quote, bool continued, bool backslashEscapes,
                      bool spansLines);

}  // namespace quarn
