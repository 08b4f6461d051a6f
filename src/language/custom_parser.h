// TCustomParser, the base of the HTML and CSS scanners, with the shared
// scanning primitive FindChar and the character sets it works with.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace quarn {

class TCustomParser;

// Called for every token of an event parse.
using TParserCallback = std::function<void(TCustomParser& parser)>;

// A set of bytes, tested in one step.
class CharSet {
 public:
  constexpr CharSet() = default;
  constexpr explicit CharSet(std::string_view chars) {
    for (const char c : chars) has_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Contains(char c) const { return has_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> has_{};
};

// The scanners' whitespace: exactly TAB, LF, CR and space.
inline constexpr bool IsParserSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The longest text the scanners look at: positions are ints, and one past
// the end must still be one.
inline constexpr int kMaxParserLength = 0x7FFFFFF0;

// The part of text the scanners may read (all of it below 2 GB).
std::string_view ParserView(std::string_view text);

// The byte at a 1-based position of text (which must lie inside it).
inline char CharAt(std::string_view text, int position) { return text[static_cast<size_t>(position) - 1]; }

enum class TSearchDirection { Forward, Backward };

// Walks text from position one byte at a time. Forward it examines
// position .. limit (never past the end of text); backward it examines
// position - 1 down to 1 (nothing when position is 1). A byte of stops gives
// 0, a byte of targets its index; neither before the end gives -1. position
// is left at the last examined index.
int FindChar(int& position, int limit, std::string_view text, TSearchDirection direction, const CharSet& stops,
             const CharSet& targets);

// The process-wide sound of a parse ended by an error; nothing until a
// program installs one (the windowed programs install the system beep).
void SetParserBeep(std::function<void()> beep);
void ParserBeep();

// The base of the scanners: the text being scanned (owned when it came
// from a file) and the callback of the event parse.
class TCustomParser {
 public:
  TCustomParser();
  explicit TCustomParser(TParserCallback callback);
  TCustomParser(const TCustomParser&) = delete;
  TCustomParser& operator=(const TCustomParser&) = delete;
  virtual ~TCustomParser() = default;

  // Replaces the callback; an empty one installs the do-nothing callback.
  void SetCallback(TParserCallback callback);
  // Reads the whole file into OwnText and parses it when it is not empty; a
  // missing or unreadable file parses nothing.
  void ParseFile(const std::string& fileName);
  // Parses text, which must stay valid during the call; it is not copied.
  void ParseText(std::string_view text);

  // The event parse of the subclass over Buffer.
  virtual void Execute() = 0;

  std::string_view Buffer() const { return buffer_; }
  int Length() const { return static_cast<int>(buffer_.size()); }
  const std::string& OwnText() const { return ownText_; }

 protected:
  // Calls the callback with this parser.
  void Notify() { callback_(*this); }
  // Points Buffer at the readable part of text.
  void SetBuffer(std::string_view text) { buffer_ = ParserView(text); }

 private:
  TParserCallback callback_;
  std::string ownText_;
  std::string_view buffer_;
};

}  // namespace quarn
