// The data module TdmVbs: the script language services. One instance
// lives from the editor's start to its end.
#pragma once

namespace quarn {

class TdmVbs {
 public:
  TdmVbs() = default;
  TdmVbs(const TdmVbs&) = delete;
  TdmVbs& operator=(const TdmVbs&) = delete;
};

}  // namespace quarn
