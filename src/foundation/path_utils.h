// Textual path arithmetic: relative paths, file URLs, backup-copy names and
// the file-name parts. Stored paths may hold '\' or '/'; both are read.
#pragma once
#include <string>
#include <string_view>

namespace quarn {

// Whether ch separates folders in a stored path ('/' or '\').
bool IsPathSeparator(char ch);
// Every '/' and '\' of path becomes separator.
std::string ReplaceSeparators(std::string_view path, char separator = '/');

// path with a trailing separator added when it has none; an empty path stays
// empty (so that it never turns into the root folder).
std::string IncludeTrailingSeparator(std::string_view path, char separator = '/');
// path without its trailing separator; the root "/" itself is kept.
std::string ExcludeTrailingSeparator(std::string_view path);
// The folder part including its trailing separator ("" when there is none).
std::string ExtractFilePath(std::string_view path);
// The part after the last separator.
std::string ExtractFileName(std::string_view path);
// The extension of the file-name part from its last dot on ("" without one).
std::string ExtractFileExt(std::string_view path);
// path with its extension replaced by extension (which includes the dot).
std::string ChangeFileExt(std::string_view path, std::string_view extension);

// Writes path relative to the folder base ("../" for every folder of base
// left), or in root mode relative to the root base (e.g. "C:" with '\'
// separators), giving a path that starts with the separator. The comparison
// is textual and ignores ASCII case, as the stored forms may come from
// case-insensitive systems. A path that shares nothing with base after its
// first character stays whole: under '/' a path sharing only the root
// "/" stays absolute. An empty base keeps every path whole.
std::string MakeRelativePath(std::string_view path, std::string_view base, bool rootMode,
                             char separator = '/');

// A file URL as a path: separators become separator, a leading "file://"
// (any case) is removed; with '/' the leading run of separators is reduced to
// one ("file:///home/a.htm" gives "/home/a.htm"), with '\' it is removed
// ("file:///C:/a.htm" gives "C:\a.htm").
std::string UrlToPath(std::string_view text, char separator = '/');

// A path beginning (any case) with "%SystemRoot%\system32" or
// "%SystemRoot%/system32" gets those 21 bytes replaced by SystemFolder().
std::string ExpandSystemRoot(std::string_view path);

// Backup copies insert "~" after the dot of the extension (the last dot of
// the file-name part): page.htm <-> page.~htm. A name without an extension
// gets ".~" appended (README <-> README.~). DocumentNameOfBackup returns a
// path that is not a backup name unchanged.
std::string BackupNameOf(std::string_view path);
std::string DocumentNameOfBackup(std::string_view path);

}  // namespace quarn
