// The source-view effect of the Html, Html Form and comment commands: markup
// inserted at the caret or wrapped around the selection of an ITextEditor.
#include "editor/html_commands.h"

#include <algorithm>
#include <array>

#include "editor/file_types.h"
#include "editor/text_editor.h"
#include "foundation/text_utils.h"

namespace quarn {
namespace {

// Joins the lines of a snippet in IndentedSnippet; every snippet uses CR LF, whatever breaks the
// surrounding text already has.
constexpr std::string_view kLineBreak = "\r\n";

// One edit: the selection becomes before + body + after; afterwards either
// the body is selected or the caret stands after it.
struct MarkupEdit {
  std::string before;
  std::string body;
  std::string after;
  // When false, the caret goes right after the body and so before after; for example,
  // InsertFormControl leaves the caret just ahead of the closing FORM tag.
  bool selectBody = false;
};

// Answers false on a read-only editor without touching the selection. The selection start is read
// before the replacement, because the new text begins there. Positions are 1-based byte offsets,
// so string sizes can be added to them directly.
bool Apply(ITextEditor& editor, const MarkupEdit& edit) {
  if (editor.IsReadOnly()) return false;
  const int start = editor.SelectionStart();
  editor.BeginUndoBlock();
  editor.ReplaceSelection(edit.before + edit.body + edit.after);
  editor.EndUndoBlock();
  // Example: the selection starts at 10, before is "<B>" and body is "abc", so bodyStart is 13 and
  // bodyEnd is 16. The selection then becomes 13..16, or the caret goes to 16.
  const int bodyStart = start + static_cast<int>(edit.before.size());
  const int bodyEnd = bodyStart + static_cast<int>(edit.body.size());
  if (edit.selectBody) editor.SetSelection(bodyStart, bodyEnd);
  else editor.SetCaret(bodyEnd);
  return true;
}

// Example: tag "TD" with attributes "width=1" gives "<TD width=1>"; with no attributes it gives
// "<TD>".
std::string StartTag(std::string_view tag, std::string_view attributes) {
  std::string text = "<" + std::string(tag);
  if (!attributes.empty()) text.append(" ").append(attributes);
  return text + ">";
}

std::string EndTag(std::string_view tag) { return "</" + std::string(tag) + ">"; }

// Puts mark before every line of text; a final line break starts no line.
std::string MarkEveryLine(std::string_view text, std::string_view mark) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    // A line ends at a LF, or at a CR that is not followed by a LF, so a CR LF pair counts as one
    // break, at its LF.
    const bool lineEnds = text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    // The mark is added only when more text follows, and the first line gets no mark here;
    // CommentSelection passes it as before. Example: "a\r\nb\r\n" with mark "'" gives
    // "a\r\n'b\r\n".
    if (lineEnds && i + 1 < text.size()) result.append(mark);
  }
  return result;
}

// Whether text at pos (0-based) starts the tag name (a "<" or "</" already
// passed) followed by a blank, ">" or "/" or the end.
bool TagNameAt(std::string_view text, size_t pos, std::string_view name) {
  // The length is checked before substr, so a name that would run past the text answers false
  // instead of comparing a shorter piece.
  if (pos + name.size() > text.size() || !SameTextIgnoringCase(text.substr(pos, name.size()), name)) return false;
  // A name that ends the text counts. FormEnclosesCaret passes text cut at the caret, so "<form"
  // just before the caret counts as an open FORM.
  if (pos + name.size() == text.size()) return true;
  const char next = text[pos + name.size()];
  return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' || next == '\n';
}

// Where the raw body of a SCRIPT or STYLE element whose name starts at pos
// ends: just after its end tag's name, or the end of the text.
size_t SkipRawBody(std::string_view text, size_t pos, std::string_view name) {
  // Each "</" from pos on is tried, moving 2 past it each time. The answer lies past the end tag's
  // name, so the caller goes on scanning after it; with no end tag, the rest of the text is raw
  // body.
  for (size_t i = text.find("</", pos); i != std::string_view::npos; i = text.find("</", i + 2))
    if (TagNameAt(text, i + 2, name)) return i + 2 + name.size();
  return text.size();
}

}  // namespace

bool InsertMarkup(ITextEditor& editor, std::string_view markup) {
  return Apply(editor, {"", std::string(markup), "", false});
}

bool WrapSelection(ITextEditor& editor, std::string_view before, std::string_view after) {
  // The selected text becomes the body, so it is kept and selected again. With an empty selection,
  // before and after are inserted and the empty selection between them leaves the caret there.
  return Apply(editor, {std::string(before), editor.SelectedText(), std::string(after), true});
}

bool WrapInElement(ITextEditor& editor, std::string_view tag, std::string_view attributes) {
  return WrapSelection(editor, StartTag(tag, attributes), EndTag(tag));
}

