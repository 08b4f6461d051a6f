// The editor's start: its paths and seeds, the single-instance rule with the
// hand-off to a running editor, the recovery of backup copies, and the
// creation of its windows in their fixed order.
#include "editor/ui/editor_startup.h"

#include <QApplication>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "debugger/ui/frm_script_dbg.h"
#include "editor/ui/frm_main.h"
#include "foundation/app_paths.h"
#include "foundation/language_texts.h"
#include "foundation/ui/message_dialog.h"
#include "framework/backup_copies.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/ui/frm_common_child.h"
#include "platform/main_window_finder.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "platform/window_messages.h"

namespace quarn {
namespace {

constexpr const char* kUsage =
    "Usage: qnscript [FILE]\n"
    "Quarn Script Editor: an editor for JavaScript, VBScript, HTML and CSS files.\n"
    "Opens FILE when given (write ./--help to open a file of that name); a\n"
    "second start hands FILE to the editor that already runs.\n\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// A second start: hands the file to the running editor and brings that
// editor forward. Nothing is read or written, no window is made.
void HandOver(const std::optional<std::string>& file) {
  const WindowHandle running = FindMainWindowOf(TfrmMain::kClassName, ExecutablePath());
  if (!running) return;
  PostPrivateMessage(running, kMsgRestore, 0);
  if (file) SendCopyData(running, 0, 0, *file);
}

}  // namespace

int RunEditor(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help") {
    std::cout << kUsage;
    return 0;
  }
  StartEditorProcess(ExecutablePath());
  if (first == "--version") {
    std::cout << ProgramTitle() << ' ' << Identity().programVersion << '\n';
    return 0;
  }
  // Only the first argument counts; it travels as a full path because the
  // running editor has a folder of its own.
  const std::optional<std::string> file =
      argc > 1 && !first.empty() ? std::optional<std::string>(LongPathOf(first)) : std::nullopt;

  SingleInstanceLock instance;
  if (!instance.TryAcquire()) {
    HandOver(file);
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(ProgramName()));
  InstallSystemErrorDialog();
  const std::vector<std::string> kept = RestoreWorkingCopies();

  // The windows and modules in their fixed order; the main window's show
  // handler is the first code that can rely on all of them.
  TfrmMain mainForm;
  mainForm.SetCommandLineFile(file);
  mainForm.Create();
  const auto common = std::make_unique<TdmCommon>();
  const auto html = std::make_unique<TdmHtml>();
  const auto vbs = std::make_unique<TdmVbs>();
  new TfrmCommonChild(&mainForm, common.get(), vbs.get(), html.get());  // both owned by the main window
  new TfrmScriptDbg(&mainForm);

  TerminationSignals* termination = TerminationSignals::Install(&app);
  QObject::connect(termination, &TerminationSignals::terminationRequested, &mainForm, [&mainForm, termination] {
    mainForm.CloseForSystemShutdown();
    if (mainForm.isVisible()) termination->Rearm();  // the close was refused; listen again
    // Closed: no other window (a timed notice) may keep the program alive.
    else QCoreApplication::quit();
  });

  mainForm.show();
  for (const std::string& backup : kept)
    ShowMessageDialog(FormatMessage(5101, {backup}), DialogKind::Error, DialogButton::OK);
  return app.exec();
}

}  // namespace quarn
