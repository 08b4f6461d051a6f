// RGB colours, the table of named colours and the texts the colour chooser
// answers ("Red", "#FF0000" or "rgb(255,0,0)").
#include "foundation/colour.h"

#include <algorithm>
#include <charconv>

namespace quarn {

namespace {

// Order matters. MakeChooserColours picks entries by position (Black at 0, White at 15), and
// ColourName returns the first entry with a matching value.
constexpr std::array<NamedColour, 20> kNamedColours = {{
    {"Black", {0x00, 0x00, 0x00}},   {"Maroon", {0x80, 0x00, 0x00}},
    {"Green", {0x00, 0x80, 0x00}},   {"Olive", {0x80, 0x80, 0x00}},
    {"Navy", {0x00, 0x00, 0x80}},    {"Purple", {0x80, 0x00, 0x80}},
    {"Teal", {0x00, 0x80, 0x80}},    {"Gray", {0x80, 0x80, 0x80}},
    {"Silver", {0xC0, 0xC0, 0xC0}},  {"Red", {0xFF, 0x00, 0x00}},
    {"Lime", {0x00, 0xFF, 0x00}},    {"Yellow", {0xFF, 0xFF, 0x00}},
    {"Blue", {0x00, 0x00, 0xFF}},    {"Fuchsia", {0xFF, 0x00, 0xFF}},
    {"Aqua", {0x00, 0xFF, 0xFF}},    {"White", {0xFF, 0xFF, 0xFF}},
    {"MoneyGreen", {0xC0, 0xDC, 0xC0}}, {"SkyBlue", {0xA6, 0xCA, 0xF0}},
    {"Cream", {0xFF, 0xFB, 0xF0}},   {"MedGray", {0xA0, 0xA0, 0xA4}},
}};

// The chooser lists the colours from Maroon to White, then Black and White.
constexpr std::array<NamedColour, 16> MakeChooserColours() {
  // Copies table entries 1 to 14 (Maroon to Aqua) into places 0 to 13, then Black and White. Being
  // constexpr, the list is built at compile time.
  std::array<NamedColour, 16> colours{};
  for (std::size_t i = 0; i < 14; ++i) colours[i] = kNamedColours[i + 1];
  colours[14] = kNamedColours[0];
  colours[15] = kNamedColours[15];
  return colours;
}

constexpr std::array<NamedColour, 16> kChooserColours = MakeChooserColours();

void AppendHexByte(std::string& text, std::uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // High nibble first: 0xA6 gives "A6".
  text += kDigits[value >> 4];
  text += kDigits[value & 0x0F];
}

bool IsHexDigit(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

}  // namespace

const std::array<NamedColour, 20>& NamedColours() { return kNamedColours; }

const std::array<NamedColour, 16>& ChooserColours() { return kChooserColours; }

std::optional<std::string_view> ColourName(Rgb colour) {
  const auto found = std::find_if(kNamedColours.begin(), kNamedColours.end(),
                                  [&](const NamedColour& named) { return named.colour == colour; });
  if (found == kNamedColours.end()) return std::nullopt;
  return found->name;
}

std::string ColourText(Rgb colour, bool hex, bool rgb) {
  // A name is given only when neither flag is set and the colour is in the table; any other colour
  // falls through to hex.
  if (!hex && !rgb) {
    if (const auto name = ColourName(colour)) return std::string(*name);
  }
  std::string text = "#";
  AppendHexByte(text, colour.r);
  AppendHexByte(text, colour.g);
  AppendHexByte(text, colour.b);
  // The rgb form goes through the hex text: (255,128,0) gives "#FF8000", then "255,128,0", then
  // "rgb(255,128,0)".
  if (rgb) return "rgb(" + HexToDecimalList(text) + ")";
  return text;
}

std::string HexToDecimalList(std::string_view hex) {
  if (!hex.empty() && (hex.front() == '#' || hex.front() == '$')) hex.remove_prefix(1);
  std::string list;
  // The condition i + 1 < size drops an odd last digit: "FF8" gives "255".
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    if (!IsHexDigit(hex[i]) || !IsHexDigit(hex[i + 1])) return {};
    unsigned value = 0;
    // Both digits were checked just above, so the parse cannot fail and the value is at most 255.
    std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (!list.empty()) list += ',';
    list += std::to_string(value);
  }
  return list;
}

}  // namespace quarn
