// The highlighter base: attributes with their look, the file-dialog filter,
// a sample source, and line-by-line highlighting from a per-line start state.
#include "editor/highlighter.h"

namespace quarn {

int TSynHighlighter::AttributeIndex(std::string_view name) const {
  for (size_t i = 0; i < attributes_.size(); ++i)
    if (attributes_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace quarn
