// File-dialog filters: the stored form "Description|*.a;*.b|…" turned into
// the name filters a file dialog shows ("Description (*.a *.b)").
#include "framework/dialog_filter.h"

#include "foundation/text_utils.h"

namespace quarn {

std::vector<std::string> DialogNameFilters(std::string_view filter) {
  const std::vector<std::string> parts = SplitText(filter, '|');
  std::vector<std::string> result;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string masks;
    for (const std::string& piece : SplitText(parts[i + 1], ';')) {
      std::string mask(Trim(piece));
      if (mask == "*.*") mask = "*";
      if (!mask.empty()) masks += (masks.empty() ? "" : " ") + mask;
    }
    result.push_back(std::string(Trim(parts[i])) + " (" + masks + ")");
  }
  return result;
}

}  // namespace quarn
