// Backup copies that protect a file while a document's unsaved text is
// written through to it, recorded under [TempFiles] of the main settings file.
#include "framework/backup_copies.h"

#include <filesystem>

#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
#include "foundation/ini_store.h"
#include "foundation/path_utils.h"

namespace fs = std::filesystem;

namespace quarn {
namespace {

constexpr const char* kSection = "TempFiles";

// Copies the backup back over its document, makes the document writable
// for its owner again and deletes the backup. False when the copy failed.
bool PutBack(const std::string& backup, const std::string& document) {
  std::error_code ec;
  // A listed name that is no backup copy names the document itself: it is
  // left alone (and forgotten).
  if (document == backup || !fs::exists(backup, ec)) return true;
  if (!CopyFileReplacing(backup, document)) return false;
  fs::permissions(document, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove(backup, ec);
  return true;
}

}  // namespace

bool IsUntitledName(const std::string& fileName) { return ExtractFilePath(fileName).empty(); }

bool PrepareWriteThrough(const std::string& file) {
  if (IsUntitledName(file)) return false;
  const std::string backup = BackupNameOf(file);
  IniFile ini(MainSettingsFile());
  if (!ini.ValueExists(kSection, backup)) {
    if (!CopyFileReplacing(file, backup)) return false;
    ini.WriteBool(kSection, backup, true);
    if (!ini.UpdateFile()) return false;
  }
  std::error_code ec;
  return fs::exists(backup, ec);
}

void DropBackup(const std::string& file) {
  if (IsUntitledName(file)) return;
  const std::string backup = BackupNameOf(file);
  IniFile ini(MainSettingsFile());
  if (!ini.ValueExists(kSection, backup)) return;
  std::error_code ec;
  fs::remove(backup, ec);
  ini.DeleteKey(kSection, backup);
}

bool RestoreBackup(const std::string& file) {
  if (IsUntitledName(file)) return true;
  const std::string backup = BackupNameOf(file);
  IniFile ini(MainSettingsFile());
  if (!ini.ValueExists(kSection, backup)) return true;
  if (!PutBack(backup, file)) return false;
  ini.DeleteKey(kSection, backup);
  return true;
}

std::vector<std::string> RestoreWorkingCopies() {
  std::vector<std::string> failed;
  IniFile ini(MainSettingsFile());
  for (const std::string& backup : ini.ReadSection(kSection)) {
    if (PutBack(backup, DocumentNameOfBackup(backup))) ini.DeleteKey(kSection, backup);
    else failed.push_back(backup);
  }
  if (failed.empty()) ini.EraseSection(kSection);
  return failed;
}

}  // namespace quarn
