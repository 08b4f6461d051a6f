// TqnChooseFileBitBtn and TqnChoosePictureBitBtn: small browse buttons that
// let the user pick a file (a picture) for bound edit and combo boxes.
#pragma once

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

namespace quarn {

// The parts both buttons share: the bound controls, the filter in the
// stored form "Description|*.a;*.b|…", and the dialog (a supplied one, or
// one made for each click).
class TqnBrowseBitBtn : public QPushButton {
  Q_OBJECT
 public:
  void SetEdit(QLineEdit* edit) { edit_ = edit; }
  void SetCombo(QComboBox* combo) { combo_ = combo; }
  QLineEdit* Edit() const { return edit_; }
  QComboBox* Combo() const { return combo_; }
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string filter) { filter_ = std::move(filter); }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int index) { filterIndex_ = index; }
  // A dialog of the window's own; without it each click makes one.
  void SetOpenDialog(QFileDialog* dialog) { openDialog_ = dialog; }
  QFileDialog* OpenDialog() const { return openDialog_; }

 protected:
  TqnBrowseBitBtn(std::string filter, QWidget* parent);
  // Shows the supplied or a new dialog starting at startFile; the chosen
  // file, empty when cancelled.
  QString ChooseFile(const QString& startFile);

 private:
  QPointer<QLineEdit> edit_;
  QPointer<QComboBox> combo_;
  QPointer<QFileDialog> openDialog_;
  std::string filter_;
  int filterIndex_ = 1;
};

// Puts the chosen file into the bound edit (text and focus) and combo box
// (text, added to its list once with IsAddToListAfterClick, then its change
// signal once and the focus). Its own clicked handlers run after that.
class TqnChooseFileBitBtn : public TqnBrowseBitBtn {
  Q_OBJECT
 public:
  explicit TqnChooseFileBitBtn(QWidget* parent = nullptr);

  bool IsAddToListAfterClick() const { return isAddToListAfterClick_; }
  void SetIsAddToListAfterClick(bool on) { isAddToListAfterClick_ = on; }

  // The result of the last click: the file and whether one was chosen.
  const std::string& ChosenFile() const { return chosenFile_; }
  bool Chosen() const { return chosen_; }

 private:
  void ChooseAndPass();

  bool isAddToListAfterClick_ = false;
  std::string chosenFile_;
  bool chosen_ = false;
};

// Loads the chosen picture into the bound image label and puts its name into
// the bound edit and combo box (no change signal, no focus). Nothing happens
// without an image.
class TqnChoosePictureBitBtn : public TqnBrowseBitBtn {
  Q_OBJECT
 public:
  explicit TqnChoosePictureBitBtn(QWidget* parent = nullptr);

  void SetImage(QLabel* image) { image_ = image; }
  QLabel* Image() const { return image_; }
  // The picture file loaded last.
  const std::string& FileName() const { return fileName_; }

 private:
  void ChooseAndLoad();

  QPointer<QLabel> image_;
  std::string fileName_;
};

}  // namespace quarn
