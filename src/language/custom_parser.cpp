// TCustomParser, FindChar and the parser beep.
#include "language/custom_parser.h"

#include <algorithm>
#include <mutex>

#include "foundation/file_utils.h"

namespace quarn {

namespace {

// Guards beepSound, which SetParserBeep writes and ParserBeep reads.
std::mutex beepMutex;
std::function<void()> beepSound;

// Used in place of an empty callback, so Notify never calls an empty std::function, which would
// throw.
void DoNothing(TCustomParser&) {}

}  // namespace

std::string_view ParserView(std::string_view text) {
  return text.substr(0, std::min(text.size(), static_cast<size_t>(kMaxParserLength)));
}

// Stops are tested before targets, so a byte in both gives 0. Example: "a=b", position 1, forward,
// targets "=": byte 1 fails both, byte 2 returns 2.
int FindChar(int& position, int limit, std::string_view text, TSearchDirection direction, const CharSet& stops,
             const CharSet& targets) {
  const int length = static_cast<int>(ParserView(text).size());
  if (direction == TSearchDirection::Forward) {
    const int last = std::min(limit, length);
    for (int i = std::max(position, 1); i <= last; ++i) {
      position = i;
      const char c = CharAt(text, i);
      if (stops.Contains(c)) return 0;
      if (targets.Contains(c)) return i;
    }
    return -1;
  }
  // Clamped so a position past the end starts at the last byte; position 3 examines 2, then 1.
  for (int i = std::min(position, length + 1) - 1; i >= 1; --i) {
    position = i;
    const char c = CharAt(text, i);
    if (stops.Contains(c)) return 0;
    if (targets.Contains(c)) return i;
  }
  return -1;
}

void SetParserBeep(std::function<void()> beep) {
  const std::lock_guard lock(beepMutex);
  beepSound = std::move(beep);
}

// The copy is called outside the lock, so a beep that calls SetParserBeep cannot deadlock.
void ParserBeep() {
  std::function<void()> beep;
  {
    const std::lock_guard lock(beepMutex);
    beep = beepSound;
  }
  if (beep) beep();
}

TCustomParser::TCustomParser() : callback_(DoNothing) {}

TCustomParser::TCustomParser(TParserCallback callback) : callback_(callback ? std::move(callback) : DoNothing) {}

void TCustomParser::SetCallback(TParserCallback callback) {
  callback_ = callback ? std::move(callback) : TParserCallback(DoNothing);
}

void TCustomParser::ParseFile(const std::string& fileName) {
  auto bytes = TryReadFileBytes(fileName);
  if (!bytes) return;
  // Kept in the parser because ParseText only views the text; a failed read leaves the earlier
  // contents in place.
  ownText_ = std::move(*bytes);
  if (!ownText_.empty()) ParseText(ownText_);
}

void TCustomParser::ParseText(std::string_view text) {
  SetBuffer(text);
  Execute();
}

}  // namespace quarn
