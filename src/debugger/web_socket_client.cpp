/*
 * Implements a small WebSocket client on a QTcpSocket that connects only to loopback hosts. Open
 * connects, sends the upgrade request and waits through WaitFor. Meanwhile OnReadyRead, driven by
 * readyRead, first collects the handshake answer and then feeds frames to the decoder. Whole text
 * or binary messages are queued for TakeMessage and pings are answered at once. A close frame, a
 * socket error or a decoder fault marks the client closed with a reason, closed_ then stays set,
 * and SendText refuses to send.
 */
#include "debugger/web_socket_client.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QRandomGenerator>

#include "debugger/event_wait.h"

namespace quarn {

namespace {

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

// The peer (node's inspector) holds small writes until our acknowledgement
// arrives; Linux delays that acknowledgement by up to 40 ms unless quick
// acknowledgement is re-armed after every read.
void RequestQuickAck(QTcpSocket& socket) {
  const qintptr fd = socket.socketDescriptor();
  // A socket without a descriptor has nothing to set.
  if (fd < 0) return;
  const int one = 1;
  setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
}

std::array<std::uint8_t, 4> RandomMask() {
  // One 32-bit random value supplies all four mask bytes, lowest byte first.
  const quint32 value = QRandomGenerator::global()->generate();
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

}  // namespace

WebSocketClient::WebSocketClient() {
  QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { OnReadyRead(); });
  QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { MarkClosed("the peer closed the connection"); });
  QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError) {
    MarkClosed(socket_.errorString().toStdString());
  });
}

WebSocketClient::~WebSocketClient() {
  // Disconnecting first keeps abort() from running the slots, which capture this, while the object
  // is being destroyed.
  QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
  socket_.abort();
}

void WebSocketClient::Open(const std::string& host, int port, const std::string& path, int timeoutMs) {
  if (!IsLoopbackHost(host)) throw ConnectionError("debugger connections are made only to the loopback interface, not to " + host);
  socket_.connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  // A refused or failed connection arrives through errorOccurred as closed_, which ends the wait
  // early and supplies the reason.
  if (!WaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState || closed_; }, timeoutMs) || closed_)
    throw ConnectionError("cannot connect to " + host + ":" + std::to_string(port) + ": " +
                          (closed_ ? closeReason_ : std::string("timed out")));
  QByteArray key(16, Qt::Uninitialized);
  // Sixteen random bytes in base64 form the key; the same text is kept so the server's accept
  // value can be checked.
  for (char& c : key) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
  handshakeKey_ = key.toBase64().toStdString();
  const std::string request = WsHandshakeRequest(host, port, path, handshakeKey_);
  socket_.write(request.data(), static_cast<qint64>(request.size()));
  // The wait also ends when OnReadyRead records a handshake error, such as a wrong accept value or
  // an over-long answer.
  if (!WaitFor([this] { return upgraded_ || closed_ || !handshakeError_.empty(); }, timeoutMs) || !upgraded_) {
    const std::string why = !handshakeError_.empty() ? handshakeError_ : closed_ ? closeReason_ : "no answer to the upgrade";
    socket_.abort();
    throw ConnectionError(why);
  }
}

void WebSocketClient::SendFrame(WsOpcode opcode, std::string_view payload) {
  const std::string frame = WsEncodeFrame(opcode, payload, RandomMask());
  socket_.write(frame.data(), static_cast<qint64>(frame.size()));
  // flush writes the frame at once instead of leaving it for the event loop.
  socket_.flush();
}

void WebSocketClient::SendText(std::string_view text) {
  if (closed_) throw ConnectionError(closeReason_);
  SendFrame(WsOpcode::Text, text);
}

std::optional<std::string> WebSocketClient::TakeMessage() {
  if (messages_.empty()) return std::nullopt;
  std::string message = std::move(messages_.front());
  messages_.pop_front();
  return message;
}

void WebSocketClient::Close() {
  // A close frame goes out only on an upgraded connection that is still open; the connection is
  // then dropped without waiting for the peer's reply.
  if (!closed_ && upgraded_) SendFrame(WsOpcode::Close, std::string("\x03\xE8", 2));
  MarkClosed("closed by us");
  socket_.abort();
}

void WebSocketClient::MarkClosed(const std::string& reason) {
  // The first reason is kept and later closes leave it unchanged.
  if (closed_) return;
  closed_ = true;
  closeReason_ = reason;
}

void WebSocketClient::OnReadyRead() {
  const QByteArray bytes = socket_.readAll();
  RequestQuickAck(socket_);
  // Bytes arriving after the close are still read, so they do not pile up, but they are ignored.
  if (closed_) return;
  std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (!upgraded_) {
    handshakeBuffer_.append(data);
    const auto end = handshakeBuffer_.find("\r\n\r\n");
    if (end == std::string::npos) {
      // An answer head over 16384 bytes that still lacks its blank line is refused.
      if (handshakeBuffer_.size() > 16384) handshakeError_ = "the upgrade answer is too long";
      return;
    }
    handshakeError_ = WsCheckHandshakeResponse(std::string_view(handshakeBuffer_).substr(0, end), handshakeKey_);
    if (!handshakeError_.empty()) return;
    upgraded_ = true;
    // Bytes after the blank line may already hold the first frames, so they go to the decoder.
    decoder_.Feed(std::string_view(handshakeBuffer_).substr(end + 4));
    handshakeBuffer_.clear();
  } else {
    decoder_.Feed(data);
  }
  while (auto message = decoder_.Next()) {
    switch (message->opcode) {
      case WsOpcode::Text: case WsOpcode::Binary: messages_.push_back(std::move(message->payload)); break;
      case WsOpcode::Ping: SendFrame(WsOpcode::Pong, message->payload); break;
      // Any frames after a close frame are left undecoded.
      case WsOpcode::Close: MarkClosed("the peer closed the connection"); socket_.disconnectFromHost(); return;
      default: break;
    }
  }
  // Messages decoded before the fault stay queued for TakeMessage.
  if (!decoder_.Error().empty()) {
    MarkClosed("the peer sent something that is not WebSocket: " + decoder_.Error());
    socket_.abort();
  }
}

}  // namespace quarn
