// The editor's main window: the MDI main window registered under the class
// name a second start of the editor looks for.
#pragma once

#include "framework/ui/main_mdi_form.h"

namespace quarn {

class TfrmMain : public TMainMDIForm {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "TfrmMain";
  TfrmMain();

 protected:
  // Every document opens in the editor's document window.
  TCustomChildForm* CreateDocumentWindow(const std::string& fileName) override;
  void ShowOptions() override;
};

}  // namespace quarn
