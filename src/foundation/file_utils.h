// Small file operations: write times, whole-file reads and safe writes, line
// lists, folder searches with a visitor, and copying or moving files.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

// A last-write time: seconds since the Unix epoch, truncated to the
// 2-second step of the local clock (the resolution of the DOS date-time).
// 0 stands for "no time".
using FileTime = std::int64_t;

// The last-write time of a file; 0 for a missing path or a folder.
FileTime FileWriteTime(const std::string& path);

// Creates the missing folders and an empty file (an existing one is
// emptied); false on any error.
bool CreateEmptyFile(const std::string& path);
// The lines of the file (split at CR LF, LF or CR) when it exists; else an
// empty list, creating an empty file when create is set and path is not
// empty (its folder must exist). Read and create errors throw
// std::system_error.
std::vector<std::string> LoadListOrCreate(const std::string& path, bool create);
// Appends line and CR LF to the file, creating it when missing; nothing for
// an empty path. Errors throw std::system_error.
void AppendLineToFile(const std::string& path, const std::string& line);
// The whole file; empty when it is missing or cannot be read.
std::string ReadFileBytes(const std::string& path);
// The whole file; nullopt when it is missing or cannot be read.
std::optional<std::string> TryReadFileBytes(const std::string& path);
// Creates the missing folders and replaces the file's content by bytes. The
// bytes go to a temporary file in the same folder that is then renamed over
// the file (keeping its permissions), so a failure never leaves half a file;
// a symbolic link is followed. False for an empty path or on failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Replaces target's content by source's with WriteFileBytes; false when the
// source cannot be read or the target not written (the target then stays
// whole).
bool CopyFileReplacing(const std::string& source, const std::string& target);

// Attribute bits of the folder searches. Normal files are always listed;
// folders and system entries (anything neither a regular file nor a folder)
// only when asked for. Names beginning with "." count as hidden and are
// never listed, whatever the bits say.
enum FileAttribute : unsigned {
  kAttrHidden = 0x02,
  kAttrSysFile = 0x04,
  kAttrDirectory = 0x10,
  kAttrAnyFile = 0x3F,  // 63: everything
};

struct FileEntry {
  std::string name;
  bool isDirectory = false;
  std::uintmax_t size = 0;
  FileTime writeTime = 0;
};

// Called with an entry, the folder it lies in (with trailing '/') and a stop
// flag the visitor may set. A closure carries what the visitor needs.
using FileVisitor = std::function<void(const FileEntry& entry, const std::string& folder, bool& stop)>;

// Visits the entries of folder whose names match the glob mask (fnmatch;
// "*.*" means every name) in the order the directory lists them, and
// searches each folder entry below with "*" unless the visitor stopped.
// Folders reached through a symbolic link are reported but not entered.
// Answers -1 when a visitor stopped the search, else 0 (also for a missing
// folder).
int SearchFiles(const std::string& folder, unsigned attributes, const std::string& mask,
                const FileVisitor& visitor);
// For each pattern (a path whose last part may hold wildcards), takes only
// the first matching entry: visits it with the pattern's folder part and,
// when it is a folder, searches it with "*". A stop ends everything.
void SearchFirstMatches(const std::vector<std::string>& patterns, unsigned attributes,
                        const FileVisitor& visitor);

// Accepted for callers that ask for no confirmation prompts; nothing ever
// prompts here, so the flag changes nothing.
inline constexpr unsigned kCopyNoConfirmation = 0x10;

// Copies (or moves) every source to target. A source lands in target when
// target is an existing folder, else, for a single source, becomes target;
// several sources into a missing target create it as a folder. Folders are
// copied with everything in them; existing files are overwritten. True when
// every source was handled; false on any error (never throws).
bool ShellCopyFiles(const std::vector<std::string>& sources, const std::string& target,
                    unsigned flags, bool move);
bool ShellCopyFile(const std::string& source, const std::string& target, unsigned flags,
                   bool move);

}  // namespace quarn
