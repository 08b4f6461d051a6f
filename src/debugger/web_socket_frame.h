// WebSocket wire format of the debugger connection: the opening handshake
// texts and the frame encoder and decoder (client side, RFC 6455).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

enum class WsOpcode : std::uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

// One whole message (fragments joined) or one control frame.
struct WsMessage {
  WsOpcode opcode = WsOpcode::Text;
  std::string payload;
};

// The client's upgrade request for ws://host:port/path with the given
// base64 key.
std::string WsHandshakeRequest(std::string_view host, int port, std::string_view path, std::string_view key);
// The Sec-WebSocket-Accept value a server must answer for key.
std::string WsAcceptValue(std::string_view key);
// Checks a complete response head (up to and without the blank line): status
// 101 and the right accept value. Answers an empty text when it is good, else
// what is wrong.
std::string WsCheckHandshakeResponse(std::string_view head, std::string_view key);

// A client frame: FIN set, masked with mask as the protocol requires.
std::string WsEncodeFrame(WsOpcode opcode, std::string_view payload, std::array<std::uint8_t, 4> mask);

// Collects server bytes and hands out whole messages. A protocol fault
// (masked server frame, reserved bits, unknown opcode, bad control frame,
// continuation without a start, a message over the size limit) makes the
// decoder fail for good; Error() then says what happened.
class WsFrameDecoder {
 public:
  explicit WsFrameDecoder(std::size_t maxMessage = 256u << 20) : maxMessage_(maxMessage) {}
  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole message, or nothing when more bytes are needed or the
  // stream failed.
  std::optional<WsMessage> Next();
  const std::string& Error() const { return error_; }

 private:
  std::optional<WsMessage> Fail(std::string text);

  std::size_t maxMessage_;
  std::string buffer_;
  std::size_t offset_ = 0;
  std::optional<WsMessage> partial_;
  std::string error_;
};

}  // namespace quarn
