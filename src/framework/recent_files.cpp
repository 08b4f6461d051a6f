// The recent-files list of a main window: newest first, at most 20 entries
// in normal use, stored in section [OpenFiles] of the main settings file.
#include "framework/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "foundation/ini_store.h"
#include "foundation/text_utils.h"

namespace quarn {

namespace {
constexpr const char* kSection = "OpenFiles";
}

void RecentFileList::Add(const std::string& name) {
  const auto existing = std::find(items_.begin(), items_.end(), name);
  if (existing != items_.end()) items_.erase(existing);
  else if (items_.size() >= kMaxEntries) items_.erase(items_.begin() + (kMaxEntries - 1));
  items_.insert(items_.begin(), name);
}

void RecentFileList::Load(const IniFile& ini) {
  for (const std::string& line : ini.ReadSectionValues(kSection))
    items_.push_back(TextAfter(line, "=", false));
}

void RecentFileList::Save(IniFile& ini) const {
  ini.EraseSection(kSection);
  for (size_t i = 0; i < items_.size(); ++i) {
    std::error_code ec;
    if (std::filesystem::exists(items_[i], ec)) ini.WriteString(kSection, std::to_string(i), items_[i]);
  }
}

}  // namespace quarn
