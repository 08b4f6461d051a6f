// Tests of the window messages inside one process (UI thread and workers)
// and between processes, of FindMainWindowOf and of the single-instance lock.
// The second process is the msg_peer helper.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "helpers/msg_peer_protocol.h"
#include "platform/main_window_finder.h"
#include "platform/message_endpoint.h"
#include "platform/message_wire.h"
#include "platform/single_instance.h"
#include "platform/window_messages.h"

using namespace quarn;
namespace peer = quarn::test::peer;

namespace {

// A target on the UI thread that records what it receives and where.
class Recorder : public QObject, public MessageTarget {
 public:
  // Records whether the call ran on the application's main thread. The answer code + arg lets each
  // test check which call was served.
  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override {
    handledOnUiThread = QThread::currentThread() == qApp->thread();
    messages.emplace_back(code, arg);
    return code + arg;
  }
  std::intptr_t OnCopyData(WindowHandle sender, std::uint64_t dwData, const std::string& bytes) override {
    copies.push_back({sender, dwData, bytes});
    // Answers the byte count plus one, so a 3-byte copy returns 4.
    return static_cast<std::intptr_t>(bytes.size()) + 1;
  }

  struct Copy {
    WindowHandle sender;
    std::uint64_t dwData;
    std::string bytes;
  };
  std::vector<std::pair<int, std::intptr_t>> messages;
  std::vector<Copy> copies;
  // Atomic because a worker thread reads it after a send returns.
  std::atomic<bool> handledOnUiThread = false;
};

// Keeps the UI thread serving events until done() or a few seconds pass.
template <typename Done>
bool PumpUntil(Done done) {
  // Ten seconds bounds every wait, so a lost message fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// A running msg_peer; killed with SIGKILL when the test ends.
class Peer {
 public:
  explicit Peer(const QStringList& args) {
    process_.setProgram(QUARN_MSG_PEER);
    process_.setArguments(args);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    // Blocks until the peer prints its first line, or until a read wait of up to 10 seconds ends
    // without data, in which case the first line is empty.
    while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
    }
    firstLine_ = process_.readLine().trimmed().toStdString();
  }
  ~Peer() { Kill(); }

  const std::string& FirstLine() const { return firstLine_; }
  // Parses the first line as a decimal handle, so this is meaningful only for peers whose first
  // line is a number; std::stoull throws on text such as "acquired".
  WindowHandle Handle() const { return std::stoull(firstLine_); }
  // SIGKILL, and reap it so that its pid names no process any more.
  void Kill() {
    if (process_.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    // Waiting reaps the process, so after Kill its pid no longer names a live process.
    process_.waitForFinished(10000);
  }
  bool WaitForExit() { return process_.waitForFinished(10000); }

 private:
  QProcess process_;
  std::string firstLine_;
};

// canonical resolves links, so this gives the peer's real executable path for the exact-path
// comparisons of FindMainWindowOf.
std::string PeerExecutable() { return std::filesystem::canonical(QUARN_MSG_PEER).string(); }

}  // namespace

TEST(WindowMessages, InsideTheUiThreadPostIsQueuedAndSendIsDirect) {
  Recorder target;
  const WindowHandle handle = RegisterMessageTarget(&target, &target, "");
  EXPECT_EQ(ProcessIdOf(handle), ::getpid());
  EXPECT_TRUE(IsWindowLive(handle));

  ASSERT_TRUE(PostPrivateMessage(handle, 10, 0));
  // The post must not run inside PostPrivateMessage itself.
  EXPECT_TRUE(target.messages.empty()) << "a post runs from the event loop, not inside the call";
  // A send on the UI thread to a UI-thread target runs at once: 7 + 5 = 12.
  EXPECT_EQ(SendPrivateMessage(handle, 7, 5), 12);
  ASSERT_TRUE(PumpUntil([&] { return target.messages.size() == 2; }));
  // The send was handled during the call, so it comes before the earlier post, which waits for the
  // event loop.
  EXPECT_EQ(target.messages[0], (std::pair<int, std::intptr_t>(7, 5)));
  EXPECT_EQ(target.messages[1], (std::pair<int, std::intptr_t>(10, 0)));

  const std::string bytes("x\0y", 3);
  // The NUL byte must survive, and 3 bytes give 4.
  EXPECT_EQ(SendCopyData(handle, 99, 15, bytes), 4);
  ASSERT_EQ(target.copies.size(), 1u);
  // The sender value is passed through as given, even though 99 names no registered target.
  EXPECT_EQ(target.copies[0].sender, 99u);
  EXPECT_EQ(target.copies[0].dwData, 15u);
  EXPECT_EQ(target.copies[0].bytes, bytes);
  UnregisterMessageTarget(handle);
}

TEST(WindowMessages, WorkerSendReturnsOnlyAfterTheUiThreadHandledIt) {
  Recorder target;
  const WindowHandle handle = RegisterMessageTarget(&target, &target, "");
  std::atomic<bool> workerDone = false;
  std::intptr_t result = 0;
  std::size_t handledWhenSendReturned = 0;
  std::thread worker([&] {
    PostPrivateMessage(handle, 2, 0);
    // Blocks this worker until the UI thread, pumped below, has served the message: 1050 + 3 =
    // 1053.
    result = SendPrivateMessage(handle, 1050, 3);
    handledWhenSendReturned = target.messages.size();
    workerDone = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return workerDone.load(); }));
  worker.join();
  EXPECT_EQ(result, 1053);
  // The post made before the send is handled first, so both are done when the send returns.
  EXPECT_EQ(handledWhenSendReturned, 2u) << "the earlier post and the send itself";
  EXPECT_TRUE(target.handledOnUiThread);
  UnregisterMessageTarget(handle);
}

