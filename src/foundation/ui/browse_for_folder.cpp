// The folder browser.
#include "foundation/ui/browse_for_folder.h"

#include <QApplication>
#include <QFileDialog>

#include <filesystem>

#include "foundation/path_utils.h"

namespace quarn {
namespace {

// Answers the picked path, or nothing when the user cancels.
std::optional<std::string> PickWithFileDialog(const std::string& title, const std::string& root,
                                              const std::string& folder) {
  // BrowseForFolder has already cleared folder when it is not an existing folder, so the dialog
  // then opens at root instead.
  const QString start = QString::fromStdString(folder.empty() ? root : folder);
  const QString picked = QFileDialog::getExistingDirectory(
      QApplication::activeWindow(), QString::fromStdString(title), start, QFileDialog::ShowDirsOnly);
  if (picked.isEmpty()) return std::nullopt;
  return picked.toStdString();
}

}  // namespace

FolderPicker& ActiveFolderPicker() {
  // Built on the first call only; assigning through the returned reference swaps the picker for
  // every later BrowseForFolder.
  static FolderPicker picker = PickWithFileDialog;
  return picker;
}

bool BrowseForFolder(const std::string& title, const std::string& root, std::string& folder) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path count as no folder instead of
  // throwing.
  if (!std::filesystem::is_directory(folder, error)) folder.clear();
  const std::optional<std::string> picked = ActiveFolderPicker()(title, root, folder);
  if (!picked) return false;
  folder = ExcludeTrailingSeparator(*picked);
  return true;
}

}  // namespace quarn
