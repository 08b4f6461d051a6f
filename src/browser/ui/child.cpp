// The browser's document windows: TfrmChild with its two operations, the
// simple view (one browser pane) and the dual view (a pane with a contents
// tree).
#include "browser/ui/child.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "browser/ui/wb_frame.h"

namespace quarn::browser {

TfrmChild::TfrmChild(TCustomMainForm* mainForm) : TMDIChildForm(mainForm) {
  setObjectName(QStringLiteral("frmChild"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  resize(800, 560);
}

void TfrmChild::SetFrame(TWBFrame* frame) {
  frame_ = frame;
  layout()->addWidget(frame);
}

bool TfrmChild::IsBusy() const { return frame_->IsBusy(); }

void TfrmChild::Navigate(const std::string& address) { frame_->Navigate(address); }

bool TfrmChild::LoadFromFile(const std::string& /*fileName*/) { return true; }

void TfrmChild::closeEvent(QCloseEvent* event) { event->accept(); }

TfrmChildSimple::TfrmChildSimple(TCustomMainForm* mainForm) : TfrmChild(mainForm) {
  setObjectName(QStringLiteral("frmChildSimple"));
  SetFrame(new TWBFrame(this));
}

TfrmChildDual::TfrmChildDual(TCustomMainForm* mainForm) : TfrmChild(mainForm) {
  setObjectName(QStringLiteral("frmChildDual"));
  dual_ = new TWBFrameDual(this);
  SetFrame(dual_);
}

}  // namespace quarn::browser

// Compiled here rather than in the library's shared moc unit, so that programs
// without browser windows do not take in the browser's code.
#include "moc_child.cpp"