TEST(WindowMessages, DestroyingTheContextEndsTheTargetAndFreesBlockedSenders) {
  auto target = std::make_unique<Recorder>();
  const WindowHandle handle = RegisterMessageTarget(target.get(), target.get(), "");
  std::atomic<bool> sending = false;
  std::intptr_t result = -1;
  std::thread worker([&] {
    sending = true;
    result = SendPrivateMessage(handle, 1, 1);
  });
  while (!sending) std::this_thread::yield();
  // Destroying the target must release the worker's pending send, which then returns 0.
  target.reset();  // with the worker's send queued or not yet made
  worker.join();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(IsWindowLive(handle));
  EXPECT_FALSE(PostPrivateMessage(handle, 1, 0));
  EXPECT_EQ(SendPrivateMessage(handle, 1, 0), 0);
  // Runs any post queued before the reset, to show it reaches no destroyed target.
  QCoreApplication::processEvents();  // a post queued before must find nobody
}

TEST(WindowMessages, TwoProcessesExchangeCodes) {
  Peer other({"serve", "TfrmPeer"});
  const WindowHandle handle = other.Handle();
  ASSERT_NE(ProcessIdOf(handle), ::getpid());
  EXPECT_TRUE(IsWindowLive(handle));
  EXPECT_TRUE(IsWindowLive(handle, "TfrmPeer"));
  EXPECT_FALSE(IsWindowLive(handle, "TfrmOther"));
  EXPECT_FALSE(IsWindowLive(handle + 1)) << "a target id the peer never registered";

  // The peer's answers fit code × 1000 + arg: 3004 and 2995. The 2^40 case shows the argument
  // crosses processes with all 64 bits.
  EXPECT_EQ(SendPrivateMessage(handle, 3, 4), 3004);
  EXPECT_EQ(SendPrivateMessage(handle, 3, -5), 2995);
  EXPECT_EQ(SendPrivateMessage(handle, 3, INT64_C(1) << 40), 3000 + (INT64_C(1) << 40));

  ASSERT_TRUE(PostPrivateMessage(handle, peer::kAddToSum, 7));
  ASSERT_TRUE(PostPrivateMessage(handle, peer::kAddToSum, 8));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Posts are asynchronous, so the sum is polled until it reaches 7 + 8 = 15 or the deadline
  // passes.
  while (SendPrivateMessage(handle, peer::kReadSum, 0) != 15 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(SendPrivateMessage(handle, peer::kReadSum, 0), 15);

  EXPECT_TRUE(QueryWindowVisible(handle));
  // After this send returns, the visibility query sees the change.
  SendPrivateMessage(handle, peer::kSetShown, 0);
  EXPECT_FALSE(QueryWindowVisible(handle));
}

TEST(WindowMessages, CopyDataOfAnyContentCrossesProcesses) {
  Peer other({"serve", "TfrmPeer"});
  std::string large(1 << 20, '\0');
  // Mixes the index with its own quotient so the megabyte holds varied byte values, including NUL,
  // rather than a short repeating pattern.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 251);
  Frame lookalike;
  lookalike.kind = FrameKind::Reply;
  lookalike.arg = 1;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"NUL bytes", std::string("\0a\0\0b", 5)},
      {"1 MiB", large},
      {"bytes that look like frames", EncodeFrame(lookalike) + EncodeFrame(lookalike)},
      {"file name with spaces", "/home/u/my page.htm"},
  };
  // The peer answers a hash of what it received, so an equal result means the bytes arrived whole,
  // including the empty case and the frame-shaped payload.
  for (const auto& c : cases) EXPECT_EQ(SendCopyData(other.Handle(), 0, 0, c.bytes), peer::ContentHash(c.bytes)) << c.name;
}

