// The editor's start: its paths and seeds, the single-instance rule with the
// hand-off to a running editor, the recovery of backup copies, and the
// creation of its windows in their fixed order.
#pragma once

namespace quarn {

// Runs the editor and answers the process's exit code.
int RunEditor(int argc, char** argv);

}  // namespace quarn
