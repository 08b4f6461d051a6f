// The frames that carry window messages between processes: their fields,
// encoding, and a pure decoder from received bytes to frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Wire format. Every frame is
//   u32  length of everything after this field (little-endian)
//   u8   version (kWireVersion)
//   u8   kind (FrameKind)
//   payload, integers little-endian:
//     Post, Send     u32 target id, i32 code, i64 arg
//     CopyData       u32 target id, u64 sender handle, u64 dwData, bytes (the rest)
//     QueryLive      u32 target id, class name (the rest; empty: any class)
//     QueryVisible   u32 target id
//     Reply          i64 result
// A connection carries one request; Send, CopyData and the queries get one
// Reply on the same connection, Post gets none. A frame whose length exceeds
// kMaxFrameLength, whose version or kind is unknown, or whose payload does
// not fit its kind is malformed: the receiver drops the connection.
inline constexpr std::size_t kLengthFieldSize = 4;
inline constexpr std::uint8_t kWireVersion = 1;
inline constexpr std::uint32_t kMaxFrameLength = 16u * 1024 * 1024;

enum class FrameKind : std::uint8_t { Post = 1, Send = 2, CopyData = 3, QueryLive = 4, QueryVisible = 5, Reply = 6 };

struct Frame {
  FrameKind kind = FrameKind::Post;
  std::uint32_t target = 0;
  std::int32_t code = 0;
  std::int64_t arg = 0;     // Post and Send: the argument; Reply: the result
  std::uint64_t sender = 0;
  std::uint64_t dwData = 0;
  std::string bytes;        // CopyData: the data; QueryLive: the class name
};

struct DecodedFrames {
  std::vector<Frame> frames;
  std::size_t consumed = 0;  // bytes taken by the complete frames
  bool malformed = false;    // decoding stopped at a malformed frame
};

std::string EncodeFrame(const Frame& frame);
// Decodes the complete frames at the start of bytes; an incomplete frame at
// the end is left for more bytes. A frame announcing more than
// kMaxFrameLength is malformed as soon as its length field has arrived.
DecodedFrames DecodeFrames(std::string_view bytes);

}  // namespace quarn
