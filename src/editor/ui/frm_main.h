// TfrmMain: the editor's main window, registered under the class name a
// second start looks for; adds the debugger's tool bars, menu and views and
// the command-line arguments box.
#pragma once

#include "editor/ui/quarn_editor_main_form.h"

namespace quarn {

class TqnComboBox;

class TfrmMain : public TQuarnEditorMainForm {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "TfrmMain";
  TfrmMain();

  void LoadSettings(IniFile* ini) override;
  void SaveSettings(IniFile* ini) override;

  // The command-line arguments box of the Script tool bar.
  TqnComboBox* ArgsBox() const { return cmbArgs_; }

 protected:
  void UpdateActions() override;

 private:
  void BuildDebugActions();
  void BuildScriptComponentActions();
  void BuildDebugMenusAndToolBars();
  // regsvr32 on the active script component, optionally with "/u".
  void RegisterScriptComponent(bool unregister);

  TqnComboBox* cmbArgs_ = nullptr;
};

}  // namespace quarn
