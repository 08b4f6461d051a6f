// The recent-files list of a main window: newest first, at most 20 entries
// in normal use, stored in section [OpenFiles] of the main settings file.
#pragma once

#include <string>
#include <vector>

namespace quarn {

class IniFile;

class RecentFileList {
 public:
  static constexpr int kMaxEntries = 20;

  const std::vector<std::string>& Items() const { return items_; }

  // Puts name at the top. An entry equal to name (case-sensitive) moves
  // there; otherwise, with 20 or more entries, the 20th goes.
  void Add(const std::string& name);
  void Clear() { items_.clear(); }

  // Appends the values of [OpenFiles] in file order.
  void Load(const IniFile& ini);
  // Rewrites [OpenFiles] with the entries whose files exist, keyed by their
  // position in the list.
  void Save(IniFile& ini) const;

 private:
  std::vector<std::string> items_;
};

}  // namespace quarn
