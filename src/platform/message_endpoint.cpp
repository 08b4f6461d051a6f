// The per-process message endpoint (a QLocalServer on its own thread) and
// the blocking client that talks to other processes' endpoints.
#include "platform/message_endpoint.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>

#include "platform/runtime_folder.h"
#include "platform/thread_calls.h"

namespace quarn {

namespace {

// How long a blocked client waits at a time before it runs the calls
// queued for its thread (another process may be sending to it meanwhile).
constexpr int kWaitSliceMs = 10;

std::optional<ucred> PeerOf(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
    return std::nullopt;
  return peer;
}

bool PeerIsThisUser(const QLocalSocket& socket) {
  const auto peer = PeerOf(socket);
  return peer && peer->uid == ::getuid();
}

// Answers the complete frames received so far on one connection; drops the
// connection at a malformed frame or a frame that is not a request.
void ServeRequests(QLocalSocket& socket, std::string& received, const FrameHandler& handler) {
  received += socket.readAll().toStdString();
  DecodedFrames decoded = DecodeFrames(received);
  received.erase(0, decoded.consumed);
  for (const Frame& frame : decoded.frames) {
    if (frame.kind == FrameKind::Reply) {
      decoded.malformed = true;
      break;
    }
    const std::int64_t result = handler(frame);
    if (frame.kind != FrameKind::Post) {
      Frame reply;
      reply.kind = FrameKind::Reply;
      reply.arg = result;
      const std::string bytes = EncodeFrame(reply);
      socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
  }
  if (decoded.malformed) socket.abort();
}

void AcceptConnections(QLocalServer& server, const FrameHandler& handler) {
  while (QLocalSocket* socket = server.nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(*socket)) {
      socket->abort();
      continue;
    }
    auto received = std::make_shared<std::string>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket,
                     [socket, received, handler] { ServeRequests(*socket, *received, handler); });
    if (socket->bytesAvailable() > 0) ServeRequests(*socket, *received, handler);
  }
}

// Runs the endpoint's server and event loop on the thread that calls it,
// until that thread is told to quit; listening reports the listen result.
void RunEndpoint(const QString& path, const FrameHandler& handler, std::promise<bool>& listening) {
  QLocalServer server;
  server.setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(path);  // left by a dead process that had our pid
  const bool ok = server.listen(path);
  QObject::connect(&server, &QLocalServer::newConnection, &server,
                   [&server, &handler] { AcceptConnections(server, handler); });
  listening.set_value(ok);
  if (ok) QEventLoop().exec();
}

std::unique_ptr<QThread>& EndpointThread() {
  static std::unique_ptr<QThread> thread;
  return thread;
}

std::mutex& EndpointMutex() {
  static std::mutex mutex;
  return mutex;
}

// Repeats wait (one slice of at most kWaitSliceMs) until it succeeds, running
// the calls queued for this thread between slices; false when the socket
// is no longer connected or the deadline passes first.
bool WaitServingCalls(QLocalSocket& socket, const QDeadlineTimer& deadline, const std::function<bool(int)>& wait) {
  while (!wait(static_cast<int>(std::min<qint64>(kWaitSliceMs, deadline.remainingTime())))) {
    if (socket.state() != QLocalSocket::ConnectedState || deadline.hasExpired()) return false;
    ServeQueuedCalls();
  }
  return true;
}

bool Connect(QLocalSocket& socket, std::int64_t pid, const QDeadlineTimer& deadline) {
  const std::string path = EndpointPathOf(pid);
  if (path.empty()) return false;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return false;
  const auto peer = PeerOf(socket);
  return peer && peer->uid == ::getuid() && peer->pid == pid;
}

bool WriteAll(QLocalSocket& socket, const std::string& bytes, const QDeadlineTimer& deadline) {
  if (socket.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) return false;
  return WaitServingCalls(socket, deadline,
                          [&](int ms) { return socket.bytesToWrite() == 0 || socket.waitForBytesWritten(ms); });
}

std::optional<std::int64_t> ReadReply(QLocalSocket& socket, const QDeadlineTimer& deadline) {
  std::string received;
  while (WaitServingCalls(socket, deadline, [&](int ms) { return socket.bytesAvailable() > 0 || socket.waitForReadyRead(ms); })) {
    received += socket.readAll().toStdString();
    const DecodedFrames decoded = DecodeFrames(received);
    if (decoded.malformed) return std::nullopt;
    if (!decoded.frames.empty())
      return decoded.frames.front().kind == FrameKind::Reply ? std::optional(decoded.frames.front().arg) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string EndpointPathOf(std::int64_t pid) {
  const std::string folder = RuntimeFolder();
  return folder.empty() ? folder : folder + "ep-" + std::to_string(pid);
}

bool StartEndpoint(FrameHandler handler) {
  std::lock_guard lock(EndpointMutex());
  auto& thread = EndpointThread();
  if (thread) return thread->isRunning();
  const std::string path = EndpointPathOf(::getpid());
  if (path.empty()) return false;
  auto listening = std::make_shared<std::promise<bool>>();
  std::future<bool> listened = listening->get_future();
  thread.reset(QThread::create([path = QString::fromStdString(path), handler = std::move(handler), listening] {
    RunEndpoint(path, handler, *listening);
  }));
  thread->start();
  return listened.get();
}

void StopEndpoint() {
  std::lock_guard lock(EndpointMutex());
  auto& thread = EndpointThread();
  if (!thread) return;
  thread->quit();
  thread->wait();
  thread.reset();
}

std::optional<std::int64_t> ExchangeFrame(std::int64_t pid, const Frame& request, bool wantsReply, int timeoutMs) {
  if (pid <= 0) return std::nullopt;
  const std::string bytes = EncodeFrame(request);
  if (bytes.size() - kLengthFieldSize > kMaxFrameLength) return std::nullopt;
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  if (!Connect(socket, pid, deadline) || !WriteAll(socket, bytes, deadline)) return std::nullopt;
  if (!wantsReply) return 0;
  return ReadReply(socket, deadline);
}

}  // namespace quarn
