// Recovery copies: the unsaved text of modified documents, kept when the
// editor is ended by the system, and given back at the next start.
#include "framework/recovery_copies.h"

#include <filesystem>

#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
#include "foundation/ini_store.h"

namespace quarn {
namespace {

constexpr const char* kSection = "Documents";

// The index and the numbered texts share one folder, so ClearRecoveryCopies removes both with a
// single remove_all.
std::string IndexFile() { return RecoveryFolder() + "Recovery.ini"; }
std::string TextFile(size_t number) { return RecoveryFolder() + std::to_string(number) + ".txt"; }

}  // namespace

std::string RecoveryFolder() { return ProgramDataFolder() + "Recovery/"; }

bool SaveRecoveryCopies(const std::vector<RecoveredDocument>& documents) {
  // Old copies go first, so a shorter list cannot leave stale numbered texts that the new index
  // does not name.
  ClearRecoveryCopies();
  bool ok = true;
  // Texts are numbered from 1 to match the index keys. "&& ok" comes last so every file is still
  // attempted after a failure.
  for (size_t i = 0; i < documents.size(); ++i) ok = WriteFileBytes(TextFile(i + 1), documents[i].text) && ok;
  IniFile index(IndexFile());
  for (size_t i = 0; i < documents.size(); ++i) index.WriteString(kSection, std::to_string(i + 1), documents[i].fileName);
  return index.UpdateFile() && ok;
}

std::vector<RecoveredDocument> LoadRecoveryCopies() {
  std::vector<RecoveredDocument> documents;
  const IniFile index(IndexFile());
  for (const std::string& key : index.ReadSection(kSection)) {
    // The key is the number written by SaveRecoveryCopies. A key whose text cannot be read is
    // skipped, and the rest still load.
    const auto text = TryReadFileBytes(RecoveryFolder() + key + ".txt");
    if (text) documents.push_back({index.ReadString(kSection, key, ""), *text});
  }
  return documents;
}

void ClearRecoveryCopies() {
  std::error_code ec;
  // Errors are kept in ec and not reported, so a missing folder leaves nothing to do.
  std::filesystem::remove_all(RecoveryFolder(), ec);
}

}  // namespace quarn
