// The editor's main window: the MDI main window registered under the class
// name a second start of the editor looks for.
#include "editor/ui/frm_main.h"

#include "editor/ui/frm_child.h"
#include "editor/ui/frm_opts.h"

namespace quarn {

TfrmMain::TfrmMain() : TMainMDIForm(kClassName) { setObjectName(QStringLiteral("frmMain")); }

TCustomChildForm* TfrmMain::CreateDocumentWindow(const std::string& fileName) {
  return Adopt(new TfrmChild(this), fileName);
}

void TfrmMain::ShowOptions() {
  TfrmOpts options(this);
  options.exec();
}

}  // namespace quarn
