// RGB colours, the table of named colours and the texts the colour chooser
// answers ("Red", "#FF0000" or "rgb(255,0,0)").
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct NamedColour {
  std::string_view name;
  Rgb colour;
};

// The twenty named colours in table order (Black, Maroon, ... MedGray).
const std::array<NamedColour, 20>& NamedColours();
// The first sixteen named colours in the order of the chooser list:
// Maroon, Green, Olive, Navy, Purple, Teal, Gray, Silver, Red, Lime, Yellow,
// Blue, Fuchsia, Aqua, Black, White.
const std::array<NamedColour, 16>& ChooserColours();
// The name of colour when it is a named colour.
std::optional<std::string_view> ColourName(Rgb colour);

// The name (neither flag, named colour), else "#RRGGBB" in upper case, turned
// into "rgb(r,g,b)" when rgb is set.
std::string ColourText(Rgb colour, bool hex, bool rgb);
// "#FF8000" or "$FF8000" or "FF8000" as "255,128,0"; an odd last digit is
// ignored; empty when a pair is not hexadecimal or there is no pair.
std::string HexToDecimalList(std::string_view hex);

}  // namespace quarn
