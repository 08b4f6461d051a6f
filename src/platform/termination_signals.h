// Termination requests from the system (SIGTERM, SIGINT, SIGHUP), turned into
// a Qt signal on the UI thread so the program can close as its Exit does.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quarn {

// Catches SIGTERM, SIGINT and SIGHUP for the whole process. The handlers only
// write the signal number into a pipe; the UI thread reads it and emits
// terminationRequested.
//
// One request at a time: the first signal emits terminationRequested, and
// every further signal is swallowed until Rearm() is called, so a second
// Ctrl+C or a repeated kill never ends the process half way through saving.
// A program whose close was refused (for instance while template updates
// run) calls Rearm() to listen again.
//
// A signal that is ignored when Install runs stays ignored (nohup and
// background jobs rely on that). Destroying the object puts the previous
// handlers back.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers and the notifier; call it on the UI thread after
  // the application object exists. There is one instance per process: a
  // second call returns the first (its parent stays what it was).
  static TerminationSignals* Install(QObject* parent);

  // The installed instance, or nullptr.
  static TerminationSignals* Instance();

  ~TerminationSignals() override;

  // True from the emitted request until Rearm().
  bool IsHandling() const { return handling_; }

  // Lets the next signal emit terminationRequested again.
  void Rearm();

 signals:
  void terminationRequested(int signalNumber);

 private:
  explicit TerminationSignals(QObject* parent);
  void ReadPipe();

  QSocketNotifier* notifier_ = nullptr;
  bool handling_ = false;
};

}  // namespace quarn
