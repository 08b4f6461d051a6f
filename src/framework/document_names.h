// Names of documents: untitled names made from a template's type, and tab
// captions centred in a fixed width.
#pragma once

#include <string>
#include <vector>

namespace quarn {

// base + n + the template's extension for the first n = 1, 2, ... that no
// open document has as its caption (ignoring case). A ".qnt" template takes
// the extension before it; ".dwt" gives ".htm"; no template gives none.
std::string UntitledName(const std::string& templatePath, const std::string& base,
                         const std::vector<std::string>& openCaptions);

// The caption padded on both sides with (width - length) / 2 spaces.
std::string CentredCaption(const std::string& caption, int width = 20);

}  // namespace quarn
