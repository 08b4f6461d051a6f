// TQuarnEditorMainForm: the editor's MDI main window with the editing, HTML,
// search, code and tool commands, the dock area and the editor's settings.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "browser/help_request.h"
#include "framework/ui/main_mdi_form.h"

class QComboBox;
class QMenu;

namespace quarn {

class ScintillaTextEditor;
class TCheckHowAppEndThread;

// Private message codes of the editor's main window.
enum EditorMainMessage : int {
  kMsgShowHelpBrowser = 9,
  kMsgDesignViewActive = 1000,  // enables the block-format list
  kMsgSourceViewActive = 1001,  // disables it
};

class TQuarnEditorMainForm : public TMainMDIForm {
  Q_OBJECT

 public:
  explicit TQuarnEditorMainForm(const std::string& className);
  ~TQuarnEditorMainForm() override;

  // An untitled document is not made when its template has disappeared.
  TCustomChildForm* OpenDocument(const std::string& fileName) override;
  bool IsTemplateFile(const std::string& fileName) override;
  void LoadSettings(IniFile* ini) override;
  void SaveSettings(IniFile* ini) override;
  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override;

  // The editor of the active document while it shows its source, or none.
  ScintillaTextEditor* CurrentEditor() const;
  // [Common] "UseSiteMan", read once at the first LoadSettings.
  bool UseSiteMan() const { return useSiteMan_.value_or(false); }
  QMenu* PopupMenuSymbol() const { return popupMenuSymbol_; }
  QComboBox* HtmlStyles() const { return cmbHtmlStyles_; }
  // The entity that Insert Symbol repeats; empty before the first choice.
  const QString& LastSymbol() const { return lastSymbol_; }

  // Starts the companion browser in help mode (or brings it forward); a
  // browser it has just started shows the editor's own book first.
  void ShowHelpBrowser();
  // Shows topic of a help book ("qe", "qnscript", "htm4.01", "css2.1",
  // "script56", "asp") in the companion browser, which also shows the
  // configured compiled help files.
  void ShowHelp(const std::string& bookId, const std::string& topic);
  // Starts the transfer program of the shared folder; reports when missing.
  void StartFtpClient();

 protected:
  TCustomChildForm* CreateDocumentWindow(const std::string& fileName) override;
  std::string OpenDialogFilterText() const override;
  void ShowOptions() override;
  void ShowAbout() override;
  void ShowHelp() override { ShowHelp("qe", ""); }
  void UpdateActions() override;
  void showEvent(QShowEvent* event) override;
  // Coalesces action updates into one after the current event (the idle
  // update of the actions).
  void ScheduleActionUpdate();

 private:
  void BuildEditActions();
  void BuildCodeAndToolActions();
  void BuildHtmlActions();
  void BuildFormActions();
  void BuildTableActions();
  void BuildSymbolMenu();
  void BuildMenus();
  void BuildToolBars();
  // An action whose source-view effect runs on the current editor.
  QAction* AddSourceAction(const char* name, int tag, const char* caption, const char* shortcut,
                           std::function<void(ScintillaTextEditor&)> effect);
  void UpdateClipboardActions();
  void InsertSymbol(const QString& entity);
  void LineBreak();
  void ChooseFontAndWrap();
  void ChooseColourAnd(bool wrapAsBackground);
  void ScriptReferenceFound(const QString& location);
  void SendHelpRequest(const HelpPlan& plan);

  std::optional<bool> useSiteMan_;
  QMenu* popupMenuSymbol_ = nullptr;
  QComboBox* cmbHtmlStyles_ = nullptr;
  QString lastSymbol_;
  bool actionUpdatePending_ = false;
  bool recoveryStarted_ = false;
  TCheckHowAppEndThread* recoveryThread_ = nullptr;
};

}  // namespace quarn
