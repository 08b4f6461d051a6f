// TCssParser: the selector and declaration-block readers of the caret
// context.
#include "language/css_parser.h"

namespace quarn {

namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && IsParserSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsParserSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The character after the run of spaces and TABs that follows a position,
// remembered for the rest of the run so that a long run is looked over once.
class BlankLookahead {
 public:
  explicit BlankLookahead(std::string_view text) : text_(text) {}
  // The character after the blanks that follow position; 0 at the end.
  char After(int position) {
    if (position >= runEnd_) {
      runEnd_ = position + 1;
      while (runEnd_ <= static_cast<int>(text_.size()) && (CharAt(text_, runEnd_) == ' ' || CharAt(text_, runEnd_) == '\t'))
        ++runEnd_;
    }
    return runEnd_ <= static_cast<int>(text_.size()) ? CharAt(text_, runEnd_) : '\0';
  }

 private:
  std::string_view text_;
  int runEnd_ = 0;
};

}  // namespace

void TCssParser::StartToken(TCssTokenKind kind, int position) {
  kind_ = kind;
  tokenStart_ = tokenEnd_ = position;
}

bool TCssParser::GetContextAt(std::string_view text, int caret) {
  selector_.clear();
  parentSelector_.clear();
  propertyName_.clear();
  propertyValue_.clear();
  StartToken(cssSelector, caret);
  SetBuffer(text);
  const int length = Length();
  if (length == 0 || caret < 1 || caret > length + 1) return false;
  int position = caret;
  const int found = FindChar(position, 0, Buffer(), TSearchDirection::Backward, CharSet("<>}"), CharSet("{"));
  if (found > 0) {
    ScanBlock(found + 1, caret);
    return true;
  }
  ScanSelector(found == 0 ? position + 1 : 1, caret);
  return false;
}

void TCssParser::ScanSelector(int start, int caret) {
  const std::string_view t = Buffer();
  const int length = Length();
  std::string collected;
  // The length of collected that the parent selector is, until a ":"
  // clears collected (-1: parentSelector_ holds it).
  int parentLength = -1;
  StartToken(cssSelector, start);
  for (int i = start; i <= length; ++i) {
    const char c = CharAt(t, i);
    if (c == '<' || c == '>' || c == '{' || c == '}') break;
    const bool separator = IsParserSpace(c) || c == ',';
    if (!separator && c != ':') {
      collected += c;
      tokenEnd_ = i + 1;
      continue;
    }
    if (i >= caret) break;
    if (c == ':') {
      if (parentLength >= 0) parentSelector_.assign(collected, 0, parentLength);
      parentLength = -1;
      collected.clear();
      StartToken(cssPseudoClass, i + 1);
      continue;
    }
    if (c == ',') {
      parentSelector_.clear();
      parentLength = -1;
    } else {
      parentLength = static_cast<int>(collected.size());
    }
    StartToken(cssSelector, i + 1);
    if (!collected.empty() && c != '\r') collected += c == ',' ? ',' : ' ';
  }
  if (parentLength >= 0) parentSelector_.assign(collected, 0, parentLength);
  parentSelector_ = std::string(TrimSpaces(parentSelector_));
  selector_ = std::string(TrimSpaces(collected));
}

void TCssParser::ScanBlock(int start, int caret) {
  // Every reader either ends the scan or moves on towards the caret.
  int position = start;
  do {
    propertyValue_.clear();
  } while (ReadProperty(position, caret) && ReadValue(position, caret));
}

bool TCssParser::ReadProperty(int& position, int caret) {
  const std::string_view t = Buffer();
  const int length = Length();
  BlankLookahead lookahead(t);
  StartToken(cssProperty, position);
  int i = position;
  bool goesOn = false;
  for (; i <= length; ++i) {
    const char c = CharAt(t, i);
    if (c == ':') {
      goesOn = i < caret;
      break;
    }
    if (c == '{' || c == '}') break;
    if (IsParserSpace(c)) {
      const char following = lookahead.After(i);
      if (following != ':' && following != '{' && following != '}') {
        if (i >= caret) break;
        tokenStart_ = tokenEnd_ = i + 1;
        continue;
      }
    } else if (c == ';' && tokenEnd_ == tokenStart_) {
      tokenStart_ = tokenEnd_ = i + 1;
      continue;
    }
    // Blanks kept before ":" are no part of the token's range.
    if (!IsParserSpace(c)) tokenEnd_ = i + 1;
  }
  propertyName_ = std::string(TrimSpaces(t.substr(tokenStart_ - 1, tokenEnd_ - tokenStart_)));
  position = i + 1;
  return goesOn;
}

bool TCssParser::ReadValue(int& position, int caret) {
  const std::string_view t = Buffer();
  const int length = Length();
  BlankLookahead lookahead(t);
  StartToken(cssValue, position);
  std::string collected;
  int i = position;
  bool goesOn = false;
  for (; i <= length; ++i) {
    const char c = CharAt(t, i);
    if (c == ';') {
      goesOn = i < caret;
      break;
    }
    if (c == '{' || c == '}') break;
    if (c == ':') {
      if (collected.empty()) tokenStart_ = tokenEnd_ = i + 1;
      continue;
    }
    if (IsParserSpace(c)) {
      const char following = lookahead.After(i);
      if (following != ';' && following != '{' && following != '}') {
        if (i >= caret) break;
        collected.clear();
        tokenStart_ = tokenEnd_ = i + 1;
        continue;
      }
    }
    collected += c;
    if (!IsParserSpace(c)) tokenEnd_ = i + 1;
  }
  propertyValue_ = std::string(TrimSpaces(collected));
  // The ";" that ended the value is passed over by the next property.
  position = i;
  return goesOn;
}

}  // namespace quarn
