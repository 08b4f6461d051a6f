// The search and replace dialogs, the confirmation box and the search
// commands on a document's editor.
#include "editor/ui/search_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "editor/ui/controls/combo_box.h"
#include "editor/ui/scintilla_text_editor.h"
#include "foundation/app_paths.h"
#include "foundation/language_texts.h"
#include "foundation/ui/apply_language.h"
#include "foundation/ui/message_dialog.h"

namespace quarn {
namespace {

// This is the language-file section from which Localise takes the texts of both the search dialog
// and the replace dialog.
constexpr const char* kSearchSection = "dlgTextSearch";

// The confirmation box of the search in progress.
QPointer<TConfirmReplaceDialog>& ConfirmBox() {
  // A QPointer becomes null when its dialog is deleted. SearchAgain deletes the box after each
  // search, so the next search makes a new one.
  static QPointer<TConfirmReplaceDialog> box;
  return box;
}

QPushButton* AddButton(QDialogButtonBox* buttons, const char* name, const char* caption, int tag,
                       QDialogButtonBox::ButtonRole role) {
  auto* button = Named(new QPushButton(QString::fromLatin1(caption)), name, tag);
  buttons->addButton(button, role);
  return button;
}

// Builds a history combo box for the search or replace text, at least 260 pixels wide.
TqnComboBox* HistoryBox(const char* name) {
  auto* box = Named(new TqnComboBox, name);
  box->SetIsConfirmDelete(false);
  box->setMinimumWidth(260);
  return box;
}

// The typed text goes to the top of the box's list, and the box shows it.
void MoveTypedTextToTop(TqnComboBox* box) {
  // Empty text leaves the list alone. An exact, case-sensitive duplicate is removed first, so it
  // appears only once: list ["b","a"] with "a" typed becomes ["a","b"].
  const QString text = box->currentText();
  if (text.isEmpty()) return;
  const int present = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (present >= 0) box->removeItem(present);
  box->insertItem(0, text);
  box->setCurrentIndex(0);
}

// The early return means that only a call which loads the settings also connects the save at quit.
void LoadSettingsOnce() {
  if (SearchState().settingsLoaded) return;
  LoadSearchSettings();
  // The settings are written when the program ends, whatever else is skipped.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &SaveSearchSettings);
}

// The match's line on the screen: left at the match start, one line high.
QRect MatchRectOnScreen(QsciScintilla* control, int position) {
  // The position is 1-based, and Scintilla wants 0-based offsets. x and y are viewport
  // coordinates, mapped to the screen here. The rectangle is 1 pixel wide and as high as the
  // match's line.
  const int offset = position - 1;
  const auto x = control->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(offset));
  const auto y = control->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(offset));
  const auto line = control->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(offset));
  const auto height = control->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line));
  const QPoint topLeft = control->viewport()->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y)));
  return {topLeft, QSize(1, static_cast<int>(height))};
}

// Gives the widget's whole client area as a rectangle in screen coordinates.
QRect ClientAreaOnScreen(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

}  // namespace

TTextSearchDialog::TTextSearchDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgTextSearch"));
  setWindowTitle(QStringLiteral("Search Text"));
  cmbSearchText_ = HistoryBox("cmbSearchText");
  // The grid is kept in textRows_ so that TTextReplaceDialog can add its row 1 under the search
  // row.
  textRows_ = new QGridLayout;
  auto* label = Named(new QLabel(QStringLiteral("Search for:")), "lblSearchText");
  label->setBuddy(cmbSearchText_);
  textRows_->addWidget(label, 0, 0);
  textRows_->addWidget(cmbSearchText_, 0, 1);

  auto* options = Named(new QGroupBox(QStringLiteral("Options")), "gbSearchOptions");
  chkCase_ = Named(new QCheckBox(QStringLiteral("C&ase sensitivity")), "chkCase");
  chkWholeWord_ = Named(new QCheckBox(QStringLiteral("&Whole words only")), "chkWholeWord");
  chkSelected_ = Named(new QCheckBox(QStringLiteral("Selected text")), "chkSelected");
  chkFromCursor_ = Named(new QCheckBox(QStringLiteral("From cursor")), "chkFromCursor");
  auto* optionRows = new QVBoxLayout(options);
  for (QCheckBox* box : {chkCase_, chkWholeWord_, chkSelected_, chkFromCursor_}) optionRows->addWidget(box);

  auto* direction = Named(new QGroupBox(QStringLiteral("Direction")), "gbSearchDirection");
  opt1_ = Named(new QRadioButton(QStringLiteral("&Forward")), "opt1");
  opt2_ = Named(new QRadioButton(QStringLiteral("&Backward")), "opt2");
  opt1_->setChecked(true);
  auto* directionRows = new QVBoxLayout(direction);
  directionRows->addWidget(opt1_);
  directionRows->addWidget(opt2_);
  directionRows->addStretch();

  auto* buttons = new QDialogButtonBox;
  // As the default button, OK is what Enter presses.
  QPushButton* ok = AddButton(buttons, "btnOK", "OK", kCommonCtrlsTag, QDialogButtonBox::AcceptRole);
  AddButton(buttons, "btnCancel", "Cancel", kCommonCtrlsTag, QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* groups = new QHBoxLayout;
  groups->addWidget(options);
  groups->addWidget(direction);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(textRows_);
  layout->addLayout(groups);
  layout->addWidget(buttons);
  // The language texts are applied only after every named widget exists.
  Localise();
}

