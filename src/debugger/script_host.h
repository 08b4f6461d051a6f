// The script host program (node running the host script of the shared
// folder): how it is found and started, with or without the debugger.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <string>
#include <vector>

namespace quarn {

// What to run and how.
struct ScriptLaunch {
  std::string MainFile;
  std::vector<std::string> Arguments;
  bool Windowed = false;  // Echo goes to the editor as messages instead of standard output
  int DebugPort = 0;      // loopback port of the debugger; 0 lets the host pick a free one
};

// A numbered message of the shared language file with its "%s" filled in;
// without a text there, the number and the arguments.
std::string DebuggerMessage(int number, const std::vector<std::string>& args = {});

// The node program on PATH; empty when there is none.
std::string FindNodeProgram();
// The host script in the shared folder.
std::string HostScriptPath();

// The host's argument list; with debug the host waits for the debugger on
// 127.0.0.1 before its first statement.
QStringList HostArguments(const ScriptLaunch& launch, bool debug);
// The environment of the host: ours plus the language file for its messages.
QProcessEnvironment HostEnvironment();

// Checks that the host can be started; answers the reason when it cannot.
std::string HostStartProblem();

// Runs the script as the console host does, with our standard streams, and
// answers the script's exit code; a host that cannot start is reported on
// stderr with exit code 1.
int RunScriptHost(const ScriptLaunch& launch);

}  // namespace quarn
