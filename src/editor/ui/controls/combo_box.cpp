// TqnComboBox: the history combo box and its key commands.
#include "editor/ui/controls/combo_box.h"

#include <QKeyEvent>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/language_texts.h"
#include "foundation/ui/message_dialog.h"

namespace quarn {
namespace {

constexpr const char* kDefaultHint =
    "Shift+Enter: Add item, Ctrl+Enter: Rename item, Ctrl+Del: Remove item, Alt+Del: Clear all";

bool LessIgnoringCase(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

}  // namespace

TqnComboBox::TqnComboBox(QWidget* parent) : QComboBox(parent) {
  // With NoInsert, pressing Enter adds nothing to the list; items are added only through
  // AddTypedText or SetItems.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(20);
  setToolTip(QString::fromStdString(ReadIniString(CommonLanguageFile(), "Hints", "TqnComboBox", kDefaultHint)));
  // Clearing the edit text drops the current index, so Ctrl+Enter or Ctrl+Del then find no item to
  // act on.
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (text.isEmpty() && currentIndex() >= 0) setCurrentIndex(-1);
  });
}

void TqnComboBox::SetSorted(bool sorted) {
  // Turning sorting on rebuilds the list through AddItem, which also clears the current index;
  // turning it off keeps the present order.
  sorted_ = sorted;
  if (sorted_) SetItems(Items());
}

std::vector<std::string> TqnComboBox::Items() const {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(count()));
  for (int i = 0; i < count(); ++i) items.push_back(itemText(i).toStdString());
  return items;
}

void TqnComboBox::SetItems(const std::vector<std::string>& items) {
  clear();
  for (const std::string& item : items) AddItem(QString::fromStdString(item));
  setCurrentIndex(-1);
}

// Walks back from the end while text sorts before the previous item, ignoring case, so it lands
// after items equal to it. With "apple", "Cherry", adding "banana" stops at 1. The list is assumed
// to be sorted already.
int TqnComboBox::AddItem(const QString& text) {
  int index = count();
  if (sorted_)
    while (index > 0 && LessIgnoringCase(text, itemText(index - 1))) --index;
  insertItem(index, text);
  return index;
}

void TqnComboBox::AddTypedText() {
  const QString text = currentText();
  // The duplicate check is case-sensitive, so "Foo" is added even when "foo" exists.
  if (text.isEmpty() || findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
  const int index = AddItem(text);
  setCurrentIndex(index);
  emit ItemAdded(index);
}

void TqnComboBox::RenameSelected() {
  const int index = currentIndex();
  const QString text = currentText();
  // Nothing happens without a current item, for an item carrying data, or when the new text
  // differs only in case. ItemRenaming is emitted while itemText still holds the old text.
  if (index < 0 || itemData(index).isValid() || text.compare(itemText(index), Qt::CaseInsensitive) == 0) return;
  emit ItemRenaming(index, text);
  setItemText(index, text);
}

void TqnComboBox::DeleteSelected() {
  const int index = currentIndex();
  if (index < 0 || itemData(index).isValid()) return;
  if (isConfirmDelete_ && !Confirmed(5015, "Delete \"" + itemText(index).toStdString() + "\"?", itemText(index)))
    return;
  // The handler can veto the removal by returning false.
  if (onDeleteItem_ && !onDeleteItem_(index)) return;
  removeItem(index);
  // The selection moves to the item that took the removed one's place, else to the last item. With
  // three items, deleting index 2 selects 1; deleting the only item gives -1.
  setCurrentIndex(std::min(index, count() - 1));
}

void TqnComboBox::DeleteAll() {
  // Unlike DeleteSelected, this also removes items carrying data and asks no delete handler.
  if (isConfirmDelete_ && !Confirmed(5017, "Delete all?", {})) return;
  clear();
}

bool TqnComboBox::Confirmed(int message, const std::string& defaultText, const QString& item) const {
  // The built-in English text is used when the language has no text for the message number;
  // otherwise the item is passed as the message's argument.
  const std::string text =
      GetMessageText(message).empty() ? defaultText : FormatMessage(message, {item.toStdString()});
  return ShowMessageDialog(text, DialogKind::Confirmation, DialogButton::Yes | DialogButton::No) ==
         DialogResult::Yes;
}

TqnComboBox::Command TqnComboBox::CommandOfKey(const QKeyEvent& key) const {
  // The keypad flag is dropped so that the keypad's Enter with Shift or Ctrl counts like the main
  // Enter.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  const bool del = key.key() == Qt::Key_Delete;
  if (enter && modifiers == Qt::ShiftModifier) return &TqnComboBox::AddTypedText;
  if (enter && modifiers == Qt::ControlModifier) return &TqnComboBox::RenameSelected;
  if (del && modifiers == Qt::ControlModifier) return &TqnComboBox::DeleteSelected;
  if (del && modifiers == Qt::AltModifier) return &TqnComboBox::DeleteAll;
  return nullptr;
}

// The key commands win over short-cuts of the window (Shift+Enter is one).
bool TqnComboBox::event(QEvent* event) {
  // Accepting the override means the window's shortcut does not fire, and the key comes back as a
  // key press handled below.
  if (event->type() == QEvent::ShortcutOverride && CommandOfKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QComboBox::event(event);
}

void TqnComboBox::keyPressEvent(QKeyEvent* event) {
  // command is a pointer to one of the four member commands, called on this box.
  if (const auto command = CommandOfKey(*event)) {
    (this->*command)();
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace quarn
