#include "debugger/event_wait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace quarn {

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  if (done()) return true;
  const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
  QEventLoop loop;
  // A regular tick wakes the loop so the deadline and conditions set from
  // other threads are seen even when no event arrives.
  QTimer tick;
  tick.start(20);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace quarn
