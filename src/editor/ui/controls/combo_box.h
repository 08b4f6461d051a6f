// TqnComboBox: the editable history combo box whose entries the user adds,
// renames and deletes with keys.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

namespace quarn {

// Keys: Shift+Enter adds the typed text as a new entry; Ctrl+Enter renames
// the selected entry to the typed text; Ctrl+Del deletes the selected entry;
// Alt+Del deletes all entries. Entries with item data (an attached object)
// are neither renamed nor deleted one by one. The hint is [Hints]
// "TqnComboBox" of the common language file.
class TqnComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TqnComboBox(QWidget* parent = nullptr);

  // Ask (messages 5015 and 5017) before deleting; on by default.
  bool IsConfirmDelete() const { return isConfirmDelete_; }
  void SetIsConfirmDelete(bool on) { isConfirmDelete_ = on; }
  // A sorted box keeps its entries in alphabetical order (ignoring case).
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

  // Asked before an entry is deleted with Ctrl+Del; false keeps it.
  void SetOnDeleteItem(std::function<bool(int index)> onDeleteItem) { onDeleteItem_ = std::move(onDeleteItem); }

  // The entries as UTF-8 texts; SetItems replaces them (sorted when the box
  // is) and leaves no entry selected.
  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);
  // Adds an entry at its place (the end, or the sorted place) and answers
  // its index.
  int AddItem(const QString& text);

  // The key commands, also reachable without keys.
  void AddTypedText();
  void RenameSelected();
  void DeleteSelected();
  void DeleteAll();

 signals:
  void ItemAdded(int index);
  // Before the entry's text becomes newText.
  void ItemRenaming(int index, const QString& newText);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  using Command = void (TqnComboBox::*)();
  // The command of a key press, or nullptr.
  Command CommandOfKey(const QKeyEvent& key) const;
  bool Confirmed(int message, const std::string& defaultText, const QString& item) const;

  bool isConfirmDelete_ = true;
  bool sorted_ = false;
  std::function<bool(int)> onDeleteItem_;
};

}  // namespace quarn
