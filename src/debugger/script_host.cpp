/*
 * Prepares and runs the node-based script host. It finds node on PATH and the host script in the
 * shared folder, builds the argument list and environment, and runs the host as a child process
 * with forwarded standard streams. HostStartProblem checks both prerequisites first, so
 * RunScriptHost can report a missing program or script on stderr before it tries to start
 * anything.
 */
#include "debugger/script_host.h"

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <iostream>

#include "foundation/app_paths.h"
#include "foundation/language_texts.h"

namespace quarn {

std::string DebuggerMessage(int number, const std::vector<std::string>& args) {
  std::string text = FormatMessage(number, args);
  // When FormatMessage answers empty, the text is built from the number and its arguments; e.g.
  // 5200 with "node" gives "[5200] node".
  if (!text.empty()) return text;
  text = "[" + std::to_string(number) + "]";
  for (const std::string& arg : args) text += " " + arg;
  return text;
}

std::string FindNodeProgram() { return QStandardPaths::findExecutable(QStringLiteral("node")).toStdString(); }

std::string HostScriptPath() { return CommonFolder() + "host/wsh_host.js"; }

QStringList HostArguments(const ScriptLaunch& launch, bool debug) {
  QStringList args;
  // The inspector flag comes before the script path, so node itself takes it instead of passing it
  // to the host script.
  if (debug) args << QStringLiteral("--inspect-brk=127.0.0.1:%1").arg(launch.DebugPort);
  args << QString::fromStdString(HostScriptPath());
  if (launch.Windowed) args << QStringLiteral("--windowed");
  args << QString::fromStdString(launch.MainFile);
  for (const std::string& arg : launch.Arguments) args << QString::fromStdString(arg);
  return args;
}

QProcessEnvironment HostEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUARN_LANGUAGE_FILE"), QString::fromStdString(CommonLanguageFile()));
  return env;
}

std::string HostStartProblem() {
  if (FindNodeProgram().empty()) return DebuggerMessage(5200, {"node"});
  std::error_code error;
  if (!std::filesystem::is_regular_file(HostScriptPath(), error))
    return DebuggerMessage(5201, {HostScriptPath()});
  return {};
}

int RunScriptHost(const ScriptLaunch& launch) {
  if (const std::string problem = HostStartProblem(); !problem.empty()) {
    std::cerr << problem << '\n';
    return 1;
  }
  QProcess host;
  host.setProcessChannelMode(QProcess::ForwardedChannels);
  host.setInputChannelMode(QProcess::ForwardedInputChannel);
  host.setProcessEnvironment(HostEnvironment());
  host.start(QString::fromStdString(FindNodeProgram()), HostArguments(launch, false));
  if (!host.waitForStarted()) {
    std::cerr << DebuggerMessage(5201, {host.errorString().toStdString()}) << '\n';
    return 1;
  }
  // -1 waits without a time limit.
  host.waitForFinished(-1);
  // A crashed host yields 1, since exitCode is only meaningful after a normal exit.
  return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : 1;
}

}  // namespace quarn
