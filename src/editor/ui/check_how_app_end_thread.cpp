// TCheckHowAppEndThread: the editor's background check after start-up, and
// the search for the script reference help book it runs.
#include "editor/ui/check_how_app_end_thread.h"

#include <filesystem>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/text_utils.h"

namespace quarn {

namespace fs = std::filesystem;

// The two address prefixes are accepted without any check. Any other location must name an
// existing regular file, and an empty one is never usable.
bool ScriptReferenceUsable(const std::string& location) {
  if (StartsWithIgnoringCase("ms-help:", location) || StartsWithIgnoringCase("http:", location)) return true;
  std::error_code error;
  return !location.empty() && fs::is_regular_file(location, error);
}

std::string FindScriptReference(const std::vector<std::string>& folders, const std::function<bool()>& stop) {
  for (const std::string& folder : folders) {
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing: the error ends only
    // that folder's walk and the next folder is searched.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (stop()) return {};
      const fs::directory_entry& entry = *it;
      std::error_code entryError;
      // is_regular_file follows links, so the is_symlink check is what keeps a link to a file from
      // being taken.
      if (!SameTextIgnoringCase(entry.path().filename().string(), "script56.chm") ||
          !entry.is_regular_file(entryError) || entry.is_symlink(entryError))
        continue;
      // A size error answers the maximum uintmax_t and sets entryError, so such a file never
      // counts as a match.
      if (entry.file_size(entryError) == kScriptReferenceSize && !entryError) return entry.path().string();
    }
  }
  return {};
}

std::vector<std::string> ScriptReferenceFolders() {
  return {"/usr/share/help", "/usr/share/doc", ProgramFilesFolder()};
}

TCheckHowAppEndThread::TCheckHowAppEndThread(std::vector<std::string> folders, QObject* parent)
    : QThread(parent), folders_(std::move(folders)) {}

void TCheckHowAppEndThread::run() {
  // A missing key reads as "", which is never usable, so the search runs.
  if (ScriptReferenceUsable(ReadIniString(ProductSettingsFile(), "Help", "Script56", ""))) return;
  // requestInterruption on the thread makes stop answer true, and the search ends with an empty
  // result and no signal.
  const std::string found = FindScriptReference(folders_, [this] { return isInterruptionRequested(); });
  if (!found.empty()) emit scriptReferenceFound(QString::fromStdString(found));
}

}  // namespace quarn
