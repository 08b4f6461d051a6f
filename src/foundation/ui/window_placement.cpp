// The window placement record.
#include "foundation/ui/window_placement.h"

#include <QWidget>

#include <memory>

#include "foundation/ini_store.h"

namespace quarn {
namespace {

// The numbers stored under "WindowState". LoadWindowPlacement switches on these values, so they
// are the stored format and must not be renumbered.
enum StoredState { kMinimised = 0, kNormal = 1, kMaximised = 2 };

// An empty section falls back to the window's objectName, so saving and loading without a section
// name only match while that name stays the same between runs.
std::string SectionOf(const QWidget* window, const std::string& section) {
  return section.empty() ? window->objectName().toStdString() : section;
}

// The given INI object, or one opened on path for the duration of the call.
class IniAccess {
 public:
  // own_ is declared before ini_, so it is built first and ini_ can point into it. With a given
  // ini, own_ stays null and nothing is opened or freed here.
  IniAccess(IniFile* ini, const std::string& path)
      : own_(ini ? nullptr : std::make_unique<IniFile>(path)), ini_(ini ? ini : own_.get()) {}
  IniFile& File() const { return *ini_; }

 private:
  std::unique_ptr<IniFile> own_;
  IniFile* ini_;
};

// Minimised is checked first, so a window that is both minimised and maximised is stored as 0.
int StoredStateOf(const QWidget* window) {
  if (window->isMinimized()) return kMinimised;
  return window->isMaximized() ? kMaximised : kNormal;
}

}  // namespace

void SaveWindowPlacement(IniFile* ini, const std::string& path, const QWidget* window,
                         const std::string& section) {
  // Without either an INI object or a path there is nothing to write to, so the call returns
  // before opening anything.
  if (!ini && path.empty()) return;
  const IniAccess access(ini, path);
  IniFile& file = access.File();
  const std::string name = SectionOf(window, section);
  // normalGeometry gives the restored bounds, so a maximised or minimised window still records the
  // size it returns to.
  const QRect bounds = window->normalGeometry();
  file.WriteInteger(name, "WindowState", StoredStateOf(window));
  file.WriteInteger(name, "Top", bounds.top());
  file.WriteInteger(name, "Left", bounds.left());
  file.WriteInteger(name, "Height", bounds.height());
  file.WriteInteger(name, "Width", bounds.width());
}

void LoadWindowPlacement(IniFile* ini, const std::string& path, QWidget* window,
                         const std::string& section) {
  const IniAccess access(ini, path);
  const IniFile& file = access.File();
  const std::string name = SectionOf(window, section);
  // Other state flags, such as being active, are kept while the size states are replaced by the
  // stored one.
  const Qt::WindowStates others =
      window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
  switch (file.ReadInteger(name, "WindowState", kNormal)) {
    case kMinimised:
      window->setWindowState(others | Qt::WindowMinimized);
      break;
    case kMaximised:
      window->setWindowState(others | Qt::WindowMaximized);
      break;
    // The size states are cleared before the geometry is set, so the bounds apply to the normal
    // window. Each missing key keeps the current value: with only "Top"=40 stored, the window
    // moves to y 40 and keeps its left, height and width.
    case kNormal: {
      window->setWindowState(others);
      QRect bounds = window->geometry();
      bounds.moveTop(file.ReadInteger(name, "Top", bounds.top()));
      bounds.moveLeft(file.ReadInteger(name, "Left", bounds.left()));
      bounds.setHeight(file.ReadInteger(name, "Height", bounds.height()));
      bounds.setWidth(file.ReadInteger(name, "Width", bounds.width()));
      window->setGeometry(bounds);
      break;
    }
    default:
      break;
  }
}

}  // namespace quarn
