// The pieces every qntool command shares.
#include "tool_support.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <stdexcept>

#include "editor/document_bytes.h"
#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
#include "foundation/text_utils.h"

namespace qntool {

using quarn::Paths;

void Print(const nlohmann::ordered_json& value) {
  // An indent of -1 prints one compact line. Non-ASCII is left unescaped, and invalid UTF-8 is
  // replaced instead of making dump throw.
  std::cout << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void RequireCount(const Args& args, size_t least, size_t most, const char* usage) {
  if (args.size() < least || args.size() > most) throw UsageError{std::string("usage: qntool ") + usage};
}

// --hl may stand anywhere, and the last one given wins. Without it, hl.ini of the shared settings
// folder is used.
HlFileArgs ParseHlFileArgs(const Args& args, const char* usage) {
  HlFileArgs parsed{quarn::SharedSettingsFolder() + "hl.ini", ""};
  Args plain;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--hl") {
      plain.push_back(args[i]);
    } else if (i + 1 < args.size()) {
      parsed.hlIni = args[++i];
    } else {
      throw UsageError{std::string("usage: qntool ") + usage};
    }
  }
  RequireCount(plain, 1, 1, usage);
  parsed.file = plain[0];
  return parsed;
}

// A file's text as the editor holds it; throws when it cannot be read.
std::string ReadEditorText(const std::string& file) {
  const auto bytes = quarn::TryReadFileBytes(file);
  if (!bytes) throw std::runtime_error("cannot read " + file);
  // Line breaks become CR LF, so the positions match the text as the editor holds it.
  return quarn::WithCrLfLineBreaks(*bytes);
}

int ParseInteger(const std::string& text, const char* usage) {
  if (!quarn::IsInteger(text)) throw UsageError{std::string("usage: qntool ") + usage};
  // std::stoi throws out_of_range for a number too large for int. main reports that with exit code
  // 1, not as a usage error.
  return std::stoi(text);
}

// A caret given as a position or as LINE:COLUMN (both 1-based) over text.
int CaretPosition(const std::string& caret, std::string_view text, const char* usage) {
  const size_t colon = caret.find(':');
  if (colon == std::string::npos) return ParseInteger(caret, usage);
  const int line = ParseInteger(caret.substr(0, colon), usage);
  const int column = ParseInteger(caret.substr(colon + 1), usage);
  // The column is not checked against the length of its line.
  if (line < 1 || column < 1) throw UsageError{"the caret " + caret + " is outside the text"};
  size_t lineStart = 0;
  for (int l = 1; l < line; ++l) {
    const size_t lineBreak = text.find("\r\n", lineStart);
    if (lineBreak == std::string_view::npos) throw UsageError{"the caret " + caret + " is outside the text"};
    lineStart = lineBreak + 2;
  }
  // The sum is done in long long and capped at INT_MAX before narrowing to int.
  return static_cast<int>(std::min<long long>(static_cast<long long>(lineStart) + column, INT_MAX));
}

// Options may stand anywhere, and the last one given wins. When docKindAllowed is false,
// "--doc-kind" and its value count as plain arguments and fail the one-file check.
CaretArgs ParseCaretArgs(const Args& args, bool docKindAllowed, const char* usage) {
  Args plain;
  std::optional<std::string> caret;
  std::optional<std::string> docKind;
  for (size_t i = 0; i < args.size(); ++i) {
    std::optional<std::string>* option =
        args[i] == "--caret" ? &caret : docKindAllowed && args[i] == "--doc-kind" ? &docKind : nullptr;
    if (!option) plain.push_back(args[i]);
    else if (i + 1 >= args.size()) throw UsageError{std::string("usage: qntool ") + usage};
    else *option = args[++i];
  }
  RequireCount(plain, 1, 1, usage);
  // --caret is required even though it is parsed as an option.
  if (!caret) throw UsageError{std::string("usage: qntool ") + usage};
  CaretArgs parsed;
  parsed.file = plain[0];
  parsed.text = ReadEditorText(plain[0]);
  parsed.caret = CaretPosition(*caret, parsed.text, usage);
  if (docKind) parsed.docKind = ParseInteger(*docKind, usage);
  return parsed;
}

// The result ends in '/', so callers append a file name directly.
std::string TablesFolder() { return Paths().programFolder + "Data/"; }

}  // namespace qntool
