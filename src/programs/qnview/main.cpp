// qnview: the companion browser. Computes its paths, then shows its main
// window.
#include <QApplication>
#include <QMainWindow>
#include <iostream>

#include "foundation/app_paths.h"
#include "foundation/ui/message_dialog.h"
#include "platform/termination_signals.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--help") {
    std::cout << "Usage: qnview [ADDRESS]\n"
                 "The companion browser of the Quarn Script Editor.\n\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the version and exit\n";
    return 0;
  }
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::cout << "qnview (Quarn Script Editor) 3.0\n";
    return 0;
  }
  quarn::StartBrowserProcess(quarn::ExecutablePath());
  QApplication app(argc, argv);
  quarn::InstallSystemErrorDialog();
  QApplication::setApplicationName(QString::fromStdString(quarn::ProgramName()));
  QMainWindow window;
  window.setObjectName("frmMain");
  window.setWindowTitle(QString::fromStdString(quarn::ProgramTitle()));
  window.resize(900, 640);
  // Ended by the system: close as on a window close.
  QObject::connect(quarn::TerminationSignals::Install(&app), &quarn::TerminationSignals::terminationRequested,
                   &window, &QWidget::close);
  window.show();
  return app.exec();
}
