// The two table classes of the language object model: TqnLangsPMCDS (member
// or function table) and TqnLangsObjectCDS (object table with its member table).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "language/lang_table.h"
#include "language/langs_var_inf.h"

namespace quarn {

struct recObjectsInf {
  std::string Name;
  std::string RetObj;
};
using TObjectsInfArray = std::vector<recObjectsInf>;

// The object a member's RetObj names: "A-B" is A when the member is used
// without a call or index and B when "(" or "[" follows it.
std::string_view RetObjFor(std::string_view retObj, bool called);

// A member table (Id, Name, Type, RetType, RetObj, Params, Hint, Values,
// HelpFile) or a function table of the same schema.
class TqnLangsPMCDS : public TLangTable {
 public:
  using TLangTable::TLangTable;

  bool IsFillObjInfArray = false;
  std::string TypeLibProgID;
  // (Name, RetObj) of every row with RetType 5 and a RetObj: the members
  // that give objects. Rebuilt on every opening when IsFillObjInfArray.
  TObjectsInfArray ObjInfArray;

  // Field indexes of the member schema, valid while the table is open.
  int fType = -1, fRetType = -1, fRetObj = -1, fParams = -1, fHint = -1, fValues = -1, fHelpFile = -1;

 protected:
  void AfterOpen() override;
  void AfterClose() override;
};

// An object table (Name, Params, Default, DefaultProp, HelpFile) with its
// paired member table, loaded from AppFolder + RelFilePath when it is not
// open yet.
class TqnLangsObjectCDS : public TLangTable {
 public:
  TqnLangsObjectCDS(std::string fileName, TqnLangsPMCDS& objPM) : TLangTable(std::move(fileName)), ObjPM(objPM) {}

  TqnLangsPMCDS& ObjPM;
  std::string AppFolder;                  // the application folder, ending with '/'
  std::string RelFilePath = "Data/";
  // Set for the script host table: "WSH" is then an alias of "WScript".
  bool AppendHostAlias = false;
  // The names the environment makes global; rebuilt on every opening.
  TLangsVarInfArray GlobalVars;

  int fParams = -1, fDefault = -1, fDefaultProp = -1, fHelpFile = -1;

  // The member ids of an object row's Params, in order (lines that are no
  // number are skipped); read once when the table opens.
  const std::vector<std::int64_t>& MemberIds(int row) const;

 protected:
  void AfterOpen() override;
  void AfterClose() override;

 private:
  void BuildGlobalVars();
  void ReadMemberIds();

  std::vector<std::vector<std::int64_t>> memberIds_;  // by row
};

// One entry of the active table list: an object table (or none for a
// function table) and its member table.
struct TLangDatasetPair {
  TqnLangsObjectCDS* Obj = nullptr;
  TqnLangsPMCDS* PM = nullptr;
};
using TLangDatasetsArray = std::vector<TLangDatasetPair>;

}  // namespace quarn
