// The MDI main window of both programs: document windows in an MDI area,
// the windows bar with one movable tab per document, and the Window menu.
#pragma once

#include <QTabBar>

#include "framework/ui/custom_main_form.h"

class QMdiArea;
class QMdiSubWindow;

namespace quarn {

// Private message codes of the windows bar.
enum WindowsBarMessage : int {
  kMsgBringToFront = 11,  // argument: index of the document window
  kMsgHighlightTab = 901,
};

// The windows bar's tab row: tabs can be dragged to a new place; the tab of
// the active document is drawn highlighted; each tab has a name
// ("tab" + N) and refers to its document window.
class TqnPageControl : public QTabBar {
  Q_OBJECT
 public:
  explicit TqnPageControl(QWidget* parent);
  int AddTab(TCustomChildForm* child, const QString& caption);
  TCustomChildForm* ChildAt(int index) const;
  QString TabName(int index) const;
  int IndexOfChild(const TCustomChildForm* child) const;
  // Draws the given tab highlighted and no other.
  void Highlight(int index);
  void SetColour(const QColor& colour);
};

class TMainMDIForm : public TCustomMainForm {
  Q_OBJECT

 public:
  explicit TMainMDIForm(const std::string& className = {});
  ~TMainMDIForm() override;

  void SetActiveChild(TCustomChildForm* child) override;
  void RegisterChild(TCustomChildForm* child, const std::string& fileName) override;
  void UnregisterChild(TCustomChildForm* child) override;

  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override;

  QMdiArea* MdiArea() const { return mdiArea_; }
  TqnPageControl* PageControl() const { return pageControl_; }
  // The browser's single-view modes keep the windows bar hidden.
  void SetKeepWindowsBarHidden(bool hidden) { keepWindowsBarHidden_ = hidden; }

 protected:
  // Builds a document window for a file; programs override it to choose
  // their window classes.
  TCustomChildForm* CreateDocumentWindow(const std::string& fileName) override;
  // Puts a new document window into the MDI area and runs its creation.
  TCustomChildForm* Adopt(TCustomChildForm* child, const std::string& fileName);
  void showEvent(QShowEvent* event) override;
  void UpdateActions() override;

 private:
  void BuildWindowParts();
  void CentreTabCaptions();
  void HighlightActiveTab();
  void TabsReordered();
  void ShowWindowsBar(bool visible);

  QMdiArea* mdiArea_ = nullptr;
  QToolBar* winControlBar_ = nullptr;
  TqnPageControl* pageControl_ = nullptr;
  QToolBar* toolBarWindows_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  bool keepWindowsBarHidden_ = false;
  bool syncingTabs_ = false;
};

}  // namespace quarn
