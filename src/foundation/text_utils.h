// Text cutting and searching on byte strings: 1-based positions (0 = not
// found), delimited spans, fixed-point numbers with units, line/column maths.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// A fixed-point number counting ten-thousandths (four decimal places).
using Fixed4 = std::int64_t;
inline constexpr Fixed4 kFixed4One = 10000;

// Limit value meaning "search the whole text".
inline constexpr int kNoLimit = std::numeric_limits<int>::max();

struct LineColumn {
  bool found = false;
  int line = 0;
  int column = 0;
};

// A span of text[start .. end - 1] (1-based, delimiters included).
struct Span {
  bool found = false;
  int start = 0;
  int end = 0;
};

struct NumberUnit {
  Fixed4 number = -kFixed4One;
  std::string unit;
};

// Removes blanks and control characters (bytes up to 32) at the start, the
// end or both ends.
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// The text after the first (last) separator, trimmed; empty when the
// separator does not occur.
std::string TextAfter(std::string_view text, std::string_view separator, bool last = false);
// The start-trimmed text up to the first (last) separator, trimmed at its
// end; the start-trimmed text when the separator does not occur.
std::string TextBefore(std::string_view text, std::string_view separator, bool last = false);
// Position of the last occurrence of sub; 0 for none or an empty sub.
int LastPos(std::string_view sub, std::string_view text);
// Position of the n-th occurrence of sub, occurrences may overlap (each
// search resumes one byte after the previous hit's start).
int NthPos(std::string_view sub, std::string_view text, int n);
// Non-overlapping occurrences of sub in text from position start on.
int CountFrom(std::string_view sub, std::string_view text, int start);
// Position of the first occurrence of sub, 0 when it starts after limit.
int PosBefore(std::string_view text, std::string_view sub, int limit = kNoLimit);
// Occurrences of ch from position from to the end.
int CharCount(std::string_view text, char ch, int from = 1);
// The bytes after the first ch up to the next ch (or the end); when that is
// empty and strict is false, the whole text.
std::string TextBetween(std::string_view text, char ch, bool strict = false);
// The text before the first ch; the whole text when ch does not occur.
std::string TextBeforeChar(std::string_view text, char ch);
// For each quote character in order: a text beginning with it becomes its
// quoted part (a doubled quote stands for one; an unclosed quote runs to the
// end), unless that part is empty.
std::string DequoteAll(std::string_view text, std::string_view quoteChars);
// first + separator + second, leaving out the separator when first already
// ends with it (ignoring ASCII case); the other part when one is empty.
std::string JoinWithSeparator(std::string_view first, std::string_view second,
                              std::string_view separator);
bool StartsWithCase(std::string_view prefix, std::string_view text);
// Whether the whole text is an optional sign and decimal digits within the
// signed 32-bit range (no blanks).
bool IsInteger(std::string_view text);
// ASCII case folding; bytes outside A-Z are left alone, so UTF-8 sequences
// compare byte by byte.
inline char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
std::string LowerAscii(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view prefix, std::string_view text);

// The pieces between separators, empty ones included ("a||b" gives three).
std::vector<std::string> SplitText(std::string_view text, char separator);

// Splits at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Line and column (both 1-based) of a 1-based offset, lines separated by
// CR LF only; offsets past the end count on in the last line.
LineColumn OffsetToLineColumn(std::string_view text, int offset);

// Splits value into a number and the first unit of the comma-separated list
// (names trimmed, empty names ignored) that value ends with, case-sensitively.
// The number reads as [blanks][+|-]digits[.digits][blanks] (at least one
// digit), rounded half away from zero to four places; -1 when unreadable.
NumberUnit NumberWithUnit(std::string_view value, std::string_view units);
// The shortest decimal form of a fixed-point number: 12.5 or 12.
std::string NumberText(Fixed4 number, char decimalSeparator = '.');

// Finds a span open .. close (e.g. '<' .. '>'). Forward: examines positions
// position .. limit (nothing when position equals limit), the last open before
// the first close starts the span. Backward: examines position - 1 down to 1,
// the last close (scanning leftwards) before an open ends the span.
Span FindDelimitedSpan(std::string_view text, int position, int limit, bool backwards,
                       char open, char close);
// Forward search for a span whose inner text equals name ignoring ASCII case,
// e.g. the end tag "</STYLE>" by the name "/STYLE".
Span FindNamedTag(std::string_view text, std::string_view name, int position, int limit,
                  char open, char close);

// Reverses the text and shifts every byte up (increase) or down by amount,
// modulo 256; used to turn stored identity texts back.
std::string UnscrambleText(std::string_view text, bool increase, int amount);

}  // namespace quarn
