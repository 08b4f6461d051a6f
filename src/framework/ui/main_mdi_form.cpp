// The MDI main window of both programs: document windows in an MDI area,
// the windows bar with one movable tab per document, and the Window menu.
#include "framework/ui/main_mdi_form.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "foundation/path_utils.h"
#include "framework/document_names.h"
#include "framework/frame_state.h"
#include "framework/ui/custom_child_form.h"
#include "framework/ui/plain_child_form.h"

namespace quarn {
namespace {

// The width that CentredCaption pads each tab text to.
constexpr int kCaptionWidth = 20;

// Tabs are named "tab" + N from a counter that only grows.
int NextTabNumber() {
  // The counter is static, so it is shared by all page controls and never reset; names stay unique
  // after tabs close. The first tab is "tab1".
  static int counter = 0;
  return ++counter;
}

// Gives null for a null sub-window or for one whose widget is not a TCustomChildForm.
TCustomChildForm* ChildOf(QMdiSubWindow* sub) {
  return sub ? qobject_cast<TCustomChildForm*>(sub->widget()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- TqnPageControl

TqnPageControl::TqnPageControl(QWidget* parent) : QTabBar(parent) {
  setObjectName(QStringLiteral("PageControl1"));
  // Dragging a tab emits tabMoved, which the main window turns into a new document order.
  setMovable(true);
  setExpanding(false);
  setDocumentMode(true);
}

// A tab's data: the document window it refers to and the tab's name; it
// moves with the tab when tabs are reordered.
int TqnPageControl::AddTab(TCustomChildForm* child, const QString& caption) {
  const int index = addTab(caption);
  // The data is a list [child as QObject*, name]: ChildAt and IndexOfChild read element 0, TabName
  // reads element 1.
  setTabData(index, QVariantList{QVariant::fromValue(static_cast<QObject*>(child)),
                                 QStringLiteral("tab%1").arg(NextTabNumber())});
  return index;
}

TCustomChildForm* TqnPageControl::ChildAt(int index) const {
  // A missing entry yields an invalid QVariant, hence a null QObject* and a null result.
  return qobject_cast<TCustomChildForm*>(tabData(index).toList().value(0).value<QObject*>());
}

QString TqnPageControl::TabName(int index) const { return tabData(index).toList().value(1).toString(); }

int TqnPageControl::IndexOfChild(const TCustomChildForm* child) const {
  // Linear search by pointer identity; it gives -1 when the child has no tab.
  for (int i = 0; i < count(); ++i)
    if (tabData(i).toList().value(0).value<QObject*>() == child) return i;
  return -1;
}

void TqnPageControl::Highlight(int index) {
  // Passing -1 resets every tab to the plain text colour; both colours come from the current
  // palette.
  for (int i = 0; i < count(); ++i)
    setTabTextColor(i, i == index ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText));
}

void TqnPageControl::SetColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  // Without auto-fill the Window colour set above is not painted behind the tabs.
  setAutoFillBackground(true);
}

// ---------------------------------------------------------------- TMainMDIForm

TMainMDIForm::TMainMDIForm(const std::string& className) : TCustomMainForm(className) {
  loadSettingsOnShow_ = true;
  BuildWindowParts();
}

TMainMDIForm::~TMainMDIForm() { DestroyChildren(); }

void TMainMDIForm::BuildWindowParts() {
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  // Sub-windows that do not hold a TCustomChildForm are ignored here.
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (TCustomChildForm* child = ChildOf(sub)) SetActiveChild(child);
  });

  addToolBarBreak();
  winControlBar_ = new QToolBar(QStringLiteral("Windows Bar"), this);
  winControlBar_->setObjectName(QStringLiteral("WinControlBar"));
  winControlBar_->setMovable(false);
  // The bar's own toggle action is hidden, so its visibility is driven only by actViewWinBar
  // through ShowWindowsBar.
  winControlBar_->toggleViewAction()->setVisible(false);
  pageControl_ = new TqnPageControl(winControlBar_);
  winControlBar_->addWidget(pageControl_);
  addToolBar(Qt::TopToolBarArea, winControlBar_);
  winControlBar_->hide();
  connect(pageControl_, &QTabBar::tabBarClicked, this, [this](int index) {
    // A click outside any tab gives -1; the bound check also skips tabs beyond the child list.
    if (index >= 0 && index < static_cast<int>(Children().size())) {
      SetActiveChild(pageControl_->ChildAt(index));
      HighlightActiveTab();
    }
  });
  connect(pageControl_, &QTabBar::tabMoved, this, [this](int, int) { TabsReordered(); });

