// The interface through which engines work on an editing control: text,
// positions, caret, selection, editing, undo, modified and read-only state.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

// Positions are 1-based byte indexes into the text, whose line breaks are
// CR LF; the caret is the index of the character after it.
class ITextEditor {
 public:
  virtual ~ITextEditor() = default;

  // The whole text; valid until the next change.
  virtual std::string_view Text() const = 0;
  virtual int Length() const = 0;
  virtual int LineCount() const = 0;
  // The position of the first character of a 1-based line.
  virtual int LineStart(int line) const = 0;

  virtual int Caret() const = 0;
  virtual void SetCaret(int position) = 0;
  // The selection as [start, end) positions; start == end when empty.
  virtual int SelectionStart() const = 0;
  virtual int SelectionEnd() const = 0;
  virtual void SetSelection(int start, int end) = 0;
  virtual std::string SelectedText() const = 0;
  virtual void ReplaceSelection(std::string_view text) = 0;
  virtual void InsertText(int position, std::string_view text) = 0;

  virtual void BeginUndoBlock() = 0;
  virtual void EndUndoBlock() = 0;
  virtual void ClearUndo() = 0;
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
  virtual bool IsReadOnly() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;

  virtual std::string WordAtCaret() const = 0;
  // The language name of the highlighter in effect at a position; empty
  // without highlighting.
  virtual std::string HighlighterAt(int position) const = 0;
};

}  // namespace quarn
