// Main window records and FindMainWindowOf.
#include "platform/main_window_finder.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <cctype>
#include <filesystem>

#include "platform/runtime_folder.h"

namespace quarn {

namespace {

// An empty runtime folder gives an empty path, which each caller treats as no record. The hash
// covers the unmodified class name, so "a.b" and "a-b", both reduced to "a_b", still get different
// files.
std::string RecordPath(const std::string& className, const std::string& executablePath) {
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return folder;
  std::string name = className;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
  // The NUL separator keeps ("ab", "c") and ("a", "bc") from hashing alike.
  const std::string key = className + '\0' + executablePath;
  const QByteArray hash = QCryptographicHash::hash(QByteArray(key.data(), static_cast<qsizetype>(key.size())),
                                                   QCryptographicHash::Sha256).toHex().left(16);
  return folder + name + "-" + hash.toStdString();
}

// The link target of /proc/<pid>/exe; empty when the process is gone or not
// readable.
std::string ExecutableOf(std::int64_t pid) {
  std::error_code error;
  // The error_code overload does not throw; on failure it yields an empty path.
  return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
}

WindowHandle ReadRecord(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (path.empty() || !file.open(QIODevice::ReadOnly)) return 0;
  bool ok = false;
  // A text that does not parse gives 0, which is the no-record answer.
  const WindowHandle handle = file.read(32).trimmed().toULongLong(&ok);
  return ok ? handle : 0;
}

}  // namespace

void PublishMainWindow(const std::string& className, WindowHandle handle) {
  const std::string path = RecordPath(className, ExecutableOf(::getpid()));
  if (path.empty()) return;
  QSaveFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly)) {
    // QSaveFile writes to a temporary file, and commit replaces the record in one step, so a
    // reader never sees half a number.
    file.write(QByteArray::number(handle) + '\n');
    file.commit();
  }
}

void WithdrawMainWindow(const std::string& className, WindowHandle handle) {
  const std::string path = RecordPath(className, ExecutableOf(::getpid()));
  // The handle check keeps a record published later by another instance from being removed.
  if (!path.empty() && ReadRecord(path) == handle) QFile::remove(QString::fromStdString(path));
}

WindowHandle FindMainWindowOf(const std::string& className, const std::string& executablePath) {
  const WindowHandle handle = ReadRecord(RecordPath(className, executablePath));
  // The executable of the handle's process is compared again, so a record that outlived its
  // process is rejected once its handle belongs to another program.
  if (!handle || ExecutableOf(ProcessIdOf(handle)) != executablePath) return 0;
  return IsWindowLive(handle, className) ? handle : 0;
}

}  // namespace quarn