void TTextSearchDialog::Localise() { ApplyLanguage(this, CommonLanguageFile(), kSearchSection, 0); }

void TTextSearchDialog::LoadFromState(const TSearchState& state) {
  chkCase_->setChecked(state.matchCase);
  chkWholeWord_->setChecked(state.wholeWord);
  chkSelected_->setChecked(state.selectedOnly);
  chkFromCursor_->setChecked(state.fromCursor);
  (state.backwards ? opt2_ : opt1_)->setChecked(true);
  // The search text itself is not set here; ShowSearchDialog sets it next from the editor.
  cmbSearchText_->SetItems(state.searchHistory);
}

void TTextSearchDialog::StoreToState(TSearchState& state) const {
  state.matchCase = chkCase_->isChecked();
  state.wholeWord = chkWholeWord_->isChecked();
  state.selectedOnly = chkSelected_->isChecked();
  state.fromCursor = chkFromCursor_->isChecked();
  state.backwards = opt2_->isChecked();
  state.searchText = cmbSearchText_->currentText().toStdString();
}

// The history is stored whether or not the dialog was accepted; the typed text moves to the top
// only on OK.
void TTextSearchDialog::KeepHistories(TSearchState& state, bool accepted) {
  if (accepted) MoveTypedTextToTop(cmbSearchText_);
  state.searchHistory = cmbSearchText_->Items();
}

TTextReplaceDialog::TTextReplaceDialog(QWidget* parent) : TTextSearchDialog(parent) {
  setObjectName(QStringLiteral("dlgTextReplace"));
  setWindowTitle(QStringLiteral("Replace text"));
  cmbReplaceText_ = HistoryBox("cmbReplaceText");
  auto* label = Named(new QLabel(QStringLiteral("&Replace with:")), "lblReplaceText");
  label->setBuddy(cmbReplaceText_);
  TextRows()->addWidget(label, 1, 0);
  TextRows()->addWidget(cmbReplaceText_, 1, 1);
  // Localise runs again because the base constructor's call ran before the replace label and box
  // existed.
  Localise();
}

void TTextReplaceDialog::LoadFromState(const TSearchState& state) {
  TTextSearchDialog::LoadFromState(state);
  cmbReplaceText_->SetItems(state.replaceHistory);
  // Unlike the search text, the replace text comes back from the state.
  cmbReplaceText_->setCurrentText(QString::fromStdString(state.replaceText));
}

void TTextReplaceDialog::StoreToState(TSearchState& state) const {
  TTextSearchDialog::StoreToState(state);
  state.replaceText = cmbReplaceText_->currentText().toStdString();
}

void TTextReplaceDialog::KeepHistories(TSearchState& state, bool accepted) {
  TTextSearchDialog::KeepHistories(state, accepted);
  if (accepted) MoveTypedTextToTop(cmbReplaceText_);
  state.replaceHistory = cmbReplaceText_->Items();
}

TConfirmReplaceDialog::TConfirmReplaceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgConfirmReplace"));
  setWindowTitle(QStringLiteral("Confirm replace"));
  auto* icon = Named(new QLabel, "imgIcon");
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  lblConfirmation_ = Named(new QLabel, "lblConfirmation");
  lblConfirmation_->setWordWrap(true);
  lblConfirmation_->setFixedWidth(300);

  auto* buttons = new QDialogButtonBox;
  const struct {
    const char* name;
    const char* caption;
    DialogResult result;
  } answers[] = {{"btnYes", "&Yes", DialogResult::Yes},
                 {"btnNo", "&No", DialogResult::No},
                 {"btnCancel", "Cancel", DialogResult::Cancel},
                 {"btnYesToAll", "Yes to &all", DialogResult::YesToAll}};
  for (const auto& answer : answers) {
    QPushButton* button = AddButton(buttons, answer.name, answer.caption, kCommonCtrlsTag, QDialogButtonBox::ActionRole);
    const int result = static_cast<int>(answer.result);
    // Each button closes the dialog with its DialogResult as the exec() result; the same number is
    // also kept in the "modalResult" property.
    button->setProperty("modalResult", result);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  }
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(lblConfirmation_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  ApplyLanguage(this, CommonLanguageFile(), "dlgConfirmReplace", 0);
}

