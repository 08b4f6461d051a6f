// The main-window base of both programs: the list of document windows, the
// file commands, recent files, tool bars, status bar, language menu, the
// saved desktop, backup copies and the private window-message protocol.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/recent_files.h"
#include "platform/window_messages.h"

class QFileDialog;
class QMenu;
class QToolBar;

namespace quarn {

class IniFile;
class TCustomChildForm;

// Private message codes handled by the main-window base.
enum FrameMessage : int {
  kMsgRestore = 1,
  kMsgSkipSaveOnExit = 2,
  kMsgStatusText = 7,
  kMsgOpenFile = 10,
  kMsgBrowserWindow = 12,
  kMsgForgetBrowser = 13,
  kMsgNewOfType = 14,
};

class TCustomMainForm : public QMainWindow, public MessageTarget {
  Q_OBJECT

 public:
  // className names the window for FindMainWindowOf (empty: not published).
  explicit TCustomMainForm(const std::string& className = {});
  ~TCustomMainForm() override;

  // The creation steps that call the window's own overrides (tool-bar menu,
  // language, settings). Called once, right after construction.
  void Create();

  // The designed operations, in slot order.
  virtual void SetActiveChild(TCustomChildForm* child);
  virtual void SaveSettings(IniFile* ini);
  virtual void LoadSettings(IniFile* ini);
  virtual bool SaveActiveAs();
  virtual bool SaveActiveAsTemplate(const std::string& folder, const std::string& name);
  virtual TCustomChildForm* OpenDocument(const std::string& fileName);
  virtual void RegisterChild(TCustomChildForm* child, const std::string& fileName);
  virtual void UnregisterChild(TCustomChildForm* child);
  virtual bool IsTemplateFile(const std::string& fileName);
  virtual std::string TemplateOfFile(const std::string& fileName);
  virtual bool ContextHelp(bool queryOnly);

  const std::vector<TCustomChildForm*>& Children() const { return children_; }
  TCustomChildForm* ActiveChild() const { return activeChild_; }
  WindowHandle Handle() const { return handle_; }
  const RecentFileList& RecentFiles() const { return recentFiles_; }
  QAction* Action(const char* name) const;

  void AddRecentFile(const std::string& fileName);
  std::string UntitledName(const std::string& templatePath) const;
  // Save As for one document window (the active one, or one Save All or a
  // close question names). False when cancelled or failed.
  bool SaveDocumentAs(TCustomChildForm* child);
  bool WriteThroughWithBackup(TCustomChildForm* child);
  bool StartBrowser(const std::string& executable, const QStringList& parameters);
  void ShowStatusText(const std::string& text);

  // The file commands.
  void FileNew();
  void FileOpen();
  // Opens the existing files of a list in its order (as the Open command).
  void OpenDocuments(const QStringList& files);
  // Opens dropped files, the last one first.
  void OpenDroppedFiles(const QStringList& files);
  void FileSave();
  bool SaveAll();
  void Reload();
  bool CloseAll();
  // Ends the program as Exit does, without questions: settings and desktop
  // are saved and every modified document's text is kept as a recovery copy.
  void CloseForSystemShutdown();
  // Opens the recovery copies left by the last such end as unsaved
  // documents, and tells the user.
  void OpenRecoveredDocuments();

  void SetDefaultTemplate(const std::string& path) { defaultTemplate_ = path.substr(0, 255); }
  // The file named on the command line, opened at first show.
  void SetCommandLineFile(std::optional<std::string> file) { commandLineFile_ = std::move(file); }
  const std::string& CurrentTemplate() const { return currentTemplate_; }

  // MessageTarget
  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override;
  std::intptr_t OnCopyData(WindowHandle sender, std::uint64_t dwData, const std::string& bytes) override;
  bool IsShownNormally() override;

 protected:
  // Builds a plain document window for a file; the programs override
  // OpenDocument to choose their window classes.
  virtual TCustomChildForm* CreateDocumentWindow(const std::string& fileName);
  // The options dialog of the Options command.
  virtual void ShowOptions();
  virtual void ShowAbout() {}
  virtual void ShowHelp();
  // Whether the window may close now (template updates running refuse it).
  virtual bool CanCloseNow() { return true; }
  // The filter of the open and save dialogs, in the stored form.
  virtual std::string OpenDialogFilterText() const;
  // Frees every document window without asking (the window is going away).
  void DestroyChildren();
  // Puts the document windows into a new order (every Index follows).
  void SetChildrenOrder(const std::vector<TCustomChildForm*>& order);

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  QAction* AddAction(const char* name, int tag, const char* caption, const QKeySequence& shortcut = {});
  QMenu* AddMenu(QMenu* parent, const char* name, QAction* heading);
  // A tool bar of the tool-bar band: in the tool-bar menu and the settings.
  QToolBar* AddToolBar(const char* name, const char* caption, int tag);
  std::vector<QToolBar*> ControlBarToolBars() const;
  // Enables the commands by the state of the document windows.
  virtual void UpdateActions();
  void RestoreDesktop(IniFile& ini);

  bool loadSettingsOnShow_ = false;
  QMenu* fileMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;  // menus added by derived windows go before it
  QToolBar* toolBarFile_ = nullptr;
  QToolBar* toolBarEdit_ = nullptr;

 private:
  void BuildActions();
  void BuildMenusAndToolBars();
  void BuildToolBarMenu();
  void RebuildRecentMenu();
  void RunOnFocused(const char* slot);
  QFileDialog* PrepareFileDialog(QFileDialog*& dialog, const char* name, bool save, int filterIndex);
  QFileDialog* OpenDialog();
  QFileDialog* SaveDialog();

  WindowHandle handle_ = 0;
  std::string className_;
  std::vector<TCustomChildForm*> children_;
  TCustomChildForm* activeChild_ = nullptr;
  std::string defaultTemplate_;
  bool inheritTemplate_ = false;
  std::string currentTemplate_;
  bool newOnStart_ = false;
  bool shownOnce_ = false;
  bool closingForShutdown_ = false;
  bool tearingDown_ = false;
  std::optional<std::string> commandLineFile_;
  RecentFileList recentFiles_;
  std::map<std::string, QAction*> actions_;
  QMenu* recentMenu_ = nullptr;
  QMenu* toolBarMenu_ = nullptr;
  QMenu* toolBarsSubmenu_ = nullptr;
  QFileDialog* openDialog_ = nullptr;
  QFileDialog* saveDialog_ = nullptr;
  int openFilterIndex_ = 1;
  int saveFilterIndex_ = 1;
};

}  // namespace quarn
