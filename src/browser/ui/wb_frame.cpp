// TWBFrame: one browser pane with its toolbar (Back, Forward, Stop, Refresh,
// Home, Sync Contents, the address box) and status bar; TWBPage, the page
// that rewrites the help address forms; TWBFrameDual, the pane with a
// contents tree on its left.
#include "browser/ui/wb_frame.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "browser/browser_address.h"
#include "browser/ui/chm_scheme_handler.h"
#include "browser/ui/hhc_frame.h"

namespace quarn::browser {
namespace {

// Backslashes are escaped first, so those added for quotes and line breaks are not doubled again.
// Example: a'b becomes 'a\'b' in single quotes.
QString JsString(const std::string& text) {
  QString quoted = QString::fromStdString(text);
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
  quoted.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

// ---------------------------------------------------------------- TWBPage

bool TWBPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // The fully encoded form keeps "%2520" (an encoded "%20") visible as text. The developer library
  // rewrite is tried first, and the blank translation only when it gives nothing.
  const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
  std::optional<std::string> rewritten = DevLibraryRewrite(address);
  if (!rewritten && address.find("%2520") != std::string::npos) rewritten = TranslateDoubleEncodedBlanks(address);
  // The engine does not say which frame a navigation is for, so only the
  // view's own navigations can be sent elsewhere.
  if (!rewritten || !isMainFrame) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  const QUrl target(QString::fromStdString(*rewritten));
  // The original request is refused by returning false, and the rewritten address loads from the
  // event loop once this handler has returned.
  QTimer::singleShot(0, this, [this, target] { load(target); });
  return false;
}

// ---------------------------------------------------------------- TWBFrame

TWBFrame::TWBFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WBFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar();
  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  top->addWidget(toolBar_);
  top->addWidget(cmbAddress_, 1);
  layout->addLayout(top);

  // The handler goes on the default profile before the view and its page are made on that profile.
  InstallChmHandler(QWebEngineProfile::defaultProfile());
  wb_ = new QWebEngineView(this);
  wb_->setObjectName(QStringLiteral("WB"));
  wb_->setPage(new TWBPage(QWebEngineProfile::defaultProfile(), wb_));
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->addWidget(wb_, 1);
  layout->addLayout(body_, 1);
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setSizeGripEnabled(false);
  layout->addWidget(statusBar_);

  // The engine's signals set and clear loading_, as well as Navigate.
  connect(wb_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  connect(wb_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    loading_ = false;
    // After each load the address box shows the view's final URL, which may differ from the one
    // asked for.
    cmbAddress_->setEditText(wb_->url().toString());
    emit documentCompleted(ok);
  });
  connect(wb_, &QWebEngineView::urlChanged, this,
          [this](const QUrl& url) { cmbAddress_->setEditText(url.toString()); });
  connect(wb_->page(), &QWebEnginePage::linkHovered, statusBar_,
          [this](const QString& link) { statusBar_->showMessage(link); });
  // Downloads of the shared default profile reach every pane, so only those of this pane's page
  // are counted; the count drops when each finishes, and IsBusy includes it.
  connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, this,
          [this](QWebEngineDownloadRequest* download) {
            if (download->page() != wb_->page()) return;
            ++downloads_;
            connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
              if (download->isFinished()) --downloads_;
            });
            download->accept();
          });
  // Back and Forward follow the control's command state.
  for (const auto& [ours, theirs] : {std::pair{10, QWebEnginePage::Back}, std::pair{20, QWebEnginePage::Forward}}) {
    QAction* action = ToolAction(ours);
    QAction* source = wb_->pageAction(theirs);
    action->setEnabled(source->isEnabled());
    connect(source, &QAction::changed, action, [action, source] { action->setEnabled(source->isEnabled()); });
  }
}

