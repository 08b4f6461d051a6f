// The main-window base of both programs: the list of document windows, the
// file commands, recent files, tool bars, status bar, language menu, the
// saved desktop, backup copies and the private window-message protocol.
#include "framework/ui/custom_main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/language_texts.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"
#include "foundation/ui/language_menu.h"
#include "foundation/ui/message_dialog.h"
#include "foundation/ui/window_placement.h"
#include "framework/backup_copies.h"
#include "framework/dialog_filter.h"
#include "framework/document_names.h"
#include "framework/frame_state.h"
#include "framework/recovery_copies.h"
#include "framework/ui/custom_child_form.h"
#include "framework/ui/custom_options_form.h"
#include "platform/process.h"

namespace quarn {
namespace {

constexpr const char* kCommon = "Common";
constexpr const char* kChildren = "Children";
// Handled in OnPrivateMessage alongside the private codes, and also posted to the companion
// browser when this window closes.
constexpr int kMessageClose = 16;  // the system's close request, between programs
// Upper bound in bytes for a file name received through OnCopyData.
constexpr size_t kMaxPathLength = 4096;

// The window that carries a document's placement: its MDI frame, if any.
QWidget* FrameOf(TCustomChildForm* child) {
  // A document inside the MDI area is wrapped in a QMdiSubWindow, so its placement, closing and
  // deletion go through that frame. A document without one is its own frame.
  QWidget* parent = child->parentWidget();
  return qobject_cast<QMdiSubWindow*>(parent) ? parent : child;
}

}  // namespace

// Actions are built before menus and tool bars, which look them up by name. The handle registered
// last is published in Frame() for the other windows.
TCustomMainForm::TCustomMainForm(const std::string& className) : className_(className) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromStdString(ProgramTitle()));
  setAcceptDrops(true);
  resize(1000, 700);  // until a saved placement says otherwise
  BuildActions();
  BuildMenusAndToolBars();
  handle_ = RegisterMessageTarget(this, this, className_);
  Frame().mainWindow = handle_;
}

TCustomMainForm::~TCustomMainForm() {
  DestroyChildren();
  // The shared handle is cleared only while it is still this window's, so a handle set by a later
  // main window stays.
  if (Frame().mainWindow == handle_) Frame().mainWindow = 0;
}

void TCustomMainForm::DestroyChildren() {
  // tearingDown_ is set first so SetActiveChild and UnregisterChild, reached from the children's
  // destructors, do nothing. The list is copied and emptied before deleting, because each
  // destructor would otherwise touch it during the loop.
  tearingDown_ = true;
  const std::vector<TCustomChildForm*> children = children_;
  children_.clear();
  activeChild_ = nullptr;
  for (TCustomChildForm* child : children) delete FrameOf(child);
}

// Must run after construction: BuildToolBarMenu needs the tool bars made by BuildMenusAndToolBars.
// When loadSettingsOnShow_ is set, settings are loaded on the first showEvent instead.
void TCustomMainForm::Create() {
  defaultTemplate_.clear();
  BuildToolBarMenu();
  BuildLanguageMenu(this);
  SelectLanguage(this, ReadIniString(MainSettingsFile(), kCommon, "Language", ""));
  if (!loadSettingsOnShow_) LoadSettings(nullptr);
  UpdateActions();
}

// ---------------------------------------------------------------- actions

QAction* TCustomMainForm::AddAction(const char* name, int tag, const char* caption, const QKeySequence& shortcut) {
  // Each action is parented to the main window and stored by name. Adding a second action under
  // the same name replaces the map entry, so Action returns the newest one.
  auto* action = new QAction(QString::fromUtf8(caption), this);
  action->setObjectName(QString::fromLatin1(name));
  action->setProperty("tag", tag);
  action->setProperty("actionList", QStringLiteral("actl1"));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  actions_[name] = action;
  return action;
}

