// Tests of the colour table and the colour texts.
#include <gtest/gtest.h>

#include "foundation/colour.h"

namespace quarn {
namespace {

// With the second flag false, a colour that has a name gives the name, and any other gives hex.
// The second flag true forces hex, and the third flag gives rgb() whatever the second is. The
// colour A0A0A4 has the name MedGray.
TEST(Colour, ColourTextForms) {
  const Rgb red{0xFF, 0, 0};
  EXPECT_EQ(ColourText(red, false, false), "Red");
  EXPECT_EQ(ColourText(red, true, false), "#FF0000");
  EXPECT_EQ(ColourText(red, false, true), "rgb(255,0,0)");
  EXPECT_EQ(ColourText(red, true, true), "rgb(255,0,0)");
  EXPECT_EQ(ColourText({0x12, 0xAB, 0x0F}, false, false), "#12AB0F");
  EXPECT_EQ(ColourText({0xA0, 0xA0, 0xA4}, false, false), "MedGray");
}

// A leading "#" or "$" is skipped, and hex digits are read in pairs whatever their case. "0a1"
// gives only 10, because a single last digit is dropped. A non-hex digit, or fewer than two
// digits, gives an empty text.
TEST(Colour, HexToDecimalList) {
  EXPECT_EQ(HexToDecimalList("#FF8000"), "255,128,0");
  EXPECT_EQ(HexToDecimalList("$ff8000"), "255,128,0");
  EXPECT_EQ(HexToDecimalList("0a1"), "10");  // odd last digit ignored
  EXPECT_EQ(HexToDecimalList("#FG0000"), "");
  EXPECT_EQ(HexToDecimalList("#F"), "");
  EXPECT_EQ(HexToDecimalList(""), "");
}

TEST(Colour, TablesHoldTheNamedColoursInOrder) {
  EXPECT_EQ(NamedColours().front().name, "Black");
  EXPECT_EQ(NamedColours().back().name, "MedGray");
  const char* chooserOrder[] = {"Maroon", "Green", "Olive", "Navy",    "Purple", "Teal",  "Gray",  "Silver",
                                "Red",    "Lime",  "Yellow", "Blue",   "Fuchsia", "Aqua", "Black", "White"};
  for (std::size_t i = 0; i < ChooserColours().size(); ++i) {
    EXPECT_EQ(ChooserColours()[i].name, chooserOrder[i]);
    // Each chooser colour's value must give back its own name through ColourName.
    EXPECT_EQ(ColourName(ChooserColours()[i].colour), chooserOrder[i]);
  }
  EXPECT_EQ(ChooserColours()[0].colour, (Rgb{0x80, 0, 0}));
  // ColourName returns an optional that is empty for a colour without a name.
  EXPECT_FALSE(ColourName({1, 2, 3}).has_value());
}

}  // namespace
}  // namespace quarn
