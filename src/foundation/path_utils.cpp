// Textual path arithmetic: relative paths, file URLs, backup-copy names and
// the file-name parts. Stored paths may hold '\' or '/'; both are read.
#include "foundation/path_utils.h"

#include <algorithm>

#include "foundation/text_utils.h"
#include "platform/process.h"

namespace quarn {

namespace {

// Both separators are recognised when reading a path, whatever separator the callers write.
constexpr std::string_view kSeparators = "/\\";

// Index where the file-name part of path starts.
std::size_t FileNameStart(std::string_view path) {
  // For example, "a\\b/c.txt" gives 4, and a path with no separator gives 0.
  const std::size_t lastSeparator = path.find_last_of(kSeparators);
  return lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
}

// Index of the dot that starts the extension, npos when there is none.
std::size_t ExtensionDot(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A dot counts only within the file-name part, so "a.d/file" has no extension. A leading dot, as
  // in ".cfg", starts one.
  return dot != std::string_view::npos && dot >= FileNameStart(path) ? dot : std::string_view::npos;
}

}  // namespace

bool IsPathSeparator(char ch) { return ch == '/' || ch == '\\'; }

std::string ReplaceSeparators(std::string_view path, char separator) {
  std::string result(path);
  std::replace_if(result.begin(), result.end(), IsPathSeparator, separator);
  return result;
}

std::string IncludeTrailingSeparator(std::string_view path, char separator) {
  std::string result(path);
  if (!result.empty() && !IsPathSeparator(result.back())) result += separator;
  return result;
}

std::string ExcludeTrailingSeparator(std::string_view path) {
  // A lone separator such as "/" is kept, so a root stays a root.
  if (path.size() > 1 && IsPathSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, FileNameStart(path)));
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(FileNameStart(path)));
}

std::string ExtractFileExt(std::string_view path) {
  const std::size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  // Without an extension the whole path is kept. For example, "doc.txt" with ".bak" gives
  // "doc.bak", and "doc" with ".bak" gives "doc.bak".
  std::string result(path.substr(0, ExtensionDot(path)));
  result += extension;
  return result;
}

std::string MakeRelativePath(std::string_view path, std::string_view base, bool rootMode,
                             char separator) {
  std::string folder(base);
  // In root mode the base loses its trailing separator instead of gaining one. A result inside the
  // base then keeps its leading separator, so base "/home/u/" and path "/home/u/x" give "/x".
  if (rootMode) {
    if (!folder.empty() && folder.back() == separator) folder.pop_back();
  } else if (folder.empty() || folder.back() != separator) {
    folder += separator;
  }
  // Paths of one character, or whose first characters differ ignoring case, are returned
  // unchanged.
  if (path.size() <= 1 || folder.size() <= 1 || LowerAscii(path[0]) != LowerAscii(folder[0]))
    return std::string(path);

  const std::size_t common = std::min(path.size(), folder.size());
  std::size_t lastSeparator = std::string_view::npos;
  // Traced example: path "/home/u/docs/a.txt" and base "/home/u/pics" (which gains a trailing '/')
  // first differ at index 8. The last common separator is at 7, and one separator remains in
  // "pics/", so the result is "../docs/a.txt".
  for (std::size_t i = 1; i < common; ++i) {
    if (LowerAscii(path[i]) != LowerAscii(folder[i])) {
      // A first difference at a ':' or before any shared separator means no common folder, and the
      // path is returned as given.
      if (path[i] == ':' || lastSeparator == std::string_view::npos) return std::string(path);
      std::string relative;
      for (auto up = std::count(folder.begin() + static_cast<std::ptrdiff_t>(i), folder.end(), separator);
           up > 0; --up) {
        relative += "..";
        relative += separator;
      }
      return relative.append(path.substr(lastSeparator + 1));
    }
    if (path[i] == separator) lastSeparator = i;
  }
  // Reached when one string is a prefix of the other; what follows the shared prefix is answered.
  return std::string(path.substr(common));
}

std::string UrlToPath(std::string_view text, char separator) {
  std::string path = ReplaceSeparators(text, separator);
  const std::string scheme = std::string("file:") + separator + separator;
  if (StartsWithIgnoringCase(scheme, path)) path.erase(0, scheme.size());
  std::size_t leading = path.find_first_not_of(separator);
  if (leading == std::string::npos) leading = path.size();
  // A POSIX path keeps its root; a drive or share name loses every separator.
  if (separator == '/' && leading > 0) --leading;
  path.erase(0, leading);
  return path;
}

std::string ExpandSystemRoot(std::string_view path) {
  constexpr std::string_view kRoot = "%SystemRoot%";
  constexpr std::string_view kSystem32 = "system32";
  constexpr std::size_t kPrefixLength = kRoot.size() + 1 + kSystem32.size();
  // Both parts match ignoring case, and either separator may follow "%SystemRoot%". The prefix is
  // 21 characters long, so shorter paths stay as they are.
  if (path.size() < kPrefixLength || !StartsWithIgnoringCase(kRoot, path) ||
      !IsPathSeparator(path[kRoot.size()]) ||
      !StartsWithIgnoringCase(kSystem32, path.substr(kRoot.size() + 1)))
    return std::string(path);
  // The rest starts with the separator after "system32". For example,
  // "%SystemRoot%\\system32\\drivers" becomes SystemFolder() followed by that separator and
  // "drivers".
  return SystemFolder() + ReplaceSeparators(path.substr(kPrefixLength));
}

std::string BackupNameOf(std::string_view path) {
  std::string backup(path);
  const std::size_t dot = ExtensionDot(path);
  // Example: "notes.txt" becomes "notes.~txt", and "README" becomes "README.~".
  if (dot == std::string_view::npos) return backup + ".~";
  return backup.insert(dot + 1, 1, '~');
}

std::string DocumentNameOfBackup(std::string_view path) {
  std::string document(path);
  const std::size_t dot = ExtensionDot(path);
  // Names whose extension does not begin with '~' are not backup names and are returned unchanged.
  if (dot == std::string_view::npos || dot + 1 >= path.size() || path[dot + 1] != '~')
    return document;
  document.erase(dot + 1, 1);
  // Undoes the "name.~" form. For example, "README.~" first loses the '~' and then the bare dot,
  // giving "README", while "notes.~txt" gives "notes.txt".
  if (dot + 1 == document.size()) document.pop_back();
  return document;
}

}  // namespace quarn
