// Localisation of a window and everything it owns from the language files.
#include "foundation/ui/apply_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "foundation/app_paths.h"
#include "foundation/comma_text.h"
#include "foundation/ini_store.h"

namespace quarn {
namespace {

// A list whose absolute tag exceeds this base gets (|tag| - base) items.
constexpr long long kListTagBase = 1000000;
constexpr const char* kDefaultActionList = "actl1";

int TagOf(const QObject* component) { return component->property("tag").toInt(); }

std::string NameOf(const QObject* component) { return component->objectName().toStdString(); }

// Components placed by the window's designer carry a name; Qt's own inner
// objects (viewports, scroll bars, menu actions) have none or a "qt_" name.
bool IsDesignedComponent(const QObject* component) {
  const QString name = component->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Actions show their hint as tool tip and in the status bar.
void SetActionHint(QAction* action, const QString& hint) {
  action->setToolTip(hint);
  action->setStatusTip(hint);
}

// The "Caption" of the controls that show one.
void SetCaption(QWidget* control, const QString& caption) {
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(caption);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(caption);
  else if (auto* group = qobject_cast<QGroupBox*>(control))
    group->setTitle(caption);
  else if (auto* dock = qobject_cast<QDockWidget*>(control))
    dock->setWindowTitle(caption);
}

// Replaces the items of a combo box or list widget, keeping the selected row
// and raising no change signals on the way.
void ReplaceItems(QWidget* list, const QStringList& items) {
  const QSignalBlocker blocker(list);
  if (auto* combo = qobject_cast<QComboBox*>(list)) {
    const int current = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(current);
  } else if (auto* listWidget = qobject_cast<QListWidget*>(list)) {
    const int current = listWidget->currentRow();
    listWidget->clear();
    listWidget->addItems(items);
    listWidget->setCurrentRow(current);
  }
}

// Where the caption and hint of a component are found.
struct TextPlace {
  const IniFile* file;
  std::string section;
  std::string captionKey;
  std::string hintKey;
};

// One localisation pass over a window with its two language files open.
class LanguagePass {
 public:
  LanguagePass(const std::string& languageFile, std::string section, int actionThreshold)
      : programFile_(std::make_unique<IniFile>(languageFile)),
        section_(std::move(section)),
        actionThreshold_(actionThreshold) {
    if (languageFile == CommonLanguageFile()) {
      commonFile_ = programFile_.get();
    } else {
      ownCommonFile_ = std::make_unique<IniFile>(CommonLanguageFile());
      commonFile_ = ownCommonFile_.get();
    }
  }

  void LocaliseWindowCaption(QWidget* window) const {
    const TextPlace place = PlaceOf(window, true);
    const QString caption = Read(*place.file, place.section, place.captionKey, {});
    if (!caption.isEmpty()) window->setWindowTitle(caption);
  }

  // Depth first over the children in creation order. A dialog below the
  // window is a window of its own and localises itself.
  void VisitChildren(const QObject* parent) const {
    const QObjectList children = parent->children();
    for (QObject* child : children) {
      if (qobject_cast<QDialog*>(child)) continue;
      if (IsDesignedComponent(child)) Localise(child);
      VisitChildren(child);
    }
  }

 private:
  static QString Read(const IniFile& file, const std::string& section, const std::string& key,
                      const QString& def) {
    return QString::fromStdString(file.ReadString(section, key, def.toStdString()));
  }

  // The place by the tag conventions: 0 or positive in the program file
  // under name + "c"; negative in the common file under the name without its
  // three-letter prefix, from [CommonCtrls] for tags of -1000000 or lower
  // (except for the window itself, which always reads its own section).
  TextPlace PlaceOf(const QObject* component, bool isWindow) const {
    const int tag = TagOf(component);
    const std::string name = NameOf(component);
    if (tag >= 0) return {programFile_.get(), section_, name + "c", name + "h"};
    const std::string shortName = name.size() > 3 ? name.substr(3) : std::string();
    const bool sharedText = tag <= kCommonCtrlsTag && !isWindow;
    return {commonFile_, sharedText ? "CommonCtrls" : section_, shortName, name + "h"};
  }

  void Localise(QObject* component) const {
    if (auto* action = qobject_cast<QAction*>(component)) return LocaliseAction(action);
    if (auto* menu = qobject_cast<QMenu*>(component)) return LocaliseMenu(menu);
    auto* control = qobject_cast<QWidget*>(component);
    if (!control) return;  // timers, layouts and other components that are not controls
    if (auto* button = qobject_cast<QToolButton*>(control); button && button->defaultAction()) return;
    if (qobject_cast<QComboBox*>(control) || qobject_cast<QListWidget*>(control)) return LocaliseList(control);
    LocaliseControl(control);
  }

  // Texts by tag number in the section of the action's list; tags above the
  // threshold belong to the program, the others to the shared frame.
  void LocaliseAction(QAction* action) const {
    if (action->isSeparator()) return;
    const int tag = TagOf(action);
    const IniFile& file = tag > actionThreshold_ ? *programFile_ : *commonFile_;
    const QVariant list = action->property("actionList");
    const std::string section =
        section_ + "_" + (list.isValid() ? list.toString().toStdString() : kDefaultActionList);
    const std::string number = std::to_string(tag);
    action->setText(Read(file, section, number + "c", action->text()));
    SetActionHint(action, Read(file, section, number + "h", action->statusTip()));
  }

  // A menu without an action: its title and hint from the window's section.
  void LocaliseMenu(QMenu* menu) const {
    const IniFile& file = TagOf(menu) >= 0 ? *programFile_ : *commonFile_;
    const std::string name = NameOf(menu);
    QAction* item = menu->menuAction();
    menu->setTitle(Read(file, section_, name + "c", menu->title()));
    SetActionHint(item, Read(file, section_, name + "h", item->statusTip()));
  }

  void LocaliseList(QWidget* list) const {
    const long long count = std::llabs(static_cast<long long>(TagOf(list))) - kListTagBase;
    if (count <= 0) return;
    const TextPlace place = PlaceOf(list, false);
    const std::vector<std::string> items =
        ParseCommaText(place.file->ReadString(place.section, place.captionKey, ""));
    if (static_cast<long long>(items.size()) != count) return;
    QStringList texts;
    for (const std::string& item : items) texts << QString::fromStdString(item);
    ReplaceItems(list, texts);
  }

  // The hint always (an empty value clears it); the caption only when the
  // language file gives one.
  void LocaliseControl(QWidget* control) const {
    const TextPlace place = PlaceOf(control, false);
    control->setToolTip(Read(*place.file, place.section, place.hintKey, control->toolTip()));
    const QString caption = Read(*place.file, place.section, place.captionKey, {});
    if (!caption.isEmpty()) SetCaption(control, caption);
  }

  std::unique_ptr<IniFile> programFile_;
  std::unique_ptr<IniFile> ownCommonFile_;
  const IniFile* commonFile_ = nullptr;
  std::string section_;
  int actionThreshold_;
};

}  // namespace

void ApplyLanguage(QWidget* window, const std::string& languageFile, const std::string& section,
                   int actionThreshold) {
  std::error_code error;
  if (!window || !std::filesystem::exists(languageFile, error)) return;
  try {
    const LanguagePass pass(languageFile, section.empty() ? NameOf(window) : section, actionThreshold);
    pass.LocaliseWindowCaption(window);
    pass.VisitChildren(window);
  } catch (...) {
    // A failing pass leaves the texts set so far; the rest keep their design.
  }
}

}  // namespace quarn
