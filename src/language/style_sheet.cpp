// The style-sheet functions over the CSS tokenizer and the rule braces.
#include "language/style_sheet.h"

#include "editor/text_editor.h"
#include "foundation/text_utils.h"
#include "language/css_parser.h"

namespace quarn {

namespace {

// A position below 1 stands for the editor's caret; any other value passes through unchanged, even
// one past the end of the text.
int PositionOr(int position, const ITextEditor& editor) { return position < 1 ? editor.Caret() : position; }

// The 1-based index of the nearest ch before position (0 when none).
int BraceBefore(std::string_view text, int position, char ch) {
  // The search starts at 0-based index position - 2, the character just before the position. For
  // example, in "a{b" at position 3 it finds the "{" at 2. Nothing lies before position 1.
  if (position <= 1) return 0;
  const size_t at = text.rfind(ch, static_cast<size_t>(std::min<int>(position, static_cast<int>(text.size()) + 1) - 2));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The 1-based index of the first ch at or after position (0 when none).
int BraceFrom(std::string_view text, int position, char ch) {
  if (position > static_cast<int>(text.size())) return 0;
  // The search includes the character at the position itself. Positions below 1 start at the first
  // character.
  const size_t at = text.find(ch, static_cast<size_t>(std::max(position, 1) - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool SelectorAt(int position, const ITextEditor& editor, std::string& selector) {
  const std::string_view text = editor.Text();
  position = PositionOr(position, editor);
  TCssParser parser;
  // When GetContextAt returns true, the context is read again at the nearest "{" before the
  // position. The result of that second call is not checked: Kind and Selector come from whatever
  // state it leaves.
  if (parser.GetContextAt(text, position)) {
    const int brace = BraceBefore(text, position, '{');
    if (brace == 0) return false;
    parser.GetContextAt(text, brace);
  }
  // The selector output is written only on success and stays untouched otherwise.
  if (parser.Kind() != cssSelector || parser.Selector().empty()) return false;
  selector = parser.Selector();
  return true;
}

bool RuleTextAt(int position, const ITextEditor& editor, std::string& ruleText) {
  const std::string_view text = editor.Text();
  position = PositionOr(position, editor);
  TCssParser parser;
  // What GetContextAt reports decides the search direction: backward for a "{" before the
  // position, or forward for one at or after it.
  int open = parser.GetContextAt(text, position) ? BraceBefore(text, position, '{') : BraceFrom(text, position, '{');
  if (open == 0) return false;
  for (int i = open + 1; i <= static_cast<int>(text.size()); ++i) {
    const char c = text[static_cast<size_t>(i - 1)];
    // A later "{" before any "}" moves the start. For example, in "a{b{c}d}" with open 2, the scan
    // moves to 4 and returns "{c}", the innermost block that closes first.
    if (c == '{') open = i;
    else if (c == '}') {
      // The copied text includes both braces, from open through i.
      ruleText.assign(text.substr(static_cast<size_t>(open - 1), static_cast<size_t>(i - open + 1)));
      return true;
    }
  }
  return false;
}

bool RuleEndAfter(int position, const ITextEditor& editor, int& end) {
  const std::string_view text = editor.Text();
  position = PositionOr(position, editor);
  end = position;
  int opens = 0;
  // The scan starts after the position, so a "{" standing exactly at the position is not counted.
  for (int i = position + 1; i <= static_cast<int>(text.size()); ++i) {
    const char c = text[static_cast<size_t>(i - 1)];
    if (c == '{') ++opens;
    else if (c == '}') {
      // For example, in "p{x}" from position 1 the "{" at 2 gives opens 1, and the "}" at 4 gives
      // end 5 with a true result.
      end = i + 1;
      return opens == 1;
    }
  }
  return opens == 0;
}

std::vector<TCssDeclaration> ParseDeclarations(std::string_view ruleText) {
  std::vector<TCssDeclaration> list;
  const size_t open = ruleText.find('{');
  if (open == std::string_view::npos) return list;
  const int length = static_cast<int>(ruleText.size());
  // open is the 0-based index of "{", so open + 2 is the 1-based index of the character after it.
  int i = static_cast<int>(open) + 2;
  int depth = 0;
  while (i <= length) {
    while (i <= length && IsBlank(ruleText[static_cast<size_t>(i - 1)])) ++i;
    const int nameStart = i;
    bool quoted = false;
    int parens = 0;
    int colon = 0;
    int end = 0;
    bool last = false;
    for (; i <= length; ++i) {
      const char c = ruleText[static_cast<size_t>(i - 1)];
      // A double quote toggles quoting, and every character inside quotes, including the closing
      // quote, is skipped.
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '(') ++parens;
      else if (c == ')' && parens > 0) --parens;
      else if (c == '{') ++depth;
      else if (c == '}' && depth > 0) --depth;
      else if (c == '}') {
        end = i;
        last = true;
        break;
      } else if (c == ':' && parens == 0 && colon == 0 && depth == 0) {
        colon = i;
      } else if (c == ';' && parens == 0 && depth == 0) {
        end = i + 1;
        ++i;
        break;
      }
    }
    // A segment with no top-level colon produces no declaration, but the scan still moves past it.
    // For example, "{ color: red; }" gives name "color", value "red", StartPos 3, ValueStart 10
    // and EndPos 14.
    if (colon > 0) {
      int valueStart = colon + 1;
      // The value ends before the ";" (end - 1) or at the closing "}" (end).
      const int valueEnd = last ? end : end - 1;
      while (valueStart < valueEnd && IsBlank(ruleText[static_cast<size_t>(valueStart - 1)])) ++valueStart;
      TCssDeclaration d;
      d.Name = std::string(Trim(ruleText.substr(static_cast<size_t>(nameStart - 1), static_cast<size_t>(colon - nameStart))));
      d.Value = std::string(Trim(ruleText.substr(static_cast<size_t>(valueStart - 1),
                                                  static_cast<size_t>(std::max(valueEnd - valueStart, 0)))));
      d.StartPos = nameStart;
      d.ValueStart = valueStart;
      // end is 0 only when the text ran out with neither ";" nor "}".
      d.EndPos = end == 0 ? length + 1 : end;
      if (!d.Name.empty()) list.push_back(std::move(d));
    }
    if (last || end == 0) break;
  }
  return list;
}

// Blank runs are read only from the input. The CR LF appended after ";" is never re-scanned.
std::string CollapseStyleText(std::string_view text, bool lineBreaks) {
  std::string result;
  result.reserve(text.size());
  bool afterSemicolon = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsBlank(c)) {
      while (i + 1 < text.size() && IsBlank(text[i + 1])) ++i;
      // afterSemicolon is not reset by blanks, so with lineBreaks a blank run after ";" is dropped
      // whole. For example, "a;  b" becomes "a;\r\nb", or "a; b" without lineBreaks.
      if (!afterSemicolon) result += ' ';
      continue;
    }
    result += c;
    afterSemicolon = lineBreaks && c == ';';
    if (afterSemicolon) result += "\r\n";
  }
  return result;
}

}  // namespace quarn