int CaretColumn(const ITextEditor& editor) {
  const std::string_view text = editor.Text();
  // Caret() is 1-based, so this is the 0-based offset of the character after the caret.
  const size_t caret = static_cast<size_t>(editor.Caret() - 1);
  // Either CR or LF ends the previous line, so a CR LF break is found at its LF.
  const size_t lineBreak = text.substr(0, caret).find_last_of("\r\n");
  const size_t lineStart = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
  int column = 1;
  for (size_t i = lineStart; i < caret && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  return column;
}

// The arrays are static, so the returned span stays valid after the call.
std::span<const std::string_view> SnippetLines(HtmlSnippet snippet) {
  static constexpr std::array<std::string_view, 5> kTable = {
      R"(<TABLE border="1" width="100%">)", "  <TR>", "    <TD></TD>", "  </TR>", "</TABLE>"};
  static constexpr std::array<std::string_view, 3> kUnordered = {"<UL>", "  <LI></LI>", "</UL>"};
  static constexpr std::array<std::string_view, 3> kOrdered = {"<OL>", "  <LI></LI>", "</OL>"};
  static constexpr std::array<std::string_view, 3> kListBox = {"<SELECT size=2>", "  <OPTION></OPTION>",
                                                               "</SELECT>"};
  static constexpr std::array<std::string_view, 3> kDropDown = {"<SELECT>", "  <OPTION></OPTION>", "</SELECT>"};
  switch (snippet) {
    case HtmlSnippet::Table: return kTable;
    case HtmlSnippet::UnorderedList: return kUnordered;
    case HtmlSnippet::OrderedList: return kOrdered;
    case HtmlSnippet::ListBox: return kListBox;
    case HtmlSnippet::DropDown: return kDropDown;
  }
  // Reached only for a value outside the listed enumerators. The empty span then makes
  // IndentedSnippet answer "".
  return {};
}

std::string IndentedSnippet(std::span<const std::string_view> lines, int indent) {
  // A negative indent is treated as 0.
  const std::string padding(static_cast<size_t>(std::max(indent, 0)), ' ');
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The first line gets no padding because it is inserted at the caret. Example: indent 4 gives
    // "<UL>\r\n      <LI></LI>\r\n    </UL>".
    if (i > 0) text.append(kLineBreak).append(padding);
    text.append(lines[i]);
  }
  return text;
}

bool InsertSnippet(ITextEditor& editor, HtmlSnippet snippet) {
  // The column counts characters, and a tab counts as one, so the later lines start under the
  // caret only when the characters before it are one column wide each.
  return InsertMarkup(editor, IndentedSnippet(SnippetLines(snippet), CaretColumn(editor) - 1));
}

CommentMarks CommentMarksOfKind(int languageKind) {
  switch (languageKind) {
    case kKindCss:
    case kKindJScript:
    case kKindPhp: return {"/*", "*/"};
    case kKindVBScript: return {"'", ""};
    case kKindPascal: return {"{", "}"};
    case kKindIni: return {";", ""};
    // Every kind not listed, HTML included, gets HTML comment marks.
    default: return {"<!--", "-->"};
  }
}

bool CommentSelection(ITextEditor& editor) {
  // The language is taken at the caret, not at the start of the selection.
  const CommentMarks marks = CommentMarksOfKind(KindOfHighlighterLanguage(editor.HighlighterAt(editor.Caret())));
  if (!marks.after.empty()) return WrapSelection(editor, marks.before, marks.after);
  // A line mark comments one line: every selected line gets its own.
  return Apply(editor, {std::string(marks.before), MarkEveryLine(editor.SelectedText(), marks.before), "", true});
}

bool FormEnclosesCaret(std::string_view text, int caret) {
  // Only the text before the 1-based caret is scanned, cut to the text's size.
  const int limit = std::clamp(caret - 1, 0, static_cast<int>(text.size()));
  const std::string_view before = text.substr(0, static_cast<size_t>(limit));
  int open = 0;
  size_t pos = 0;
  while ((pos = before.find('<', pos)) != std::string_view::npos) {
    // Comments are skipped whole. A comment with no end before the caret stops the scan, so a FORM
    // tag inside it is never counted.
    if (before.compare(pos, 4, "<!--") == 0) {
      const size_t end = before.find("-->", pos + 4);
      if (end == std::string_view::npos) break;
      pos = end + 3;
      continue;
    }
    const bool closing = pos + 1 < before.size() && before[pos + 1] == '/';
    const size_t name = pos + (closing ? 2 : 1);
    // TagNameAt needs a delimiter after the name, so "<formx" is no FORM tag. An end tag with
    // nothing open is ignored, because open never goes below 0.
    if (TagNameAt(before, name, "form")) open = closing ? std::max(open - 1, 0) : open + 1;
    else if (!closing)
      for (const std::string_view raw : {"script", "style"})
        if (TagNameAt(before, name, raw)) {
          // The 1 is subtracted because ++pos follows. A raw body with no end tag before the caret
          // puts pos at the last byte, and the next find ends the loop.
          pos = SkipRawBody(before, name, raw) - 1;
          break;
        }
    ++pos;
  }
  return open > 0;
}

bool InsertFormControl(ITextEditor& editor, std::string_view markup) {
  if (FormEnclosesCaret(editor.Text(), editor.Caret())) return InsertMarkup(editor, markup);
  // The selected text is kept inside the new FORM. Example: selection "Name:" with markup
  // "<INPUT>" gives "<FORM>Name:<INPUT></FORM>", with the caret before "</FORM>".
  return Apply(editor, {"<FORM>" + editor.SelectedText(), std::string(markup), EndTag("FORM"), false});
}

bool InsertFormSnippet(ITextEditor& editor, HtmlSnippet snippet) {
  // The indent comes from the caret column before any FORM tag is added.
  return InsertFormControl(editor, IndentedSnippet(SnippetLines(snippet), CaretColumn(editor) - 1));
}

bool WrapInFormElement(ITextEditor& editor, std::string_view tag) {
  if (FormEnclosesCaret(editor.Text(), editor.Caret())) return WrapInElement(editor, tag);
  // This gives "<FORM><TAG>" + selection + "</TAG></FORM>" with the selected text selected again;
  // the new start tag has no attributes.
  return Apply(editor, {"<FORM>" + StartTag(tag, {}), editor.SelectedText(), EndTag(tag) + EndTag("FORM"), true});
}

}  // namespace quarn
