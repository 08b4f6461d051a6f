// TChmReader: the objects (pages, images, contents) of a compiled help file,
// read through chmlib.
#include "browser/chm_reader.h"

#include <chm_lib.h>

#include "foundation/text_utils.h"

namespace quarn {
namespace {

// Larger objects are taken for damage rather than pages.
constexpr LONGUINT64 kMaxObjectSize = 64ull * 1024 * 1024;

// Shared state of one contents search, filled in by CollectContents as chmlib walks the file's
// objects; first is set once and never overwritten.
struct ContentsSearch {
  std::string atRoot;  // "/name.hhc"
  std::string first;   // the first anywhere
};

// Called once per object. Only paths of six or more characters ending in ".hhc" count, so a bare
// "/.hhc" is skipped. A path whose only '/' is the leading one lies at the root: "/sub/toc.hhc"
// only fills first and the walk goes on, while "/toc.hhc" fills atRoot and returning success ends
// the walk.
int CollectContents(chmFile* /*file*/, chmUnitInfo* unit, void* context) {
  auto& search = *static_cast<ContentsSearch*>(context);
  const std::string_view path(unit->path);
  if (path.size() <= 5 || !SameTextIgnoringCase(path.substr(path.size() - 4), ".hhc")) return CHM_ENUMERATOR_CONTINUE;
  if (search.first.empty()) search.first = path;
  if (path.rfind('/') != 0) return CHM_ENUMERATOR_CONTINUE;
  search.atRoot = path;
  return CHM_ENUMERATOR_SUCCESS;
}

}  // namespace

std::unique_ptr<TChmReader> TChmReader::Open(const std::string& fileName) {
  chmFile* file = chm_open(fileName.c_str());
  if (!file) return nullptr;
  return std::unique_ptr<TChmReader>(new TChmReader(file));
}

TChmReader::~TChmReader() { chm_close(file_); }

// Paths longer than chmlib's limit are refused before resolving. A zero-length object gives an
// empty string, not nullopt, and a short read counts as damage.
std::optional<std::string> TChmReader::Read(const std::string& objectPath) {
  chmUnitInfo unit{};
  if (objectPath.size() > CHM_MAX_PATHLEN ||
      chm_resolve_object(file_, objectPath.c_str(), &unit) != CHM_RESOLVE_SUCCESS || unit.length > kMaxObjectSize)
    return std::nullopt;
  std::string bytes(static_cast<size_t>(unit.length), '\0');
  if (unit.length == 0) return bytes;
  const LONGINT64 read = chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                             static_cast<LONGINT64>(unit.length));
  if (read != static_cast<LONGINT64>(unit.length)) return std::nullopt;
  return bytes;
}

std::string TChmReader::ContentsObject() {
  ContentsSearch search;
  // Only normal files are walked; the callback may stop the walk early at a root ".hhc".
  chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectContents, &search);
  return search.atRoot.empty() ? search.first : search.atRoot;
}

}  // namespace quarn
