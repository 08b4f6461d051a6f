// The data module TdmVbs (its table part): the VBScript and JScript object,
// member and function tables.
#pragma once

#include <string>
#include <vector>

#include "foundation/app_paths.h"
#include "language/qn_langs_cds.h"

namespace quarn {

class TdmVbs {
 public:
  // appFolder: the application folder ('/' at the end) whose "Data/" holds the tables.
  explicit TdmVbs(std::string appFolder = ProgramFolder());
  TdmVbs(const TdmVbs&) = delete;
  TdmVbs& operator=(const TdmVbs&) = delete;

  TqnLangsPMCDS cdsVbsObjPM{"VbsObjPM.d"};
  TqnLangsObjectCDS cdsVbsObj{"VbsObj.d", cdsVbsObjPM};
  TqnLangsPMCDS cdsVbsFunc{"VbsFunc.d"};
  TqnLangsPMCDS cdsJsObjPM{"JsObjPM.d"};
  TqnLangsObjectCDS cdsJsObj{"JsObj.d", cdsJsObjPM};
  TqnLangsPMCDS cdsJsFunc{"JsFunc.d"};

  void OpenModuleTables();
  void CloseAllTables();
  std::vector<TLangTable*> Tables();

 private:
  std::string dataFolder_;
};

}  // namespace quarn
