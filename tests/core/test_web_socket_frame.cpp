// Tests of the WebSocket wire format of the debugger connection: handshake
// checks, frame encoding and the decoder's handling of split, fragmented
// and faulty input.
#include <gtest/gtest.h>

#include "debugger/web_socket_frame.h"

using namespace quarn;

namespace {

// A frame as a server sends it: never masked.
std::string ServerFrame(std::uint8_t first, std::string_view payload, bool masked = false) {
  // The first byte carries FIN, the reserved bits and the opcode; 0x81 is a final text frame, 0x01
  // a first fragment, 0x80 the final continuation and 0x89 a ping.
  std::string frame(1, static_cast<char>(first));
  const std::uint8_t maskBit = masked ? 0x80 : 0;
  // Lengths below 126 fit the 7-bit field; 126 announces a 16-bit big-endian length and 127 a
  // 64-bit one, so 70000 bytes take the 8-byte form.
  if (payload.size() < 126) {
    frame.push_back(static_cast<char>(maskBit | payload.size()));
  } else if (payload.size() <= 0xFFFF) {
    frame.push_back(static_cast<char>(maskBit | 126));
    frame.push_back(static_cast<char>(payload.size() >> 8));
    frame.push_back(static_cast<char>(payload.size() & 0xFF));
  } else {
    frame.push_back(static_cast<char>(maskBit | 127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((payload.size() >> shift) & 0xFF));
  }
  // Only the mask bit and four key bytes are added and the payload stays as given, since a masked
  // server frame is only used here to be rejected.
  if (masked) frame.append(4, '\0');
  return frame + std::string(payload);
}

// Undoes the client's mask so the payload can be compared.
std::string Unmask(const std::string& frame, std::size_t header) {
  std::string payload = frame.substr(header + 4);
  // The key sits in the four bytes after the header, and byte i of the payload is XORed with key
  // byte i % 4.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ frame[header + i % 4]);
  return payload;
}

}  // namespace

TEST(WebSocketHandshake, AcceptValueAndResponseChecks) {
  // The worked example of the protocol's definition.
  EXPECT_EQ(WsAcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  const std::string key = "dGhlIHNhbXBsZSBub25jZQ==";
  // The header name is matched without regard to letter case and blanks before the value are
  // allowed; an empty result means the response is accepted.
  EXPECT_EQ(WsCheckHandshakeResponse("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                     "sec-websocket-accept:  s3pPLMBiTxaQ9kYGzzhZRbK+xOo=",
                                     key), "");
  EXPECT_NE(WsCheckHandshakeResponse("HTTP/1.1 404 Not Found\r\nContent-Length: 0", key), "");
  EXPECT_NE(WsCheckHandshakeResponse("HTTP/1.1 101 Switching Protocols\r\nSec-WebSocket-Accept: wrong", key), "");
  const std::string request = WsHandshakeRequest("127.0.0.1", 9229, "/abc", key);
  EXPECT_EQ(request.rfind("GET /abc HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(request.find("Sec-WebSocket-Key: " + key + "\r\n"), std::string::npos);
  EXPECT_EQ(request.substr(request.size() - 4), "\r\n\r\n");
}

TEST(WebSocketFrame, EncodesEveryLengthFormMasked) {
  const std::array<std::uint8_t, 4> mask{0x12, 0x34, 0x56, 0x78};
  // Each pair is a payload size and the header length it needs: 2 bytes up to 125, 4 up to 65535
  // and 10 beyond.
  for (const auto& [size, header] : std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {125, 2}, {126, 4}, {65535, 4}, {65536, 10}}) {
    const std::string payload(size, 'x');
    const std::string frame = WsEncodeFrame(WsOpcode::Text, payload, mask);
    SCOPED_TRACE(size);
    EXPECT_EQ(static_cast<std::uint8_t>(frame[0]), 0x81);
    // Every client frame sets the mask bit, and the frame holds the header, four key bytes and the
    // payload.
    EXPECT_TRUE(static_cast<std::uint8_t>(frame[1]) & 0x80);
    ASSERT_EQ(frame.size(), header + 4 + size);
    EXPECT_EQ(Unmask(frame, header), payload);
  }
}

TEST(WebSocketFrame, DecodesMessagesFedByteByByteAndJoinsFragments) {
  const std::string big(70000, 'b');
  std::string stream = ServerFrame(0x81, "{\"id\":1}") + ServerFrame(0x81, big) +
                       ServerFrame(0x01, "hel") + ServerFrame(0x89, "ping") + ServerFrame(0x80, "lo");
  WsFrameDecoder decoder;
  std::vector<WsMessage> messages;
  // Next is polled after every single byte, so the decoder has to keep partial headers and
  // payloads across Feed calls; the ping completes before the fragmented text and is delivered
  // ahead of the joined "hello".
  for (char c : stream) {
    decoder.Feed(std::string_view(&c, 1));
    while (auto m = decoder.Next()) messages.push_back(*m);
  }
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].payload, "{\"id\":1}");
  EXPECT_EQ(messages[1].payload, big);
  // A control frame may come between the fragments of a message.
  EXPECT_EQ(messages[2].opcode, WsOpcode::Ping);
  EXPECT_EQ(messages[3].opcode, WsOpcode::Text);
  EXPECT_EQ(messages[3].payload, "hello");
  EXPECT_EQ(decoder.Error(), "");
}

TEST(WebSocketFrame, FaultyStreamsFailForGood) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"masked server frame", ServerFrame(0x81, "x", true)},
      {"reserved bits", ServerFrame(0xC1, "x")},
      {"unknown opcode", ServerFrame(0x83, "x")},
      {"continuation without a start", ServerFrame(0x80, "x")},
      {"long control frame", ServerFrame(0x89, std::string(126, 'p'))},
      {"fragmented control frame", ServerFrame(0x09, "p")},
      {"new message inside a fragmented one", ServerFrame(0x01, "a") + ServerFrame(0x81, "b")},
      {"message over the limit", ServerFrame(0x81, std::string(2000, 'x'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit of 1000 bytes makes the 2000-byte message fail; a valid frame after the fault, and
    // one fed later, must still yield nothing because the error is final.
    WsFrameDecoder decoder(1000);
    decoder.Feed(c.bytes + ServerFrame(0x81, "after"));
    EXPECT_FALSE(decoder.Next().has_value());
    EXPECT_NE(decoder.Error(), "");
    decoder.Feed(ServerFrame(0x81, "later"));
    EXPECT_FALSE(decoder.Next().has_value());
  }
}
