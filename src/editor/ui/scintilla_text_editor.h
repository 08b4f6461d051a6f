// ScintillaTextEditor: the ITextEditor of a QsciScintilla control, working on
// the control's bytes (UTF-8 mode, CR LF line breaks) without copies.
#pragma once

#include <functional>

#include "editor/text_editor.h"

class QsciScintilla;

namespace quarn {

class ScintillaTextEditor : public ITextEditor {
 public:
  explicit ScintillaTextEditor(QsciScintilla* control) : control_(control) {}

  QsciScintilla* Control() const { return control_; }

  // Replaces the whole text by bytes as they are (line breaks converted to
  // CR LF), with an empty undo history and not modified. Read-only does not
  // stop it. It sends no modification notifications (they make a large load
  // ten times slower): whoever keeps data per line starts again after it.
  void LoadBytes(std::string_view bytes);
  // Replaces the whole text by bytes as one undoable change, so the text is
  // modified and Undo goes back to the text before.
  void ReplaceAllBytes(std::string_view bytes);
  // Inserts bytes (line breaks converted to CR LF) at the caret in place of
  // the selection.
  void InsertBytesAtCaret(std::string_view bytes);

  // Who answers HighlighterAt (the window knows its highlighter).
  void SetHighlighterAt(std::function<std::string(int position)> highlighterAt) {
    highlighterAt_ = std::move(highlighterAt);
  }

  std::string_view Text() const override;
  int Length() const override;
  int LineCount() const override;
  int LineStart(int line) const override;
  int Caret() const override;
  void SetCaret(int position) override;
  int SelectionStart() const override;
  int SelectionEnd() const override;
  void SetSelection(int start, int end) override;
  std::string SelectedText() const override;
  void ReplaceSelection(std::string_view text) override;
  void InsertText(int position, std::string_view text) override;
  void BeginUndoBlock() override;
  void EndUndoBlock() override;
  void ClearUndo() override;
  bool IsModified() const override;
  void SetModified(bool modified) override;
  bool IsReadOnly() const override;
  void SetReadOnly(bool readOnly) override;
  std::string WordAtCaret() const override;
  std::string HighlighterAt(int position) const override;

 private:
  long Send(unsigned message, unsigned long wParam = 0, long lParam = 0) const;
  // Replaces the target range [start, end) (0-based) by bytes.
  void ReplaceRange(int start, int end, std::string_view bytes);

  QsciScintilla* control_;
  std::function<std::string(int)> highlighterAt_;
};

}  // namespace quarn
