// qnscript: the editor. Computes its paths and seeds missing settings files
// before anything else, then shows its main window.
#include <QApplication>
#include <QMainWindow>
#include <iostream>

#include "foundation/app_paths.h"
#include "foundation/ui/message_dialog.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--help") {
    std::cout << "Usage: qnscript [FILE]\n"
                 "Quarn Script Editor: an editor for JavaScript, VBScript, HTML and CSS files.\n"
                 "Opens FILE when given (write ./--help to open a file of that name).\n\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the version and exit\n";
    return 0;
  }
  quarn::StartEditorProcess(quarn::ExecutablePath());
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::cout << quarn::ProgramTitle() << ' ' << quarn::Identity().programVersion << '\n';
    return 0;
  }
  QApplication app(argc, argv);
  quarn::InstallSystemErrorDialog();
  QApplication::setApplicationName(QString::fromStdString(quarn::ProgramName()));
  QMainWindow window;
  window.setObjectName("frmMain");
  window.setWindowTitle(QString::fromStdString(quarn::ProgramTitle()));
  window.resize(900, 640);
  window.show();
  return app.exec();
}
