// A program for the termination-signal tests: "term_peer <marker> [--busy]
// [--ignore-hup]" installs the termination handling, prints "ready" and, on
// a request, writes "begin <signal>" and "end" lines to the marker file and
// quits. With --busy it stays inside the request (as a long save would),
// prints "busy" and serves events until a line arrives on stdin. With
// --ignore-hup SIGHUP is ignored before the handling is installed.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/termination_signals.h"

namespace {

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

void Append(const std::string& path, const std::string& line) {
  std::ofstream out(path, std::ios::app);
  out << line << '\n';
}

bool StdinReadable() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 10) > 0;
}

void ServeEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string marker = argv[1];
  bool busy = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--busy") == 0) busy = true;
    if (std::strcmp(argv[i], "--ignore-hup") == 0) signal(SIGHUP, SIG_IGN);
  }
  QCoreApplication app(argc, argv);
  auto* termination = quarn::TerminationSignals::Install(&app);
  if (!termination) return 3;
  QObject::connect(termination, &quarn::TerminationSignals::terminationRequested, &app, [&](int signalNumber) {
    Append(marker, "begin " + std::to_string(signalNumber));
    if (busy) {
      Say("busy");
      while (!StdinReadable()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      // Signals sent before the line must reach the notifier while we are still inside.
      ServeEventsFor(200);
    }
    Append(marker, "end");
    QCoreApplication::quit();
  });
  Say("ready");
  return app.exec();
}
