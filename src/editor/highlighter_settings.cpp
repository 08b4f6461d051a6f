// Stored settings of highlighting and editing: the looks and filters of
// highlighters in "hl.ini", and the "Editor" section of the product settings.
#include "editor/highlighter_settings.h"

#include "editor/highlighter.h"
#include "foundation/ini_store.h"

namespace quarn {

namespace {

// This is the same section GetLanguageKind reads: one key per highlighter class, whose value is
// that class's dialog filter.
constexpr const char* kFilterSection = "DefaultFilter";
constexpr const char* kEditorSection = "Editor";
// The value is 15. A stored style is masked with it on load, so a stored 19 becomes 3 (bold and
// italic) and unknown bits are dropped.
constexpr int kAllStyles = kStyleBold | kStyleItalic | kStyleUnderline | kStyleStrikeOut;

// The section name is the class name, an underscore, then the attribute name, for example
// "TSynHTMLSyn_Reserved word".
std::string AttributeSection(const TSynHighlighter& highlighter, const HighlighterAttribute& attribute) {
  return highlighter.ClassName() + "_" + attribute.name;
}

// The value of key when present and readable and accepted by valid.
template <typename Valid>
std::optional<int> ReadChecked(const IniFile& ini, const char* key, Valid valid) {
  // This is INT_MIN, written as a subtraction because 2147483648 does not fit an int. The sentinel
  // is tested before valid, so a stored INT_MIN reads as absent even for GutterColor, whose check
  // would accept it.
  constexpr int kUnreadable = -2147483647 - 1;  // not a value any key accepts
  const int value = ini.ReadInteger(kEditorSection, key, kUnreadable);
  if (value == kUnreadable || !valid(value)) return std::nullopt;
  return value;
}

}  // namespace

bool LoadHighlighterSettings(TSynHighlighter& highlighter, const std::string& hlIniPath) {
  // Constructed once, so every section and the filter come from one read of the file.
  const IniFile ini(hlIniPath);
  bool everySection = true;
  for (HighlighterAttribute& attribute : highlighter.Attributes()) {
    const std::string section = AttributeSection(highlighter, attribute);
    // A missing section leaves that attribute's look untouched and loading continues with the
    // others; only the return value records the gap.
    if (!ini.SectionExists(section)) {
      everySection = false;
      continue;
    }
    // The current value is the default, so an absent or unparsable key keeps the look that is
    // already there.
    attribute.background = ini.ReadInteger(section, "Background", attribute.background);
    attribute.foreground = ini.ReadInteger(section, "Foreground", attribute.foreground);
    attribute.style = ini.ReadInteger(section, "Style", attribute.style) & kAllStyles;
  }
  highlighter.SetFilter(ini.ReadString(kFilterSection, highlighter.ClassName(), highlighter.Filter()));
  return everySection;
}

// All writes go to the in-memory copy; nothing reaches the disk until UpdateFile.
bool SaveHighlighterSettings(const TSynHighlighter& highlighter, const std::string& hlIniPath) {
  IniFile ini(hlIniPath);
  for (const HighlighterAttribute& attribute : highlighter.Attributes()) {
    const std::string section = AttributeSection(highlighter, attribute);
    ini.WriteInteger(section, "Background", attribute.background);
    ini.WriteInteger(section, "Foreground", attribute.foreground);
    ini.WriteInteger(section, "Style", attribute.style);
  }
  ini.WriteString(kFilterSection, highlighter.ClassName(), highlighter.Filter());
  return ini.UpdateFile();
}

EditorSettings ReadEditorSettings(const std::string& settingsFile) {
  const IniFile ini(settingsFile);
  // Starts from the struct's defaults; each key below only replaces its field when it reads back
  // valid.
  EditorSettings s;
  const auto nonNegative = [](int v) { return v >= 0; };
  const auto positive = [](int v) { return v > 0; };
  s.gutter = ini.ReadBool(kEditorSection, "Gutter", s.gutter);
  s.lineNumber = ini.ReadBool(kEditorSection, "LineNumber", s.lineNumber);
  s.tabIndent = ini.ReadBool(kEditorSection, "TabIndent", s.tabIndent);
  s.gutterWidth = ReadChecked(ini, "GutterWidth", nonNegative).value_or(s.gutterWidth);
  s.digitCount = ReadChecked(ini, "DigitCount", nonNegative).value_or(s.digitCount);
  // A stored -1 and a missing key both leave gutterColor empty, meaning the editor keeps its own
  // gutter colour.
  s.gutterColor = ReadChecked(ini, "GutterColor", [](int v) { return v != -1; });
  s.tabWidth = ReadChecked(ini, "TabWidth", positive).value_or(s.tabWidth);
  // There is no default here, so a missing or negative limit stays empty rather than taking a
  // number.
  s.maxUndo = ReadChecked(ini, "MaxUndo", nonNegative);
  const std::string font = ini.ReadString(kEditorSection, "Font", "");
  // An empty string, whether from a missing key or an empty value, leaves font unset.
  if (!font.empty()) s.font = font;
  s.fontSize = ReadChecked(ini, "FontSize", positive).value_or(s.fontSize);
  return s;
}

bool WriteEditorSettings(const std::string& settingsFile, const EditorSettings& settings) {
  IniFile ini(settingsFile);
  // Writes optional fields only when they are set and deletes the key otherwise. Reading a deleted
  // key back gives an empty optional again, so the pair round-trips.
  const auto writeOrRemove = [&ini](const char* key, bool present, const std::string& value) {
    if (present) ini.WriteString(kEditorSection, key, value);
    else ini.DeleteKey(kEditorSection, key);
  };
  ini.WriteBool(kEditorSection, "Gutter", settings.gutter);
  ini.WriteBool(kEditorSection, "LineNumber", settings.lineNumber);
  ini.WriteBool(kEditorSection, "TabIndent", settings.tabIndent);
  ini.WriteInteger(kEditorSection, "GutterWidth", settings.gutterWidth);
  ini.WriteInteger(kEditorSection, "DigitCount", settings.digitCount);
  // value_or(0) only supplies an argument; the string is discarded when gutterColor is empty.
  writeOrRemove("GutterColor", settings.gutterColor.has_value(), std::to_string(settings.gutterColor.value_or(0)));
  ini.WriteInteger(kEditorSection, "TabWidth", settings.tabWidth);
  writeOrRemove("MaxUndo", settings.maxUndo.has_value(), std::to_string(settings.maxUndo.value_or(0)));
  writeOrRemove("Font", settings.font.has_value(), settings.font.value_or(""));
  ini.WriteInteger(kEditorSection, "FontSize", settings.fontSize);
  return ini.UpdateFile();
}

}  // namespace quarn
