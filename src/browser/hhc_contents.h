// HhcContents: the entry tree of a help book's ".hhc" contents file, read
// with the HTML event parse, and the address rules of its Sync.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// One contents entry: its caption (PARAM "Name") and its page (PARAM
// "Local", relative to the book's base).
struct HhcEntry {
  std::string caption;
  std::string local;
  int parent = -1;  // index of the parent entry, -1 at the root
  std::vector<int> children;
};

// True when base is a drive path ("C:\..."): longer than two characters
// with ':' as its second.
bool IsLocalBase(std::string_view base);

// The entries of a contents file, kept in tree order (every entry after its
// parent and its earlier siblings' subtrees).
class HhcContents {
 public:
  // Builds the tree from the text of a contents file. Local paths take '\'
  // when localBase is set and '/' otherwise. Malformed or binary text gives
  // whatever entries it holds.
  void Load(std::string_view text, bool localBase);

  const std::vector<HhcEntry>& Entries() const { return entries_; }
  std::vector<int> Roots() const;
  // Books are entries with children; pages have none.
  bool IsBook(int index) const { return !entries_[static_cast<size_t>(index)].children.empty(); }

  // The first entry in tree order whose Local matches address (without
  // regard to case) once address is made relative to base: a leading
  // "file://" goes, '/' becomes '\' for a drive base, the base prefix goes;
  // when nothing matches, the part before the first '#' is tried. -1 when
  // none matches.
  int FindAddress(std::string_view address, std::string_view base) const;

 private:
  int FindLocal(std::string_view local) const;

  std::vector<HhcEntry> entries_;
};

}  // namespace quarn