  AddAction("actWindow", 2250, "&Window");
  connect(AddAction("WindowArrange1", 2251, "&Arrange"), &QAction::triggered, this, [this] {
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
      if (sub->isMinimized()) sub->showMinimized();  // lays the icons out again
  });
  connect(AddAction("WindowCascade1", 2252, "&Cascade"), &QAction::triggered, mdiArea_,
          &QMdiArea::cascadeSubWindows);
  connect(AddAction("WindowClose1", 2253, "C&lose"), &QAction::triggered, mdiArea_,
          &QMdiArea::closeActiveSubWindow);
  connect(AddAction("WindowMinimizeAll1", 2254, "&Minimize All"), &QAction::triggered, this, [this] {
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) sub->showMinimized();
  });
  // Horizontal tiles are rows, one above the other; vertical tiles columns.
  const auto tile = [this](bool rows) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
      if (!sub->isMinimized()) windows << sub;
    // Minimized windows are left out; with none left, nothing moves.
    if (windows.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
      // showNormal comes first so that a maximized window takes the new geometry.
      windows[i]->showNormal();
      windows[i]->setGeometry(rows ? QRect(0, area.height() * i / n, area.width(), area.height() / n)
                                   : QRect(area.width() * i / n, 0, area.width() / n, area.height()));
    }
  };
  connect(AddAction("WindowTileHorizontal1", 2255, "Tile &Horizontally"), &QAction::triggered, this,
          [tile] { tile(true); });
  connect(AddAction("WindowTileVertical1", 2256, "&Tile Vertically"), &QAction::triggered, this,
          [tile] { tile(false); });
  QAction* winBar = AddAction("actViewWinBar", 2200, "&Windows Bar");
  winBar->setCheckable(true);
  connect(winBar, &QAction::triggered, this, [this](bool on) { ShowWindowsBar(on); });
  viewMenu_->addAction(winBar);

  windowMenu_ = AddMenu(nullptr, "mnuWindow", Action("actWindow"));
  // The Window menu sits just before the Help menu.
  menuBar()->insertMenu(helpMenu_->menuAction(), windowMenu_);
  connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
    // The menu is rebuilt on every opening, so its document list and check mark follow the current
    // children.
    windowMenu_->clear();
    for (const char* name : {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1", "WindowArrange1",
                             "WindowMinimizeAll1", "WindowClose1"})
      windowMenu_->addAction(Action(name));
    if (!Children().empty()) windowMenu_->addSeparator();
    for (TCustomChildForm* child : Children()) {
      QAction* item = windowMenu_->addAction(child->windowTitle());
      item->setCheckable(true);
      item->setChecked(child == ActiveChild());
      // Each item captures its child. The items are recreated, and their connections with them, on
      // the next opening.
      connect(item, &QAction::triggered, this, [this, child] { SetActiveChild(child); });
    }
  });

  toolBarWindows_ = AddToolBar("ToolBarWindows", "Windows", 2950);
  for (const char* name : {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1"})
    toolBarWindows_->addAction(Action(name));
  // The windows bar goes below the tool bars.
  removeToolBar(winControlBar_);
  addToolBarBreak();
  addToolBar(Qt::TopToolBarArea, winControlBar_);
  // Re-adding the bar is followed by hiding it again; it appears once a document is registered.
  winControlBar_->hide();
}

TCustomChildForm* TMainMDIForm::CreateDocumentWindow(const std::string& fileName) {
  return Adopt(new TPlainChildForm(this), fileName);
}

TCustomChildForm* TMainMDIForm::Adopt(TCustomChildForm* child, const std::string& fileName) {
  QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
  // Closing the sub-window deletes it together with the document window inside it.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  connect(child, &QWidget::windowTitleChanged, this, [this, child](const QString& title) {
    const int index = pageControl_->IndexOfChild(child);
    if (index < 0) return;
    // The tab shows only the file-name part of the new title. All captions are then re-centred.
    pageControl_->setTabText(index, QString::fromStdString(ExtractFileName(title.toStdString())));
    CentreTabCaptions();
  });
  sub->show();
  child->Create(fileName);
  return child;
}