TEST(WindowMessages, ProcessWithoutApplicationOrEventLoopSends) {
  Recorder target;
  const WindowHandle mine = RegisterMessageTarget(&target, &target, "");
  std::atomic<bool> done = false;
  std::string answer;
  std::thread starter([&] {
    // Runs on a thread because the Peer constructor blocks until the peer prints its answer, and
    // that answer needs this UI thread to pump events and serve the copy.
    Peer second({"copy", QString::number(mine), "my page.htm"});
    answer = second.FirstLine();
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  starter.join();
  // "my page.htm" is 11 bytes, and Recorder answers 11 + 1.
  EXPECT_EQ(answer, "12");
  ASSERT_EQ(target.copies.size(), 1u);
  EXPECT_EQ(target.copies[0].bytes, "my page.htm");
  UnregisterMessageTarget(mine);
}

TEST(WindowMessages, PeerSendingBackDuringOurSendIsServed) {
  Recorder target;
  const WindowHandle mine = RegisterMessageTarget(&target, &target, "");
  Peer other({"serve", "TfrmPeer"});
  const std::string bytes("round\0trip", 10);
  // The peer's handler sends the bytes back to us while we wait for its answer.
  EXPECT_EQ(SendCopyData(other.Handle(), mine, peer::kEcho, bytes), 11);
  ASSERT_EQ(target.copies.size(), 1u);
  EXPECT_EQ(target.copies[0].sender, other.Handle());
  EXPECT_EQ(target.copies[0].dwData, peer::kEchoed);
  EXPECT_EQ(target.copies[0].bytes, bytes);
  UnregisterMessageTarget(mine);
}

TEST(WindowMessages, DeadProcessHandleIsNotLive) {
  Peer other({"serve", "TfrmMain"});
  const WindowHandle handle = other.Handle();
  ASSERT_TRUE(IsWindowLive(handle));
  other.Kill();
  // The handle stays the same, but its process is gone, so every call below must fail with false
  // or 0.
  EXPECT_FALSE(IsWindowLive(handle));
  EXPECT_FALSE(PostPrivateMessage(handle, 1, 0));
  EXPECT_EQ(SendPrivateMessage(handle, 3, 4), 0);
  EXPECT_EQ(SendCopyData(handle, 0, 0, "x"), 0);
  EXPECT_EQ(FindMainWindowOf("TfrmMain", PeerExecutable()), 0u);
}

TEST(WindowMessages, MalformedFramesDropTheConnectionNotTheEndpoint) {
  Peer other({"serve", "TfrmPeer"});
  const WindowHandle handle = other.Handle();
  Frame reply;
  reply.kind = FrameKind::Reply;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"length 4 GiB", std::string("\xFF\xFF\xFF\xFF", 4)},
      {"length just above 16 MiB", std::string("\x03\x00\x00\x01", 4)},
      {"unknown version", std::string("\x02\x00\x00\x00\x09\x02", 6)},
      {"unknown kind", std::string("\x02\x00\x00\x00\x01\x63", 6)},
      {"a reply where a request belongs", EncodeFrame(reply)},
  };
  for (const auto& c : cases) {
    QLocalSocket raw;
    // Connects straight to the peer's endpoint, bypassing the message functions, so the raw bytes
    // reach the peer unchanged.
    raw.connectToServer(QString::fromStdString(EndpointPathOf(ProcessIdOf(handle))));
    ASSERT_TRUE(raw.waitForConnected(5000)) << c.name;
    raw.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
    // The peer must close this connection on the bad frame.
    EXPECT_TRUE(raw.waitForDisconnected(5000)) << c.name;
    // 1001 = 1 × 1000 + 1: the endpoint keeps serving other connections.
    EXPECT_EQ(SendPrivateMessage(handle, 1, 1), 1001) << "the peer still answers after: " << c.name;
  }
}

TEST(WindowMessages, FindMainWindowOfMatchesClassAndExactExecutable) {
  Peer other({"serve", "TfrmMain"});
  const std::string exe = PeerExecutable();
  std::string otherCase = exe;
  otherCase.back() = static_cast<char>(std::toupper(static_cast<unsigned char>(otherCase.back())));
  EXPECT_EQ(FindMainWindowOf("TfrmMain", exe), other.Handle());
  // The class name match is case-sensitive and exact, not a prefix.
  EXPECT_EQ(FindMainWindowOf("tfrmmain", exe), 0u);
  EXPECT_EQ(FindMainWindowOf("TfrmMainX", exe), 0u);
  EXPECT_EQ(FindMainWindowOf("TfrmMain", otherCase), 0u);
  EXPECT_EQ(FindMainWindowOf("TfrmMain", exe + "x"), 0u);
  // The test's own executable does not match, so the executable path decides as well as the class
  // name.
  EXPECT_EQ(FindMainWindowOf("TfrmMain", std::filesystem::read_symlink("/proc/self/exe").string()), 0u);
}

TEST(SingleInstance, LockIsHeldByOneLiveProcessAndFreedByItsDeath) {
  Peer first({"lock"});
  ASSERT_EQ(first.FirstLine(), "acquired");
  SingleInstanceLock mine;
  // Refused while the first peer holds the lock.
  EXPECT_FALSE(mine.TryAcquire());
  Peer second({"lock"});
  EXPECT_EQ(second.FirstLine(), "refused");
  // A refused peer exits by itself.
  EXPECT_TRUE(second.WaitForExit());

  first.Kill();
  EXPECT_TRUE(mine.TryAcquire()) << "a lock abandoned by a killed holder";
  // Asking again while already holding the lock succeeds.
  EXPECT_TRUE(mine.TryAcquire()) << "held, asking again";
  Peer third({"lock"});
  EXPECT_EQ(third.FirstLine(), "refused");
}
