// TfrmQnMultiBrowser: the companion browser's main window: its start modes,
// the debug session's closing rules, the private messages and the help
// requests of the editor.
#pragma once

#include <string>

#include "browser/browser_address.h"
#include "browser/help_request.h"
#include "framework/ui/main_mdi_form.h"

namespace quarn::browser {

class TfrmChild;

// Private message codes of the browser and its peers.
enum BrowserMessage : int {
  kMsgDebugStop = 3000,       // with kDebugStopArg: either side asks the other to stop
  kMsgDebuggerAttached = 3002,
  kMsgDebugClose = 3003,
  kMsgBrowserReady = 951,     // posted to the debugger with the browser's window
};
inline constexpr std::intptr_t kDebugStopArg = 31;

// The temporary page a debug start shows until the debugger is attached.
inline constexpr const char* kBlankPageName = "wbblank1.htm";

class TfrmQnMultiBrowser : public TMainMDIForm {
  Q_OBJECT

 public:
  explicit TfrmQnMultiBrowser(BrowserStart start);
  ~TfrmQnMultiBrowser() override;

  // The settings hold only the window position and the recent addresses.
  void LoadSettings(IniFile* ini) override;
  void SaveSettings(IniFile* ini) override;
  // Opens an address (or file) in a new simple view.
  TCustomChildForm* OpenDocument(const std::string& fileName) override;

  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override;
  std::intptr_t OnCopyData(WindowHandle sender, std::uint64_t dwData, const std::string& bytes) override;

  // Ends as on a window close; a browser held by a debug session tells its
  // peer first.
  void CloseForTermination();

  bool ClosingAllowed() const { return closingAllowed_; }
  WindowHandle PeerWindow() const { return peer_; }
  const BrowserStart& Start() const { return start_; }
  // The view made by a help request with this id (without regard to case).
  TfrmChild* FindView(const std::string& viewId) const;
  TfrmChild* ActiveView() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::string PlacementSection() const;
  void RunStart();
  // Puts a new view into the window, maximised, with the recent addresses
  // in its address box.
  void AdoptView(TfrmChild* view, const std::string& caption);
  TfrmChild* OpenSimpleView(const std::string& address);
  void HandleDualRequest(const HelpRequest& request);
  void HandleSimpleRequest(const HelpRequest& request);
  void CloseView(const std::string& viewId);
  void SetViewCaption(TfrmChild* view, const std::string& caption);
  void WaitWhileBusy(TfrmChild* view);
  void BringToFront(TfrmChild* view);
  std::string BlankPagePath() const;
  // The state of the views, for the end-to-end tests (see the .cpp).
  void WriteStateReport();

  BrowserStart start_;
  bool closingAllowed_ = true;
  WindowHandle peer_ = 0;
  bool started_ = false;
  bool blankPageWritten_ = false;
};

}  // namespace quarn::browser
