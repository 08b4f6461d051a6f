// The data module TdmCommon: the common language tables (object model, completion lists). One instance
// lives from the editor's start to its end.
#pragma once

namespace quarn {

class TdmCommon {
 public:
  TdmCommon() = default;
  TdmCommon(const TdmCommon&) = delete;
  TdmCommon& operator=(const TdmCommon&) = delete;
};

}  // namespace quarn
