// Names of documents: untitled names made from a template's type, and tab
// captions centred in a fixed width.
#include "framework/document_names.h"

#include <algorithm>

#include "foundation/path_utils.h"
#include "foundation/text_utils.h"

namespace quarn {

std::string UntitledName(const std::string& templatePath, const std::string& base,
                         const std::vector<std::string>& openCaptions) {
  std::string ext = ExtractFileExt(templatePath);
  if (SameTextIgnoringCase(ext, ".qnt")) ext = ExtractFileExt(templatePath.substr(0, templatePath.size() - 4));
  else if (SameTextIgnoringCase(ext, ".dwt")) ext = ".htm";
  for (int n = 1;; ++n) {
    std::string candidate = base + std::to_string(n) + ext;
    const bool taken = std::any_of(openCaptions.begin(), openCaptions.end(),
                                   [&](const std::string& caption) { return SameTextIgnoringCase(caption, candidate); });
    if (!taken) return candidate;
  }
}

std::string CentredCaption(const std::string& caption, int width) {
  // The length in characters: UTF-8 continuation bytes do not count.
  int length = 0;
  for (const unsigned char ch : caption) length += (ch & 0xC0) != 0x80;
  const int pad = (width - length) / 2;
  if (pad <= 0) return caption;
  return std::string(pad, ' ') + caption + std::string(pad, ' ');
}

}  // namespace quarn