void TMainMDIForm::RegisterChild(TCustomChildForm* child, const std::string& fileName) {
  TCustomMainForm::RegisterChild(child, fileName);
  syncingTabs_ = true;
  pageControl_->AddTab(child, QString::fromStdString(ExtractFileName(fileName)));
  // During batch opening each new tab is added, but not selected or centred.
  if (!Frame().batchOpening) {
    // The child's Index() is used directly as its tab position.
    pageControl_->setCurrentIndex(child->Index());
    CentreTabCaptions();
  }
  syncingTabs_ = false;
  // The first registered document makes the bar appear, unless single-view mode keeps it hidden.
  if (!keepWindowsBarHidden_) ShowWindowsBar(true);
  HighlightActiveTab();
}

void TMainMDIForm::UnregisterChild(TCustomChildForm* child) {
  TCustomMainForm::UnregisterChild(child);
  const int tab = pageControl_->IndexOfChild(child);
  if (tab < 0) return;
  int activeTab = pageControl_->currentIndex();
  syncingTabs_ = true;
  pageControl_->removeTab(tab);
  syncingTabs_ = false;
  if (pageControl_->count() == 0) {
    ShowWindowsBar(false);
    return;
  }
  // The selected tab stays on its document.
  if (tab < activeTab) --activeTab;
  activeTab = std::min(activeTab, pageControl_->count() - 1);
  // Activation and highlighting are sent as private messages, which OnPrivateMessage handles.
  PostPrivateMessage(Handle(), kMsgBringToFront, activeTab);
  PostPrivateMessage(Handle(), kMsgHighlightTab, 0);
}

void TMainMDIForm::SetActiveChild(TCustomChildForm* child) {
  // Without this check, the tab selection below could lead back here for a child that is already
  // active.
  if (child == ActiveChild()) return;
  TCustomMainForm::SetActiveChild(child);
  // During batch opening the tab selection does not follow activation.
  if (!child || Frame().batchOpening || Children().empty()) return;
  const int tab = pageControl_->IndexOfChild(child);
  if (tab >= 0) {
    syncingTabs_ = true;
    pageControl_->setCurrentIndex(tab);
    syncingTabs_ = false;
  }
  PostPrivateMessage(Handle(), kMsgHighlightTab, 0);
}

void TMainMDIForm::CentreTabCaptions() {
  for (int i = 0; i < pageControl_->count(); ++i)
    pageControl_->setTabText(
        i, QString::fromStdString(CentredCaption(pageControl_->tabText(i).toStdString(), kCaptionWidth)));
}

void TMainMDIForm::HighlightActiveTab() {
  // With no active child, -1 clears all highlights.
  pageControl_->Highlight(ActiveChild() ? pageControl_->IndexOfChild(ActiveChild()) : -1);
}

void TMainMDIForm::TabsReordered() {
  std::vector<TCustomChildForm*> order;
  // The tab order becomes the children order, read tab by tab through ChildAt.
  for (int i = 0; i < pageControl_->count(); ++i) order.push_back(pageControl_->ChildAt(i));
  SetChildrenOrder(order);
  HighlightActiveTab();
}

void TMainMDIForm::ShowWindowsBar(bool visible) {
  // keepWindowsBarHidden_ overrides any request. The menu check mirrors whether the bar is
  // actually shown.
  winControlBar_->setVisible(visible && !keepWindowsBarHidden_);
  Action("actViewWinBar")->setChecked(winControlBar_->isVisibleTo(this));
}

std::intptr_t TMainMDIForm::OnPrivateMessage(int code, std::intptr_t arg) {
  switch (code) {
    case kMsgBringToFront:
      // The index is checked against the current child list, because it was computed before the
      // message arrived.
      if (!Frame().batchOpening && arg >= 0 && arg < static_cast<std::intptr_t>(Children().size()))
        SetActiveChild(Children()[static_cast<size_t>(arg)]);
      return 0;
    case kMsgHighlightTab:
      HighlightActiveTab();
      return 0;
    default:
      return TCustomMainForm::OnPrivateMessage(code, arg);
  }
}

void TMainMDIForm::showEvent(QShowEvent* event) {
  TCustomMainForm::showEvent(event);
  HighlightActiveTab();
}

void TMainMDIForm::UpdateActions() {
  TCustomMainForm::UpdateActions();
  // This guards calls made before BuildWindowParts has built the MDI area.
  if (!mdiArea_) return;
  // The Window commands are enabled only while at least one document window exists.
  const bool any = !Children().empty();
  for (const char* name : {"WindowArrange1", "WindowCascade1", "WindowClose1", "WindowMinimizeAll1",
                           "WindowTileHorizontal1", "WindowTileVertical1"})
    Action(name)->setEnabled(any);
}

}  // namespace quarn
