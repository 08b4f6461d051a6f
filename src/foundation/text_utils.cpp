// Text cutting and searching on byte strings: 1-based positions (0 = not
// found), delimited spans, fixed-point numbers with units, line/column maths.
#include "foundation/text_utils.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace quarn {

namespace {

// Every byte from 0 to 32 counts as blank, so trimming also strips control characters; bytes 128
// and up stay, as the unsigned cast keeps them above 32.
bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// 1-based position of a 0-based index, npos giving 0.
int ToPosition(std::size_t index) {
  return index == std::string_view::npos ? 0 : static_cast<int>(index) + 1;
}

// 0-based index of a 1-based position; positions below 1 start at the text.
std::size_t ToIndex(int position) {
  return position < 1 ? 0 : static_cast<std::size_t>(position) - 1;
}

std::size_t FindFrom(std::string_view text, std::string_view sub, bool last) {
  // An empty sub counts as not found, so LastPos gives 0 and TextAfter gives an empty text for it.
  if (sub.empty()) return std::string_view::npos;
  return last ? text.rfind(sub) : text.find(sub);
}

// The quoted part of text, which begins with quote; a doubled quote stands
// for one quote, and an unclosed quote runs to the end.
std::string QuotedPart(std::string_view text, char quote) {
  std::string inner;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == quote) {
      // A doubled quote is kept once and the pair skipped; any other quote ends the part, so with
      // quote '"' the text "a""b" (opening quote first) gives a"b.
      if (i + 1 >= text.size() || text[i + 1] != quote) break;
      ++i;
    }
    inner += text[i];
  }
  return inner;
}

// Reads [+|-]digits[.digits] (at least one digit) as ten-thousandths,
// rounding half away from zero; nothing on bad syntax or overflow.
std::optional<Fixed4> ReadFixed4(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // Rejects a lone sign or a lone dot, as neither side has digits; "5." and ".5" pass with one
  // side empty.
  if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction))
    return std::nullopt;

  Fixed4 value = 0;
  for (char digit : whole) {
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, digit - '0', &value))
      return std::nullopt;
  }
  Fixed4 tenThousandths = 0;
  // Exactly four fraction digits are taken, short fractions padded with zeros, and only the fifth
  // digit decides rounding: "0.99995" gives 9999 plus one, which is exactly 1.
  for (std::size_t i = 0; i < 4; ++i)
    tenThousandths = tenThousandths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  if (fraction.size() > 4 && fraction[4] >= '5') ++tenThousandths;
  if (__builtin_mul_overflow(value, kFixed4One, &value) ||
      __builtin_add_overflow(value, tenThousandths, &value))
    return std::nullopt;
  // The sign is applied after rounding the magnitude, which makes halves round away from zero:
  // "-0.00005" gives -1.
  return negative ? -value : value;
}

}  // namespace

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string TextAfter(std::string_view text, std::string_view separator, bool last) {
  const std::size_t at = FindFrom(text, separator, last);
  if (at == std::string_view::npos) return {};
  return std::string(Trim(text.substr(at + separator.size())));
}

std::string TextBefore(std::string_view text, std::string_view separator, bool last) {
  // Leading blanks go before the search, so separator " " on "  a b" gives "a", not an empty text.
  text = TrimLeft(text);
  const std::size_t at = FindFrom(text, separator, last);
  if (at == std::string_view::npos) return std::string(text);
  return std::string(TrimRight(text.substr(0, at)));
}

int LastPos(std::string_view sub, std::string_view text) {
  return ToPosition(FindFrom(text, sub, true));
}

int NthPos(std::string_view sub, std::string_view text, int n) {
  if (n < 1 || sub.empty()) return 0;
  std::size_t at = text.find(sub);
  while (at != std::string_view::npos && --n > 0) at = text.find(sub, at + 1);
  return ToPosition(at);
}

int CountFrom(std::string_view sub, std::string_view text, int start) {
  if (sub.empty()) return 0;
  int count = 0;
  // Resuming after the whole hit keeps occurrences apart: "aa" in "aaaa" counts 2, where NthPos
  // would find 3.
  for (std::size_t at = text.find(sub, ToIndex(start)); at != std::string_view::npos;
       at = text.find(sub, at + sub.size()))
    ++count;
  return count;
}

int PosBefore(std::string_view text, std::string_view sub, int limit) {
  const int position = ToPosition(FindFrom(text, sub, false));
  // The whole text is searched; limit only decides whether the first hit is accepted, e.g. limit 3
  // accepts a hit at 3 but not at 4.
  return position > limit ? 0 : position;
}

int CharCount(std::string_view text, char ch, int from) {
  const std::size_t begin = ToIndex(from);
  if (begin >= text.size()) return 0;
  return static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(begin), text.end(), ch));
}

std::string TextBetween(std::string_view text, char ch, bool strict) {
  std::string_view between;
  const std::size_t open = text.find(ch);
  if (open != std::string_view::npos) {
    between = text.substr(open + 1);
    between = between.substr(0, between.find(ch));
  }
  // Non-strict mode falls back to the whole text for a missing ch and for adjacent ones alike:
  // "a''b" with ch ' gives "a''b".
  if (between.empty() && !strict) return std::string(text);
  return std::string(between);
}

std::string TextBeforeChar(std::string_view text, char ch) {
  return std::string(text.substr(0, text.find(ch)));
}

