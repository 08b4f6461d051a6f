// THtmlParser: token readers, caret context, enclosing element, event parse;
// the process-wide element sets.
#include "language/html_parser.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <span>
#include <unordered_map>

namespace quarn {

namespace {

// The characters that, right after "<", open a server-side block.
constexpr CharSet kServerChars("%?");
// The longest tag name the event parse delivers.
constexpr size_t kMaxTagName = 100;

// Elements without end tag, upper-case, per document kind.
constexpr std::string_view kHtmlEmptyElements[] = {"!--",   "AREA", "BASE", "BASEFONT", "COL",   "BR",    "FRAME", "HR",
                                                   "IMG",   "INPUT", "ISINDEX", "LINK", "META", "PARAM", "!DOCTYPE"};
constexpr std::string_view kJobEmptyElements[] = {"!--", "?JOB", "?XML"};
constexpr std::string_view kComponentEmptyElements[] = {"!--", "?COMPONENT", "?XML"};
constexpr int kJobDocumentKind = 1010;
constexpr int kComponentDocumentKind = 1110;

// The document kind whose element set is in force; -1 before the first
// selection (the HTML set).
std::atomic<int> elementSetKind{-1};

std::span<const std::string_view> CurrentEmptyElements() {
  switch (elementSetKind.load(std::memory_order_relaxed)) {
    case kJobDocumentKind: return kJobEmptyElements;
    case kComponentDocumentKind: return kComponentEmptyElements;
    default: return kHtmlEmptyElements;
  }
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether name equals upper (which is upper-case), ignoring ASCII case.
bool EqualsUpper(std::string_view name, std::string_view upper) {
  if (name.size() != upper.size()) return false;
  for (size_t k = 0; k < name.size(); ++k)
    if (UpperAscii(name[k]) != upper[k]) return false;
  return true;
}

// Whether text holds sub at the 1-based position, ignoring ASCII case.
bool HasAt(std::string_view text, int position, std::string_view sub) {
  if (position < 1 || static_cast<size_t>(position) - 1 + sub.size() > text.size()) return false;
  for (size_t k = 0; k < sub.size(); ++k)
    if (UpperAscii(text[position - 1 + k]) != UpperAscii(sub[k])) return false;
  return true;
}

// The first position >= from holding ch; 0 when there is none.
int FindByte(std::string_view text, int from, char ch) {
  if (from > static_cast<int>(text.size())) return 0;
  const void* hit = std::memchr(text.data() + from - 1, ch, text.size() - (from - 1));
  return hit ? static_cast<int>(static_cast<const char*>(hit) - text.data()) + 1 : 0;
}

// The first position >= from where sub (which starts with a non-letter)
// occurs, ignoring ASCII case; 0 when there is none.
int FindIgnoringCase(std::string_view text, int from, std::string_view sub) {
  for (int at = FindByte(text, from, sub[0]); at != 0; at = FindByte(text, at + 1, sub[0]))
    if (HasAt(text, at, sub)) return at;
  return 0;
}

// The last position <= upTo holding ch; 0 when there is none.
int FindLastByte(std::string_view text, int upTo, char ch) {
  if (upTo < 1) return 0;
  const void* hit = memrchr(text.data(), ch, static_cast<size_t>(upTo));
  return hit ? static_cast<int>(static_cast<const char*>(hit) - text.data()) + 1 : 0;
}

// The first position >= from whose character is in stops; length + 1
// when there is none. The readers pass over ordinary characters with it.
int SkipOrdinary(std::string_view text, int from, const CharSet& stops) {
  const int length = static_cast<int>(text.size());
  while (from <= length && !stops.Contains(CharAt(text, from))) ++from;
  return from;
}

// What ends a run of ordinary characters for each scan.
constexpr CharSet kTagCloseStops("\"'<>");
constexpr CharSet kTagNameStops(" \t\r\n<>/");
constexpr CharSet kParamNameStops(" \t\r\n<>/=\"'");
constexpr CharSet kParamValueStops(" \t\r\n<>/");
constexpr CharSet kDoubleQuotedStops("\"<>");
constexpr CharSet kSingleQuotedStops("'<>");
constexpr CharSet kServerBlockStops("%?<>");

bool OpensServerBlock(std::string_view text, int position) {
  return CharAt(text, position) == '<' && position < static_cast<int>(text.size()) &&
         kServerChars.Contains(CharAt(text, position + 1));
}

// Where a skip ended: past its closer (complete), on a "<" or ">" that came
// first (not complete), or -1 at the end of the text.
struct SkipEnd {
  int position = -1;
  bool complete = false;
};

// From the "<" of a server block: past the first server character (the
// opening one) followed by ">", or on a lone "<" or ">" met before.
SkipEnd SkipServerBlock(std::string_view text, int open) {
  const int length = static_cast<int>(text.size());
  const char serverChar = CharAt(text, open + 1);
  for (int i = open + 2; (i = SkipOrdinary(text, i, kServerBlockStops)) <= length; ++i) {
    const char c = CharAt(text, i);
    if (c == serverChar && i < length && CharAt(text, i + 1) == '>') return {i + 2, true};
    if (c == '<' || c == '>') return {i, false};
  }
  return {};
}

// From an opening quote: past the matching quote, or on a "<" or ">" met
// before. A quoted string never hides "<" or ">", but a server block inside
// it (an attribute value written by the server) is passed over whole.
SkipEnd SkipQuoted(std::string_view text, int open) {
  const int length = static_cast<int>(text.size());
  const char quote = CharAt(text, open);
  const CharSet& stops = quote == '"' ? kDoubleQuotedStops : kSingleQuotedStops;
  for (int i = open + 1; (i = SkipOrdinary(text, i, stops)) <= length; ++i) {
    const char c = CharAt(text, i);
    if (c == quote) return {i + 1, true};
    if (OpensServerBlock(text, i)) {
      const SkipEnd block = SkipServerBlock(text, i);
      if (!block.complete) return block;
      i = block.position - 1;
    } else if (c == '<' || c == '>') {
      return {i, false};
    }
  }
  return {};
}

// The end of the tag opened at open: end is just past its ">" (0 when not
// closed); stop is the "<" that abandoned it (0 when the text ended first).
struct TagClose {
  int end = 0;
  int stop = 0;
};

TagClose FindTagClose(std::string_view text, int open) {
  const int length = static_cast<int>(text.size());
  int i = open + 1;
  while ((i = SkipOrdinary(text, i, kTagCloseStops)) <= length) {
    const char c = CharAt(text, i);
    if (c == '"' || c == '\'' || OpensServerBlock(text, i)) {
      const SkipEnd skip = c == '<' ? SkipServerBlock(text, i) : SkipQuoted(text, i);
      if (skip.position < 0) return {};
      i = skip.position;
    } else if (c == '<') {
      return {0, i};
    } else {
      return {i + 1, 0};
    }
  }
  return {};
}

// The "<" of the tag around the caret; 0 when a ">" closing a tag or the
// start of the text comes first. Server blocks on the way (the caret in or
// after one inside a tag) are passed over.
int FindTagOpen(std::string_view text, int caret) {
  int i = caret - 1;
  while (i >= 1) {
    const char c = CharAt(text, i);
    if (c == '>') {
      if (i == 1 || !kServerChars.Contains(CharAt(text, i - 1))) return 0;
      // A server block's closer: go on before its opener.
      const char serverChar = CharAt(text, i - 1);
      int open = i - 2;
      while (open >= 1 && !(CharAt(text, open) == '<' && CharAt(text, open + 1) == serverChar)) --open;
      if (open < 1) return 0;
      i = open - 1;
    } else if (c == '<') {
      if (!OpensServerBlock(text, i)) return i;
      --i;
    } else {
      --i;
    }
  }
  return 0;
}

// text[start .. end - 1], clipped to the text; empty when end <= start.
std::string_view Slice(std::string_view text, int start, int end) {
  start = std::max(start, 1);
  end = std::min(end, static_cast<int>(text.size()) + 1);
  return end <= start ? std::string_view() : text.substr(start - 1, end - start);
}

}  // namespace

void SetElementSets(int documentKind) { elementSetKind.store(documentKind, std::memory_order_relaxed); }

bool IsEmptyElement(std::string_view name) {
  const std::span<const std::string_view> names = CurrentEmptyElements();
  return std::any_of(names.begin(), names.end(), [name](std::string_view upper) { return EqualsUpper(name, upper); });
}

void THtmlParser::Reset() {
  state_.tagName.clear();
  state_.paramName.clear();
  state_.paramValue.clear();
  state_.kind = htmNone;
  state_.tokenStart = state_.tokenEnd = state_.tagStart = state_.tagEnd = 0;
  state_.selfClosed = false;
}

void THtmlParser::StartToken(THtmlTokenKind kind, int position) {
  state_.kind = kind;
  state_.tokenStart = state_.tokenEnd = position;
}

std::string THtmlParser::CopyText(int start, int end) const { return std::string(Slice(Buffer(), start, end)); }

const std::string& THtmlParser::ReadTagName(int& position, std::string_view text, int limit) {
  SetBuffer(text);
  const std::string_view t = Buffer();
  const int length = Length();
  StartToken(htmTag, position);
  int next = -1;
  int i = std::max(position, 1);
  while (i <= length) {
    const char c = CharAt(t, i);
    if (IsParserSpace(c)) {
      if (state_.tokenEnd > state_.tokenStart) {
        next = i >= limit ? -1 : i + 1;
        break;
      }
      state_.tokenStart = state_.tokenEnd = ++i;
    } else if (c == '<' || c == '>' || (c == '/' && i < length && CharAt(t, i + 1) == '>')) {
      break;  // "/>" closes a tag, like the attribute readers' "/" before ">"
    } else {
      state_.tokenEnd = i = SkipOrdinary(t, i + 1, kTagNameStops);
    }
  }
  state_.tagName.assign(Slice(t, state_.tokenStart, state_.tokenEnd));
  position = next;
  return state_.tagName;
}

const std::string& THtmlParser::ReadParamName(int& position, std::string_view text, int limit, bool* hasValue) {
  SetBuffer(text);
  const std::string_view t = Buffer();
  const int length = Length();
  StartToken(htmParam, position);
  bool valueFollows = false;
  int next = -1;
  int i = std::max(position, 1);
  while (i <= length) {
    const char c = CharAt(t, i);
    const bool empty = state_.tokenEnd == state_.tokenStart;
    if (IsParserSpace(c)) {
      if (i >= limit) break;
      if (empty) {
        state_.tokenStart = state_.tokenEnd = ++i;
        continue;
      }
      int after = i + 1;
      while (after <= length && IsParserSpace(CharAt(t, after))) ++after;
      const char following = after <= length ? CharAt(t, after) : '\0';
      if (following == '=') {
        valueFollows = true;
        next = after + 1 >= limit ? -1 : after + 1;
      } else if (following != '>' && (following != '<' || OpensServerBlock(t, after))) {
        next = after;  // the next name, or the end of the text
      }
      break;
    }
    if ((c == '"' || c == '\'') && empty) {
      const SkipEnd skip = SkipQuoted(t, i);
      if (skip.position < 0) break;
      state_.tokenStart = state_.tokenEnd = i = skip.position;
    } else if (OpensServerBlock(t, i)) {
      const SkipEnd skip = SkipServerBlock(t, i);
      if (skip.position < 0) break;
      state_.tokenStart = state_.tokenEnd = i = skip.position;
    } else if (c == '<' || c == '>') {
      break;
    } else if (c == '=') {
      valueFollows = true;
      next = i + 1 >= limit ? -1 : i + 1;
      break;
    } else if (c == '/' && i < length && CharAt(t, i + 1) == '>') {
      ++i;
    } else {
      state_.tokenEnd = i = SkipOrdinary(t, i + 1, kParamNameStops);
    }
  }
  state_.paramName.assign(Slice(t, state_.tokenStart, state_.tokenEnd));
  if (hasValue) *hasValue = valueFollows;
  position = next;
  return state_.paramName;
}

const std::string& THtmlParser::ReadParamValue(int& position, std::string_view text, int limit) {
  SetBuffer(text);
  const std::string_view t = Buffer();
  const int length = Length();
  StartToken(htmValue, position);
  state_.paramValue.clear();
  int next = -1;
  int i = std::max(position, 1);
  // Ends a value whose last character is at `last`: the scan goes on at
  // `resume`, unless that character is at or beyond the limit.
  const auto endAt = [&](int last, int resume) { next = last >= limit ? -1 : resume; };
  while (i <= length) {
    const char c = CharAt(t, i);
    const bool empty = state_.tokenEnd == state_.tokenStart;
    if (empty && (IsParserSpace(c) || c == '=')) {
      if (IsParserSpace(c) && i >= limit) break;
      state_.tokenStart = state_.tokenEnd = ++i;
    } else if (empty && (c == '"' || c == '\'')) {
      const SkipEnd skip = SkipQuoted(t, i);
      const int valueEnd = skip.position < 0 ? length + 1 : skip.complete ? skip.position - 1 : skip.position;
      state_.paramValue.assign(Slice(t, i + 1, valueEnd));
      state_.tokenEnd = skip.position < 0 ? length + 1 : skip.position;
      if (skip.position >= 0) endAt(valueEnd, skip.position);
      position = next;
      return state_.paramValue;
    } else if (empty && OpensServerBlock(t, i)) {
      const SkipEnd skip = SkipServerBlock(t, i);
      state_.paramValue = "ServerSide Script";
      state_.tokenEnd = skip.position < 0 ? length + 1 : skip.position;
      if (skip.position >= 0) endAt(skip.complete ? skip.position - 1 : skip.position, skip.position);
      position = next;
      return state_.paramValue;
    } else if (c == '<' || c == '>') {
      break;
    } else if (IsParserSpace(c)) {
      endAt(i, i + 1);
      break;
    } else if (c == '/' && i < length && CharAt(t, i + 1) == '>') {
      ++i;
    } else {
      state_.tokenEnd = i = SkipOrdinary(t, i + 1, kParamValueStops);
    }
  }
  state_.paramValue.assign(Slice(t, state_.tokenStart, state_.tokenEnd));
  position = next;
  return state_.paramValue;
}

bool THtmlParser::GetContextAt(std::string_view text, int caret) {
  Reset();
  SetBuffer(text);
  const std::string_view t = Buffer();
  const int length = Length();
  if (length == 0 || caret < 1 || caret > length + 1) return false;
  const int open = FindTagOpen(t, caret);
  if (open == 0) return false;
  state_.tagStart = open;
  const TagClose close = FindTagClose(t, open);
  state_.tagEnd = close.end != 0 ? close.end : open;
  int position = open + 1;
  ReadTagName(position, t, caret);
  if (position < 0) return false;
  // Every reader either reaches the caret (-1) or moves on.
  while (position > 0) {
    state_.paramValue.clear();
    bool hasValue = false;
    ReadParamName(position, t, caret, &hasValue);
    if (position > 0 && hasValue) ReadParamValue(position, t, caret);
  }
  return true;
}

std::string THtmlParser::GetParentTag(std::string_view text, int caret) {
  // The walk uses the token readers; the caller's token state and buffer
  // are put back on every exit.
  struct Restore {
    THtmlParser& parser;
    TokenState state;
    std::string_view buffer;
    ~Restore() {
      parser.state_ = std::move(state);
      parser.SetBuffer(buffer);
    }
  } restore{*this, state_, Buffer()};

  SetBuffer(text);
  const std::string_view t = Buffer();
  const int length = Length();
  if (caret < 1 || caret > length + 1) return {};
  int position = caret;
  const int lastClose = FindChar(position, 0, t, TSearchDirection::Backward, CharSet(), CharSet(">"));
  enum class Mode { BetweenTags, InComment, InTag } mode = Mode::BetweenTags;
  int tagClose = 0;
  // Upper-case names of end tags met and not yet matched, with their counts.
  std::unordered_map<std::string, int> endTags;
  std::string key;  // the upper-case name being looked up, reused
  const auto upperKey = [&key](std::string_view name) -> const std::string& {
    key.assign(name);
    for (char& c : key) c = UpperAscii(c);
    return key;
  };
  // Each mode waits for one character: ">" between tags, "<" in a comment
  // or a tag; the walk jumps from one to the previous.
  for (int i = std::max(lastClose, 0); i >= 1; --i) {
    if (mode == Mode::BetweenTags) {
      if ((i = FindLastByte(t, i, '>')) == 0) break;
      if (i > 1 && CharAt(t, i - 1) == '/') continue;
      mode = HasAt(t, i - 2, "-->") ? Mode::InComment : Mode::InTag;
      tagClose = i;
      continue;
    }
    if ((i = FindLastByte(t, i, '<')) == 0) break;
    if (mode == Mode::InComment) {
      if (HasAt(t, i, "<!--")) mode = Mode::BetweenTags;
      continue;
    }
    if (OpensServerBlock(t, i)) {
      // A server block ending where the tag seemed to end stands alone;
      // one ending earlier sits inside the tag, which goes on before it.
      const SkipEnd block = SkipServerBlock(t, i);
      if (block.complete && block.position == tagClose + 1) mode = Mode::BetweenTags;
      continue;
    }
    mode = Mode::BetweenTags;
    int nameStart = i + 1;
    const std::string_view name = ReadTagName(nameStart, t, length + 1);
    if (name.empty() || name[0] == '#') continue;
    if (name[0] == '/') {
      const std::string& upper = upperKey(name.substr(1));
      const auto match = endTags.find(upper);
      if (match == endTags.end()) endTags.emplace(upper, 1);
      else ++match->second;
    } else if (name[0] == '!') {
      if (EqualsUpper(name, "!DOCTYPE")) return std::string(name);
    } else if (!IsEmptyElement(name)) {
      // Matched names keep their entry at 0, so none is made twice.
      const auto match = endTags.find(upperKey(name));
      if (match == endTags.end() || match->second == 0) return std::string(name);
      --match->second;
    }
  }
  return {};
}

void THtmlParser::Execute() {
  Reset();
  phase_ = hppStart;
  try {
    Notify();
    phase_ = hppTokens;
    ParseTokens();
  } catch (...) {
    ParserBeep();
  }
  Reset();
  phase_ = hppEnd;
  Notify();
}

void THtmlParser::Deliver(THtmlTokenKind kind, int start, int end) {
  state_.kind = kind;
  state_.tokenStart = start;
  state_.tokenEnd = end;
  Notify();
}

void THtmlParser::ParseTokens() {
  const std::string_view t = Buffer();
  const int length = Length();
  int position = 1;
  while (position <= length) {
    const int open = FindByte(t, position, '<');
    if (open == 0) return;
    state_.tagStart = open;
    state_.selfClosed = false;
    state_.paramName.clear();
    state_.paramValue.clear();
    if (HasAt(t, open, "<!--")) {
      // Comments and server blocks end at their own closers, whatever "<"
      // or ">" they hold.
      const int closer = FindIgnoringCase(t, open + 4, "-->");
      if (closer == 0) return;
      state_.tagName = "!--";
      state_.tagEnd = position = closer + 3;
      Deliver(htmComment, open + 4, closer + 3);
    } else if (OpensServerBlock(t, open)) {
      const char serverChar = CharAt(t, open + 1);
      int closer = open + 2;
      while ((closer = FindByte(t, closer, serverChar)) != 0 && !HasAt(t, closer + 1, ">")) ++closer;
      if (closer == 0) return;
      state_.tagName.assign(1, serverChar);
      state_.tagEnd = position = closer + 2;
      Deliver(htmServerScript, open + 2, closer + 2);
    } else {
      const TagClose close = FindTagClose(t, open);
      if (close.end == 0) {
        if (close.stop == 0) return;
        position = close.stop;
        continue;
      }
      state_.tagEnd = close.end;
      state_.selfClosed = CharAt(t, close.end - 2) == '/' && close.end - 2 > open;
      position = ParseTag();
      if (position == 0) return;
    }
  }
}

int THtmlParser::ParseTag() {
  const std::string_view t = Buffer();
  int position = state_.tagStart + 1;
  ReadTagName(position, t, Length() + 1);
  std::string& name = state_.tagName;
  if (name.empty() || name.size() > kMaxTagName) return state_.tagEnd;
  for (char& c : name) c = UpperAscii(c);
  Notify();
  if (position > 0) {
    ParseAttributes(position);
    state_.paramName.clear();
    state_.paramValue.clear();
  }
  if (state_.selfClosed) return state_.tagEnd;
  const std::string_view upperName = name;
  if (upperName == "SCRIPT") return ParseRawBody("</SCRIPT>", htmScript);
  if (upperName == "STYLE") return ParseRawBody("</STYLE>", htmStyle);
  return state_.tagEnd;
}

void THtmlParser::ParseAttributes(int position) {
  const std::string_view t = Buffer();
  const int limit = Length() + 1;
  while (position > 0 && position < state_.tagEnd) {
    state_.paramValue.clear();
    bool hasValue = false;
    ReadParamName(position, t, limit, &hasValue);
    if (state_.paramName.empty()) {
      // Nothing to name the attribute: step over one character.
      if (position > 0) ++position;
    } else if (!hasValue) {
      Notify();
    } else if (!ReadParamValue(position, t, limit).empty()) {
      Notify();
    }
  }
}

int THtmlParser::ParseRawBody(std::string_view endTag, THtmlTokenKind kind) {
  const int bodyStart = state_.tagEnd;
  const int bodyEnd = FindIgnoringCase(Buffer(), bodyStart, endTag);
  if (bodyEnd == 0) return 0;
  if (bodyEnd > bodyStart) Deliver(kind, bodyStart, bodyEnd);
  return bodyEnd;
}

}  // namespace quarn
