// ScintillaTextEditor: the ITextEditor of a QsciScintilla control, working on
// the control's bytes (UTF-8 mode, CR LF line breaks) without copies.
#include "editor/ui/scintilla_text_editor.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "editor/document_bytes.h"

namespace quarn {

using Sci = QsciScintillaBase;

// Every message goes to the control through SendScintilla, and its answer comes back as a long;
// the header gives wParam and lParam a default of 0.
long ScintillaTextEditor::Send(unsigned message, unsigned long wParam, long lParam) const {
  return control_->SendScintilla(message, wParam, lParam);
}

// The read-only flag is saved and lifted because SCI_CLEARALL and SCI_APPENDTEXT change nothing in
// a read-only document; it is restored as the last step. Undo collection is off during the load,
// so the loaded text leaves no undo history.
void ScintillaTextEditor::LoadBytes(std::string_view bytes) {
  const bool readOnly = IsReadOnly();
  Send(Sci::SCI_SETREADONLY, 0);
  Send(Sci::SCI_SETUNDOCOLLECTION, 0);
  Send(Sci::SCI_CLEARALL);
  // Room for the text (and some line breaks turned into CR LF) up front:
  // growing the buffer piece by piece copies it again and again.
  Send(Sci::SCI_ALLOCATE, bytes.size() + bytes.size() / 16 + 2);
  // With the modification event mask at 0, the appends send no notifications; the saved mask is
  // put back so that later edits notify again.
  const long eventMask = Send(Sci::SCI_GETMODEVENTMASK);
  Send(Sci::SCI_SETMODEVENTMASK, 0);
  ForEachCrLfPiece(bytes, [this](std::string_view piece) {
    Send(Sci::SCI_APPENDTEXT, piece.size(), reinterpret_cast<long>(piece.data()));
  });
  Send(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
  Send(Sci::SCI_EMPTYUNDOBUFFER);
  Send(Sci::SCI_SETUNDOCOLLECTION, 1);
  // The save point makes IsModified false for the freshly loaded text.
  Send(Sci::SCI_SETSAVEPOINT);
  Send(Sci::SCI_GOTOPOS, 0);
  Send(Sci::SCI_SETREADONLY, readOnly);
}

// The clear and the appends lie inside one undo block, so a single Undo brings back the whole
// previous text.
void ScintillaTextEditor::ReplaceAllBytes(std::string_view bytes) {
  BeginUndoBlock();
  Send(Sci::SCI_CLEARALL);
  ForEachCrLfPiece(bytes, [this](std::string_view piece) {
    Send(Sci::SCI_APPENDTEXT, piece.size(), reinterpret_cast<long>(piece.data()));
  });
  EndUndoBlock();
  Send(Sci::SCI_GOTOPOS, 0);
}

void ScintillaTextEditor::InsertBytesAtCaret(std::string_view bytes) {
  ReplaceSelection(WithCrLfLineBreaks(bytes));
}

// The view points straight into Scintilla's buffer, so it is only good until the next change to
// the document.
std::string_view ScintillaTextEditor::Text() const {
  const auto* text = reinterpret_cast<const char*>(Send(Sci::SCI_GETCHARACTERPOINTER));
  return {text, static_cast<size_t>(Length())};
}

int ScintillaTextEditor::Length() const { return static_cast<int>(Send(Sci::SCI_GETLENGTH)); }

int ScintillaTextEditor::LineCount() const { return static_cast<int>(Send(Sci::SCI_GETLINECOUNT)); }

int ScintillaTextEditor::LineStart(int line) const {
  if (line < 1) return 1;
  if (line > LineCount()) return Length() + 1;
  return static_cast<int>(Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1))) + 1;
}

int ScintillaTextEditor::Caret() const { return static_cast<int>(Send(Sci::SCI_GETCURRENTPOS)) + 1; }

// The 1-based position becomes 0-based and is clamped to [0, Length]: with a length of 10,
// position 15 goes to 10 (the end) and position 0 goes to 0.
void ScintillaTextEditor::SetCaret(int position) {
  Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(std::clamp(position - 1, 0, Length())));
}

