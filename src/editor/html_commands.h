// The source-view effect of the Html, Html Form and comment commands: markup
// inserted at the caret or wrapped around the selection of an ITextEditor.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quarn {

class ITextEditor;

// Every command is one undo step and does nothing (answering false) on a
// read-only editor. "Insert" replaces the selection and leaves the caret
// after the markup; "wrap" puts markup around the selection and keeps the
// wrapped text selected.
bool InsertMarkup(ITextEditor& editor, std::string_view markup);
bool WrapSelection(ITextEditor& editor, std::string_view before, std::string_view after);
// Wraps in "<TAG attributes>" and "</TAG>" (no blank without attributes).
bool WrapInElement(ITextEditor& editor, std::string_view tag, std::string_view attributes = {});

// The caret's 1-based column in characters (UTF-8 sequences count once).
int CaretColumn(const ITextEditor& editor);

enum class HtmlSnippet { Table, UnorderedList, OrderedList, ListBox, DropDown };
std::span<const std::string_view> SnippetLines(HtmlSnippet snippet);
// The lines joined with CR LF, every line after the first indented by
// indent spaces.
std::string IndentedSnippet(std::span<const std::string_view> lines, int indent);
// Inserts the snippet indented by the caret column - 1.
bool InsertSnippet(ITextEditor& editor, HtmlSnippet snippet);

// How a language kind comments text out: block marks around the selection,
// or a line mark before each of its lines (after is then empty).
struct CommentMarks {
  std::string_view before;
  std::string_view after;
};
CommentMarks CommentMarksOfKind(int languageKind);
// Comments the selection out in the language of the highlighter at the caret.
bool CommentSelection(ITextEditor& editor);

// Whether a FORM element is open at the caret: a FORM start tag before it
// that no end tag closes before it (comments and SCRIPT/STYLE bodies do not
// count).
bool FormEnclosesCaret(std::string_view text, int caret);
// The Html Form commands: outside a FORM element, a FORM is first wrapped
// around the selection and the control goes in after the selected text,
// inside the new FORM (so the selected text is kept); inside one, the
// control replaces the selection as any insert does.
bool InsertFormControl(ITextEditor& editor, std::string_view markup);
bool InsertFormSnippet(ITextEditor& editor, HtmlSnippet snippet);
// TEXTAREA: wrapped around the selection, inside a new FORM when needed.
bool WrapInFormElement(ITextEditor& editor, std::string_view tag);

}  // namespace quarn
