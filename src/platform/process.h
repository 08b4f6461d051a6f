// Starting programs with an argument list (never through a shell), the record
// of the last started process, the system-error reporter and system queries.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarn {

using SystemErrorReporter = std::function<void(const std::string& title, const std::string& text)>;

// Replaces the reporter of refused starts and other system errors; the
// default writes "Error: text" to stderr. An empty function restores it.
void SetSystemErrorReporter(SystemErrorReporter reporter);
// Reports text through the reporter with the title "Error".
void ReportSystemError(const std::string& text);
// Reports the text of errno when errno is not 0.
void ShowLastSystemError();

// Starts program with arguments, each argument reaching the program as one
// argument whatever it holds. The process runs on detached from this one (it
// survives our exit); stdin is the null device, stdout and stderr are ours.
// The pid goes to the last-started record. A refused start is reported and
// answers false. (Starting the first window hidden has no meaning here.)
bool RunProcess(const std::string& program, const std::vector<std::string>& arguments);
// Starts program like RunProcess and waits without time limit for it to
// end; answers its exit code, -1 when it was killed by a signal, and 0 when
// it could not start (reported as for RunProcess).
int RunAndWait(const std::string& program, const std::vector<std::string>& arguments);
// Pid of the process that RunProcess or RunAndWait started last (0 before
// any start).
std::int64_t LastStartedProcessId();

// Linux answers of the Windows system queries: the NT family question is
// always true; programs carry no version resource, so the version text is
// empty; the system folder is "/usr/bin" and the Windows folder "/usr",
// both without trailing separator.
bool IsNTPlatform();
std::string FileVersionText(const std::string& path);
std::string SystemFolder();
std::string WindowsFolder();

}  // namespace quarn
