// TWBFrame: one browser pane with its toolbar (Back, Forward, Stop, Refresh,
// Home, Sync Contents, the address box) and status bar; TWBPage, the page
// that rewrites the help address forms; TWBFrameDual, the pane with a
// contents tree on its left.
#pragma once

#include <QWebEnginePage>
#include <QWidget>
#include <string>

class QAction;
class QComboBox;
class QSplitter;
class QStatusBar;
class QToolBar;
class QVBoxLayout;
class QWebEngineView;

namespace quarn::browser {

class THhcFrame;

// Before each navigation of the view: addresses with "%2520" load with
// blanks instead, and the developer library's "http://" addresses as
// "ms-help://".
class TWBPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

class TWBFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TWBFrame(QWidget* parent);

  void Navigate(const std::string& address);
  // Busy while the page loads or a download started here runs.
  bool IsBusy() const { return loading_ || downloads_ > 0; }
  void SetHomeAddress(const std::string& address) { homeAddress_ = address; }
  const std::string& HomeAddress() const { return homeAddress_; }
  // The frame named name in the current document, when present, navigates
  // to address.
  void NavigateFrame(const std::string& name, const std::string& address);
  void SetSyncVisible(bool visible);
  // "Sync Contents": a simple pane asks the document's "contents" frame to
  // sync itself; the dual pane syncs its tree.
  virtual void SyncContents();

  QWebEngineView* View() const { return wb_; }
  QComboBox* AddressBox() const { return cmbAddress_; }
  QStatusBar* StatusBar() const { return statusBar_; }
  QAction* ToolAction(int tag) const;

 signals:
  // A document finished loading (ok: without error).
  void documentCompleted(bool ok);

 protected:
  // The area below the toolbar that holds the browser control.
  QVBoxLayout* Body() const { return body_; }

 private:
  void BuildToolBar();
  void AddressChosen(const QString& text);
  void Home();

  QToolBar* toolBar_ = nullptr;
  QAction* syncAction_ = nullptr;
  QComboBox* cmbAddress_ = nullptr;
  QWebEngineView* wb_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  std::string homeAddress_;
  bool loading_ = false;
  int downloads_ = 0;
};

class TWBFrameDual : public TWBFrame {
  Q_OBJECT
 public:
  explicit TWBFrameDual(QWidget* parent);
  THhcFrame* Contents() const { return hhc_; }
  void SyncContents() override;

 private:
  THhcFrame* hhc_ = nullptr;
  QSplitter* splitter_ = nullptr;
};

}  // namespace quarn::browser
