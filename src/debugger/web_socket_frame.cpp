/*
 * Builds and checks the WebSocket opening handshake, and encodes and decodes frames for the client
 * side. WsHandshakeRequest and WsCheckHandshakeResponse are linked through the key, because the
 * response must carry WsAcceptValue of that key. WsEncodeFrame writes one final, masked frame.
 * WsFrameDecoder keeps fed bytes in buffer_ with a read offset, returns each control frame on its
 * own and joins data fragments in partial_ until the final one. After any fault it stays failed.
 */
#include "debugger/web_socket_frame.h"

#include <QByteArray>
#include <QCryptographicHash>


namespace quarn {

namespace {

// The fixed text that WsAcceptValue appends to the key before hashing.
constexpr std::string_view kWsGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // The end also drops a trailing carriage return; e.g. " abc \r" gives "abc".
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string WsHandshakeRequest(std::string_view host, int port, std::string_view path, std::string_view key) {
  std::string request = "GET " + std::string(path.empty() ? "/" : path) + " HTTP/1.1\r\n";
  request += "Host: " + std::string(host) + ":" + std::to_string(port) + "\r\n";
  request += "Upgrade: websocket\r\nConnection: Upgrade\r\n";
  request += "Sec-WebSocket-Key: " + std::string(key) + "\r\nSec-WebSocket-Version: 13\r\n\r\n";
  return request;
}

std::string WsAcceptValue(std::string_view key) {
  const std::string text = std::string(key) + std::string(kWsGuid);
  return QCryptographicHash::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                  QCryptographicHash::Sha1)
      .toBase64()
      .toStdString();
}

std::string WsCheckHandshakeResponse(std::string_view head, std::string_view key) {
  const auto lineEnd = head.find("\r\n");
  const std::string_view status = head.substr(0, lineEnd);
  // Only HTTP/1.1 with status 101 is taken; e.g. "HTTP/1.1 403 Forbidden" is refused, and that
  // status line is quoted in the answer.
  if (status.substr(0, 9) != "HTTP/1.1 " || status.substr(9, 3) != "101")
    return "the server refused the upgrade: " + std::string(status);
  std::string accept;
  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
  while (!rest.empty()) {
    const auto end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    const auto colon = line.find(':');
    // Header names are compared without regard to case, and when several accept headers are
    // present the last one counts.
    if (colon != std::string_view::npos && LowerCase(line.substr(0, colon)) == "sec-websocket-accept")
      accept = Trimmed(line.substr(colon + 1));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
  }
  // A missing accept header leaves accept empty, and that never equals the base64 hash.
  if (accept != WsAcceptValue(key)) return "the server answered a wrong Sec-WebSocket-Accept value";
  return {};
}

std::string WsEncodeFrame(WsOpcode opcode, std::string_view payload, std::array<std::uint8_t, 4> mask) {
  std::string frame;
  frame.reserve(payload.size() + 14);
  // 0x80 sets FIN, so every frame carries a whole message.
  frame.push_back(static_cast<char>(0x80 | static_cast<std::uint8_t>(opcode)));
  const std::uint64_t size = payload.size();
  if (size < 126) {
    // The top bit of the second byte marks the payload as masked, as client frames must be; sizes
    // up to 125 fit in its low seven bits.
    frame.push_back(static_cast<char>(0x80 | size));
  } else if (size <= 0xFFFF) {
    frame.push_back(static_cast<char>(0x80 | 126));
    frame.push_back(static_cast<char>(size >> 8));
    frame.push_back(static_cast<char>(size & 0xFF));
  } else {
    frame.push_back(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((size >> shift) & 0xFF));
  }
  for (std::uint8_t m : mask) frame.push_back(static_cast<char>(m));
  for (std::size_t i = 0; i < payload.size(); ++i)
    frame.push_back(static_cast<char>(static_cast<std::uint8_t>(payload[i]) ^ mask[i % 4]));
  return frame;
}

std::optional<WsMessage> WsFrameDecoder::Fail(std::string text) {
  error_ = std::move(text);
  // The buffer is dropped, and with error_ set Next returns nothing from then on.
  buffer_.clear();
  offset_ = 0;
  return std::nullopt;
}

std::optional<WsMessage> WsFrameDecoder::Next() {
  while (error_.empty()) {
    // Byte positions are relative to offset_, the start of the first undecoded frame.
    const auto byte = [this](std::size_t i) { return static_cast<std::uint8_t>(buffer_[offset_ + i]); };
    const std::size_t available = buffer_.size() - offset_;
    if (available < 2) break;
    const std::uint8_t b0 = byte(0), b1 = byte(1);
    const bool fin = b0 & 0x80;
    const auto opcode = static_cast<WsOpcode>(b0 & 0x0F);
    if (b0 & 0x70) return Fail("reserved bits set in a frame");
    if (b1 & 0x80) return Fail("the server sent a masked frame");
    const bool control = static_cast<std::uint8_t>(opcode) >= 8;
    switch (opcode) {
      case WsOpcode::Continuation: case WsOpcode::Text: case WsOpcode::Binary:
      case WsOpcode::Close: case WsOpcode::Ping: case WsOpcode::Pong: break;
      default: return Fail("unknown frame opcode " + std::to_string(b0 & 0x0F));
    }
    std::size_t header = 2;
    std::uint64_t size = b1 & 0x7F;
    if (size == 126) {
      // A break leaves the incomplete frame's bytes in place for the next Feed.
      if (available < 4) break;
      size = (std::uint64_t{byte(2)} << 8) | byte(3);
      header = 4;
    } else if (size == 127) {
      if (available < 10) break;
      size = 0;
      for (int i = 0; i < 8; ++i) size = (size << 8) | byte(2 + i);
      header = 10;
    }
    // A control frame must be a single frame with at most 125 bytes of payload.
    if (control && (size > 125 || !fin)) return Fail("a control frame that is fragmented or too long");
    const std::size_t pending = partial_ ? partial_->payload.size() : 0;
    // The size is checked as soon as the header is read, so an announced oversize fails before its
    // payload arrives; the first test also keeps pending + size from overflowing.
    if (size > maxMessage_ || pending + size > maxMessage_) return Fail("a message over the size limit");
    if (available < header + size) break;
    std::string payload = buffer_.substr(offset_ + header, size);
    offset_ += header + size;
    // Consumed bytes are erased only past 64 KiB and when they exceed half the buffer, so erasing
    // stays rare; e.g. offset 70000 in a 100000-byte buffer triggers it.
    if (offset_ > 65536 && offset_ * 2 > buffer_.size()) {
      buffer_.erase(0, offset_);
      offset_ = 0;
    }
    // Control frames may come between fragments and are returned without touching partial_.
    if (control) return WsMessage{opcode, std::move(payload)};
    if (opcode == WsOpcode::Continuation) {
      if (!partial_) return Fail("a continuation frame without a message");
      partial_->payload += payload;
    } else {
      if (partial_) return Fail("a new message inside a fragmented one");
      partial_ = WsMessage{opcode, std::move(payload)};
    }
    // Without FIN the loop goes on to the next frame.
    if (fin) {
      WsMessage done = std::move(*partial_);
      partial_.reset();
      return done;
    }
  }
  return std::nullopt;
}

}  // namespace quarn
