// Backup copies that protect a file while a document's unsaved text is
// written through to it, recorded under [TempFiles] of the main settings file.
#pragma once

#include <string>
#include <vector>

namespace quarn {

// A document is untitled when its file name has no folder part.
bool IsUntitledName(const std::string& fileName);

// Makes the backup copy of a titled document's file (once) and records it.
// True when the backup is recorded and exists, so the document's current
// text may now be written to its own file.
bool PrepareWriteThrough(const std::string& file);

// The file was saved: its backup (if recorded) is deleted and forgotten.
void DropBackup(const std::string& file);

// The document leaves its file without saving: the recorded backup is
// copied back over the file, then deleted and forgotten. False when a
// backup exists but could not be put back; it then stays, still recorded.
bool RestoreBackup(const std::string& file);

// Start-up recovery after an abnormal end: every recorded backup is put back
// over its document file. Backups that cannot be put back stay recorded and
// are answered, so the caller can tell the user; nothing is deleted before
// its content is safe.
std::vector<std::string> RestoreWorkingCopies();

}  // namespace quarn
