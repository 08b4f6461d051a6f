// The split of a fuzz input into a caret and the text the scanners read,
// and the check that a reported range lies inside the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quarn::fuzz {

struct CaretInput {
  int rawCaret = 0;     // any int: negative, 0, past the end
  int caret = 1;        // 1 .. length + 1
  std::uint8_t choice = 0;
  std::string_view text;
};

// The first five bytes choose the carets and a choice; the rest is text.
inline CaretInput SplitInput(const std::uint8_t* data, std::size_t size) {
  CaretInput input;
  if (size >= 5) {
    std::int32_t raw;
    std::memcpy(&raw, data, sizeof raw);
    input.rawCaret = raw;
    input.choice = data[4];
    data += 5;
    size -= 5;
  }
  input.text = std::string_view(reinterpret_cast<const char*>(data), size);
  const unsigned span = static_cast<unsigned>(size) + 1;
  input.caret = static_cast<int>(static_cast<unsigned>(input.rawCaret) % span) + 1;
  return input;
}

// Stops the run when a range does not lie within 0 .. length + 1.
inline void CheckRange(int start, int end, std::size_t length) {
  const long long last = static_cast<long long>(length) + 1;
  if (start < 0 || end < 0 || start > last || end > last) __builtin_trap();
}

}  // namespace quarn::fuzz
