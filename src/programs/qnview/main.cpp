// qnview: the companion browser. Reads its start mode from the command line,
// prepares the browser engine, computes its paths, then shows its main
// window.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "browser/browser_address.h"
#include "browser/ui/qn_multi_browser.h"
#include "browser/ui/web_engine_setup.h"
#include "foundation/app_paths.h"
#include "foundation/ui/message_dialog.h"
#include "platform/termination_signals.h"

// --help and --version are handled before anything else is prepared, and exit 0.
int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--help") {
    std::cout << "Usage: qnview [ADDRESS]\n"
                 "       qnview /dbg FILE WINDOW\n"
                 "       qnview /help WINDOW TITLE\n"
                 "       qnview /test CONTENTS BASE\n"
                 "The companion browser of the Quarn Script Editor.\n\n"
                 "  ADDRESS    an address or file to show (about:blank when none)\n"
                 "  /dbg       show FILE for the debugger whose window is WINDOW; the\n"
                 "             environment variable QUARN_DEBUG_PORT names the loopback\n"
                 "             port of the remote-debugging server\n"
                 "  /help      show help books for the editor whose window is WINDOW\n"
                 "  /test      show the contents file CONTENTS beside the pages in BASE\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the version and exit\n";
    return 0;
  }
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::cout << "qnview (Quarn Script Editor) 3.0\n";
    return 0;
  }
  // The command line is parsed before the QApplication exists. getenv returns null when the port
  // variable is unset, and that value is passed on as it is.
  const quarn::BrowserStart start = quarn::ParseBrowserCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // Runs before the QApplication below is constructed.
  quarn::browser::PrepareWebEngine(
      quarn::RemoteDebuggingAddress(start.mode, std::getenv(quarn::kDebugPortVariable)));
  quarn::StartBrowserProcess(quarn::ExecutablePath());
  QApplication app(argc, argv);
  quarn::InstallSystemErrorDialog();
  QApplication::setApplicationName(QString::fromStdString(quarn::ProgramName()));
  quarn::browser::TfrmQnMultiBrowser window(start);
  window.Create();
  // Ended by the system: close as on a window close.
  QObject::connect(quarn::TerminationSignals::Install(&app), &quarn::TerminationSignals::terminationRequested,
                   &window, &quarn::browser::TfrmQnMultiBrowser::CloseForTermination);
  window.show();
  // The process exit code is the event loop's result.
  return app.exec();
}
