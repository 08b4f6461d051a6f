// What the message test peer (msg_peer) answers, shared by the peer and the
// tests that drive it.
#pragma once
#include <cstdint>
#include <string>

namespace quarn::test::peer {

// Private message codes the peer handles; any other code answers
// code * 1000 + arg.
inline constexpr int kAddToSum = 5;      // adds arg to the sum
inline constexpr int kReadSum = 77;      // answers the sum
inline constexpr int kSetShown = 8;      // IsShownNormally answers arg != 0

// Copy-data: dwData kEcho sends the bytes straight back to the sender (with
// dwData kEchoed) and answers what the sender answered; any other dwData
// answers ContentHash(bytes).
inline constexpr std::uint64_t kEcho = 1;
inline constexpr std::uint64_t kEchoed = 2;

// FNV-1a over the bytes, as a non-negative number.
inline std::int64_t ContentHash(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return static_cast<std::int64_t>(hash >> 1);
}

}  // namespace quarn::test::peer
