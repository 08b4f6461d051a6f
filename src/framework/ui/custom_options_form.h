// TCustomOptionsForm: the base of the options dialogs, with the page
// "Common" (desktop autosave, new document on start) and OK, Cancel, Apply.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace quarn {

// Reads its settings from [Common] of MainSettingsFile when created and
// writes them in ApplyOptions. Derived dialogs add pages to PageControl(),
// call Localise() once their pages exist and extend ApplyOptions.
class TCustomOptionsForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCustomOptionsForm(QWidget* parent = nullptr);

  // Writes the dialog's choices: the desktop autosave flag and setting, and
  // the "NewOnStart" setting that the main window reads at its next start.
  virtual void ApplyOptions();

 protected:
  // "PageControl1"; its first page is "tsCommon".
  QTabWidget* PageControl() const { return pageControl_; }

  // Localises the dialog from ProgramLanguageFile, section "frmOpts", and
  // gives each page of the page control its caption by the same rules as a
  // control's. The base runs it at creation; a derived dialog runs it again
  // after adding its pages.
  void Localise();

 private:
  QTabWidget* pageControl_ = nullptr;
  QCheckBox* chkSaveDesk_ = nullptr;
  QCheckBox* chkNewOnStart_ = nullptr;
};

}  // namespace quarn
