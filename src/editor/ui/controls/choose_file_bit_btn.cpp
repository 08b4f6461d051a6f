// TqnChooseFileBitBtn and TqnChoosePictureBitBtn: the browse buttons.
#include "editor/ui/controls/choose_file_bit_btn.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>

#include "framework/dialog_filter.h"

namespace quarn {
namespace {

constexpr const char* kFileFilter = "All files (*.*)";
constexpr const char* kPictureFilter =
    "All (*.bmp; *.ico)|*.bmp; *.ico|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico";

}  // namespace

TqnBrowseBitBtn::TqnBrowseBitBtn(std::string filter, QWidget* parent)
    : QPushButton(parent), filter_(std::move(filter)) {
  setFixedSize(25, 22);
  setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
}

QString TqnBrowseBitBtn::ChooseFile(const QString& startFile) {
  // A dialog made here lives only for this call. A supplied dialog is reused as it is, without
  // this button's filter or file mode.
  std::unique_ptr<QFileDialog> ownDialog;
  QFileDialog* dialog = openDialog_;
  if (!dialog) {
    ownDialog = std::make_unique<QFileDialog>(window());
    dialog = ownDialog.get();
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::string& filter : DialogNameFilters(filter_)) filters << QString::fromStdString(filter);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    // filterIndex_ is 1-based: with three filters, 2 selects filters[1]. Out-of-range values leave
    // the dialog's default filter.
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size()) dialog->selectNameFilter(filters[filterIndex_ - 1]);
  }
  if (!startFile.isEmpty()) dialog->selectFile(startFile);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().front();
}

// Connected in the constructor, so the handler runs before any clicked
// handler connected later by the window.
TqnChooseFileBitBtn::TqnChooseFileBitBtn(QWidget* parent) : TqnBrowseBitBtn(kFileFilter, parent) {
  connect(this, &QPushButton::clicked, this, &TqnChooseFileBitBtn::ChooseAndPass);
}

void TqnChooseFileBitBtn::ChooseAndPass() {
  // Cleared first so that a cancelled click leaves ChosenFile empty and Chosen false.
  chosenFile_.clear();
  chosen_ = false;
  const QString file = ChooseFile({});
  if (file.isEmpty()) return;
  chosen_ = true;
  chosenFile_ = file.toStdString();
  if (QLineEdit* edit = Edit()) {
    edit->setText(file);
    edit->setFocus();
  }
  QComboBox* combo = Combo();
  if (!combo) return;
  {
    // Signals stay blocked while the list and text change, so listeners see no intermediate index
    // or text changes, only the single currentTextChanged emitted after the block.
    const QSignalBlocker blocker(combo);
    if (isAddToListAfterClick_) {
      // An exact, case-sensitive match reuses the existing row, so choosing the same file twice
      // adds no duplicate.
      int row = combo->findText(file, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (row < 0) {
        combo->addItem(file);
        row = combo->count() - 1;
      }
      combo->setCurrentIndex(row);
    }
    combo->setCurrentText(file);
  }
  emit combo->currentTextChanged(combo->currentText());
  combo->setFocus();
}

TqnChoosePictureBitBtn::TqnChoosePictureBitBtn(QWidget* parent) : TqnBrowseBitBtn(kPictureFilter, parent) {
  connect(this, &QPushButton::clicked, this, &TqnChoosePictureBitBtn::ChooseAndLoad);
}

void TqnChoosePictureBitBtn::ChooseAndLoad() {
  // The dialog is not even shown without a bound image label.
  if (!image_) return;
  const QString file = ChooseFile(QString::fromStdString(fileName_));
  if (file.isEmpty()) return;
  // A file that cannot be loaded gives a null pixmap, which empties the label, yet its name is
  // still stored and shown.
  image_->setPixmap(QPixmap(file));
  fileName_ = file.toStdString();
  if (QLineEdit* edit = Edit()) {
    const QSignalBlocker blocker(edit);
    edit->setText(file);
  }
  if (QComboBox* combo = Combo()) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentText(file);
  }
}

}  // namespace quarn
