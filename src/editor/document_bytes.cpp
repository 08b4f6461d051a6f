// The file format of the editor's documents: bytes without conversion, the
// line-break convention found on load, CR LF inside the editor.
#include "editor/document_bytes.h"

namespace quarn {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// Converted text goes to the sink in pieces of about this size, so a large
// file is never copied whole.
constexpr size_t kPieceSize = 1 << 20;

}  // namespace

std::string_view DetectLineBreak(std::string_view bytes) {
  const bool cr = bytes.find('\r') != std::string_view::npos;
  const bool lf = bytes.find('\n') != std::string_view::npos;
  if (cr == lf) return kCrLf;
  return lf ? "\n" : "\r";
}

void ForEachCrLfPiece(std::string_view bytes, const std::function<void(std::string_view)>& sink) {
  std::string piece;
  size_t done = 0;  // bytes before done are handled
  while (done < bytes.size()) {
    const size_t brk = bytes.find_first_of("\r\n", done);
    const size_t stop = brk == std::string_view::npos ? bytes.size() : brk;
    // A run without line breaks goes out as it is.
    if (piece.empty() && stop - done >= kPieceSize) {
      sink(bytes.substr(done, stop - done));
    } else {
      piece.append(bytes.substr(done, stop - done));
    }
    done = stop;
    if (brk != std::string_view::npos) {
      piece.append(kCrLf);
      done += bytes.compare(brk, 2, kCrLf) == 0 ? 2 : 1;
    }
    if (piece.size() >= kPieceSize) {
      sink(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) sink(piece);
}

std::string WithCrLfLineBreaks(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  ForEachCrLfPiece(bytes, [&text](std::string_view piece) { text += piece; });
  return text;
}

std::string FileBytesOf(std::string_view editorText, std::string_view lineBreak) {
  std::string out;
  out.reserve(editorText.size() + kCrLf.size());
  if (lineBreak == kCrLf) {
    out.append(editorText);
  } else {
    for (size_t at = 0; at < editorText.size();) {
      const size_t brk = editorText.find(kCrLf, at);
      const size_t stop = brk == std::string_view::npos ? editorText.size() : brk;
      out.append(editorText.substr(at, stop - at));
      if (brk == std::string_view::npos) break;
      out.append(lineBreak);
      at = brk + kCrLf.size();
    }
  }
  const bool endsWithBreak = editorText.size() >= 2 && editorText.substr(editorText.size() - 2) == kCrLf;
  if (!endsWithBreak) out.append(lineBreak);
  return out;
}

}  // namespace quarn
