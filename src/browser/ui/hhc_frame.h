// THhcFrame: the contents tree of a help book, built from its ".hhc" file;
// selecting an entry shows its page, Sync selects the entry of a page.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "browser/hhc_contents.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace quarn::browser {

class THhcFrame : public QWidget {
  Q_OBJECT

 public:
  // Entry icons: books (entries with children) and pages.
  enum EntryImage { kBookImage = 0, kPageImage = 1 };
  // Item data roles: the entry's Local and its image number.
  static constexpr int kLocalRole = Qt::UserRole;
  static constexpr int kImageRole = Qt::UserRole + 1;

  explicit THhcFrame(QWidget* parent);

  // Builds the tree from a contents file (a file, or an object of a
  // compiled help file: "FILE.chm::/name.hhc", or "FILE.chm::/" for the
  // file's own contents); Local paths are relative to base. An empty or
  // unreadable file gives an empty tree.
  void Load(const std::string& contentsFile, const std::string& base);
  // Selects the entry of address without navigating.
  void Sync(const std::string& address);
  // Receives base + Local of each entry selected by the user.
  void SetNavigator(std::function<void(const std::string&)> navigator) { navigator_ = std::move(navigator); }

  QTreeWidget* Tree() const { return tvContents_; }
  const std::string& Base() const { return base_; }
  bool LocalBase() const { return localBase_; }

 private:
  void EntrySelected(QTreeWidgetItem* item);

  QTreeWidget* tvContents_ = nullptr;
  HhcContents contents_;
  std::vector<QTreeWidgetItem*> items_;  // by entry index
  std::string base_;
  bool localBase_ = false;
  bool syncing_ = false;
  std::function<void(const std::string&)> navigator_;
};

}  // namespace quarn::browser
