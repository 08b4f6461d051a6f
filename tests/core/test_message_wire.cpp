// Tests of the window-message frames: encoding round trips, frames split at
// any byte, and malformed input that must be refused rather than trusted.
#include <gtest/gtest.h>

#include <random>

#include "platform/message_wire.h"

using quarn::DecodeFrames;
using quarn::EncodeFrame;
using quarn::Frame;
using quarn::FrameKind;
using quarn::kMaxFrameLength;

namespace {

// Make gives every sample the same target, sender and dwData, so only kind, code, arg and bytes
// differ between frames; sender has its high 32 bits set, so a round trip shows whether all 64
// bits survive.
Frame Make(FrameKind kind, std::int32_t code, std::int64_t arg, std::string bytes = {}) {
  Frame frame;
  frame.kind = kind;
  frame.target = 0x01020304;
  frame.code = code;
  frame.arg = arg;
  frame.sender = 0xFFFFFFFF00000001ull;
  frame.dwData = 15;
  frame.bytes = std::move(bytes);
  return frame;
}

// The fields that travel for each kind, for comparison.
std::string Describe(const Frame& f) {
  // The kind's number leads the text, so frames of different kinds never compare equal, and only
  // the fields listed for a kind take part: a Reply, for example, compares by arg alone.
  std::string text = std::to_string(static_cast<int>(f.kind)) + ":";
  switch (f.kind) {
    case FrameKind::Post:
    case FrameKind::Send:
      return text + std::to_string(f.target) + "," + std::to_string(f.code) + "," + std::to_string(f.arg);
    case FrameKind::CopyData:
      return text + std::to_string(f.target) + "," + std::to_string(f.sender) + "," + std::to_string(f.dwData) + "," + f.bytes;
    case FrameKind::QueryLive:
      return text + std::to_string(f.target) + "," + f.bytes;
    case FrameKind::QueryVisible:
      return text + std::to_string(f.target);
    case FrameKind::Reply:
      return text + std::to_string(f.arg);
  }
  return text;
}

std::vector<Frame> SampleFrames() {
  // The length argument keeps the embedded NULs, so this payload is five bytes rather than one.
  const std::string nuls("a\0b\0\0", 5);
  // The samples cover INT64_MIN, an empty payload, embedded NULs and a payload that is itself an
  // encoded frame, which the decoder must take by its length and not by its content.
  return {Make(FrameKind::Post, 1, 0),
          Make(FrameKind::Send, -7, INT64_MIN),
          Make(FrameKind::CopyData, 0, 0, ""),
          Make(FrameKind::CopyData, 0, 0, nuls),
          Make(FrameKind::CopyData, 0, 0, EncodeFrame(Make(FrameKind::Reply, 0, 42))),
          Make(FrameKind::QueryLive, 0, 0, "TfrmMain"),
          Make(FrameKind::QueryVisible, 0, 0),
          Make(FrameKind::Reply, 0, -1)};
}

}  // namespace

TEST(MessageWire, FramesSurviveEncodingInOneBufferAndSplitAtAnyByte) {
  std::string stream;
  std::vector<std::string> expected;
  for (const Frame& frame : SampleFrames()) {
    stream += EncodeFrame(frame);
    expected.push_back(Describe(frame));
  }
  // The split runs up to and including stream.size(), so both an empty first buffer and the whole
  // stream in one buffer are tried.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    std::string received = stream.substr(0, split);
    std::vector<std::string> decoded;
    auto first = DecodeFrames(received);
    for (const Frame& f : first.frames) decoded.push_back(Describe(f));
    // Only the unconsumed tail of the first buffer is kept before the rest is appended, as a
    // stream reader would do.
    received.erase(0, first.consumed);
    received += stream.substr(split);
    auto second = DecodeFrames(received);
    for (const Frame& f : second.frames) decoded.push_back(Describe(f));
    ASSERT_FALSE(first.malformed || second.malformed) << "split " << split;
    ASSERT_EQ(decoded, expected) << "split " << split;
    // Together the two calls must consume every byte exactly once.
    ASSERT_EQ(first.consumed + second.consumed, stream.size());
  }
}

TEST(MessageWire, MalformedFramesAreRefusedAfterTheGoodOnes) {
  const std::string good = EncodeFrame(Make(FrameKind::Post, 1, 2));
  auto withByte = [&](std::size_t index, char value) {
    std::string frame = good;
    frame[index] = value;
    return frame;
  };
  auto withLength = [](std::uint32_t length) {
    std::string frame(4, '\0');
    // The length is written little-endian: byte i holds bits 8i to 8i+7, so 0x00010002 becomes 02
    // 00 01 00.
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>(length >> (8 * i));
    return frame;  // only the length field: refused before any payload arrives
  };
  std::string postWithExtraByte = good + "x";
  // The length field counts the bytes after itself; adding one takes the appended "x" into the
  // payload, making the Post one byte too long.
  postWithExtraByte[0] = static_cast<char>(good.size() - 4 + 1);
  std::string shortQuery = EncodeFrame(Make(FrameKind::QueryVisible, 0, 0));
  // Lowering the length and dropping the last byte keeps the framing consistent while the
  // QueryVisible payload is one byte short.
  shortQuery[0] = static_cast<char>(shortQuery[0] - 1);
  shortQuery.pop_back();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"length above the cap", withLength(kMaxFrameLength + 1)},
      {"length 4 GiB", withLength(0xFFFFFFFF)},
      {"length without version and kind", withLength(1)},
      {"unknown version", withByte(4, 2)},
      {"unknown kind", withByte(5, 9)},
      {"kind 0", withByte(5, 0)},
      {"post with a byte too many", postWithExtraByte},
      {"query with a byte too few", shortQuery},
  };
  for (const auto& c : cases) {
    // Each bad frame sits between two good ones: decoding keeps the first good frame, stops at the
    // bad one, and consumed ends at the first frame, so the trailing good frame is never reached.
    const auto decoded = DecodeFrames(good + c.bytes + good);
    EXPECT_TRUE(decoded.malformed) << c.name;
    EXPECT_EQ(decoded.frames.size(), 1u) << c.name;
    EXPECT_EQ(decoded.consumed, good.size()) << c.name;
  }
}

TEST(MessageWire, FrameAtTheCapIsAcceptedAndRandomBytesNeverOverrun) {
  // The payload is sized so that, with 2 bytes of version and kind and 20 of the other CopyData
  // fields, the frame's length equals kMaxFrameLength exactly.
  Frame big = Make(FrameKind::CopyData, 0, 0, std::string(kMaxFrameLength - 2 - 20, 'x'));
  const auto decoded = DecodeFrames(EncodeFrame(big));
  ASSERT_EQ(decoded.frames.size(), 1u);
  EXPECT_EQ(decoded.frames[0].bytes.size(), big.bytes.size());

  // The fixed seed makes every run feed the same bytes.
  std::mt19937 random(359);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes(random() % 64, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Odd rounds longer than five bytes get version 1, so decoding goes on past the version check
    // into the payloads.
    if (round % 2 && bytes.size() > 5) bytes[4] = 1;  // a valid version, so payloads get read
    const auto result = DecodeFrames(bytes);
    // Whatever the bytes, the decoder must never claim more bytes than it was given.
    ASSERT_LE(result.consumed, bytes.size());
  }
}
