// Small file operations: write times, whole-file reads and safe writes, line
// lists, folder searches with a visitor, and copying or moving files.
#include "foundation/file_utils.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "foundation/path_utils.h"
#include "foundation/text_utils.h"

namespace quarn {

namespace fs = std::filesystem;

namespace {

// Closes its descriptor when it goes out of scope.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now, reporting whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

[[noreturn]] void ThrowErrno(const std::string& path) {
  throw std::system_error(errno, std::generic_category(), path);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads the whole file into bytes; false with errno set on failure.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

FileTime TruncatedWriteTime(const struct stat& status) {
  const std::time_t seconds = status.st_mtim.tv_sec;
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return seconds;
  return seconds - local.tm_sec % 2;
}

// A temporary-file name beside target, unique in this process and hidden
// from listings by its leading dot.
std::string TemporaryNameBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  const fs::path name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                        std::to_string(counter++) + ".tmp";
  return (target.parent_path() / name).string();
}

// Writes bytes to a new temporary file beside target and renames it over
// target, giving it target's permissions when target exists.
bool ReplaceFileContent(const fs::path& target, const std::string& bytes) {
  const std::string temporary = TemporaryNameBeside(target);
  UniqueFd file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.Valid()) return false;
  struct stat existing {};
  const bool keepMode = ::stat(target.c_str(), &existing) == 0;
  const bool written = WriteAll(file.Get(), bytes) &&
                       (!keepMode || ::fchmod(file.Get(), existing.st_mode & 07777) == 0) &&
                       ::fsync(file.Get()) == 0;
  if (file.Close() && written && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

bool HasHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

// Entries of one folder listing that pass the name and attribute filters.
struct ListedEntry {
  FileEntry entry;
  bool enter = false;  // a real folder, not one reached through a link
};

// Calls take(entry) for every listed entry of folder (with trailing
// separator) in directory order until it answers false.
void ListFolder(const std::string& folder, unsigned attributes, const std::string& mask,
                const std::function<bool(const ListedEntry&)>& take) {
  const std::string pattern = mask == "*.*" ? "*" : mask;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(
      ::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!directory) return;
  while (const dirent* item = ::readdir(directory.get())) {
    const std::string name = item->d_name;
    if (HasHiddenName(name) || ::fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    const std::string path = folder + name;
    struct stat linkStatus {};
    if (::lstat(path.c_str(), &linkStatus) != 0) continue;
    const bool isLink = S_ISLNK(linkStatus.st_mode);
    struct stat status = linkStatus;
    if (isLink && ::stat(path.c_str(), &status) != 0) status = linkStatus;  // a dangling link
    const bool isDirectory = S_ISDIR(status.st_mode);
    const bool isSystem = !isDirectory && !S_ISREG(status.st_mode);
    if ((isDirectory && !(attributes & kAttrDirectory)) || (isSystem && !(attributes & kAttrSysFile)))
      continue;
    ListedEntry listed;
    listed.entry = {name, isDirectory, isDirectory ? 0 : static_cast<std::uintmax_t>(status.st_size),
                    TruncatedWriteTime(status)};
    listed.enter = isDirectory && !isLink;
    if (!take(listed)) return;
  }
}

// Whether inner is folder or lies below it (after resolving both).
bool IsWithin(const fs::path& inner, const fs::path& folder) {
  std::error_code error;
  const fs::path resolvedInner = fs::weakly_canonical(inner, error);
  const fs::path resolvedFolder = fs::weakly_canonical(folder, error);
  auto innerPart = resolvedInner.begin();
  for (const fs::path& part : resolvedFolder) {
    if (part.empty()) continue;  // the empty part after a trailing separator
    if (innerPart == resolvedInner.end() || *innerPart != part) return false;
    ++innerPart;
  }
  return true;
}

bool CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::copy(from, to,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing |
               fs::copy_options::copy_symlinks,
           error);
  return !error;
}

bool TransferOne(const fs::path& from, const fs::path& to, bool move) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(from, error);
  if (!fs::exists(status)) return false;
  if (fs::is_directory(status) && IsWithin(to, from)) return false;
  if (to.has_parent_path()) fs::create_directories(to.parent_path(), error);
  if (!move) return CopyTree(from, to);
  fs::rename(from, to, error);
  if (!error) return true;
  // Another file system, or a folder to merge into: copy, then remove.
  if (!CopyTree(from, to)) return false;
  fs::remove_all(from, error);
  return !error;
}

// Visits one listed entry of folder and searches it when it is a folder;
// answers whether the search must stop.
bool VisitEntry(const ListedEntry& listed, const std::string& folder, unsigned attributes,
                const FileVisitor& visitor) {
  bool stop = false;
  visitor(listed.entry, folder, stop);
  if (!stop && listed.enter)
    stop = SearchFiles(folder + listed.entry.name, attributes, "*", visitor) == -1;
  return stop;
}

}  // namespace

FileTime FileWriteTime(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return 0;
  return TruncatedWriteTime(status);
}

bool CreateEmptyFile(const std::string& path) { return WriteFileBytes(path, {}); }

std::vector<std::string> LoadListOrCreate(const std::string& path, bool create) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) ThrowErrno(path);
    return SplitLines(bytes);
  }
  if (create && !path.empty()) {
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!file.Valid() || !file.Close()) ThrowErrno(path);
  }
  return {};
}

