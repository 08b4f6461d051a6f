// TLangsVarInfRec (one declared or predefined name, also one outline entry),
// the process-wide document variable list and the kind labels of completion lists.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

struct TLangsVarInfRec {
  std::string Name;
  std::string Detail;
  std::string ItemType;
  std::string Extra;
  std::string KindLabel;
  int Line = 0;
  int Category = 0;
  int Group = 0;
  int StartPos = 0;
  int EndPos = 0;
  unsigned char IsGroupItem = 0;
  // An automation object; empty in every record the engines make.
  std::shared_ptr<void> Dispatch;
  int TypeLibIndex = -1;

  bool operator==(const TLangsVarInfRec&) const = default;
};

using TLangsVarInfArray = std::vector<TLangsVarInfRec>;

// The document variable list shared by the declaration scanners, completion
// and the code explorer (user-interface thread only).
TLangsVarInfArray& DocumentVariables();

// Result-type and member-kind codes of the member tables.
enum TLangsTypeCode : int {
  ltVariant = 1, ltNumber = 2, ltBoolean = 3, ltString = 4, ltObject = 5, ltArray = 6, ltDate = 7,
  ltCurrency = 8, ltMethod = 9, ltProperty = 10, ltFunction = 11, ltConst = 12
};

// The label of a code as completion lists show it, blank-padded to its fixed
// width (7 or 8 characters); empty for any other code.
std::string_view KindLabel(int code);
// Labels outside the code table.
inline constexpr std::string_view kVarLabel = "var        ";   // variables and predefined objects
inline constexpr std::string_view kSubLabel = "sub       ";    // VBScript procedures

}  // namespace quarn
