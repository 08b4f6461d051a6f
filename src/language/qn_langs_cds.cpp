// Derived data of the language tables: ObjInfArray, the member table of an
// object table and GlobalVars.
#include "language/qn_langs_cds.h"

#include <charconv>

#include "foundation/path_utils.h"

namespace quarn {

// Splits at the first dash only: "Range-Item" gives "Item" when called and "Range" otherwise, and
// a value with no dash is returned whole in both cases.
std::string_view RetObjFor(std::string_view retObj, bool called) {
  const size_t dash = retObj.find('-');
  if (dash == std::string_view::npos) return retObj;
  return called ? retObj.substr(dash + 1) : retObj.substr(0, dash);
}

void TqnLangsPMCDS::AfterOpen() {
  fType = FieldIndex("Type");
  fRetType = FieldIndex("RetType");
  fRetObj = FieldIndex("RetObj");
  fParams = FieldIndex("Params");
  fHint = FieldIndex("Hint");
  fValues = FieldIndex("Values");
  fHelpFile = FieldIndex("HelpFile");
  // Cleared before the early return so that a reopened table never keeps entries of its earlier
  // contents, even with IsFillObjInfArray off.
  ObjInfArray.clear();
  if (!IsFillObjInfArray) return;
  for (int row = 0; row < RecordCount(); ++row) {
    const std::string_view retObj = Text(row, fRetObj);
    if (Integer(row, fRetType) == ltObject && !retObj.empty())
      ObjInfArray.push_back({std::string(Text(row, NameField())), std::string(retObj)});
  }
}

void TqnLangsPMCDS::AfterClose() {
  ObjInfArray.clear();
  // Back to -1 so that no index of the closed table passes for a valid field.
  fType = fRetType = fRetObj = fParams = fHint = fValues = fHelpFile = -1;
}

const std::vector<std::int64_t>& TqnLangsObjectCDS::MemberIds(int row) const {
  static const std::vector<std::int64_t> none;
  // A row outside the table gets one shared empty list, so callers can loop over the result
  // without checking the row first.
  return row >= 0 && row < static_cast<int>(memberIds_.size()) ? memberIds_[static_cast<size_t>(row)] : none;
}

void TqnLangsObjectCDS::ReadMemberIds() {
  // One list per row, sized before the loop so that MemberIds can index by row.
  memberIds_.assign(static_cast<size_t>(RecordCount()), {});
  for (int row = 0; row < RecordCount(); ++row) {
    for (std::string_view line : Lines(row, fParams)) {
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      std::int64_t id = 0;
      const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), id);
      if (error == std::errc() && end == line.data() + line.size() && !line.empty())
        memberIds_[static_cast<size_t>(row)].push_back(id);
    }
  }
}

void TqnLangsObjectCDS::AfterOpen() {
  fParams = FieldIndex("Params");
  fDefault = FieldIndex("Default");
  fDefaultProp = FieldIndex("DefaultProp");
  fHelpFile = FieldIndex("HelpFile");
  // Member ids are read and the member table opened before BuildGlobalVars, which resolves those
  // ids through ObjPM.
  ReadMemberIds();
  if (!ObjPM.Active()) {
    // Only the file name of the member table's current path is kept; its folder becomes AppFolder
    // + RelFilePath.
    ObjPM.SetFileName(AppFolder + RelFilePath + ExtractFileName(ObjPM.FileName()));
    ObjPM.Open();
  }
  BuildGlobalVars();
}

void TqnLangsObjectCDS::AfterClose() {
  GlobalVars.clear();
  memberIds_.clear();
  fParams = fDefault = fDefaultProp = fHelpFile = -1;
}

void TqnLangsObjectCDS::BuildGlobalVars() {
  GlobalVars.clear();
  const int nameField = NameField();
  for (int row = 0; row < RecordCount(); ++row) {
    if (!Boolean(row, fDefault)) continue;
    TLangsVarInfRec rec;
    rec.Name = rec.Detail = Text(row, nameField);
    rec.KindLabel = kVarLabel;
    GlobalVars.push_back(std::move(rec));
  }
  for (int row = 0; row < RecordCount(); ++row) {
    if (!Boolean(row, fDefaultProp)) continue;
    // Ids the member table lacks are skipped; Detail keeps the whole RetObj, dash form included,
    // and entries are appended without removing repeats.
    for (const std::int64_t id : MemberIds(row)) {
      const int member = ObjPM.FindId(id);
      if (member < 0) continue;
      const std::string_view retObj = ObjPM.Text(member, ObjPM.fRetObj);
      if (ObjPM.Integer(member, ObjPM.fRetType) != ltObject || retObj.empty()) continue;
      TLangsVarInfRec rec;
      rec.Name = ObjPM.Text(member, ObjPM.NameField());
      rec.Detail = retObj;
      rec.KindLabel = KindLabel(ltProperty);
      GlobalVars.push_back(std::move(rec));
    }
  }
  if (AppendHostAlias) {
    TLangsVarInfRec rec;
    rec.Name = "WSH";
    rec.Detail = "WScript";
    rec.KindLabel = kVarLabel;
    GlobalVars.push_back(std::move(rec));
  }
}

}  // namespace quarn
