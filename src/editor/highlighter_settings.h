// Stored settings of highlighting and editing: the looks and filters of
// highlighters in "hl.ini", and the "Editor" section of the product settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

class TSynHighlighter;

// Loads the look of every attribute from its section "<ClassName>_<attribute
// name>" (keys "Background" and "Foreground" as signed decimal colours,
// "Style" as bits; each key only when present and readable, so a garbage
// value keeps the current one), then the filter from [DefaultFilter] key =
// class name (default: the current filter). True when every attribute had
// its section. The file is read once.
bool LoadHighlighterSettings(TSynHighlighter& highlighter, const std::string& hlIniPath);

// Writes the three keys of every attribute and the filter in one rewrite of
// the file; false when the file could not be written.
bool SaveHighlighterSettings(const TSynHighlighter& highlighter, const std::string& hlIniPath);

// Section "Editor" of the product settings file. An absent optional value
// leaves the editor's own setting as it is.
struct EditorSettings {
  bool gutter = true;
  bool lineNumber = false;
  bool tabIndent = false;
  int gutterWidth = 30;
  int digitCount = 4;
  std::optional<std::int32_t> gutterColor;  // -1 in the file means none
  int tabWidth = 2;
  std::optional<int> maxUndo;
  std::optional<std::string> font;  // an empty name means none
  int fontSize = 10;
};

// Reads the section with the defaults above for missing or unreadable
// values; a negative width or digit count, a tab width or font size below 1
// and a negative undo limit count as unreadable.
EditorSettings ReadEditorSettings(const std::string& settingsFile);

// Writes every key in one rewrite of the file; absent optional values
// remove their keys. False when the file could not be written.
bool WriteEditorSettings(const std::string& settingsFile, const EditorSettings& settings);

}  // namespace quarn
