// The highlighter base: attributes with their look, the file-dialog filter,
// a sample source, and line-by-line highlighting from a per-line start state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Colours in the stored encoding of "hl.ini": 0x00BBGGRR for explicit
// colours, negative values for the system colours (0xFF0000nn = system
// colour nn, e.g. window background 5, window text 8); kNoColour leaves the
// editor's own colour.
constexpr std::int32_t kNoColour = 0x1FFFFFFF;
constexpr std::int32_t RgbColour(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Style bits of an attribute.
enum AttributeStyle : int { kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4, kStyleStrikeOut = 8 };

struct HighlighterAttribute {
  std::string name;
  std::int32_t background = kNoColour;
  std::int32_t foreground = kNoColour;
  int style = 0;
};

// One coloured run of a line: 0-based byte offset and length within the
// line, and the index of the attribute in Attributes().
struct HighlightToken {
  int start = 0;
  int length = 0;
  int attribute = 0;
};

// The state a line starts in; 0 is the state at the start of a text. A
// line's end state is the next line's start state, so an edit re-highlights
// from the changed line until the end state of a line equals the one it had.
using HighlightState = std::uint64_t;

class TSynHighlighter {
 public:
  virtual ~TSynHighlighter() = default;

  // The designed class name ("TSynHTMLSyn") and language name ("HTML document").
  virtual std::string ClassName() const = 0;
  virtual std::string LanguageName() const = 0;
  virtual std::string SampleSource() const = 0;

  // Highlights one line (without its line break) starting in state start;
  // appends tokens covering the whole line in order and answers the line's
  // end state. Bytes of any value (NUL, invalid UTF-8) are allowed.
  virtual HighlightState HighlightLine(std::string_view line, HighlightState start,
                                       std::vector<HighlightToken>& tokens) const = 0;

  std::vector<HighlighterAttribute>& Attributes() { return attributes_; }
  const std::vector<HighlighterAttribute>& Attributes() const { return attributes_; }
  int AttributeIndex(std::string_view name) const;  // -1 when there is none

  // The file-dialog filter: "Description (*.a)|*.a;*.b".
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string filter) { filter_ = std::move(filter); }

 protected:
  // Attributes in their designed order with the built-in look; the filter.
  TSynHighlighter(std::vector<HighlighterAttribute> attributes, std::string filter)
      : attributes_(std::move(attributes)), filter_(std::move(filter)) {}

 private:
  std::vector<HighlighterAttribute> attributes_;
  std::string filter_;
};

}  // namespace quarn
