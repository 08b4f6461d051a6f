// A plain text document window: loads a file's text, keeps its line-break
// convention, and saves it back. Serves until a program brings its own
// document windows.
#pragma once

#include "framework/ui/custom_child_form.h"

class QPlainTextEdit;

namespace quarn {

class TPlainChildForm : public TMDIChildForm {
  Q_OBJECT
 public:
  explicit TPlainChildForm(TCustomMainForm* mainForm);

  bool IsModified() const override;
  bool SaveToFile(const std::string& fileName, bool markSaved) override;
  bool LoadFromFile(const std::string& fileName) override;
  bool WriteThrough(const std::string& fileName) override;
  void InsertFile(const std::string& fileName) override;
  std::string RecoveryText() const override;
  void SetRecoveredText(const std::string& text) override;

  QPlainTextEdit* Editor() const { return editor_; }

 private:
  std::string TextForFile() const;

  QPlainTextEdit* editor_;
  std::string lineBreak_ = "\n";
};

}  // namespace quarn
