// The folder browser: a dialog that lets the user pick an existing folder,
// replaceable so that its callers can run without a user.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quarn {

// Shows a folder picker titled title, starting at folder (or at root when
// folder is empty) and answers the picked folder, or nothing on cancel.
using FolderPicker = std::function<std::optional<std::string>(
    const std::string& title, const std::string& root, const std::string& folder)>;

// The picker BrowseForFolder uses; by default the toolkit's folder dialog,
// owned by the active window and listing folders only.
FolderPicker& ActiveFolderPicker();

// Clears folder when it does not name an existing folder, then lets the
// user pick one. On a pick, folder receives its path (without a trailing
// separator) and the answer is true; otherwise folder stays as it is.
bool BrowseForFolder(const std::string& title, const std::string& root, std::string& folder);

}  // namespace quarn
