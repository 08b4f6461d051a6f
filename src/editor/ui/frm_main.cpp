// The editor's main window: the MDI main window registered under the class
// name a second start of the editor looks for.
#include "editor/ui/frm_main.h"

namespace quarn {

TfrmMain::TfrmMain() : TMainMDIForm(kClassName) { setObjectName(QStringLiteral("frmMain")); }

}  // namespace quarn
