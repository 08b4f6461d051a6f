// Termination signals: a real process closes cleanly on SIGTERM, SIGINT and
// SIGHUP, handles one request at a time, and keeps an ignored SIGHUP ignored.
// The process under test is the term_peer helper.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>
#include <QElapsedTimer>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/termination_signals.h"
#include "test_support.h"

using namespace quarn;

namespace {

// A running term_peer; killed with SIGKILL when it outlives the test.
class TermPeer {
 public:
  explicit TermPeer(const QStringList& options) {
    marker_ = test::MakeTempDir("term_peer") / "marker.txt";
    process_.setProgram(QUARN_TERM_PEER);
    process_.setArguments(QStringList{QString::fromStdString(marker_.string())} + options);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
  }
  ~TermPeer() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  std::string NextLine() {
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
    }
    return process_.readLine().trimmed().toStdString();
  }
  // Only to a running peer: kill() with pid 0 would signal our own group.
  void Send(int signalNumber) {
    const auto pid = static_cast<pid_t>(process_.processId());
    ASSERT_GT(pid, 0) << "the peer is not running";
    ASSERT_EQ(kill(pid, signalNumber), 0);
  }
  void WriteLine(const char* line) {
    process_.write(line);
    process_.write("\n");
    process_.waitForBytesWritten(5000);
  }
  bool Finished() { return process_.waitForFinished(10000); }
  QProcess& Process() { return process_; }
  std::string Marker() const { return test::ReadFile(marker_); }

 private:
  std::filesystem::path marker_;
  QProcess process_;
};

void ExpectCleanExit(TermPeer& peer) {
  ASSERT_TRUE(peer.Finished());
  EXPECT_EQ(peer.Process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(peer.Process().exitCode(), 0);
}

TEST(TerminationSignals, EachSignalClosesTheProgramCleanly) {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    TermPeer peer({});
    ASSERT_EQ(peer.NextLine(), "ready");
    peer.Send(signalNumber);
    ExpectCleanExit(peer);
    EXPECT_EQ(peer.Marker(), "begin " + std::to_string(signalNumber) + "\nend\n");
  }
}

// Further signals while the first request is handled (a long save) are
// swallowed: no second request, and the process is not killed by them.
TEST(TerminationSignals, SignalsDuringTheRequestAreSwallowed) {
  TermPeer peer({"--busy"});
  ASSERT_EQ(peer.NextLine(), "ready");
  peer.Send(SIGTERM);
  ASSERT_EQ(peer.NextLine(), "busy");
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGTERM}) peer.Send(signalNumber);
  peer.WriteLine("go");
  ExpectCleanExit(peer);
  EXPECT_EQ(peer.Marker(), "begin 15\nend\n");
}

// A program started under nohup keeps running when its terminal goes away.
TEST(TerminationSignals, IgnoredHangupStaysIgnored) {
  TermPeer peer({"--ignore-hup"});
  ASSERT_EQ(peer.NextLine(), "ready");
  peer.Send(SIGHUP);
  EXPECT_FALSE(peer.Process().waitForFinished(300));
  peer.Send(SIGINT);
  ExpectCleanExit(peer);
  EXPECT_EQ(peer.Marker(), "begin 2\nend\n");
}

// Serves events for up to the given time or until done() holds.
template <typename Done>
bool ServeEventsUntil(Done done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Rearm after a refused close; one instance per process; the previous
// handlers come back when the object goes.
TEST(TerminationSignals, RearmInstanceAndRemoval) {
  auto* handling = TerminationSignals::Install(nullptr);
  ASSERT_NE(handling, nullptr);
  EXPECT_EQ(TerminationSignals::Install(nullptr), handling);
  EXPECT_EQ(TerminationSignals::Instance(), handling);
  std::vector<int> requests;
  QObject::connect(handling, &TerminationSignals::terminationRequested,
                   [&](int signalNumber) { requests.push_back(signalNumber); });
  auto countIs = [&](size_t n) { return [&requests, n] { return requests.size() == n; }; };

  raise(SIGTERM);
  ASSERT_TRUE(ServeEventsUntil(countIs(1), 5000));
  EXPECT_TRUE(handling->IsHandling());
  raise(SIGINT);
  EXPECT_FALSE(ServeEventsUntil(countIs(2), 200));
  handling->Rearm();
  raise(SIGHUP);
  ASSERT_TRUE(ServeEventsUntil(countIs(2), 5000));
  EXPECT_EQ(requests, (std::vector<int>{SIGTERM, SIGHUP}));

  delete handling;
  EXPECT_EQ(TerminationSignals::Instance(), nullptr);
  struct sigaction current {};
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_EQ(sigaction(signalNumber, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL) << signalNumber;
  }
}

}  // namespace
