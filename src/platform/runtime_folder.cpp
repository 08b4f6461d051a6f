// The user's private runtime folder.
#include "platform/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quarn {

namespace {

// True when path is a folder (not a link) owned by this user.
bool IsOwnFolder(const std::string& path, struct stat* info) {
  return ::lstat(path.c_str(), info) == 0 && S_ISDIR(info->st_mode) && info->st_uid == ::getuid();
}

// Creates path with mode 0700 when missing; answers whether it is a private
// folder of this user: own folder, no access for anybody else.
bool EnsurePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return IsOwnFolder(path, &info) && (info.st_mode & 07777) == 0700;
}

}  // namespace

std::string RuntimeFolder() {
  std::string folder;
  struct stat info {};
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg == '/' && IsOwnFolder(xdg, &info))
    folder = std::string(xdg) + "/quarn";
  else
    folder = "/tmp/quarn-" + std::to_string(::getuid());
  return EnsurePrivateFolder(folder) ? folder + "/" : std::string();
}

}  // namespace quarn
