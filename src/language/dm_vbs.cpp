// TdmVbs: opening the script language tables.
#include "language/dm_vbs.h"

namespace quarn {

TdmVbs::TdmVbs(std::string appFolder) : dataFolder_(appFolder + "Data/") {
  cdsVbsObj.AppFolder = cdsJsObj.AppFolder = appFolder;
  cdsVbsObjPM.TypeLibProgID = cdsVbsFunc.TypeLibProgID = "VBScript";
  cdsJsObjPM.TypeLibProgID = cdsJsFunc.TypeLibProgID = "JScript";
  cdsVbsFunc.IsFillObjInfArray = cdsJsFunc.IsFillObjInfArray = true;
  OpenModuleTables();
}

std::vector<TLangTable*> TdmVbs::Tables() {
  return {&cdsVbsObj, &cdsVbsObjPM, &cdsVbsFunc, &cdsJsObj, &cdsJsObjPM, &cdsJsFunc};
}

void TdmVbs::OpenModuleTables() { OpenTablesInFolder(Tables(), dataFolder_); }

void TdmVbs::CloseAllTables() {
  for (TLangTable* table : Tables()) table->Close();
}

}  // namespace quarn
