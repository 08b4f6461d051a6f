// HhcContents: the entry tree of a help book's ".hhc" contents file, read
// with the HTML event parse, and the address rules of its Sync.
#include "browser/hhc_contents.h"

#include <algorithm>

#include "foundation/text_utils.h"
#include "language/html_parser.h"

namespace quarn {
namespace {

// Turns '/' into '\' for a drive base, and '\' into '/' otherwise.
std::string WithSeparators(std::string_view path, bool localBase) {
  std::string result(path);
  std::replace(result.begin(), result.end(), localBase ? '/' : '\\', localBase ? '\\' : '/');
  return result;
}

// "C:\x" qualifies, but "C:" alone is too short.
bool IsDrivePath(std::string_view path) { return path.size() > 2 && path[1] == ':'; }

// The state of one tree build over the tokenizer's events.
class HhcBuilder {
 public:
  // parent_ is the entry that new LIs attach to and current_ is the latest LI; -1 means none.
  HhcBuilder(std::vector<HhcEntry>& entries, bool localBase) : entries_(entries), localBase_(localBase) {}

  // Only token-phase events matter: tags move through the tree, and attribute events fill in
  // PARAMs.
  void OnEvent(const THtmlParser& parser) {
    if (parser.Phase() != hppTokens) return;
    if (parser.Kind() == htmTag) OnTag(parser.TagName());
    else if (parser.Kind() == htmParam || parser.Kind() == htmValue) OnAttribute(parser.ParamName(), parser.ParamValue());
  }

 private:
  // Any tag ends the attribute run of a PARAM. UL makes the latest LI the parent of the LIs that
  // follow, and /UL climbs one level but stays at -1 at the root. Because LIs are appended in
  // document order, parents always come before their children.
  void OnTag(const std::string& name) {
    insideParam_ = false;
    if (name == "PARAM") {
      insideParam_ = true;
      pendingName_.clear();
      pendingValue_.clear();
    } else if (name == "UL") {
      parent_ = current_;
    } else if (name == "/UL") {
      parent_ = parent_ < 0 ? -1 : entries_[static_cast<size_t>(parent_)].parent;
    } else if (name == "LI") {
      current_ = static_cast<int>(entries_.size());
      entries_.push_back({{}, {}, parent_, {}});
      if (parent_ >= 0) entries_[static_cast<size_t>(parent_)].children.push_back(current_);
    }
  }

  // Name and Value may arrive in either order, and the entry is set once both are non-empty. PARAM
  // names other than "Name" and "Local" are ignored, and PARAMs seen before the first LI are
  // dropped.
  void OnAttribute(const std::string& name, const std::string& value) {
    if (!insideParam_ || current_ < 0) return;
    if (SameTextIgnoringCase(name, "Name")) pendingName_ = value;
    else if (SameTextIgnoringCase(name, "Value")) pendingValue_ = value;
    else return;
    if (pendingName_.empty() || pendingValue_.empty()) return;
    HhcEntry& entry = entries_[static_cast<size_t>(current_)];
    if (SameTextIgnoringCase(pendingName_, "Name")) entry.caption = pendingValue_;
    else if (SameTextIgnoringCase(pendingName_, "Local")) entry.local = WithSeparators(pendingValue_, localBase_);
  }

  std::vector<HhcEntry>& entries_;
  bool localBase_;
  int parent_ = -1;
  int current_ = -1;
  bool insideParam_ = false;
  std::string pendingName_;
  std::string pendingValue_;
};

}  // namespace

bool IsLocalBase(std::string_view base) { return IsDrivePath(base); }

// Clears the previous book before parsing.
void HhcContents::Load(std::string_view text, bool localBase) {
  entries_.clear();
  HhcBuilder builder(entries_, localBase);
  THtmlParser parser([&builder](TCustomParser& p) { builder.OnEvent(static_cast<const THtmlParser&>(p)); });
  parser.ParseText(text);
}

std::vector<int> HhcContents::Roots() const {
  std::vector<int> roots;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].parent < 0) roots.push_back(static_cast<int>(i));
  return roots;
}

// A linear search that returns the first match in tree order.
int HhcContents::FindLocal(std::string_view local) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (SameTextIgnoringCase(entries_[i].local, local)) return static_cast<int>(i);
  return -1;
}

int HhcContents::FindAddress(std::string_view address, std::string_view base) const {
  const bool localBase = IsLocalBase(base);
  std::string path(address);
  if (StartsWithIgnoringCase("file://", path)) {
    const size_t rest = path.find_first_not_of('/', 7);
    path = rest == std::string::npos ? std::string() : path.substr(rest);
    // A file address of this system's own absolute paths keeps its root.
    if (!IsDrivePath(path)) path = "/" + path;
  }
  if (localBase) path = WithSeparators(path, true);
  // The base is removed only when the path starts with it; otherwise the path is compared whole.
  if (!base.empty() && StartsWithIgnoringCase(base, path)) path.erase(0, base.size());
  if (const int found = FindLocal(path); found >= 0) return found;
  const size_t hash = path.find('#');
  return hash == std::string::npos ? -1 : FindLocal(std::string_view(path).substr(0, hash));
}

}  // namespace quarn
