// TqnChooseDirButton: a small push button that lets the user pick a folder
// for a bound edit box or combo box and remembers the folder picked last.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <string>

namespace quarn {

class TqnChooseDirButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TqnChooseDirButton(QWidget* parent = nullptr);

  // The bound controls; either may be absent.
  void SetEdit(QLineEdit* edit) { edit_ = edit; }
  void SetComboBox(QComboBox* comboBox) { comboBox_ = comboBox; }
  QLineEdit* Edit() const { return edit_; }
  QComboBox* ComboBox() const { return comboBox_; }

  // The folder picked last; empty after a cancelled pick.
  const std::string& Folder() const { return folder_; }

 private:
  void ChooseFolder();
  void PassFolderToComboBox(const QString& folder);

  QPointer<QLineEdit> edit_;
  QPointer<QComboBox> comboBox_;
  std::string folder_;
};

}  // namespace quarn