// If the area is no wider than the box, the box is centred, which can give a negative offset: area
// 200 wide, box 300, x = left − 50. Otherwise the box sits at the match's left but no further
// right than the area allows: area 0..800, box 300, match at 700, x = 500. The box goes 4 pixels
// below the match, or above it when the match's bottom is in the lower third: area height 600,
// match top 450 and height 16, 466 > 400, so y = 450 − 4 − box height.
QPoint ConfirmBoxPosition(const QRect& match, const QRect& area, const QSize& box) {
  int x = area.left() + (area.width() - box.width()) / 2;
  if (area.width() > box.width()) x = std::min(match.left(), area.left() + area.width() - box.width());
  const bool lowerThird = match.top() + match.height() > area.top() + area.height() * 2 / 3;
  const int y = lowerThird ? match.top() - 4 - box.height() : match.top() + match.height() + 4;
  return {x, y};
}

void ShowSearchDialog(bool replaceMode, ScintillaTextEditor& editor) {
  TSearchState& state = SearchState();
  state.replaceMode = replaceMode;
  LoadSettingsOnce();
  // The dialog is owned by the window of the editor's control.
  QWidget* owner = editor.Control()->window();
  std::unique_ptr<TTextSearchDialog> dialog =
      replaceMode ? std::make_unique<TTextReplaceDialog>(owner) : std::make_unique<TTextSearchDialog>(owner);
  dialog->LoadFromState(state);
  // The editor's text replaces the search text from the state.
  dialog->cmbSearchText()->setCurrentText(QString::fromStdString(InitialSearchText(editor)));
  const bool accepted = dialog->exec() == QDialog::Accepted;
  // The histories are kept before the early return, so a cancelled dialog still saves them.
  dialog->KeepHistories(state, accepted);
  if (!accepted) return;
  dialog->StoreToState(state);
  dialog.reset();
  // The first search starts at the caret only if "From cursor" is checked. Afterwards
  // continueFromCaret is true, so later SearchAgain calls carry on from the caret.
  state.continueFromCaret = state.fromCursor;
  // An empty search text searches nothing.
  if (state.searchText.empty()) return;
  SearchAgain(state.backwards, true, editor);
  state.continueFromCaret = true;
}

void SearchAgain(bool backwards, bool first, ScintillaTextEditor& editor) {
  const int found = SearchAgainIn(editor, backwards, first,
                                  [&editor, backwards](const std::string& searchText, const std::string& replaceText,
                                                       int line, int column) {
                                    return ConfirmReplace(editor, searchText, replaceText, column, line, backwards);
                                  });
  // A beep signals no match. The confirmation box of this search is then deleted, and ConfirmBox()
  // becomes null.
  if (found == 0) QApplication::beep();
  delete ConfirmBox().data();
}

TReplaceAction ConfirmReplace(ScintillaTextEditor& editor, const std::string& searchText,
                              const std::string& replaceText, int column, int line, bool backwards) {
  // Identical search and replace texts are skipped without asking.
  if (searchText == replaceText) return TReplaceAction::Skip;
  QsciScintilla* control = editor.Control();
  // Columns are 1-based here: on a line starting at 41, column 5 gives position 45.
  const QRect match = MatchRectOnScreen(control, editor.LineStart(line) + column - 1);
  const QRect area = ClientAreaOnScreen(control->parentWidget() ? control->parentWidget() : control);
  QPointer<TConfirmReplaceDialog>& box = ConfirmBox();
  // One box is made per search and reused for every match it confirms.
  if (!box) box = new TConfirmReplaceDialog(control->window());
  // Message 5010 comes from the language texts; when it is empty, an English question is used.
  const std::string text = GetMessageText(5010).empty() ? "Replace this occurrence of \"" + searchText + "\"?"
                                                        : FormatMessage(5010, {searchText});
  box->lblConfirmation()->setText(QString::fromStdString(text));
  box->adjustSize();
  box->createWinId();  // so that the frame counts in the box's size where it is known
  box->move(ConfirmBoxPosition(match, area, box->frameGeometry().size()));
  // Yes replaces the selected text. Going backwards, the caret then moves back by the length of
  // the replacement. YesToAll is the only answer that returns ReplaceAll.
  switch (static_cast<DialogResult>(box->exec())) {
    case DialogResult::Yes:
      editor.ReplaceSelection(replaceText);
      if (backwards) editor.SetCaret(editor.Caret() - static_cast<int>(replaceText.size()));
      return TReplaceAction::Cancel;
    case DialogResult::YesToAll:
      return TReplaceAction::ReplaceAll;
    default:
      return TReplaceAction::Cancel;
  }
}

// The answer is null while no search has a confirmation box open.
TConfirmReplaceDialog* ActiveConfirmReplaceDialog() { return ConfirmBox().data(); }

}  // namespace quarn
