// Finding the main window of a running program by class name and executable
// path, through records that registered main windows publish.
#pragma once
#include <string>

#include "platform/window_messages.h"

namespace quarn {

// Record naming: a target registered with a class name is published as the
// file "<RuntimeFolder()><class>-<hash>", where <class> is the class name
// with every character other than A-Z, a-z, 0-9 and _ replaced by _ and
// <hash> is 16 hex digits of SHA-256 over class name, NUL, executable path.
// The file holds the handle in decimal and is replaced atomically.

// Publishes handle as the window of className run from this process's
// executable (/proc/self/exe).
void PublishMainWindow(const std::string& className, WindowHandle handle);
// Removes the record of className when it still names handle.
void WithdrawMainWindow(const std::string& className, WindowHandle handle);

// The published window of className whose process runs exactly
// executablePath (/proc/<pid>/exe, compared case-sensitively) and answers
// that the target is registered under className; 0 when there is none.
WindowHandle FindMainWindowOf(const std::string& className, const std::string& executablePath);

}  // namespace quarn
