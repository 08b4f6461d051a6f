// A small WebSocket client over a TCP socket whose options we control: the
// debugger connection to a script host or the browser on the loopback
// interface.
#pragma once

#include <QTcpSocket>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "debugger/web_socket_frame.h"

namespace quarn {

// The connection failed, closed or carried something unreadable.
class ConnectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WebSocketClient {
 public:
  WebSocketClient();
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Connects to ws://host:port/path and upgrades; only loopback hosts are
  // accepted. Throws ConnectionError.
  void Open(const std::string& host, int port, const std::string& path, int timeoutMs);
  void SendText(std::string_view text);
  // The oldest received text message not taken yet.
  std::optional<std::string> TakeMessage();
  bool HasMessage() const { return !messages_.empty(); }
  // The peer closed, vanished or broke the protocol; CloseReason says how.
  bool IsClosed() const { return closed_; }
  const std::string& CloseReason() const { return closeReason_; }
  // Sends a close frame (when still open) and drops the connection.
  void Close();

 private:
  void OnReadyRead();
  void MarkClosed(const std::string& reason);
  void SendFrame(WsOpcode opcode, std::string_view payload);

  QTcpSocket socket_;
  WsFrameDecoder decoder_;
  std::deque<std::string> messages_;
  bool upgraded_ = false;
  std::string handshakeKey_;
  std::string handshakeBuffer_;
  std::string handshakeError_;
  bool closed_ = false;
  std::string closeReason_;
};

}  // namespace quarn
