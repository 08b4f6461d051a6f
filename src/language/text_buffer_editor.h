// TTextBufferEditor: an editor without a window over a text held in memory,
// for the hidden scans of files and for the command-line tools.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/text_editor.h"

namespace quarn {

class TSynHighlighter;

class TTextBufferEditor : public ITextEditor {
 public:
  TTextBufferEditor();
  explicit TTextBufferEditor(std::string text);
  TTextBufferEditor(TTextBufferEditor&&) noexcept;
  TTextBufferEditor& operator=(TTextBufferEditor&&) noexcept;
  ~TTextBufferEditor() override;

  void SetText(std::string text);
  // Highlights the text with the highlighter of a language kind (settings
  // from hlIni), so that HighlighterAt answers.
  void SetHighlighting(const std::string& hlIni, int kind);

  std::string_view Text() const override { return text_; }
  int Length() const override { return static_cast<int>(text_.size()); }
  int LineCount() const override;
  int LineStart(int line) const override;
  int Caret() const override { return caret_; }
  void SetCaret(int position) override;
  int SelectionStart() const override { return std::min(caret_, anchor_); }
  int SelectionEnd() const override { return std::max(caret_, anchor_); }
  void SetSelection(int start, int end) override;
  std::string SelectedText() const override;
  void ReplaceSelection(std::string_view text) override;
  void InsertText(int position, std::string_view text) override;
  void BeginUndoBlock() override {}
  void EndUndoBlock() override {}
  void ClearUndo() override {}
  bool IsModified() const override { return modified_; }
  void SetModified(bool modified) override { modified_ = modified; }
  bool IsReadOnly() const override { return readOnly_; }
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  // The run of letters, digits and "_" around the caret.
  std::string WordAtCaret() const override;
  std::string HighlighterAt(int position) const override;

 private:
  struct TRun {
    int start;
    std::string highlighter;
  };
  void Changed();

  std::string text_;
  int caret_ = 1;
  int anchor_ = 1;
  bool modified_ = false;
  bool readOnly_ = false;
  std::unique_ptr<TSynHighlighter> highlighter_;
  // The highlighter names by the position where each starts.
  std::vector<TRun> runs_;
};

}  // namespace quarn
