// The browser's document windows: TfrmChild with its two operations, the
// simple view (one browser pane) and the dual view (a pane with a contents
// tree).
#pragma once

#include <string>

#include "framework/ui/custom_child_form.h"

namespace quarn::browser {

class TWBFrame;
class TWBFrameDual;

class TfrmChild : public TMDIChildForm {
  Q_OBJECT

 public:
  explicit TfrmChild(TCustomMainForm* mainForm);

  // The two operations added here, in their designed order.
  virtual bool IsBusy() const;
  virtual void Navigate(const std::string& address);

  // A view holds no document: nothing to load, back up or ask about.
  bool LoadFromFile(const std::string& fileName) override;

  // The id a help request found the view by; empty for other views.
  const std::string& ViewId() const { return viewId_; }
  void SetViewId(const std::string& id) { viewId_ = id; }
  TWBFrame* Pane() const { return frame_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void SetFrame(TWBFrame* frame);

 private:
  TWBFrame* frame_ = nullptr;
  std::string viewId_;
};

class TfrmChildSimple : public TfrmChild {
  Q_OBJECT
 public:
  explicit TfrmChildSimple(TCustomMainForm* mainForm);
};

class TfrmChildDual : public TfrmChild {
  Q_OBJECT
 public:
  explicit TfrmChildDual(TCustomMainForm* mainForm);
  TWBFrameDual* DualFrame() const { return dual_; }

 private:
  TWBFrameDual* dual_ = nullptr;
};

}  // namespace quarn::browser
