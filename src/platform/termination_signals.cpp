// Termination requests from the system, delivered on the UI thread through a
// self-pipe: the signal handlers do nothing but an async-signal-safe write().
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <array>
#include <cerrno>

namespace quarn {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe lives as long as the process: a handler running on another thread
// while the object goes away must never write into a descriptor number that
// has been closed and reused.
int g_pipe[2] = {-1, -1};
TerminationSignals* g_instance = nullptr;
struct sigaction g_previous[kSignals.size()];
bool g_installed[kSignals.size()] = {};

extern "C" void OnTerminationSignal(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  // Non-blocking: with a full pipe the request is already pending anyway.
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  errno = savedErrno;
}

bool OpenPipe() {
  if (g_pipe[0] >= 0) return true;
  return pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

// Drops requests meant for an earlier instance.
void DrainPipe() {
  unsigned char buffer[64];
  while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

TerminationSignals* TerminationSignals::Install(QObject* parent) {
  if (g_instance) return g_instance;
  if (!OpenPipe()) return nullptr;
  DrainPipe();
  return new TerminationSignals(parent);
}

TerminationSignals* TerminationSignals::Instance() { return g_instance; }

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  g_instance = this;
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);

  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);  // one handler at a time
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kSignals.size(); ++i) {
    g_installed[i] = false;
    if (sigaction(kSignals[i], nullptr, &g_previous[i]) != 0) continue;
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    g_installed[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

TerminationSignals::~TerminationSignals() {
  for (size_t i = 0; i < kSignals.size(); ++i) {
    if (g_installed[i]) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed[i] = false;
  }
  g_instance = nullptr;
}

void TerminationSignals::Rearm() { handling_ = false; }

// Empties the pipe first and emits last, so a slot that runs a nested event
// loop or deletes this object finds nothing half done.
void TerminationSignals::ReadPipe() {
  int first = 0;
  unsigned char buffer[64];
  for (;;) {
    const ssize_t count = read(g_pipe[0], buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    if (first == 0) first = buffer[0];
  }
  if (first == 0 || handling_) return;
  handling_ = true;
  emit terminationRequested(first);
}

}  // namespace quarn
