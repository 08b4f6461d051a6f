// TqnChooseDirButton: the folder button.
#include "foundation/ui/choose_dir_button.h"

#include <QStyle>

#include "foundation/ui/browse_for_folder.h"

namespace quarn {

TqnChooseDirButton::TqnChooseDirButton(QWidget* parent) : QPushButton(parent) {
  setFixedSize(25, 22);
  setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  connect(this, &QPushButton::clicked, this, &TqnChooseDirButton::ChooseFolder);
}

void TqnChooseDirButton::ChooseFolder() {
  if (!BrowseForFolder({}, {}, folder_)) {
    folder_.clear();
    return;
  }
  const QString folder = QString::fromStdString(folder_);
  if (edit_) {
    edit_->setText(folder);
    edit_->setFocus();
  }
  if (comboBox_) PassFolderToComboBox(folder);
}

// The combo box takes the folder as its text and its change signal
// (currentTextChanged) runs once, also when the text stays the same.
void TqnChooseDirButton::PassFolderToComboBox(const QString& folder) {
  const QString before = comboBox_->currentText();
  comboBox_->setCurrentText(folder);
  if (comboBox_->currentText() == before) emit comboBox_->currentTextChanged(before);
  comboBox_->setFocus();
}

}  // namespace quarn
