// The document variable list and the kind labels.
#include "language/langs_var_inf.h"

#include <array>

namespace quarn {

TLangsVarInfArray& DocumentVariables() {
  static TLangsVarInfArray list;
  return list;
}

std::string_view KindLabel(int code) {
  static constexpr std::array<std::string_view, 12> kLabels = {
      "Variant", "Number ", "Boolean", "String ", "Object ", "Array  ",
      "Date   ", "Currency", "method ", "property", "function", "const   "};
  return code >= 1 && code <= 12 ? kLabels[code - 1] : std::string_view();
}

}  // namespace quarn
