// The whole-file read of the foundation for the fuzz builds, which compile
// the scanners alone (without the foundation library).
#include <fstream>
#include <iterator>

#include "foundation/file_utils.h"

namespace quarn {

std::optional<std::string> TryReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace quarn
