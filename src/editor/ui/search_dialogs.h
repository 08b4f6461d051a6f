// The search and replace dialogs, the confirmation box placed beside each
// match, and the commands that drive a search on a document's editor.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <string>

#include "editor/search.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;

namespace quarn {

class ScintillaTextEditor;
class TqnComboBox;

// "Search Text": the search box with its history, the options and the
// direction. Localised from [dlgTextSearch] of the common language file.
class TTextSearchDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TTextSearchDialog(QWidget* parent = nullptr);

  // Fills the controls from the state (the search text is set apart).
  virtual void LoadFromState(const TSearchState& state);
  // Stores the options and texts into the state.
  virtual void StoreToState(TSearchState& state) const;
  // Moves the typed texts to the top of their histories (after OK) and
  // copies the histories into the state (always).
  virtual void KeepHistories(TSearchState& state, bool accepted);

  TqnComboBox* cmbSearchText() const { return cmbSearchText_; }
  QCheckBox* chkCase() const { return chkCase_; }
  QCheckBox* chkWholeWord() const { return chkWholeWord_; }
  QCheckBox* chkSelected() const { return chkSelected_; }
  QCheckBox* chkFromCursor() const { return chkFromCursor_; }
  QRadioButton* opt1() const { return opt1_; }
  QRadioButton* opt2() const { return opt2_; }

 protected:
  // The replace dialog puts its own rows below the search box.
  QGridLayout* TextRows() const { return textRows_; }
  void Localise();

 private:
  TqnComboBox* cmbSearchText_;
  QCheckBox* chkCase_;
  QCheckBox* chkWholeWord_;
  QCheckBox* chkSelected_;
  QCheckBox* chkFromCursor_;
  QRadioButton* opt1_;
  QRadioButton* opt2_;
  QGridLayout* textRows_;
};

// "Replace text": the search dialog with the replacement box.
class TTextReplaceDialog : public TTextSearchDialog {
  Q_OBJECT
 public:
  explicit TTextReplaceDialog(QWidget* parent = nullptr);

  void LoadFromState(const TSearchState& state) override;
  void StoreToState(TSearchState& state) const override;
  void KeepHistories(TSearchState& state, bool accepted) override;

  TqnComboBox* cmbReplaceText() const { return cmbReplaceText_; }

 private:
  TqnComboBox* cmbReplaceText_;
};

// "Confirm replace": the question for one match, with Yes, No, Cancel and
// "Yes to all" (result 10). Localised from [dlgConfirmReplace].
class TConfirmReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kYesToAll = 10;
  explicit TConfirmReplaceDialog(QWidget* parent = nullptr);

  QLabel* lblConfirmation() const { return lblConfirmation_; }

 private:
  QLabel* lblConfirmation_;
};

// Where the confirmation box goes: match is the match's line on the screen
// (left at the match, height one line), area the screen rectangle of the
// editor's parent's client area, box the box's size. Centred over the area
// when the area is not wider than the box; else left at the match, moved
// left to end at the area's right edge. Above the line (4 pixels gap) when
// the line reaches below the upper two thirds of the area, else below it.
QPoint ConfirmBoxPosition(const QRect& match, const QRect& area, const QSize& box);

// Find (replaceMode false) and Replace: the dialog on editor, and the first
// search when it was confirmed with a search text.
void ShowSearchDialog(bool replaceMode, ScintillaTextEditor& editor);
// Find next (backwards false) and Find previous; first is true only for the
// search that a dialog starts. Beeps when nothing is found.
void SearchAgain(bool backwards, bool first, ScintillaTextEditor& editor);
// The replace question for the match selected in editor (line and column
// 1-based, as the search reports them). Yes replaces the match (leaving the
// caret before the replacement when the search runs backwards) and stops
// the search; "Yes to all" replaces every match from here on; No and Cancel
// stop. Identical texts are skipped without a question.
TReplaceAction ConfirmReplace(ScintillaTextEditor& editor, const std::string& searchText,
                              const std::string& replaceText, int column, int line, bool backwards);

// The confirmation box of the search in progress, if any (tests answer it).
TConfirmReplaceDialog* ActiveConfirmReplaceDialog();

}  // namespace quarn
