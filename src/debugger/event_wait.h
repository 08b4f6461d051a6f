// Waiting on the calling thread while its Qt events keep being served, for
// the blocking calls of the debugger engine.
#pragma once

#include <functional>

namespace quarn {

// Serves the thread's events until done() answers true or timeoutMs has
// passed (a negative timeout waits without limit). Answers done().
bool WaitFor(const std::function<bool()>& done, int timeoutMs);

}  // namespace quarn
