// The common base of the single-language highlighters: class name, language
// name, built-in filter and sample source fixed by each derived class.
#include "editor/highlighters/single_language_highlighter.h"

#include <algorithm>
#include <array>

namespace quarn {
namespace {

// The default look shared by every highlighter for one attribute name: background, foreground and
// style flags.
struct Look {
  std::string_view name;
  std::int32_t background;
  std::int32_t foreground;
  int style;
};

constexpr std::int32_t kBlack = RgbColour(0, 0, 0), kMaroon = RgbColour(128, 0, 0), kGreen = RgbColour(0, 128, 0),
                       kNavy = RgbColour(0, 0, 128), kPurple = RgbColour(128, 0, 128), kTeal = RgbColour(0, 128, 128),
                       kBlue = RgbColour(0, 0, 255), kRed = RgbColour(255, 0, 0);

// Looked up by exact, case-sensitive name. "Invalid symbol" is the only look here with both its
// own background and foreground.
constexpr std::array kLooks{
    Look{"Asp", RgbColour(255, 255, 192), kBlack, 0},
    Look{"Attribute name", kNoColour, kMaroon, 0},
    Look{"Attribute value", kNoColour, kBlue, 0},
    Look{"Binary data", kNoColour, RgbColour(128, 128, 128), 0},
    Look{"CDATA", kNoColour, kTeal, 0},
    Look{"Comment", kNoColour, kGreen, kStyleItalic},
    Look{"Directive", kNoColour, kTeal, 0},
    Look{"Document type", kNoColour, RgbColour(128, 128, 0), kStyleBold},
    Look{"Element name", kNoColour, kNavy, kStyleBold},
    Look{"Entity reference", kNoColour, kTeal, kStyleBold},
    Look{"Escape ampersand", kNoColour, kTeal, kStyleBold},
    Look{"Event", kNoColour, RgbColour(128, 64, 0), kStyleBold},
    Look{"Identifier", kNoColour, kBlack, 0},
    Look{"Invalid symbol", RgbColour(255, 192, 192), kRed, 0},
    Look{"Key", kNoColour, kMaroon, 0},
    Look{"Label", kNoColour, kMaroon, kStyleBold},
    Look{"Non-reserved keyword", kNoColour, kTeal, 0},
    Look{"Number", kNoColour, kPurple, 0},
    Look{"Processing instruction", kNoColour, kPurple, 0},
    Look{"Register", kNoColour, kMaroon, 0},
    Look{"Reserved word", kNoColour, kNavy, kStyleBold},
    Look{"Section", kNoColour, kNavy, kStyleBold},
    Look{"Space", kNoColour, kNoColour, 0},
    Look{"String", kNoColour, kBlue, 0},
    Look{"Symbol", kNoColour, kMaroon, 0},
    Look{"Text", kNoColour, kBlack, 0},
    Look{"Unknown word", kNoColour, kRed, kStyleBold},
    Look{"Value", kNoColour, kBlue, 0},
    Look{"Variable", kNoColour, kTeal, 0},
};

}  // namespace

std::vector<HighlighterAttribute> AttributeLooks(std::initializer_list<std::string_view> names,
                                                 std::initializer_list<HighlighterAttribute> overrides) {
  // The result has one attribute per entry of names, in that order. A highlighter can therefore
  // index it with its own enumeration, as TSynAsmSyn does with Attr.
  std::vector<HighlighterAttribute> attributes;
  for (std::string_view name : names) {
    const auto own =
        std::find_if(overrides.begin(), overrides.end(), [&](const HighlighterAttribute& a) { return a.name == name; });
    const auto shared = std::find_if(kLooks.begin(), kLooks.end(), [&](const Look& look) { return look.name == name; });
    // A name found neither among the overrides nor in kLooks still gets an attribute, holding only
    // its name. For example, {"Comment", "Foo"} yields a green italic comment and a plain "Foo".
    // Duplicate names give duplicate attributes.
    if (own != overrides.end())
      attributes.push_back(*own);
    else if (shared != kLooks.end())
      attributes.push_back({std::string(name), shared->background, shared->foreground, shared->style});
    else
      attributes.push_back({std::string(name)});
  }
  return attributes;
}

}  // namespace quarn
