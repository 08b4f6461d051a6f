// The file format of the editor's documents: bytes without conversion, the
// line-break convention found on load, CR LF inside the editor.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quarn {

// The file's line-break convention: CR LF when both CR and LF occur (or
// neither), LF when only LF occurs, CR when only CR occurs.
std::string_view DetectLineBreak(std::string_view bytes);

// Hands bytes to sink in pieces with every line break (CR LF, lone LF, lone
// CR) written as CR LF; every other byte (NUL included) stays as it is.
void ForEachCrLfPiece(std::string_view bytes, const std::function<void(std::string_view)>& sink);
// The bytes as the editor holds them: every line break as CR LF.
std::string WithCrLfLineBreaks(std::string_view bytes);

// The file bytes of an editor text with CR LF line breaks: every line,
// the last one included, followed by lineBreak (an empty text gives one
// line break).
std::string FileBytesOf(std::string_view editorText, std::string_view lineBreak);

}  // namespace quarn
