// The data module TdmCommon: the object tables of the script host, page,
// server-page and component environments, the spare tables and the INI outline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/app_paths.h"
#include "language/qn_langs_cds.h"

namespace quarn {

class TdmCommon {
 public:
  // appFolder: the application folder ('/' at the end) whose "Data/" holds
  // the tables. ntFamily chooses the server-page tables of that system family
  // (this system counts as one).
  explicit TdmCommon(std::string appFolder = ProgramFolder(), bool ntFamily = true);
  TdmCommon(const TdmCommon&) = delete;
  TdmCommon& operator=(const TdmCommon&) = delete;

  TqnLangsPMCDS cdsWSObjPM{"WSObjPM.d"};
  TqnLangsObjectCDS cdsWSObj{"WSObj.d", cdsWSObjPM};
  TqnLangsPMCDS cdsHtmObjPM{"HtmObjPM.d"};
  TqnLangsObjectCDS cdsHtmObj{"HtmObj.d", cdsHtmObjPM};
  TqnLangsPMCDS cdsAspObjPM{"AspObjPM51.d"};
  TqnLangsObjectCDS cdsAspObj{"AspObj51.d", cdsAspObjPM};
  TqnLangsPMCDS cdsActXObjPM{"ActXObjPM.d"};
  TqnLangsObjectCDS cdsActXObj{"ActXObj.d", cdsActXObjPM};
  // The spare pair and function table: empty until a script component or
  // script job file asks for them (LoadSpareObjects, LoadSpareFunc).
  TqnLangsPMCDS cdsExt1ObjPM;
  TqnLangsObjectCDS cdsExt1Obj{"", cdsExt1ObjPM};
  TqnLangsPMCDS cdsExt1Func;

  // Opens every table of the module from the data folder (missing files are
  // skipped; their tables stay closed).
  void OpenModuleTables();
  void CloseAllTables();
  // Loads the spare tables from the data folder; nothing when the file names
  // are those loaded already.
  void LoadSpareObjects(const std::string& objFile, const std::string& pmFile);
  void LoadSpareFunc(const std::string& funcFile);

  // Replaces the document variable list by the section names of an INI
  // text (positions 1-based over the text as the editor holds it).
  static void ScanIniSections(std::string_view text);

  const std::string& DataFolder() const { return dataFolder_; }
  std::vector<TLangTable*> Tables();

 private:
  std::string dataFolder_;
};

}  // namespace quarn
