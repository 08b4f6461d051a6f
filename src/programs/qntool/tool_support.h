// The pieces every qntool command shares: argument checks, JSON output,
// reading a file as the editor holds it and the caret argument forms.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qntool {

using Args = std::vector<std::string>;

// A wrong command line; main() prints it with exit code 2.
struct UsageError {
  std::string text;
};

// Prints one JSON value on its own line (bad UTF-8 replaced).
void Print(const nlohmann::ordered_json& value);

// Throws UsageError("usage: qntool " + usage) unless least <= size <= most.
void RequireCount(const Args& args, size_t least, size_t most, const char* usage);

// The arguments of the commands on one file with an optional "--hl PATH".
struct HlFileArgs {
  std::string hlIni;
  std::string file;
};
HlFileArgs ParseHlFileArgs(const Args& args, const char* usage);

// A file's text as the editor holds it; throws when it cannot be read.
std::string ReadEditorText(const std::string& file);

int ParseInteger(const std::string& text, const char* usage);

// A caret given as a position or as LINE:COLUMN (both 1-based) over text.
int CaretPosition(const std::string& caret, std::string_view text, const char* usage);

// The arguments of the caret commands: "--caret N", optionally
// "--doc-kind K", and one file, with the file's text and name.
struct CaretArgs {
  std::string file;
  std::string text;
  int caret = 0;
  std::optional<int> docKind;
};
CaretArgs ParseCaretArgs(const Args& args, bool docKindAllowed, const char* usage);

// The data folder of the language tables.
std::string TablesFolder();

}  // namespace qntool