void AppendLineToFile(const std::string& path, const std::string& line) {
  if (path.empty()) return;
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
  if (!file.Valid() || !WriteAll(file.Get(), line + "\r\n") || !file.Close()) ThrowErrno(path);
}

std::string ReadFileBytes(const std::string& path) { return TryReadFileBytes(path).value_or(std::string()); }

std::optional<std::string> TryReadFileBytes(const std::string& path) {
  std::string bytes;
  if (path.empty() || !ReadWholeFile(path, bytes)) return std::nullopt;
  return bytes;
}

bool CopyFileReplacing(const std::string& source, const std::string& target) {
  const auto bytes = TryReadFileBytes(source);
  return bytes && WriteFileBytes(target, *bytes);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  std::error_code error;
  fs::path target = path;
  if (fs::is_symlink(target, error)) {
    const fs::path resolved = fs::canonical(target, error);
    if (!error) target = resolved;
  }
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  return ReplaceFileContent(target, bytes);
}

int SearchFiles(const std::string& folder, unsigned attributes, const std::string& mask,
                const FileVisitor& visitor) {
  const std::string base = IncludeTrailingSeparator(folder);
  struct stat status {};
  if (base.empty() || ::stat(base.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return 0;
  bool stop = false;
  ListFolder(base, attributes, mask, [&](const ListedEntry& listed) {
    stop = VisitEntry(listed, base, attributes, visitor);
    return !stop;
  });
  return stop ? -1 : 0;
}

void SearchFirstMatches(const std::vector<std::string>& patterns, unsigned attributes,
                        const FileVisitor& visitor) {
  for (const std::string& pattern : patterns) {
    const std::string folder = ExtractFilePath(pattern);
    bool stop = false;
    ListFolder(folder, attributes, ExtractFileName(pattern), [&](const ListedEntry& listed) {
      stop = VisitEntry(listed, folder, attributes, visitor);
      return false;  // only the first match of a pattern is taken
    });
    if (stop) return;
  }
}

bool ShellCopyFiles(const std::vector<std::string>& sources, const std::string& target,
                    unsigned /*flags: no prompts exist to suppress*/, bool move) {
  try {
    if (sources.empty() || target.empty()) return false;
    std::error_code error;
    const fs::path targetPath(target);
    bool intoFolder = fs::is_directory(targetPath, error);
    if (!intoFolder && sources.size() > 1) {
      fs::create_directories(targetPath, error);
      if (error) return false;
      intoFolder = true;
    }
    bool succeeded = true;
    for (const std::string& source : sources) {
      const fs::path from(ExcludeTrailingSeparator(source));
      succeeded = TransferOne(from, intoFolder ? targetPath / from.filename() : targetPath, move) &&
                  succeeded;
    }
    return succeeded;
  } catch (const std::exception&) {
    return false;
  }
}

bool ShellCopyFile(const std::string& source, const std::string& target, unsigned flags,
                   bool move) {
  return ShellCopyFiles({source}, target, flags, move);
}

}  // namespace quarn