int ScintillaTextEditor::SelectionStart() const { return static_cast<int>(Send(Sci::SCI_GETSELECTIONSTART)) + 1; }

int ScintillaTextEditor::SelectionEnd() const { return static_cast<int>(Send(Sci::SCI_GETSELECTIONEND)) + 1; }

// Both ends are clamped as in SetCaret; a start past the end is passed on as it is.
void ScintillaTextEditor::SetSelection(int start, int end) {
  Send(Sci::SCI_SETSEL, static_cast<unsigned long>(std::clamp(start - 1, 0, Length())),
       std::clamp(end - 1, 0, Length()));
}

std::string ScintillaTextEditor::SelectedText() const {
  const int start = SelectionStart() - 1;
  return std::string(Text().substr(static_cast<size_t>(start), static_cast<size_t>(SelectionEnd() - 1 - start)));
}

// The range is 0-based. SCI_REPLACETARGET is given the length, so the bytes need no terminator.
void ScintillaTextEditor::ReplaceRange(int start, int end, std::string_view bytes) {
  Send(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
  Send(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(end));
  Send(Sci::SCI_REPLACETARGET, bytes.size(), reinterpret_cast<long>(bytes.data()));
}

// The caret ends after the new text. Replacing 1-based selection 5..8 with "ab" gives start 4, a
// caret at 0-based 6, and Caret() returns 7.
void ScintillaTextEditor::ReplaceSelection(std::string_view text) {
  const int start = SelectionStart() - 1;
  ReplaceRange(start, SelectionEnd() - 1, text);
  Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(start + static_cast<int>(text.size())));
}

// The range has zero width, so nothing is removed, and the caret is not moved on purpose.
void ScintillaTextEditor::InsertText(int position, std::string_view text) {
  const int at = std::clamp(position - 1, 0, Length());
  ReplaceRange(at, at, text);
}

void ScintillaTextEditor::BeginUndoBlock() { Send(Sci::SCI_BEGINUNDOACTION); }

void ScintillaTextEditor::EndUndoBlock() { Send(Sci::SCI_ENDUNDOACTION); }

void ScintillaTextEditor::ClearUndo() { Send(Sci::SCI_EMPTYUNDOBUFFER); }

bool ScintillaTextEditor::IsModified() const { return Send(Sci::SCI_GETMODIFY) != 0; }

// Scintilla can only mark a text saved; a modified state is made by an
// undoable change that leaves the text as it was.
void ScintillaTextEditor::SetModified(bool modified) {
  if (!modified) {
    Send(Sci::SCI_SETSAVEPOINT);
    return;
  }
  // An already modified text needs nothing more; without this check each call would add another
  // undo step.
  if (IsModified()) return;
  // A space is added at the end and removed again in one undo block. The text stays as it was, but
  // the undo step moves it away from the save point. Read-only is lifted around this, or the edits
  // would be refused.
  const bool readOnly = IsReadOnly();
  Send(Sci::SCI_SETREADONLY, 0);
  BeginUndoBlock();
  const int end = Length();
  ReplaceRange(end, end, " ");
  ReplaceRange(end, end + 1, "");
  EndUndoBlock();
  Send(Sci::SCI_SETREADONLY, readOnly);
}

bool ScintillaTextEditor::IsReadOnly() const { return Send(Sci::SCI_GETREADONLY) != 0; }

void ScintillaTextEditor::SetReadOnly(bool readOnly) { Send(Sci::SCI_SETREADONLY, readOnly); }

// With onlyWordCharacters set to 1, a caret that is not in a word gives equal start and end, and
// so an empty string.
std::string ScintillaTextEditor::WordAtCaret() const {
  const long caret = Send(Sci::SCI_GETCURRENTPOS);
  const long start = Send(Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(caret), 1);
  const long end = Send(Sci::SCI_WORDENDPOSITION, static_cast<unsigned long>(caret), 1);
  return std::string(Text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// Without a callback set by SetHighlighterAt, the answer is an empty string.
std::string ScintillaTextEditor::HighlighterAt(int position) const {
  return highlighterAt_ ? highlighterAt_(position) : std::string();
}

}  // namespace quarn