std::string DequoteAll(std::string_view text, std::string_view quoteChars) {
  std::string result(text);
  for (char quote : quoteChars) {
    // Quote characters apply in order, each to the previous result, so with "\"'" a single-quoted
    // text inside double quotes is unwrapped twice.
    if (result.empty() || result.front() != quote) continue;
    std::string inner = QuotedPart(result, quote);
    if (!inner.empty()) result = std::move(inner);
  }
  return result;
}

std::string JoinWithSeparator(std::string_view first, std::string_view second,
                              std::string_view separator) {
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  std::string joined(first);
  const bool endsWithSeparator =
      first.size() >= separator.size() &&
      SameTextIgnoringCase(first.substr(first.size() - separator.size()), separator);
  if (!endsWithSeparator) joined += separator;
  joined += second;
  return joined;
}

bool StartsWithCase(std::string_view prefix, std::string_view text) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsInteger(std::string_view text) {
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // from_chars reads a minus but no plus, so the plus is removed here, and the digit check keeps
  // "+-5" from passing as -5.
  if (text.empty() || (plus && !IsDigit(text.front()))) return false;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool StartsWithIgnoringCase(std::string_view prefix, std::string_view text) {
  return text.size() >= prefix.size() && SameTextIgnoringCase(prefix, text.substr(0, prefix.size()));
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = LowerAscii(ch);
  return lower;
}

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF counts as one break, so "a\r\nb" gives two lines, while "\n\n" gives two empty lines.
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

LineColumn OffsetToLineColumn(std::string_view text, int offset) {
  if (offset < 1) return {};
  const std::size_t index = ToIndex(offset);
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t lineBreak = text.find("\r\n"); lineBreak != std::string_view::npos;
       lineBreak = text.find("\r\n", lineStart)) {
    const std::size_t nextStart = lineBreak + 2;
    if (index < nextStart) break;
    ++line;
    lineStart = nextStart;
  }
  return {true, line, static_cast<int>(index - lineStart) + 1};
}

NumberUnit NumberWithUnit(std::string_view value, std::string_view units) {
  NumberUnit result;
  while (!units.empty()) {
    const std::size_t comma = units.find(',');
    const std::string_view unit = Trim(units.substr(0, comma));
    units = comma == std::string_view::npos ? std::string_view() : units.substr(comma + 1);
    // The first matching unit in list order wins, so units "m,mm" make "5mm" lose "m" and leave
    // the unreadable "5m".
    if (!unit.empty() && value.ends_with(unit)) {
      result.unit = unit;
      value.remove_suffix(unit.size());
      break;
    }
  }
  // Example: "12.5 px" with units "px" gives 125000 and "px"; a failed read leaves -kFixed4One, so
  // a real -1 looks the same as unreadable input.
  result.number = ReadFixed4(Trim(value)).value_or(-kFixed4One);
  return result;
}

std::string NumberText(Fixed4 number, char decimalSeparator) {
  const bool negative = number < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / kFixed4One);
  // Adding kFixed4One pads the fraction to four digits: 125000 gives 12 and 15000, whose tail
  // "5000" loses its zeros, giving "12.5"; an all-zero fraction is erased whole.
  std::string fraction = std::to_string(magnitude % kFixed4One + kFixed4One).substr(1);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) text += decimalSeparator + fraction;
  return text;
}

Span FindDelimitedSpan(std::string_view text, int position, int limit, bool backwards,
                       char open, char close) {
  const int length = static_cast<int>(text.size());
  Span span;
  if (backwards) {
    // Each close met leftwards resets the end, so the close nearest the open wins: "a<b>c" from
    // position 6 sees '>' at 4 (end 5), then '<' at 2, giving 2..5.
    for (int i = std::min(position - 1, length); i >= 1; --i) {
      const char ch = text[ToIndex(i)];
      if (span.end > 0 && ch == open) return {true, i, span.end};
      if (ch == close) span.end = i + 1;
    }
    return {};
  }
  if (position == limit) return {};
  // Each open restarts the span, so "<a<b>" from 1 gives start 3, end 6; the scan stops at limit
  // or the text's end.
  for (int i = std::max(position, 1); i <= std::min(limit, length); ++i) {
    const char ch = text[ToIndex(i)];
    if (span.start > 0 && ch == close) return {true, span.start, i + 1};
    if (ch == open) span.start = i;
  }
  return {};
}

Span FindNamedTag(std::string_view text, std::string_view name, int position, int limit,
                  char open, char close) {
  for (Span span = FindDelimitedSpan(text, position, limit, false, open, close); span.found;
       span = FindDelimitedSpan(text, span.end, limit, false, open, close)) {
    // The inner text leaves out both delimiters, so span 3..6 of "<a<b>" compares "b"; a rejected
    // span makes the search resume at its end.
    const std::string_view inner =
        text.substr(ToIndex(span.start) + 1, static_cast<std::size_t>(span.end - span.start - 2));
    if (SameTextIgnoringCase(inner, name)) return span;
  }
  return {};
}

std::string UnscrambleText(std::string_view text, bool increase, int amount) {
  const int shift = increase ? amount : -amount;
  // The bytes are reversed, then shifted with unsigned wrap-around modulo 256: "AB" with increase
  // and amount 1 gives "CB".
  std::string result(text.rbegin(), text.rend());
  for (char& ch : result)
    ch = static_cast<char>(static_cast<unsigned char>(ch) + static_cast<unsigned>(shift));
  return result;
}

}  // namespace quarn
