// The fixture of the service window tests: an editor main window with the
// three language data modules of the staged program and the service window.
#pragma once

#include <memory>
#include <string>

#include "editor_window_fixture.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/ui/frm_common_child.h"

namespace quarn::test {

class ServiceWindowTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    const std::string app = StageBin().string() + "/";
    common_ = std::make_unique<TdmCommon>(app);
    vbs_ = std::make_unique<TdmVbs>(app);
    html_ = std::make_unique<TdmHtml>(app);
    services_ = new TfrmCommonChild(form_.get(), common_.get(), vbs_.get(), html_.get());
  }
  void TearDown() override {
    form_.reset();  // the service window goes with the main window, before the modules
  }

  std::unique_ptr<TdmCommon> common_;
  std::unique_ptr<TdmVbs> vbs_;
  std::unique_ptr<TdmHtml> html_;
  TfrmCommonChild* services_ = nullptr;
};

}  // namespace quarn::test
