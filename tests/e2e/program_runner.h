// Running a staged program to its end with HOME pointed at a test folder
// (XDG_CONFIG_HOME unset, so the settings land below that HOME).
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace quarn::test {

struct ProgramRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs bin/<program> offscreen from the folder home, waiting up to 30 s.
inline ProgramRun RunProgram(const std::string& program, const QStringList& args, const std::filesystem::path& home) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(home.string()));
  env.remove("XDG_CONFIG_HOME");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(home.string()));
  process.start(QString::fromStdString((StageBin() / program).string()), args);
  process.waitForFinished(30000);
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

}  // namespace quarn::test
