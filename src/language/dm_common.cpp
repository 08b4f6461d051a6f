// TdmCommon: opening the common tables and the INI section outline.
#include "language/dm_common.h"

#include "foundation/text_utils.h"

namespace quarn {

// When ntFamily is false, the server-page pair gets its other file names before OpenModuleTables
// runs, so those tables open from the chosen files; appFolder must end in '/' for the "Data/" path
// to join.
TdmCommon::TdmCommon(std::string appFolder, bool ntFamily) : dataFolder_(appFolder + "Data/") {
  for (TqnLangsObjectCDS* obj : {&cdsWSObj, &cdsHtmObj, &cdsAspObj, &cdsActXObj, &cdsExt1Obj})
    obj->AppFolder = appFolder;
  cdsWSObj.AppendHostAlias = true;
  cdsWSObjPM.TypeLibProgID = "WScript.Shell";
  cdsActXObjPM.TypeLibProgID = "Scripting.FileSystemObject";
  cdsExt1Func.IsFillObjInfArray = true;
  if (!ntFamily) {
    cdsAspObj.SetFileName("AspObj402.d");
    cdsAspObjPM.SetFileName("AspObjPM402.d");
  }
  OpenModuleTables();
}

std::vector<TLangTable*> TdmCommon::Tables() {
  return {&cdsWSObj, &cdsWSObjPM, &cdsHtmObj,  &cdsHtmObjPM, &cdsAspObj,    &cdsAspObjPM,
          &cdsActXObj, &cdsActXObjPM, &cdsExt1Obj, &cdsExt1ObjPM, &cdsExt1Func};
}

void TdmCommon::OpenModuleTables() { OpenTablesInFolder(Tables(), dataFolder_); }

void TdmCommon::CloseAllTables() {
  for (TLangTable* table : Tables()) table->Close();
}

void TdmCommon::LoadSpareObjects(const std::string& objFile, const std::string& pmFile) {
  const std::string objPath = dataFolder_ + objFile;
  const std::string pmPath = dataFolder_ + pmFile;
  // Nothing is reloaded while both paths equal those already set; otherwise the PM table is closed
  // before its name changes, and only the object table is opened here.
  if (cdsExt1Obj.FileName() == objPath && cdsExt1ObjPM.FileName() == pmPath) return;
  cdsExt1Obj.SetFileName(objPath);
  cdsExt1ObjPM.Close();
  cdsExt1ObjPM.SetFileName(pmPath);
  cdsExt1Obj.Open();
}

void TdmCommon::LoadSpareFunc(const std::string& funcFile) {
  const std::string path = dataFolder_ + funcFile;
  if (cdsExt1Func.FileName() == path) return;
  cdsExt1Func.SetFileName(path);
  cdsExt1Func.Open();
}

// Lines are split at LF with a trailing CR dropped; a trimmed line longer than one character that
// starts with '[' becomes a record named without the '[' and one trailing ']'. Example:
// "[a]\r\nx=1" gives name "a", StartPos 1, EndPos 4.
void TdmCommon::ScanIniSections(std::string_view text) {
  TLangsVarInfArray& list = DocumentVariables();
  list.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = Trim(line);
    if (trimmed.size() > 1 && trimmed.front() == '[') {
      std::string_view name = trimmed.substr(1);
      if (!name.empty() && name.back() == ']') name.remove_suffix(1);
      TLangsVarInfRec rec;
      rec.Name = name;
      // StartPos is the 1-based offset of the line's first byte, leading blanks included; EndPos
      // adds the line length without its CR.
      rec.StartPos = static_cast<int>(start) + 1;
      rec.EndPos = rec.StartPos + static_cast<int>(line.size());
      list.push_back(std::move(rec));
    }
    // Text ending in LF gets one last empty pass; empty text is a single empty line and gives no
    // records.
    if (end == text.size()) break;
    start = end + 1;
  }
}

}  // namespace quarn
