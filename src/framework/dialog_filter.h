// File-dialog filters: the stored form "Description|*.a;*.b|…" turned into
// the name filters a file dialog shows ("Description (*.a *.b)").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// One name filter per description/mask pair; "*.*" becomes "*". A trailing
// description without masks is dropped.
std::vector<std::string> DialogNameFilters(std::string_view filter);

}  // namespace quarn
