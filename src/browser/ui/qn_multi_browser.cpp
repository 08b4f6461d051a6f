// TfrmQnMultiBrowser: the companion browser's main window: its start modes,
// the debug session's closing rules, the private messages and the help
// requests of the editor.
#include "browser/ui/qn_multi_browser.h"

#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "browser/ui/child.h"
#include "browser/ui/hhc_frame.h"
#include "browser/ui/wb_frame.h"
#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
#include "foundation/ini_store.h"
#include "foundation/text_utils.h"
#include "foundation/ui/window_placement.h"

namespace quarn::browser {
namespace {

// Window title for every mode but Help, whose RunStart replaces it with the title carried by the
// start.
constexpr const char* kCaption = "Quarn Browser";
// Contents of the file at BlankPagePath that a debug start writes and shows until
// kMsgDebuggerAttached brings in the debug page.
constexpr const char* kBlankPageText = "<HTML><BODY></BODY></HTML>";
// Longest wait for a new help view to finish loading.
constexpr int kBusyWaitMs = 30000;
// When set, the browser writes the state of its views to this file after
// each completed document and each help request (for the end-to-end tests).
constexpr const char* kStateFileVariable = "QUARN_BROWSER_STATE_FILE";

// An adopted view sits inside a QMdiSubWindow, and maximising or closing must act on that wrapper,
// so it is returned when present; a view without one is returned itself.
QWidget* SubWindowOf(TfrmChild* view) {
  QWidget* parent = view->parentWidget();
  return qobject_cast<QMdiSubWindow*>(parent) ? parent : view;
}

// Flattens the contents tree depth-first, each parent before its children, with caption, Local,
// image number and depth. Example: a book "A" holding a page "B" gives [{A, depth 0}, {B, depth
// 1}]; an empty tree gives an empty array.
nlohmann::json TreeOf(const QTreeWidget* tree) {
  nlohmann::json entries = nlohmann::json::array();
  // Held in a std::function so that the lambda can call itself for the children.
  std::function<void(QTreeWidgetItem*, int)> visit = [&](QTreeWidgetItem* item, int depth) {
    entries.push_back({{"caption", item->text(0).toStdString()},
                       {"local", item->data(0, THhcFrame::kLocalRole).toString().toStdString()},
                       {"image", item->data(0, THhcFrame::kImageRole).toInt()},
                       {"depth", depth}});
    for (int i = 0; i < item->childCount(); ++i) visit(item->child(i), depth + 1);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) visit(tree->topLevelItem(i), 0);
  return entries;
}

}  // namespace

TfrmQnMultiBrowser::TfrmQnMultiBrowser(BrowserStart start)
    : TMainMDIForm("TfrmQnMultiBrowser"), start_(std::move(start)) {
  setObjectName(QStringLiteral("frmQnMultiBrowser"));
  setWindowTitle(QString::fromLatin1(kCaption));
  // Each view brings its own tool bar and status bar.
  menuBar()->hide();
  for (QToolBar* bar : ControlBarToolBars()) bar->hide();
  statusBar()->hide();
  // The Windows bar stays hidden only in Plain and Debug modes; Help, Test and Empty keep the base
  // form's setting.
  SetKeepWindowsBarHidden(start_.mode == BrowserMode::Plain || start_.mode == BrowserMode::Debug);
}

// Children are destroyed before the blank page is removed, and the file is removed only when this
// window wrote it; a failed removal is ignored.
TfrmQnMultiBrowser::~TfrmQnMultiBrowser() {
  DestroyChildren();
  if (blankPageWritten_) {
    std::error_code ignored;
    std::filesystem::remove(BlankPagePath(), ignored);
  }
  // Only a help-mode browser with a peer tells that peer to forget it.
  if (start_.mode == BrowserMode::Help && peer_) PostPrivateMessage(peer_, kMsgForgetBrowser, 0);
}

std::string TfrmQnMultiBrowser::PlacementSection() const {
  // Help windows and all other modes keep their placement in separate sections, so each kind
  // remembers its own position.
  return start_.mode == BrowserMode::Help ? "help" : "TfrmQnMultiBrowser";
}

std::string TfrmQnMultiBrowser::BlankPagePath() const { return TempFolder() + kBlankPageName; }

void TfrmQnMultiBrowser::LoadSettings(IniFile* given) {
  std::optional<IniFile> own;
  // Without a given IniFile the main settings file is opened in own, which lives until the method
  // returns.
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  TMainMDIForm::LoadSettings(&ini);
  // The bars are hidden again after the base load, as in the constructor, since each view brings
  // its own tool bar and status bar.
  menuBar()->hide();
  for (QToolBar* bar : ControlBarToolBars()) bar->hide();
  statusBar()->hide();
  LoadWindowPlacement(&ini, MainSettingsFile(), this, PlacementSection());
}

void TfrmQnMultiBrowser::SaveSettings(IniFile* given) {
  std::optional<IniFile> own;
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  TMainMDIForm::SaveSettings(&ini);
  SaveWindowPlacement(&ini, MainSettingsFile(), this, PlacementSection());
}

// ---------------------------------------------------------------- start

void TfrmQnMultiBrowser::showEvent(QShowEvent* event) {
  TMainMDIForm::showEvent(event);
  // RunStart runs on the first show only; later shows, such as after a restore, leave the views
  // alone.
  if (started_) return;
  started_ = true;
  RunStart();
}

void TfrmQnMultiBrowser::RunStart() {
  switch (start_.mode) {
    case BrowserMode::Plain:
      QApplication::setApplicationDisplayName(windowTitle());
      // Plain mode posts kMsgOpenFile to itself with arg 0, so the start address opens from the
      // message loop (see OnPrivateMessage).
      PostPrivateMessage(Handle(), kMsgOpenFile, 0);
      break;
    case BrowserMode::Debug:
      QApplication::setApplicationDisplayName(windowTitle());
      // Whether the write succeeded is kept so the destructor removes only a file this window
      // wrote; the page is opened either way.
      blankPageWritten_ = WriteFileBytes(BlankPagePath(), kBlankPageText);
      OpenDocument(BlankPagePath());
      if (start_.peer) {
        peer_ = start_.peer;
        // The debugger is told the browser is ready, with this window's handle as the argument.
        PostPrivateMessage(peer_, kMsgBrowserReady, static_cast<std::intptr_t>(Handle()));
      }
      break;
    case BrowserMode::Help:
      peer_ = start_.peer;
      QApplication::setWindowIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
      setWindowTitle(QString::fromStdString(start_.title));
      QApplication::setApplicationDisplayName(windowTitle());
      // Help mode hands its window handle to the peer only when a peer was given.
      if (peer_) SendPrivateMessage(peer_, kMsgBrowserWindow, static_cast<std::intptr_t>(Handle()));
      break;
    // Braces give the local view its own scope inside the case; the caption is the contents file
    // name.
    case BrowserMode::Test: {
      auto* view = new TfrmChildDual(this);
      AdoptView(view, start_.contentsFile);
      view->DualFrame()->Contents()->Load(start_.contentsFile, start_.contentsBase);
      break;
    }
    case BrowserMode::Empty:
      break;
  }
  // Each mode, Empty included, ends with a state report.
  WriteStateReport();
}

// ---------------------------------------------------------------- views

TCustomChildForm* TfrmQnMultiBrowser::OpenDocument(const std::string& fileName) {
  TfrmChild* view = OpenSimpleView(fileName);
  // Views opened by address hide Sync Contents.
  view->Pane()->SetSyncVisible(false);
  return view;
}

void TfrmQnMultiBrowser::AdoptView(TfrmChild* view, const std::string& caption) {
  Adopt(view, caption);
  SubWindowOf(view)->showMaximized();
  for (const std::string& address : RecentFiles().Items())
    view->Pane()->AddressBox()->addItem(QString::fromStdString(address));
  // Every view adopted here rewrites the state report each time one of its documents finishes
  // loading.
  connect(view->Pane(), &TWBFrame::documentCompleted, this, &TfrmQnMultiBrowser::WriteStateReport);
}

TfrmChild* TfrmQnMultiBrowser::OpenSimpleView(const std::string& address) {
  // An empty address becomes "about:blank" both for the caption and for the navigation.
  const std::string shown = address.empty() ? "about:blank" : address;
  auto* view = new TfrmChildSimple(this);
  AdoptView(view, shown);
  view->Navigate(shown);
  return view;
}

TfrmChild* TfrmQnMultiBrowser::FindView(const std::string& viewId) const {
  // An empty id matches no view, so requests without an id never reuse one.
  if (viewId.empty()) return nullptr;
  for (TCustomChildForm* child : Children())
    if (auto* view = qobject_cast<TfrmChild*>(child); view && SameTextIgnoringCase(view->ViewId(), viewId))
      return view;
  return nullptr;
}

TfrmChild* TfrmQnMultiBrowser::ActiveView() const { return qobject_cast<TfrmChild*>(ActiveChild()); }

void TfrmQnMultiBrowser::SetViewCaption(TfrmChild* view, const std::string& caption) {
  view->setWindowTitle(QString::fromStdString(caption));
}

// Pumps events in slices of up to 50 ms until the view is idle, destroyed or 30000 ms have passed.
// Other messages and requests run during the wait and may close the view, which is why the
// QPointer guard is checked on every turn.
void TfrmQnMultiBrowser::WaitWhileBusy(TfrmChild* view) {
  QPointer<TfrmChild> guard(view);
  QElapsedTimer timer;
  timer.start();
  while (guard && guard->IsBusy() && timer.elapsed() < kBusyWaitMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void TfrmQnMultiBrowser::BringToFront(TfrmChild* view) {
  // The window is restored from minimised before the view is activated and raised.
  if (isMinimized()) showNormal();
  SetActiveChild(view);
  raise();
  activateWindow();
}

// ---------------------------------------------------------------- help requests

void TfrmQnMultiBrowser::HandleDualRequest(const HelpRequest& request) {
  // Field 0 of the request is the view id, 1 the caption and 5 the contents base. A view with that
  // id is reused; otherwise a dual view is made, given its home address and contents, and waited
  // for. Either way the caption is set and the view navigates to DualAddressToShow.
  TfrmChild* view = FindView(request[0]);
  if (!view) {
    auto* dual = new TfrmChildDual(this);
    AdoptView(dual, "about:blank");
    dual->SetViewId(request[0]);
    // The home address (DualStartAddress) differs from the address navigated to at the end
    // (DualAddressToShow).
    dual->Pane()->SetHomeAddress(DualStartAddress(request));
    dual->DualFrame()->Contents()->Load(DualContentsFile(request), request[5]);
    WaitWhileBusy(dual);
    view = dual;
  }
  SetViewCaption(view, request[1]);
  view->Navigate(DualAddressToShow(request));
  BringToFront(view);
}

// A new simple view opens at SimpleStartAddress, which also becomes its home address; the caption
// is then set in both the new and the reused case.
void TfrmQnMultiBrowser::HandleSimpleRequest(const HelpRequest& request) {
  TfrmChild* view = FindView(request[0]);
  if (!view) {
    const std::string address = SimpleStartAddress(request);
    view = OpenSimpleView(address);
    view->Pane()->SetHomeAddress(address);
    view->SetViewId(request[0]);
    // The wait lets the new document load, so the "Main" frame exists when NavigateFrame runs; its
    // script does nothing while the frame is absent.
    WaitWhileBusy(view);
  }
  SetViewCaption(view, request[1]);
  // An empty topic leaves the shown document as it is.
  if (const std::string topic = SimpleMainFrameTopic(request); !topic.empty())
    view->Pane()->NavigateFrame("Main", topic);
  BringToFront(view);
}

void TfrmQnMultiBrowser::CloseView(const std::string& viewId) {
  // Closing goes through the sub-window's normal close handling; an unknown or empty id does
  // nothing.
  if (TfrmChild* view = FindView(viewId)) SubWindowOf(view)->close();
}

// dwData picks the request kind; unknown kinds are ignored but still write a state report. The
// result is 0 in every case.
std::intptr_t TfrmQnMultiBrowser::OnCopyData(WindowHandle /*sender*/, std::uint64_t dwData, const std::string& bytes) {
  if (dwData == kCloseHelpView) {
    CloseView(CloseRequestViewId(bytes));
  } else if (dwData == kDualHelpRequest || dwData == kSimpleHelpRequest) {
    const std::optional<HelpRequest> request = ParseHelpRequest(bytes);
    // A request that fails to parse returns at once, with no state report.
    if (!request) return 0;
    if (dwData == kDualHelpRequest) HandleDualRequest(*request);
    else HandleSimpleRequest(*request);
  }
  WriteStateReport();
  return 0;
}

// ---------------------------------------------------------------- messages and closing

std::intptr_t TfrmQnMultiBrowser::OnPrivateMessage(int code, std::intptr_t arg) {
  // local is true when the message was sent by this process.
  const bool local = !MessageCameFromAnotherProcess();
  switch (code) {
    case kMsgOpenFile: {
      // A non-zero arg is read as a char pointer, which is meaningful only in this process's
      // memory, so from another process it is ignored.
      if (arg && !local) return 0;
      // arg 0 opens start_.address, as posted by the Plain start; an empty address opens
      // about:blank and is not added to the recent files.
      const std::string address = arg ? std::string(reinterpret_cast<const char*>(arg)) : start_.address;
      OpenDocument(address);
      if (!address.empty()) AddRecentFile(address);
      return 0;
    }
    // From here the window refuses to close until kMsgDebugClose, or kMsgDebugStop with
    // kDebugStopArg. The debug page replaces the active view's document, or opens in a new view
    // when there is none.
    case kMsgDebuggerAttached:
      closingAllowed_ = false;
      if (TfrmChild* view = ActiveView()) view->Navigate(start_.debugPage);
      else OpenDocument(start_.debugPage);
      return 0;
    case kMsgDebugClose:
      closingAllowed_ = true;
      close();
      return 0;
    case kMsgDebugStop:
      // Only the agreed argument counts as a stop; clearing peer_ keeps later closes from posting
      // a stop back to the debugger.
      if (arg == kDebugStopArg) {
        closingAllowed_ = true;
        peer_ = 0;
      }
      return 0;
    default:
      return TMainMDIForm::OnPrivateMessage(code, arg);
  }
}

void TfrmQnMultiBrowser::closeEvent(QCloseEvent* event) {
  // With no peer the close is ignored and nothing is sent.
  if (!closingAllowed_) {
    // The debugger stops its session and then tells us to close.
    if (peer_) PostPrivateMessage(peer_, kMsgDebugStop, kDebugStopArg);
    event->ignore();
    return;
  }
  TMainMDIForm::closeEvent(event);
}

// Unlike closeEvent, this does not wait for the debugger: it posts the stop, allows closing and
// closes at once.
void TfrmQnMultiBrowser::CloseForTermination() {
  if (!closingAllowed_) {
    if (peer_) PostPrivateMessage(peer_, kMsgDebugStop, kDebugStopArg);
    closingAllowed_ = true;
  }
  close();
}

void TfrmQnMultiBrowser::WriteStateReport() {
  const char* file = std::getenv(kStateFileVariable);
  // Without the variable, or with an empty value, nothing is written.
  if (!file || !*file) return;
  nlohmann::json views = nlohmann::json::array();
  for (TCustomChildForm* child : Children()) {
    auto* view = qobject_cast<TfrmChild*>(child);
    // Children that are not TfrmChild are left out; dual views also report their contents tree.
    if (!view) continue;
    nlohmann::json entry = {{"id", view->ViewId()},
                            {"caption", view->windowTitle().toStdString()},
                            {"url", view->Pane()->View()->url().toString().toStdString()},
                            {"busy", view->IsBusy()}};
    if (auto* dual = qobject_cast<TfrmChildDual*>(view))
      entry["tree"] = TreeOf(dual->DualFrame()->Contents()->Tree());
    views.push_back(entry);
  }
  const nlohmann::json state = {{"title", windowTitle().toStdString()},
                                {"closingAllowed", closingAllowed_},
                                {"views", views}};
  // dump(1) indents each level by one space; the result of the write is not checked.
  WriteFileBytes(file, state.dump(1));
}

}  // namespace quarn::browser

// Compiled here rather than in the library's shared moc unit, so that programs
// without browser windows do not take in the browser's code.
#include "moc_qn_multi_browser.cpp"
