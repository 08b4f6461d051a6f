// Encoding and decoding of the window-message frames.
#include "platform/message_wire.h"

#include <optional>

namespace quarn {

namespace {

constexpr std::size_t kHeaderSize = 2;  // version, kind

// Writes the low size bytes of value, least significant first: 0x0102 with size 4 gives 02 01 00
// 00.
void PutUnsigned(std::string& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads little-endian integers from a payload; any read past its end makes
// the whole payload invalid.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view data) : data_(data) {}

  // pos_ never exceeds the data size, so the subtraction cannot wrap. A short read sets failed_,
  // returns 0 and leaves pos_ where it was.
  std::uint64_t Unsigned(std::size_t size) {
    if (data_.size() - pos_ < size) {
      failed_ = true;
      return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
    pos_ += size;
    return value;
  }
  // Takes every remaining byte, so a variable-length field must come last in a payload.
  std::string Rest() {
    std::string rest(data_.substr(pos_));
    pos_ = data_.size();
    return rest;
  }
  // Trailing bytes fail just as short reads do, so a fixed-size payload must match its size
  // exactly.
  bool Complete() const { return !failed_ && pos_ == data_.size(); }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

std::optional<Frame> DecodePayload(FrameKind kind, std::string_view payload) {
  PayloadReader in(payload);
  Frame frame;
  frame.kind = kind;
  switch (kind) {
    case FrameKind::Post:
    case FrameKind::Send:
      // Post and Send carry 16 bytes: 4 of target, 4 of code and 8 of arg.
      frame.target = static_cast<std::uint32_t>(in.Unsigned(4));
      frame.code = static_cast<std::int32_t>(in.Unsigned(4));
      frame.arg = static_cast<std::int64_t>(in.Unsigned(8));
      break;
    case FrameKind::CopyData:
      // CopyData carries 20 fixed bytes and then the data.
      frame.target = static_cast<std::uint32_t>(in.Unsigned(4));
      frame.sender = in.Unsigned(8);
      frame.dwData = in.Unsigned(8);
      frame.bytes = in.Rest();
      break;
    case FrameKind::QueryLive:
      frame.target = static_cast<std::uint32_t>(in.Unsigned(4));
      frame.bytes = in.Rest();
      break;
    case FrameKind::QueryVisible:
      frame.target = static_cast<std::uint32_t>(in.Unsigned(4));
      break;
    case FrameKind::Reply:
      frame.arg = static_cast<std::int64_t>(in.Unsigned(8));
      break;
    default:
      // An unknown kind byte has no payload layout, so DecodeFrames gets no frame and reports the
      // input as malformed.
      return std::nullopt;
  }
  if (!in.Complete()) return std::nullopt;
  return frame;
}

}  // namespace

std::string EncodeFrame(const Frame& frame) {
  std::string payload;
  switch (frame.kind) {
    case FrameKind::Post:
    case FrameKind::Send:
      PutUnsigned(payload, frame.target, 4);
      PutUnsigned(payload, static_cast<std::uint32_t>(frame.code), 4);
      PutUnsigned(payload, static_cast<std::uint64_t>(frame.arg), 8);
      break;
    case FrameKind::CopyData:
      PutUnsigned(payload, frame.target, 4);
      PutUnsigned(payload, frame.sender, 8);
      PutUnsigned(payload, frame.dwData, 8);
      payload += frame.bytes;
      break;
    case FrameKind::QueryLive:
      PutUnsigned(payload, frame.target, 4);
      payload += frame.bytes;
      break;
    case FrameKind::QueryVisible:
      PutUnsigned(payload, frame.target, 4);
      break;
    case FrameKind::Reply:
      PutUnsigned(payload, static_cast<std::uint64_t>(frame.arg), 8);
      break;
  }
  std::string out;
  // The length field counts the version byte, the kind byte and the payload, but not itself: a
  // Reply, with its 8-byte payload, is written with length 10.
  PutUnsigned(out, kHeaderSize + payload.size(), kLengthFieldSize);
  out.push_back(static_cast<char>(kWireVersion));
  out.push_back(static_cast<char>(frame.kind));
  return out + payload;
}

DecodedFrames DecodeFrames(std::string_view bytes) {
  DecodedFrames result;
  // Each pass takes one whole frame from the unread part; consumed tells the caller how many
  // leading bytes it may drop.
  while (bytes.size() - result.consumed >= kLengthFieldSize) {
    const std::string_view rest = bytes.substr(result.consumed);
    const auto length = static_cast<std::uint32_t>(PayloadReader(rest.substr(0, kLengthFieldSize)).Unsigned(kLengthFieldSize));
    // A length that cannot hold version and kind, or that exceeds kMaxFrameLength, is refused at
    // once instead of being waited for.
    if (length < kHeaderSize || length > kMaxFrameLength) {
      result.malformed = true;
      break;
    }
    // A partial frame stops the loop without marking anything; consumed stays before it, so the
    // next call starts there.
    if (rest.size() - kLengthFieldSize < length) break;  // wait for the rest
    const std::string_view body = rest.substr(kLengthFieldSize, length);
    std::optional<Frame> frame;
    // A frame of another version is treated as malformed.
    if (static_cast<std::uint8_t>(body[0]) == kWireVersion)
      frame = DecodePayload(static_cast<FrameKind>(static_cast<std::uint8_t>(body[1])), body.substr(kHeaderSize));
    if (!frame) {
      result.malformed = true;
      break;
    }
    // Frames decoded before a malformed one are still returned, with consumed past them.
    result.frames.push_back(std::move(*frame));
    result.consumed += kLengthFieldSize + length;
  }
  return result;
}

}  // namespace quarn