void TWBFrame::BuildToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  // Tags 10 to 50 identify the buttons for ToolAction and the triggered switch, where every tag
  // but 10 to 40 means Home.
  const struct {
    const char* name;
    int tag;
    const char* caption;
    QStyle::StandardPixmap icon;
  } buttons[] = {{"btnBack", 10, "Back", QStyle::SP_ArrowBack},
                 {"btnForward", 20, "Forward", QStyle::SP_ArrowForward},
                 {"btnStop", 30, "Stop", QStyle::SP_BrowserStop},
                 {"btnRefresh", 40, "Refresh", QStyle::SP_BrowserReload},
                 {"btnHome", 50, "Home", QStyle::SP_DirHomeIcon}};
  for (const auto& button : buttons) {
    QAction* action = toolBar_->addAction(style()->standardIcon(button.icon), tr(button.caption));
    action->setObjectName(QString::fromLatin1(button.name));
    action->setProperty("tag", button.tag);
    connect(action, &QAction::triggered, this, [this, tag = button.tag] {
      switch (tag) {
        case 10: wb_->back(); break;
        case 20: wb_->forward(); break;
        case 30: wb_->stop(); break;
        case 40: wb_->reload(); break;
        default: Home(); break;
      }
    });
  }
  toolBar_->addSeparator();
  syncAction_ = toolBar_->addAction(tr("Sync Contents"));
  syncAction_->setObjectName(QStringLiteral("btnSync"));
  connect(syncAction_, &QAction::triggered, this, &TWBFrame::SyncContents);

  cmbAddress_ = new QComboBox(this);
  cmbAddress_->setObjectName(QStringLiteral("cmbAddress"));
  cmbAddress_->setEditable(true);
  // Chosen addresses are inserted at the top, and at most 25 are kept.
  cmbAddress_->setInsertPolicy(QComboBox::InsertAtTop);
  cmbAddress_->setMaxCount(25);
  connect(cmbAddress_, &QComboBox::textActivated, this, &TWBFrame::AddressChosen);
}

QAction* TWBFrame::ToolAction(int tag) const {
  for (QAction* action : toolBar_->actions())
    if (action->property("tag").toInt() == tag && tag != 0) return action;
  return nullptr;
}

// Surrounding blanks are trimmed before navigating.
void TWBFrame::AddressChosen(const QString& text) { Navigate(text.trimmed().toStdString()); }

void TWBFrame::Navigate(const std::string& address) {
  const QUrl url = AddressToUrl(address);
  // Busy from the request on, so a wait that follows sees the load; a jump
  // inside the shown document loads nothing.
  if (url.adjusted(QUrl::RemoveFragment) != wb_->url().adjusted(QUrl::RemoveFragment)) loading_ = true;
  wb_->load(url);
}

void TWBFrame::Home() {
  // The control's own home page is a blank page: no outside address is
  // opened without being asked for.
  Navigate(homeAddress_);
}

void TWBFrame::NavigateFrame(const std::string& name, const std::string& address) {
  // Name and URL enter the script as escaped string literals; the script does nothing without such
  // a frame and swallows errors thrown in the page.
  const QString url = AddressToUrl(address).toString();
  wb_->page()->runJavaScript(
      QStringLiteral("(function(){try{var f=window.frames[%1];if(f)f.location.href=%2;}catch(e){}})();")
          .arg(JsString(name), JsString(url.toStdString())));
}

void TWBFrame::SetSyncVisible(bool visible) { syncAction_->setVisible(visible); }

void TWBFrame::SyncContents() {
  // Calls hhctrlSync in the document's "contents" frame when present; errors are swallowed and
  // nothing is returned.
  wb_->page()->runJavaScript(QStringLiteral(
      "(function(){try{var f=window.frames['contents'];if(f)f.window.hhctrlSync();}catch(e){}})();"));
}

// ---------------------------------------------------------------- TWBFrameDual

TWBFrameDual::TWBFrameDual(QWidget* parent) : TWBFrame(parent) {
  setObjectName(QStringLiteral("WBFrameDual"));
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("Splitter1"));
  hhc_ = new THhcFrame(splitter_);
  // The view leaves the body layout before the splitter takes it on the right of the tree.
  Body()->removeWidget(View());
  splitter_->addWidget(hhc_);
  splitter_->addWidget(View());
  // Extra width goes to the page; the tree starts at 220 pixels against 600.
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({220, 600});
  Body()->addWidget(splitter_, 1);
  // Selecting a tree entry navigates this pane.
  hhc_->SetNavigator([this](const std::string& address) { Navigate(address); });
}

// The current URL is turned into the address form the tree uses, and its entry is selected without
// navigating.
void TWBFrameDual::SyncContents() { hhc_->Sync(UrlToAddress(View()->url())); }

}  // namespace quarn::browser

// Compiled here rather than in the library's shared moc unit, so that programs
// without browser windows do not take in the browser's code.
#include "moc_wb_frame.cpp"
