// Recovery copies: the unsaved text of modified documents, kept when the
// editor is ended by the system, and given back at the next start.
#pragma once

#include <string>
#include <vector>

namespace quarn {

struct RecoveredDocument {
  std::string fileName;  // full path, or an untitled name
  std::string text;
};

// The folder of the copies: ProgramDataFolder + "Recovery/".
std::string RecoveryFolder();

// Writes every document's text into its own file and the list of names
// last, so a partial write is never taken for a complete one. False when
// anything could not be written.
bool SaveRecoveryCopies(const std::vector<RecoveredDocument>& documents);

// The documents kept by the last SaveRecoveryCopies, in their order.
std::vector<RecoveredDocument> LoadRecoveryCopies();

// Deletes the copies once their texts are safe elsewhere.
void ClearRecoveryCopies();

}  // namespace quarn
