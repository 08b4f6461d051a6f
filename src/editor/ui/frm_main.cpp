// TfrmMain: the editor's main window, registered under the class name a
// second start looks for; adds the debugger's tool bars, menu and views and
// the command-line arguments box.
#include "editor/ui/frm_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <optional>

#include "editor/file_types.h"
#include "editor/ui/controls/combo_box.h"
#include "editor/ui/frm_child.h"
#include "foundation/app_paths.h"
#include "foundation/comma_text.h"
#include "foundation/ini_store.h"
#include "framework/frame_state.h"
#include "platform/process.h"

namespace quarn {
namespace {

constexpr const char* kCommon = "Common";

// The debugger's actions: name, tag (in the debugger's own list), caption,
// short-cut. They stay disabled until the debugger exists.
struct DebugAction {
  const char* name;
  int tag;
  const char* caption;
  const char* shortcut;
};
constexpr DebugAction kDebugActions[] = {
    {"actDebugRun", 1, "Run", "F9"},
    {"actDebugStepOver", 2, "Step Over", "F8"},
    {"actDebugStepInto", 3, "Step Into", "F7"},
    {"actDebugStepOut", 4, "Step Out", "Shift+F8"},
    {"actDebugGotoCursor", 5, "Run To Cursor", "Shift+F7"},
    {"actDebugRun1", 6, "Run Without Debugging", "Ctrl+F9"},
    {"actDebugBreakExec", 7, "Break Execution", "Ctrl+F2"},
    {"actToggleBreakpoint", 8, "Toggle Breakpoint", "F5"},
    {"actClearAllBreakpoints", 9, "Clear All Breakpoints", ""},
    {"actDebugShowApps", 10, "Running Documents", ""},
    {"actDebugLocals", 11, "Local Variables", "Ctrl+Alt+L"},
    {"actDebugWatch", 12, "Watches", "Ctrl+Alt+W"},
    {"actDebugConsole", 14, "CScript - Console Mode", ""},
    {"actDebugOutput", 15, "Output", ""},
};

}  // namespace

TfrmMain::TfrmMain() : TQuarnEditorMainForm(kClassName) {
  setObjectName(QStringLiteral("frmMain"));
  // The actions must exist before BuildDebugMenusAndToolBars runs, because it fetches each one by
  // name with Action(); kClassName goes to the base as the class name a second start looks for.
  BuildDebugActions();
  BuildScriptComponentActions();
  BuildDebugMenusAndToolBars();
}

void TfrmMain::BuildDebugActions() {
  for (const DebugAction& a : kDebugActions) {
    // An empty short-cut string, as for the breakpoint-clearing and running-documents actions,
    // gives an empty QKeySequence, so those actions get no key.
    QAction* action = AddAction(a.name, a.tag, a.caption, QKeySequence(QString::fromLatin1(a.shortcut)));
    // Their texts live in the debugger's action list, apart from the tags of actl1.
    action->setProperty("actionList", QStringLiteral("actlDebug"));
    action->setProperty("debugger", true);
  }
  // Only the watch action gets a tip, "Watch List", that differs from its caption "Watches".
  Action("actDebugWatch")->setToolTip(QStringLiteral("Watch List"));
  Action("actDebugWatch")->setStatusTip(QStringLiteral("Watch List"));
  // These four open views, so they are checkable and can show whether their view is on.
  for (const char* name : {"actDebugLocals", "actDebugWatch", "actDebugOutput", "actDebugConsole"})
    Action(name)->setCheckable(true);
}

// The script component commands have no visible menu item.
void TfrmMain::BuildScriptComponentActions() {
  // Both actions call RegisterScriptComponent, which differs only in the flag: false registers,
  // true unregisters.
  connect(AddAction("actRegWSC", 4155, "Register Script Component"), &QAction::triggered, this,
          [this] { RegisterScriptComponent(false); });
  connect(AddAction("actUnRegWSC", 4156, "Unregister Script Component"), &QAction::triggered, this,
          [this] { RegisterScriptComponent(true); });
  // The type library action is created hidden, and no handler is connected to it here.
  AddAction("actCreateTypeLib", 4157, "Create Type Library")->setVisible(false);
}

void TfrmMain::BuildDebugMenusAndToolBars() {
  auto* run = new QMenu(QStringLiteral("Run"), this);
  run->setObjectName(QStringLiteral("mnuRun"));
  // The Run menu goes just before the Window menu, so the base must already have created a menu
  // named "mnuWindow".
  menuBar()->insertMenu(menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow"))->menuAction(), run);
  for (const char* name : {"actDebugRun", "actDebugRun1", "actDebugBreakExec", "actDebugStepOver", "actDebugStepInto",
                           "actDebugStepOut", "actToggleBreakpoint", "actClearAllBreakpoints", "actDebugConsole"})
    run->addAction(Action(name));

  // A separator keeps the debugger's views apart from the View menu's own entries.
  viewMenu_->addSeparator();
  for (const char* name : {"actDebugWatch", "actDebugLocals", "actDebugOutput", "actDebugShowApps"})
    viewMenu_->addAction(Action(name));

  // The two short bars join the first row of tool bars.
  QToolBar* windows = findChild<QToolBar*>(QStringLiteral("ToolBarWindows"));
  QToolBar* debug = AddToolBar("ToolBarDebug", "Debug", 3954);
  // insertToolBar places the Debug bar before the Windows bar, in the same row; the Script bar
  // goes there too at the end.
  insertToolBar(windows, debug);
  for (const char* name : {"actDebugRun", "actDebugRun1", "actDebugBreakExec", "actDebugStepOver", "actDebugStepInto",
                           "actDebugStepOut", "actToggleBreakpoint", "actClearAllBreakpoints"})
    debug->addAction(Action(name));
  QToolBar* script = AddToolBar("ToolBarScript", "Script", 3955);
  script->addAction(Action("actDebugConsole"));
  // The Script tool bar is the box's parent; the box is sorted, which is why LoadSettings maps the
  // stored index through the text.
  cmbArgs_ = new TqnComboBox(script);
  cmbArgs_->setObjectName(QStringLiteral("cmbArgs"));
  cmbArgs_->SetSorted(true);
  cmbArgs_->SetIsConfirmDelete(false);
  cmbArgs_->setMinimumContentsLength(16);
  cmbArgs_->setToolTip(QStringLiteral("Command-Line Arguments"));
  script->addWidget(cmbArgs_);
  insertToolBar(windows, script);
}

void TfrmMain::UpdateActions() {
  TQuarnEditorMainForm::UpdateActions();
  // The base updates its own actions first; then every debugger action is switched off again,
  // whatever the base did.
  for (const DebugAction& a : kDebugActions) Action(a.name)->setEnabled(false);
  const TCustomChildForm* child = ActiveChild();
  const auto* editorChild = dynamic_cast<const TfrmChild*>(child);
  // Registering is only offered for a saved document whose window is a TfrmChild of kind kKindWsc;
  // an untitled one has no file for regsvr32.
  const bool component = editorChild && !child->IsUntitled() && editorChild->Kind() == kKindWsc;
  Action("actRegWSC")->setEnabled(component);
  Action("actUnRegWSC")->setEnabled(component);
}

void TfrmMain::RegisterScriptComponent(bool unregister) {
  const TCustomChildForm* child = ActiveChild();
  if (!child || child->IsUntitled()) return;
  std::vector<std::string> arguments;
  // The "/u" flag must come before the file name; RunAndWait blocks until the tool ends.
  if (unregister) arguments.push_back("/u");
  arguments.push_back(child->GetFileName());
  RunAndWait("regsvr32", arguments);
}

// ---------------------------------------------------------------- settings

void TfrmMain::LoadSettings(IniFile* given) {
  std::optional<IniFile> own;
  // The optional holds a file opened here only when no IniFile was passed in, and it lives until
  // the method returns.
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  const std::vector<std::string> entries = ParseCommaText(ini.ReadString(kCommon, "Args", ""));
  // The index counts in the stored order; the box shows the entries sorted.
  const int stored = ini.ReadInteger(kCommon, "ArgsIdx", -1);
  cmbArgs_->SetItems(entries);
  // An index of -1, or one past the list, leaves no entry selected. For example, stored "b,a" with
  // ArgsIdx 0 names "b"; the sorted box shows "a,b", so findText returns 1.
  if (stored >= 0 && stored < static_cast<int>(entries.size()))
    cmbArgs_->setCurrentIndex(cmbArgs_->findText(QString::fromStdString(entries[static_cast<size_t>(stored)]),
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive));
  TQuarnEditorMainForm::LoadSettings(&ini);
  // The running-documents view is listed only when UseSiteMan() holds, checked after the base has
  // loaded its settings.
  Action("actDebugShowApps")->setVisible(UseSiteMan());
}

void TfrmMain::SaveSettings(IniFile* given) {
  std::optional<IniFile> own;
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  ini.WriteString(kCommon, "Args", CommaTextOf(cmbArgs_->Items()));
  // The index of the box as it stands is saved, -1 when nothing is chosen, which LoadSettings then
  // ignores.
  ini.WriteInteger(kCommon, "ArgsIdx", cmbArgs_->currentIndex());
  TQuarnEditorMainForm::SaveSettings(&ini);
}

}  // namespace quarn