// Null for an unknown name. The callers in this file use the result directly, so the names they
// pass must match those given to AddAction.
QAction* TCustomMainForm::Action(const char* name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void TCustomMainForm::BuildActions() {
  // Actions without a connection, such as actFile or actView, only carry captions for the menus
  // that AddMenu makes from them.
  AddAction("actFile", 1050, "&File");
  connect(AddAction("FileNew1", 1051, "&New", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
          &TCustomMainForm::FileNew);
  AddAction("actFileNewTemp", 1052, "New From Template...", QKeySequence(Qt::ALT | Qt::Key_N));
  connect(AddAction("FileOpen1", 1053, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered,
          this, &TCustomMainForm::FileOpen);
  connect(AddAction("FileClose1", 1054, "&Close", QKeySequence(Qt::CTRL | Qt::Key_F4)), &QAction::triggered,
          this, [this] {
            if (activeChild_) FrameOf(activeChild_)->close();
          });
  connect(AddAction("FileSave1", 1055, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
          &TCustomMainForm::FileSave);
  connect(AddAction("FileSaveAs1", 1056, "Save &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
          &QAction::triggered, this, [this] { SaveActiveAs(); });
  connect(AddAction("FileExit1", 1057, "E&xit", QKeySequence(Qt::ALT | Qt::Key_F4)), &QAction::triggered, this,
          &QWidget::close);
  connect(AddAction("actFileCloseAll", 1058, "Close All", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F4)),
          &QAction::triggered, this, [this] { CloseAll(); });
  AddAction("actSaveAsTemp", 1060, "Save As Template...");
  connect(AddAction("actReload", 1061, "&Reload file", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)),
          &QAction::triggered, this, &TCustomMainForm::Reload);
  connect(AddAction("actSaveAll", 1062, "Sa&ve All", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)),
          &QAction::triggered, this, [this] { SaveAll(); });
  AddAction("actEdit", 1000, "&Edit");
  connect(AddAction("EditCut1", 1001, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
          [this] { RunOnFocused("cut"); });
  connect(AddAction("EditCopy1", 1002, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
          [this] { RunOnFocused("copy"); });
  connect(AddAction("EditPaste1", 1003, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered, this,
          [this] { RunOnFocused("paste"); });
  AddAction("actTools", 1150, "&Tools");
  connect(AddAction("actOptions", 1151, "&Options...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
          &QAction::triggered, this, &TCustomMainForm::ShowOptions);
  AddAction("actView", 1200, "&View");
  QAction* status = AddAction("actViewStatus", 1201, "&Status bar");
  status->setCheckable(true);
  connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  AddAction("actToolBars", 1202, "&ToolBars");
  AddAction("actHelp", 1100, "Help");
  connect(AddAction("actHelpAbout", 1101, "&About"), &QAction::triggered, this, &TCustomMainForm::ShowAbout);
  connect(AddAction("actHelpMain", 1103, "Help", QKeySequence(Qt::CTRL | Qt::Key_F1)), &QAction::triggered, this,
          &TCustomMainForm::ShowHelp);
  connect(AddAction("actHelpCS", 1104, "Context-sensitive Help", QKeySequence(Qt::Key_F1)), &QAction::triggered,
          this, [this] { ContextHelp(false); });
  AddAction("actTemplate", 1250, "Template");
  // New From Template and Save As Template need the template gallery.
  for (const char* name : {"actFileNewTemp", "actSaveAsTemp", "actTemplate"}) Action(name)->setVisible(false);
}

QMenu* TCustomMainForm::AddMenu(QMenu* parent, const char* name, QAction* heading) {
  // With no parent the menu goes on the menu bar. The menu takes its caption from the heading
  // action, so heading must not be null.
  QMenu* menu = parent ? parent->addMenu(heading->text()) : menuBar()->addMenu(heading->text());
  menu->setObjectName(QString::fromLatin1(name));
  // The heading action carries the caption (and its translation).
  connect(heading, &QAction::changed, menu, [menu, heading] { menu->setTitle(heading->text()); });
  return menu;
}

// The order of the addAction calls is the order in which the entries appear in the menus and tool
// bars.
void TCustomMainForm::BuildMenusAndToolBars() {
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  fileMenu_ = AddMenu(nullptr, "mnuFile", Action("actFile"));
  for (const char* name : {"FileNew1", "actFileNewTemp", "FileOpen1"}) fileMenu_->addAction(Action(name));
  recentMenu_ = new QMenu(tr("Reopen"), this);
  recentMenu_->setObjectName(QStringLiteral("PopupMenuOpen"));
  fileMenu_->addMenu(recentMenu_);
  fileMenu_->addSeparator();
  for (const char* name : {"FileSave1", "FileSaveAs1", "actSaveAll", "actSaveAsTemp", "actReload"})
    fileMenu_->addAction(Action(name));
  fileMenu_->addSeparator();
  fileMenu_->addAction(Action("FileClose1"));
  fileMenu_->addAction(Action("actFileCloseAll"));
  fileMenu_->addSeparator();
  fileMenu_->addAction(Action("FileExit1"));

  QMenu* edit = AddMenu(nullptr, "mnuEdit", Action("actEdit"));
  for (const char* name : {"EditCut1", "EditCopy1", "EditPaste1"}) edit->addAction(Action(name));

  viewMenu_ = AddMenu(nullptr, "mnuView", Action("actView"));
  toolBarsSubmenu_ = AddMenu(viewMenu_, "mnuToolbars", Action("actToolBars"));
  viewMenu_->addAction(Action("actViewStatus"));
  auto* language = viewMenu_->addMenu(QStringLiteral("&Language"));
  language->setObjectName(QStringLiteral("mnuLanguage"));

  QMenu* tools = AddMenu(nullptr, "mnuTools", Action("actTools"));
  tools->addAction(Action("actOptions"));
  AddMenu(nullptr, "mnuTemplate", Action("actTemplate"))->menuAction()->setVisible(false);
  helpMenu_ = AddMenu(nullptr, "mnuHelp", Action("actHelp"));
  for (const char* name : {"actHelpMain", "actHelpCS", "actHelpAbout"}) helpMenu_->addAction(Action(name));

  toolBarFile_ = AddToolBar("ToolBarFile", "File", 1951);
  Action("FileNew1")->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  Action("FileOpen1")->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  Action("FileSave1")->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  for (const char* name : {"FileNew1", "actFileNewTemp", "FileOpen1", "FileSave1"})
    toolBarFile_->addAction(Action(name));
  // widgetForAction only yields a button after the action is on the tool bar, so this step follows
  // the loop above. The Open button then also drops down the recent-files menu.
  if (auto* open = qobject_cast<QToolButton*>(toolBarFile_->widgetForAction(Action("FileOpen1")))) {
    open->setMenu(recentMenu_);
    open->setPopupMode(QToolButton::MenuButtonPopup);
  }
  toolBarEdit_ = AddToolBar("ToolBarEdit", "Edit", 1950);
  for (const char* name : {"EditCut1", "EditCopy1", "EditPaste1"}) toolBarEdit_->addAction(Action(name));

  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  // The status bar starts hidden. LoadSettings shows it when "StatusBar" is stored as true.
  statusBar()->hide();
  toolBarMenu_ = new QMenu(this);
  toolBarMenu_->setObjectName(QStringLiteral("PopupMenu1"));
}

QToolBar* TCustomMainForm::AddToolBar(const char* name, const char* caption, int tag) {
  QToolBar* bar = addToolBar(QString::fromUtf8(caption));
  bar->setObjectName(QString::fromLatin1(name));
  bar->setProperty("tag", tag);
  // ControlBarToolBars selects on the "controlBar" property. A tool bar added without AddToolBar
  // is therefore not saved, restored or listed in the tool-bar menus.
  bar->setProperty("controlBar", true);
  return bar;
}

std::vector<QToolBar*> TCustomMainForm::ControlBarToolBars() const {
  std::vector<QToolBar*> bars;
  // Only direct children are searched, so tool bars placed deeper in the widget tree are not
  // included.
  for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->property("controlBar").toBool()) bars.push_back(bar);
  return bars;
}

void TCustomMainForm::BuildToolBarMenu() {
  for (QToolBar* bar : ControlBarToolBars()) {
    if (bar->objectName() == QLatin1String("ToolBarMenu")) continue;
    // The toggle is named "act" plus the bar's name. For example, ToolBarFile gets
    // "actToolBarFile" with tag 1951 and caption "File". The same action goes into both the
    // context menu and the View submenu.
    QAction* toggle = AddAction(qPrintable("act" + bar->objectName()), bar->property("tag").toInt(),
                                qPrintable(bar->windowTitle()));
    toggle->setCheckable(true);
    // While the main window is not yet visible every toggle starts checked, since each bar's own
    // visibility cannot be told apart from the hidden main window.
    toggle->setChecked(bar->isVisibleTo(this) || !isVisible());
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
    // When the whole main window is hidden its bars report hidden too. The toggle is only
    // unchecked while the main window itself is visible, so hiding the main window keeps the
    // marks.
    connect(bar, &QToolBar::visibilityChanged, toggle, [toggle, bar](bool) {
      if (bar->isVisibleTo(bar->parentWidget())) toggle->setChecked(true);
      else if (bar->parentWidget()->isVisible()) toggle->setChecked(false);
    });
    toolBarMenu_->addAction(toggle);
    toolBarsSubmenu_->addAction(toggle);
  }
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Cut, copy and paste are forwarded by slot name to the focused widget. A widget without a slot
// such as "copy()" is left alone.
void TCustomMainForm::RunOnFocused(const char* slot) {
  QWidget* focused = QApplication::focusWidget();
  // An editable combo box has no clipboard slots of its own: its line edit does it.
  if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit()) focused = combo->lineEdit();
  if (focused && focused->metaObject()->indexOfSlot(QByteArray(slot) + "()") >= 0)
    QMetaObject::invokeMethod(focused, slot);
}

// Recomputed from scratch on each call. Save is enabled for a modified or an untitled active
// document, so an untitled one can always be given a name.
void TCustomMainForm::UpdateActions() {
  const bool any = !children_.empty();
  const bool active = activeChild_ != nullptr;
  const bool anyModified =
      std::any_of(children_.begin(), children_.end(), [](TCustomChildForm* c) { return c->IsModified(); });
  Action("FileClose1")->setEnabled(any);
  Action("actFileCloseAll")->setEnabled(any);
  Action("actReload")->setEnabled(any);
  Action("FileSaveAs1")->setEnabled(active);
  Action("FileSave1")->setEnabled(active && (activeChild_->IsModified() || activeChild_->IsUntitled()));
  Action("actSaveAll")->setEnabled(anyModified);
  Action("actViewStatus")->setChecked(statusBar()->isVisibleTo(this));
}

// ---------------------------------------------------------------- settings

void TCustomMainForm::LoadSettings(IniFile* given) {
  std::optional<IniFile> own;
  // The optional holds a settings file opened just for this call when no INI object is given. It
  // is freed on return.
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  const std::string section = objectName().toStdString();
  if (Identity().templatesEnabled) inheritTemplate_ = ini.ReadBool(kCommon, "TempInh", false);
  // The main window's placement lives in the section named by its objectName, "frmMain" as set in
  // the constructor.
  LoadWindowPlacement(&ini, MainSettingsFile(), this, section);
  statusBar()->setVisible(ini.ReadBool(section, "StatusBar", false));
  openFilterIndex_ = ini.ReadInteger(section, "OpenDlgFilterIdx", 1);
  saveFilterIndex_ = ini.ReadInteger(section, "SaveDlgFilterIdx", 1);
  // Each tool bar's visibility is read from a section of its own name and defaults to visible.
  for (QToolBar* bar : ControlBarToolBars())
    bar->setVisible(ini.ReadBool(bar->objectName().toStdString(), "Visible", true));
  // Load appends to whatever the list already holds; the menu is rebuilt from the result.
  recentFiles_.Load(ini);
  RebuildRecentMenu();
  Frame().autoSaveDesk = ini.ReadBool(kCommon, "AutoSaveDesk", false);
  newOnStart_ = ini.ReadBool(kCommon, "NewOnStart", false);
  UpdateActions();
}

void TCustomMainForm::SaveSettings(IniFile* given) {
  // After kMsgSkipSaveOnExit nothing at all is written, the window placement included.
  if (Frame().skipSaveOnExit) return;
  std::optional<IniFile> own;
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  const std::string section = objectName().toStdString();
  SaveWindowPlacement(&ini, MainSettingsFile(), this, section);
  ini.WriteBool(section, "StatusBar", statusBar()->isVisibleTo(this));
  ini.WriteInteger(section, "OpenDlgFilterIdx", openFilterIndex_);
  ini.WriteInteger(section, "SaveDlgFilterIdx", saveFilterIndex_);
  for (QToolBar* bar : ControlBarToolBars()) {
    const std::string barSection = bar->objectName().toStdString();
    ini.WriteBool(barSection, "Visible", bar->isVisibleTo(this));
    ini.WriteInteger(barSection, "Left", bar->x());
    ini.WriteInteger(barSection, "Top", bar->y());
  }
  recentFiles_.Save(ini);
  // Each listed path had a placement section of its own, so those sections are erased before the
  // list itself.
  for (const std::string& path : ini.ReadSection(kChildren)) ini.EraseSection(path);
  ini.EraseSection(kChildren);
  bool anyMaximised = false;
  for (TCustomChildForm* child : children_) {
    QWidget* frame = FrameOf(child);
    anyMaximised = anyMaximised || frame->isMaximized();
    // Untitled documents have no file to reopen, so they are left out of the desktop. They still
    // count towards IsWinMax.
    if (child->IsUntitled()) continue;
    ini.WriteString(kChildren, child->GetFileName(), "");
    SaveWindowPlacement(&ini, MainSettingsFile(), frame, child->GetFileName());
  }
  ini.WriteBool(kCommon, "IsWinMax", anyMaximised);
}

void TCustomMainForm::RestoreDesktop(IniFile& ini) {
  const std::vector<std::string> paths = ini.ReadSection(kChildren);
  TCustomChildForm* last = nullptr;
  for (size_t i = 0; i < paths.size(); ++i) {
    // batchOpening is true for every path but the last. With 3 paths it is true, true, false.
    Frame().batchOpening = i + 1 < paths.size();
    if (TCustomChildForm* child = OpenDocument(paths[i])) {
      LoadWindowPlacement(&ini, MainSettingsFile(), FrameOf(child), paths[i]);
      last = child;
    }
  }
  Frame().batchOpening = false;
  // Only the last document that opened is maximised, and only when IsWinMax is stored true or
  // missing.
  if (last && ini.ReadBool(kCommon, "IsWinMax", true)) FrameOf(last)->showMaximized();
}

// ---------------------------------------------------------------- children

void TCustomMainForm::SetActiveChild(TCustomChildForm* child) {
  // While the windows are destroyed the MDI area offers each next window in
  // turn; none becomes active, so no half-destroyed window is asked anything.
  if (tearingDown_) {
    // Nothing else runs during teardown, UpdateActions included.
    activeChild_ = nullptr;
    return;
  }
  activeChild_ = child;
  if (child) {
    QWidget* frame = FrameOf(child);
    frame->raise();
    // mdiArea is null for a subwindow not yet added to an area, so activation is then skipped.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
      sub->mdiArea()->setActiveSubWindow(sub);
  }
  UpdateActions();
}

void TCustomMainForm::RegisterChild(TCustomChildForm* child, const std::string& fileName) {
  // The index is the position in children_. UnregisterChild and SetChildrenOrder keep these
  // numbers in step.
  child->SetIndex(static_cast<int>(children_.size()));
  children_.push_back(child);
  child->setWindowTitle(QString::fromStdString(fileName));
  child->SetModified(false);
  // The new window is made active before its file loads. An untitled name loads currentTemplate_
  // instead, which may be empty.
  SetActiveChild(child);
  child->LoadFromFile(IsUntitledName(fileName) ? currentTemplate_ : fileName);
  // Connected after loading, so the modified changes made during registration do not reach
  // UpdateActions; it runs once below instead.
  connect(child, &TCustomChildForm::modifiedChanged, this, &TCustomMainForm::UpdateActions);
  UpdateActions();
}

void TCustomMainForm::SetChildrenOrder(const std::vector<TCustomChildForm*>& order) {
  children_ = order;
  // Renumbers each window so its Index matches its new position.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->SetIndex(static_cast<int>(i));
}

void TCustomMainForm::UnregisterChild(TCustomChildForm* child) {
  if (tearingDown_) return;
  const auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Later windows move down one place. Removing index 1 of 4 leaves indices 0, 1, 2.
  for (auto later = it + 1; later != children_.end(); ++later) (*later)->SetIndex((*later)->Index() - 1);
  children_.erase(it);
  if (activeChild_ == child) activeChild_ = nullptr;
  UpdateActions();
}

TCustomChildForm* TCustomMainForm::CreateDocumentWindow(const std::string& fileName) {
  // Create is called after the constructor, so RegisterChild and InitTemplateState run on a fully
  // built window.
  auto* child = new TCustomChildForm(this);
  child->Create(fileName);
  child->show();
  return child;
}

TCustomChildForm* TCustomMainForm::OpenDocument(const std::string& fileName) {
  std::error_code ec;
  // Untitled names skip the file check. A titled name must be an existing regular file; otherwise
  // no window is made and nullptr is returned.
  if (!IsUntitledName(fileName) && !std::filesystem::is_regular_file(fileName, ec)) return nullptr;
  return CreateDocumentWindow(fileName);
}

bool TCustomMainForm::IsTemplateFile(const std::string& /*fileName*/) { return false; }

std::string TCustomMainForm::TemplateOfFile(const std::string& /*fileName*/) { return {}; }

bool TCustomMainForm::ContextHelp(bool queryOnly) {
  // Context help is only offered when the focus lies inside the active document window.
  return activeChild_ && activeChild_->isAncestorOf(QApplication::focusWidget()) &&
         activeChild_->ContextHelp(queryOnly);
}

bool TCustomMainForm::SaveActiveAsTemplate(const std::string& /*folder*/, const std::string& /*name*/) {
  // Needs the template gallery to register the template in.
  return false;
}

// ---------------------------------------------------------------- recent files

void TCustomMainForm::AddRecentFile(const std::string& fileName) {
  // Add moves an existing entry to the top, and the menu is rebuilt wholly each time.
  recentFiles_.Add(fileName);
  RebuildRecentMenu();
}

void TCustomMainForm::RebuildRecentMenu() {
  recentMenu_->clear();
  for (const std::string& file : recentFiles_.Items()) {
    QAction* item = recentMenu_->addAction(QString::fromStdString(file));
    // file is captured by value, so the handler does not depend on the list entry it was made
    // from.
    connect(item, &QAction::triggered, this, [this, file] {
      if (OpenDocument(file)) AddRecentFile(file);
      else ShowMessageDialog(FormatMessage(5104, {file}), DialogKind::Error, DialogButton::OK);
    });
  }
  // An empty list disables the Reopen submenu, which the Open tool button also uses as its
  // drop-down.
  recentMenu_->setEnabled(!recentFiles_.Items().empty());
}

// ---------------------------------------------------------------- file commands

std::string TCustomMainForm::UntitledName(const std::string& templatePath) const {
  std::vector<std::string> captions;
  for (TCustomChildForm* child : children_) captions.push_back(child->windowTitle().toStdString());
  // Message 5008 gives the base, or "Untitled" when the language has none. For example, a ".dwt"
  // template with no open window titled so gives "Untitled1.htm".
  std::string base = GetMessageText(5008);
  if (base.empty()) base = "Untitled";
  return quarn::UntitledName(templatePath, base, captions);
}

void TCustomMainForm::FileNew() {
  // Each new document starts from defaultTemplate_, which Create clears. currentTemplate_ is then
  // what RegisterChild loads for the untitled window and what Reload uses later.
  currentTemplate_ = defaultTemplate_;
  TCustomChildForm* child = OpenDocument(UntitledName(currentTemplate_));
  if (!child) return;
  child->AttachTemplate(inheritTemplate_, currentTemplate_);
  child->RebaseLinks("");
}

// Makes the dialog on first use and gives it the current filter, with the
// remembered filter index (1-based) selected.
QFileDialog* TCustomMainForm::PrepareFileDialog(QFileDialog*& dialog, const char* name, bool save,
                                                int filterIndex) {
  // The dialog is parented to the main window and reused. Its modes are fixed on first use, but
  // the filters are applied again each time, from OpenDialogFilterText for the save dialog as
  // well.
  if (!dialog) {
    dialog = new QFileDialog(this);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
  }
  QStringList filters;
  for (const std::string& f : DialogNameFilters(OpenDialogFilterText())) filters << QString::fromStdString(f);
  dialog->setNameFilters(filters);
  // The index is 1-based: 1 selects the first filter. An index out of range leaves the dialog's
  // own selection.
  if (filterIndex >= 1 && filterIndex <= filters.size()) dialog->selectNameFilter(filters[filterIndex - 1]);
  return dialog;
}

QFileDialog* TCustomMainForm::OpenDialog() { return PrepareFileDialog(openDialog_, "OpenDialog", false, openFilterIndex_); }

QFileDialog* TCustomMainForm::SaveDialog() { return PrepareFileDialog(saveDialog_, "SaveDialog", true, saveFilterIndex_); }

std::string TCustomMainForm::OpenDialogFilterText() const { return "All files (*.*)|*.*"; }

void TCustomMainForm::FileOpen() {
  QFileDialog* dialog = OpenDialog();
  if (dialog->exec() != QDialog::Accepted) return;
  // indexOf gives -1 for an unknown filter, so the stored index becomes 0. PrepareFileDialog
  // ignores 0 next time.
  openFilterIndex_ = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
  OpenDocuments(dialog->selectedFiles());
}

void TCustomMainForm::OpenDocuments(const QStringList& files) {
  for (qsizetype i = 0; i < files.size(); ++i) {
    const std::string file = files[i].toStdString();
    std::error_code ec;
    // Missing files are skipped. batchOpening is true for every position but the last in the list.
    if (!std::filesystem::exists(file, ec)) continue;
    Frame().batchOpening = i + 1 < files.size();
    if (OpenDocument(file)) AddRecentFile(file);
  }
  Frame().batchOpening = false;
}

void TCustomMainForm::FileSave() {
  if (!activeChild_) return;
  // An untitled document needs a name first, so Save becomes Save As.
  if (activeChild_->IsUntitled()) SaveActiveAs();
  else activeChild_->SaveToFile(activeChild_->GetFileName(), true);
}

bool TCustomMainForm::SaveActiveAs() { return activeChild_ && SaveDocumentAs(activeChild_); }

bool TCustomMainForm::SaveDocumentAs(TCustomChildForm* child) {
  QFileDialog* dialog = SaveDialog();
  // An untitled name has no folder part, so it is placed in the dialog's current folder.
  if (child->IsUntitled())
    dialog->selectFile(dialog->directory().filePath(QString::fromStdString(child->GetFileName())));
  else
    dialog->selectFile(QString::fromStdString(child->GetFileName()));
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  // The same 1-based index as in FileOpen; an unknown filter stores 0.
  saveFilterIndex_ = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
  const std::string newName = dialog->selectedFiles().front().toStdString();
  // A document with a site path may only be saved beneath it. rfind at position 0 is a prefix
  // test, so sitePath "/web/" refuses "/tmp/a.htm" with message 5018.
  if (!child->sitePath.empty() && newName.rfind(child->sitePath, 0) != 0) {
    ShowMessageDialog(GetMessageText(5018), DialogKind::Information, DialogButton::OK);
    return false;
  }
  const std::string oldName = child->GetFileName();
  // The new name is set before SaveToFile and put back if the save fails, so the window then keeps
  // its old name.
  child->SetFileName(newName);
  if (!child->SaveToFile(newName, true)) {
    child->SetFileName(oldName);
    return false;
  }
  // The old file gets its backup copy back, since the document's text now lives under the new
  // name.
  if (!RestoreBackup(oldName))
    ShowMessageDialog(FormatMessage(5101, {BackupNameOf(oldName)}), DialogKind::Error, DialogButton::OK);
  child->setWindowTitle(QString::fromStdString(newName));
  AddRecentFile(newName);
  UpdateActions();
  return true;
}

bool TCustomMainForm::SaveAll() {
  // Stops at the first modified document that is not saved, for example a cancelled Save As. Later
  // documents then stay unsaved and false is returned.
  const std::vector<TCustomChildForm*> children = children_;
  for (TCustomChildForm* child : children) {
    if (!child->IsModified()) continue;
    const bool saved =
        child->IsUntitled() ? SaveDocumentAs(child) : child->SaveToFile(child->GetFileName(), true);
    if (!saved) return false;
  }
  return true;
}

void TCustomMainForm::Reload() {
  TCustomChildForm* child = activeChild_;
  if (!child) return;
  // An untitled document has no file of its own: it is made again from the
  // template it came from.
  child->LoadFromFile(child->IsUntitled() ? currentTemplate_ : child->GetFileName());
  if (child->IsUntitled()) {
    if (child->isTemplateInstance) child->AttachTemplate(true, currentTemplate_);
    child->RebaseLinks("");
  }
  // The modified state is cleared after the reload, whatever LoadFromFile answered.
  child->SetModified(false);
  UpdateActions();
}

bool TCustomMainForm::CloseAll() {
  while (!children_.empty()) {
    TCustomChildForm* child = children_.back();
    // close() answers false when CloseQuery refused, on Cancel or a failed save, and CloseAll
    // stops there.
    if (!FrameOf(child)->close()) return false;
    // The window leaves the list when it is destroyed.
    for (int i = 0; i < 100 && !children_.empty() && children_.back() == child; ++i) {
      // Deleting a closed frame is deferred. Delivering DeferredDelete events lets the destructor
      // take the window off the list, for up to 100 rounds.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
    // If the same window is still last after those rounds, false ends the loop rather than asking
    // that window again.
    if (!children_.empty() && children_.back() == child) return false;
  }
  return true;
}

void TCustomMainForm::ShowOptions() {
  // A modal dialog on the stack, destroyed when exec returns.
  TCustomOptionsForm options(this);
  options.exec();
}

void TCustomMainForm::ShowHelp() {}

// ---------------------------------------------------------------- backup copies, browser, status

bool TCustomMainForm::WriteThroughWithBackup(TCustomChildForm* child) {
  // WriteThrough runs only once the backup copy exists and is recorded. Untitled documents have no
  // file to protect.
  if (child->IsUntitled() || !PrepareWriteThrough(child->GetFileName())) return false;
  return child->WriteThrough(child->GetFileName());
}

bool TCustomMainForm::StartBrowser(const std::string& executable, const QStringList& parameters) {
  bool startedNew = false;
  // A process is started only when no live browser window is known. The browser's
  // kMsgBrowserWindow fills Frame().browserWindow.
  if (!IsWindowLive(Frame().browserWindow)) {
    std::vector<std::string> args;
    for (const QString& p : parameters) args.push_back(p.toStdString());
    if (RunProcess(executable, args)) {
      startedNew = true;
      // Waits up to 61 × 20 steps, each sleeping 50 ms after up to 50 ms of event processing. That
      // is at least 61 seconds in all, while events keep flowing so the browser's message can
      // arrive.
      for (int wait = 0; wait < 61 && !IsWindowLive(Frame().browserWindow); ++wait) {
        for (int step = 0; step < 20 && !IsWindowLive(Frame().browserWindow); ++step) {
          QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
          QThread::msleep(50);
        }
      }
    }
  }
  if (IsWindowLive(Frame().browserWindow)) PostPrivateMessage(Frame().browserWindow, kMsgRestore, 0);
  // True when no new process was started, whether a browser was already running or the start
  // failed. False right after starting one.
  return !startedNew;
}

void TCustomMainForm::ShowStatusText(const std::string& text) {
  // The text's address travels as the argument. OnPrivateMessage reads it only when the message
  // comes from this process.
  SendPrivateMessage(handle_, kMsgStatusText, reinterpret_cast<std::intptr_t>(text.c_str()));
}

// ---------------------------------------------------------------- messages

std::intptr_t TCustomMainForm::OnPrivateMessage(int code, std::intptr_t arg) {
  // Pointer arguments are only meaningful inside this process.
  const bool local = !MessageCameFromAnotherProcess();
  switch (code) {
    // Brings the window to the front, restoring it first if minimised.
    case kMsgRestore:
      if (isMinimized()) showNormal();
      raise();
      activateWindow();
      return 0;
    case kMsgSkipSaveOnExit:
      Frame().skipSaveOnExit = true;
      return 0;
    case kMsgStatusText:
      // A zero argument clears the status text.
      if (local) statusBar()->showMessage(arg ? QString::fromUtf8(reinterpret_cast<const char*>(arg)) : QString());
      return 0;
    case kMsgOpenFile: {
      // A pointer from another process is refused. A zero argument opens the command-line file
      // instead, if one was given.
      if (arg && !local) return 0;
      const std::optional<std::string> name =
          arg ? std::optional<std::string>(reinterpret_cast<const char*>(arg)) : commandLineFile_;
      if (name && OpenDocument(*name)) AddRecentFile(*name);
      return 0;
    }
    case kMsgBrowserWindow:
      // The browser announces its window here; kMsgForgetBrowser clears it again.
      Frame().browserWindow = static_cast<WindowHandle>(arg);
      return 0;
    case kMsgForgetBrowser:
      Frame().browserWindow = 0;
      return 0;
    case kMsgNewOfType:
      // The argument is a template path, so a ".dwt" gives a name such as "Untitled2.htm".
      if (local && arg) OpenDocument(UntitledName(reinterpret_cast<const char*>(arg)));
      return 0;
    case kMessageClose:
      // close() goes through closeEvent, so the usual save questions apply.
      close();
      return 0;
    default:
      // Unknown codes are answered 0, the same as handled ones.
      return 0;
  }
}

std::intptr_t TCustomMainForm::OnCopyData(WindowHandle /*sender*/, std::uint64_t /*dwData*/,
                                          const std::string& bytes) {
  // Exactly one file name: nothing in it is read as anything else.
  if (bytes.empty() || bytes.size() > kMaxPathLength || bytes.find('\0') != std::string::npos) return 0;
  OpenDocument(bytes);
  AddRecentFile(bytes);
  return 0;
}

bool TCustomMainForm::IsShownNormally() { return isVisible() && !isMinimized(); }

// ---------------------------------------------------------------- window events

void TCustomMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Settings, the desktop and the start documents are loaded on the first show only, not on later
  // ones.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (loadSettingsOnShow_) LoadSettings(nullptr);
  // Order: saved desktop, then the command-line file, then recovered documents, then a new
  // document only if no window is open.
  if (Frame().autoSaveDesk) {
    IniFile ini(MainSettingsFile());
    RestoreDesktop(ini);
  }
  bool opened = false;
  if (const auto& file = commandLineFile_) {
    opened = true;
    if (OpenDocument(*file)) AddRecentFile(*file);
  }
  OpenRecoveredDocuments();
  if (newOnStart_ && children_.empty()) {
    opened = true;
    FileNew();
  }
  // The last window is maximised when a command-line file or a new document was asked for and any
  // window is open.
  if (opened && !children_.empty()) FrameOf(children_.back())->showMaximized();
}

void TCustomMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Keeps the actions in step after minimising, maximising or restoring.
  if (event->type() == QEvent::WindowStateChange) UpdateActions();
}

void TCustomMainForm::closeEvent(QCloseEvent* event) {
  // When CanCloseNow refuses, message 5016 shows for one second and the program keeps running.
  if (!CanCloseNow()) {
    ShowTimedNotice(GetMessageText(5016), 1000);
    event->ignore();
    return;
  }
  // Closing for shutdown asks nothing, since CloseForSystemShutdown already kept the unsaved
  // texts.
  if (!closingForShutdown_) {
    // The loop runs over a copy of the list. The first window that refuses keeps every window and
    // the program open.
    for (TCustomChildForm* child : std::vector<TCustomChildForm*>(children_)) {
      if (!child->CloseQuery()) {
        event->ignore();
        return;
      }
    }
  }
  SaveSettings(nullptr);
  Frame().batchOpening = true;
  // The companion browser is asked to close with the same close code.
  if (IsWindowLive(Frame().browserWindow)) PostPrivateMessage(Frame().browserWindow, kMessageClose, 0);
  // The windows are deleted directly, without asking CloseQuery a second time.
  DestroyChildren();
  event->accept();
}

void TCustomMainForm::CloseForSystemShutdown() {
  std::vector<RecoveredDocument> unsaved;
  for (TCustomChildForm* child : children_)
    if (child->IsModified()) unsaved.push_back({child->GetFileName(), child->RecoveryText()});
  if (!unsaved.empty() && !SaveRecoveryCopies(unsaved))
    std::cerr << FormatMessage(5103, {RecoveryFolder()}) << std::endl;
  // Files whose unsaved text was written through get their saved content
  // back; the unsaved text is in the recovery copies.
  for (TCustomChildForm* child : children_) RestoreBackup(child->GetFileName());
  // Set before close so that closeEvent skips every CloseQuery.
  closingForShutdown_ = true;
  close();
}

void TCustomMainForm::OpenRecoveredDocuments() {
  const std::vector<RecoveredDocument> documents = LoadRecoveryCopies();
  if (documents.empty()) return;
  for (const RecoveredDocument& document : documents) {
    // A titled document that is already open, from the desktop or the command line for instance,
    // takes the text instead of getting a second window.
    const auto open = std::find_if(children_.begin(), children_.end(), [&](TCustomChildForm* child) {
      return !IsUntitledName(document.fileName) && child->GetFileName() == document.fileName;
    });
    TCustomChildForm* child = open != children_.end() ? *open : nullptr;
    if (!child && !IsUntitledName(document.fileName)) child = OpenDocument(document.fileName);
    // An untitled document keeps its name unless an open window has it.
    const bool nameTaken = std::any_of(children_.begin(), children_.end(), [&](TCustomChildForm* other) {
      return SameTextIgnoringCase(other->windowTitle().toStdString(), document.fileName);
    });
    // An untitled document is reopened under its own name only when that name is non-empty and no
    // window already has it as its title.
    if (!child && IsUntitledName(document.fileName) && !document.fileName.empty() && !nameTaken)
      child = OpenDocument(document.fileName);
    // Otherwise a fresh untitled name is used, so each recovered text gets a window whenever
    // OpenDocument can make one.
    if (!child) child = OpenDocument(UntitledName(""));
    if (!child) return;  // nothing can hold the text: keep the copies for the next start
    child->SetRecoveredText(document.text);
  }
  // The copies are deleted only after every text is in a window; the early return above keeps
  // them.
  ClearRecoveryCopies();
  UpdateActions();
  // A ten-second notice with message 5102.
  ShowTimedNotice(GetMessageText(5102), 10000);
}

void TCustomMainForm::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted. dropEvent then keeps only the local files among them.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TCustomMainForm::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  OpenDroppedFiles(files);
  event->acceptProposedAction();
}

void TCustomMainForm::OpenDroppedFiles(const QStringList& files) {
  // The last dropped name is opened first; only the first one, opened last,
  // refreshes the views that follow the active document.
  for (qsizetype i = files.size() - 1; i >= 0; --i) {
    // batchOpening is false only for the first name, which opens last. For 3 files they open in
    // the order 2, 1, 0 with true, true, false.
    Frame().batchOpening = i != 0;
    const std::string file = files[i].toStdString();
    if (OpenDocument(file)) AddRecentFile(file);
  }
  Frame().batchOpening = false;
}

}  // namespace quarn
