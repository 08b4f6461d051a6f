// The document-window base of both programs: file name, index in the main
// window's list, modified state, template state and the ten operations every
// document window fills; and its MDI flavour.
#pragma once

#include <QWidget>
#include <string>

#include "foundation/file_utils.h"

namespace quarn {

class TCustomMainForm;

class TCustomChildForm : public QWidget {
  Q_OBJECT

 public:
  explicit TCustomChildForm(TCustomMainForm* mainForm);
  ~TCustomChildForm() override;

  // Runs the creation steps that need the window's own overrides: register
  // with the main window (which loads the file) and set up the template
  // state. Called once, right after construction.
  void Create(const std::string& fileName);

  // The ten operations, in their designed order.
  virtual bool IsModified() const { return modified_; }
  virtual void PrepareTemplateManager() {}
  virtual bool SaveToFile(const std::string& fileName, bool markSaved);
  virtual bool LoadFromFile(const std::string& fileName);
  virtual bool WriteThrough(const std::string& /*fileName*/) { return false; }
  virtual void RebaseLinks(const std::string& /*newPath*/) {}
  virtual void InsertFile(const std::string& /*fileName*/) {}
  virtual bool ContextHelp(bool /*queryOnly*/) { return false; }
  virtual void AttachTemplate(bool inherit, const std::string& templatePath);
  virtual void InitTemplateState();

  // The text kept as a recovery copy when the program is ended by the
  // system; empty for windows that hold no editable text.
  virtual std::string RecoveryText() const { return {}; }
  // Puts a recovered text into the window as an unsaved change.
  virtual void SetRecoveredText(const std::string& /*text*/) {}

  bool IsUntitled() const;
  const std::string& GetFileName() const { return fileName_; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  void SetModified(bool modified);
  const std::string& Extension() const { return extension_; }
  FileTime FileDate() const { return fileDate_; }
  TCustomMainForm* MainForm() const { return mainForm_; }

  // The close question: asks about unsaved changes (Yes saves, No discards,
  // Cancel keeps the window) and puts back a backup copy. False when the
  // window must stay open.
  bool CloseQuery();

 protected:
  void closeEvent(QCloseEvent* event) override;

 public:
  // Template state (page templates).
  bool isTemplate = false;
  bool isTemplateInstance = false;
  bool templateMissing = false;
  bool notInRepository = false;
  std::string templateFile;
  std::string sitePath;

 signals:
  // The modified state may have changed (the main window updates its
  // commands).
  void modifiedChanged();

 protected:
  void RefreshExtension(const std::string& fileName);

 private:
  TCustomMainForm* mainForm_;
  std::string fileName_;
  int index_ = 0;
  bool modified_ = false;
  std::string extension_;
  FileTime fileDate_ = 0;
};

// A document window inside the main window's MDI area; it is freed when it
// closes.
class TMDIChildForm : public TCustomChildForm {
  Q_OBJECT
 public:
  explicit TMDIChildForm(TCustomMainForm* mainForm);
};

}  // namespace quarn
