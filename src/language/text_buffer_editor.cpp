// TTextBufferEditor: text, selection and editing over a string; the
// highlighter names of the text from one whole-text highlighting.
#include "language/text_buffer_editor.h"

#include <algorithm>

#include "editor/highlighter.h"
#include "editor/highlighter_setup.h"

namespace quarn {

namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

TTextBufferEditor::TTextBufferEditor() = default;
TTextBufferEditor::TTextBufferEditor(std::string text) : text_(std::move(text)) {}
TTextBufferEditor::TTextBufferEditor(TTextBufferEditor&&) noexcept = default;
TTextBufferEditor& TTextBufferEditor::operator=(TTextBufferEditor&&) noexcept = default;
TTextBufferEditor::~TTextBufferEditor() = default;

void TTextBufferEditor::SetText(std::string text) {
  text_ = std::move(text);
  // Replacing the text collapses the selection to position 1 and re-highlights it, but leaves the
  // modified flag as it was.
  caret_ = anchor_ = 1;
  Changed();
}

void TTextBufferEditor::SetHighlighting(const std::string& hlIni, int kind) {
  // SetupHighlighter receives the previous highlighter and returns the one to keep, and Changed
  // then rebuilds the runs with it.
  highlighter_ = SetupHighlighter(std::move(highlighter_), hlIni, kind, text_);
  Changed();
}

// The runs are rebuilt from scratch after every change. Without a highlighter they stay empty, and
// HighlighterAt then answers an empty name.
void TTextBufferEditor::Changed() {
  runs_.clear();
  if (!highlighter_) return;
  for (HighlightRun& run : HighlightText(highlighter_.get(), text_))
    if (runs_.empty() || runs_.back().highlighter != run.highlighter)
      runs_.push_back({run.start, std::move(run.highlighter)});
}

int TTextBufferEditor::LineCount() const {
  // The line count is the number of LF characters plus one, so empty text has one line and a
  // trailing LF adds an empty last line.
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

int TTextBufferEditor::LineStart(int line) const {
  size_t at = 0;
  for (int l = 1; l < line; ++l) {
    const size_t lf = text_.find('\n', at);
    // A line past the last one maps to Length() + 1, and line numbers of 1 or below map to 1.
    if (lf == std::string::npos) return Length() + 1;
    at = lf + 1;
  }
  return static_cast<int>(at) + 1;
}

// Caret and anchor are both clamped to 1..Length() + 1, so any selection collapses.
void TTextBufferEditor::SetCaret(int position) { caret_ = anchor_ = std::clamp(position, 1, Length() + 1); }

void TTextBufferEditor::SetSelection(int start, int end) {
  // The start may lie after the end. SelectionStart and SelectionEnd order the two.
  anchor_ = std::clamp(start, 1, Length() + 1);
  caret_ = std::clamp(end, 1, Length() + 1);
}

std::string TTextBufferEditor::SelectedText() const {
  return text_.substr(static_cast<size_t>(SelectionStart() - 1),
                      static_cast<size_t>(SelectionEnd() - SelectionStart()));
}

void TTextBufferEditor::ReplaceSelection(std::string_view text) {
  const int start = SelectionStart();
  text_.replace(static_cast<size_t>(start - 1), static_cast<size_t>(SelectionEnd() - start), text);
  // The caret lands just after the inserted text, with an empty selection.
  SetCaret(start + static_cast<int>(text.size()));
  modified_ = true;
  Changed();
}

void TTextBufferEditor::InsertText(int position, std::string_view text) {
  position = std::clamp(position, 1, Length() + 1);
  text_.insert(static_cast<size_t>(position - 1), text);
  const int shift = static_cast<int>(text.size());
  // Only marks strictly after the insertion point shift. For example, inserting "ab" at 5 leaves a
  // caret at 5 but moves one at 6 to 8.
  if (caret_ > position) caret_ += shift;
  if (anchor_ > position) anchor_ += shift;
  modified_ = true;
  Changed();
}

std::string TTextBufferEditor::WordAtCaret() const {
  int start = caret_;
  int end = caret_;
  while (start > 1 && IsWordChar(text_[static_cast<size_t>(start - 2)])) --start;
  while (end <= Length() && IsWordChar(text_[static_cast<size_t>(end - 1)])) ++end;
  return text_.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start));
}

std::string TTextBufferEditor::HighlighterAt(int position) const {
  // upper_bound finds the first run starting after the position, and the run before it covers the
  // position. For example, with runs at 1 and 40, position 40 gives the second run and 39 the
  // first. A position before the first run answers an empty name.
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), position,
                                      [](int p, const TRun& run) { return p < run.start; });
  return after == runs_.begin() ? std::string() : std::prev(after)->highlighter;
}

}  // namespace quarn
