// Starting programs with an argument list (never through a shell), the record
// of the last started process, the system-error reporter and system queries.
#include "platform/process.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>

namespace quarn {

namespace {

std::mutex g_mutex;  // guards the two values below
SystemErrorReporter g_reporter;
std::int64_t g_lastStartedPid = 0;

void ReportToStandardError(const std::string& title, const std::string& text) {
  std::cerr << title << ": " << text << std::endl;
}

void RecordStart(std::int64_t pid) {
  const std::lock_guard lock(g_mutex);
  g_lastStartedPid = pid;
}

// Program and arguments as the process object takes them; every argument
// stays one argv entry. Names are decoded as the file system encodes them.
void Prepare(QProcess& process, const std::string& program, const std::vector<std::string>& arguments) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(arguments.size()));
  for (const std::string& argument : arguments) list.append(QFile::decodeName(argument.c_str()));
  process.setProgram(QFile::decodeName(program.c_str()));
  process.setArguments(list);
  process.setStandardInputFile(QProcess::nullDevice());
}

void ReportRefusedStart(const QProcess& process) {
  ReportSystemError(process.errorString().toStdString());
}

}  // namespace

void SetSystemErrorReporter(SystemErrorReporter reporter) {
  const std::lock_guard lock(g_mutex);
  g_reporter = std::move(reporter);
}

void ReportSystemError(const std::string& text) {
  SystemErrorReporter reporter;
  {
    const std::lock_guard lock(g_mutex);
    reporter = g_reporter;
  }
  (reporter ? reporter : ReportToStandardError)("Error", text);
}

void ShowLastSystemError() {
  const int error = errno;
  if (error != 0) ReportSystemError(std::strerror(error));
}

bool RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
  QProcess process;
  Prepare(process, program, arguments);
  qint64 pid = 0;
  if (!process.startDetached(&pid)) {
    ReportRefusedStart(process);
    return false;
  }
  RecordStart(pid);
  return true;
}

int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  QProcess process;
  Prepare(process, program, arguments);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start();
  if (!process.waitForStarted(-1)) {
    ReportRefusedStart(process);
    return 0;
  }
  RecordStart(process.processId());
  process.waitForFinished(-1);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::int64_t LastStartedProcessId() {
  const std::lock_guard lock(g_mutex);
  return g_lastStartedPid;
}

bool IsNTPlatform() { return true; }

std::string FileVersionText(const std::string&) { return {}; }

std::string SystemFolder() { return "/usr/bin"; }

std::string WindowsFolder() { return "/usr"; }

}  // namespace quarn
