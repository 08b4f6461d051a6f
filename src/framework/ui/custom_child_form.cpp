// The document-window base of both programs: file name, index in the main
// window's list, modified state, template state and the ten operations every
// document window fills; and its MDI flavour.
#include "framework/ui/custom_child_form.h"

#include <QCloseEvent>

#include "foundation/language_texts.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"
#include "foundation/ui/message_dialog.h"
#include "framework/backup_copies.h"
#include "framework/frame_state.h"
#include "framework/ui/custom_main_form.h"

namespace quarn {

TCustomChildForm::TCustomChildForm(TCustomMainForm* mainForm) : QWidget(nullptr), mainForm_(mainForm) {
  index_ = static_cast<int>(mainForm_->Children().size());
}

TCustomChildForm::~TCustomChildForm() {
  // A window always goes away, whatever its main window says.
  try {
    mainForm_->UnregisterChild(this);
    if (mainForm_->ActiveChild() == this) mainForm_->SetActiveChild(nullptr);
  } catch (...) {
  }
}

void TCustomChildForm::Create(const std::string& fileName) {
  fileName_ = fileName;
  mainForm_->RegisterChild(this, fileName);
  InitTemplateState();
}

void TCustomChildForm::SetModified(bool modified) {
  modified_ = modified;
  emit modifiedChanged();
}

void TCustomChildForm::closeEvent(QCloseEvent* event) {
  if (CloseQuery()) event->accept();
  else event->ignore();
}

bool TCustomChildForm::IsUntitled() const { return IsUntitledName(fileName_); }

void TCustomChildForm::RefreshExtension(const std::string& fileName) {
  extension_ = LowerAscii(ExtractFileExt(fileName));
}

bool TCustomChildForm::SaveToFile(const std::string& fileName, bool markSaved) {
  SetModified(!markSaved);
  RefreshExtension(fileName);
  DropBackup(fileName);
  fileDate_ = FileWriteTime(fileName);
  return true;
}

bool TCustomChildForm::LoadFromFile(const std::string& fileName) {
  RefreshExtension(fileName);
  if (!RestoreBackup(fileName))
    ShowMessageDialog(FormatMessage(5101, {BackupNameOf(fileName)}), DialogKind::Error, DialogButton::OK);
  fileDate_ = FileWriteTime(fileName);
  return true;
}

void TCustomChildForm::AttachTemplate(bool inherit, const std::string& templatePath) {
  if (!inherit) return;
  templateFile = templatePath;
  isTemplateInstance = true;
}

void TCustomChildForm::InitTemplateState() {
  if (isTemplate || isTemplateInstance) PrepareTemplateManager();
}

bool TCustomChildForm::CloseQuery() {
  if (IsModified() && !Frame().skipSaveOnExit) {
    const DialogResult answer =
        ShowMessageDialog(FormatMessage(5004, {windowTitle().toStdString()}), DialogKind::Confirmation,
                          DialogButton::Yes | DialogButton::No | DialogButton::Cancel);
    if (answer == DialogResult::Cancel) return false;
    if (answer == DialogResult::Yes) {
      // Keeping the text was asked for: a cancelled or failed save keeps
      // the window open rather than losing it.
      if (IsUntitled()) {
        if (!mainForm_->SaveDocumentAs(this)) return false;
      } else if (!SaveToFile(fileName_, true)) {
        return false;
      }
    }
  }
  isTemplateInstance = false;
  isTemplate = false;
  if (!RestoreBackup(fileName_))
    ShowMessageDialog(FormatMessage(5101, {BackupNameOf(fileName_)}), DialogKind::Error, DialogButton::OK);
  return true;
}

TMDIChildForm::TMDIChildForm(TCustomMainForm* mainForm) : TCustomChildForm(mainForm) {
  setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace quarn
