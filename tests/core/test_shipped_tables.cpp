// Consistency of the shipped language tables: every table loads, and every
// reference between rows and tables points at something that exists.
#include <gtest/gtest.h>

#include <set>

#include "foundation/text_utils.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "test_support.h"

namespace quarn {
namespace {

std::string AppFolder() { return test::StageBin().string() + "/"; }
std::string DataFolder() { return AppFolder() + "Data/"; }

TEST(ShippedTables, EveryFileLoads) {
  const std::vector<std::string> files = TableFilesIn(DataFolder());
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) {
    TLangTable table(DataFolder() + name);
    EXPECT_TRUE(table.Open()) << name;
    EXPECT_GE(table.NameField(), 0) << name;
  }
}

int ElementCount(const TLangTable& tags) {
  int count = 0;
  for (int row = 0; row < tags.RecordCount(); ++row) count += tags.Text(row, "Name").front() != '_' &&
                                                                tags.Text(row, "Name").front() != '!' &&
                                                                tags.Text(row, "Name") != "EMPTY";
  return count;
}

TEST(ShippedTables, HtmlSetsAreComplete) {
  const std::vector<std::pair<int, int>> kinds = {{0, 77}, {1, 89}, {2, 91}, {1000, 91}};
  TdmHtml dm(AppFolder());
  for (const auto& [kind, elements] : kinds) {
    dm.SetDocumentKind(kind);
    ASSERT_TRUE(dm.cdsTags.Active() && dm.cdsParams.Active() && dm.cdsValues.Active()) << kind;
    EXPECT_EQ(ElementCount(dm.cdsTags), elements) << kind;
    for (const char* pseudo : {"__always", "EMPTY", "!--", "!DOCTYPE"})
      EXPECT_GE(dm.cdsTags.FindName(pseudo), 0) << kind << ' ' << pseudo;
    // Children named by a tag are tag rows.
    for (int row = 0; row < dm.cdsTags.RecordCount(); ++row)
      for (const char* field : {"InChild", "OutChild"})
        for (std::string_view child : dm.cdsTags.Lines(row, field))
          EXPECT_GE(dm.cdsTags.FindName(child), 0) << kind << ' ' << dm.cdsTags.Text(row, "Name") << ' ' << child;
    // Attributes belong to a tag or a group and name an existing value row.
    for (int row = 0; row < dm.cdsParams.RecordCount(); ++row) {
      const std::int64_t idTag = dm.cdsParams.Integer(row, "IdTag");
      EXPECT_TRUE(dm.cdsTags.FindId(idTag) >= 0 || (idTag >= kCoreParamTag && idTag <= kCommEventTag)) << kind << ' ' << row;
      const std::int64_t valueId = dm.cdsParams.Integer(row, "ValueID");
      EXPECT_TRUE(valueId == 0 || dm.cdsValues.FindId(valueId) >= 0) << kind << ' ' << dm.cdsParams.Text(row, "Name");
      EXPECT_FALSE(dm.cdsParams.Text(row, "Hint").empty()) << kind << ' ' << row;
    }
    for (int row = 0; row < dm.cdsTags.RecordCount(); ++row)
      EXPECT_FALSE(dm.cdsTags.Text(row, "Hint").empty()) << kind << ' ' << row;
  }
  // The language value type keeps the id that insertion treats specially.
  EXPECT_EQ(dm.cdsValues.Text(dm.cdsValues.FindId(13), "Values"), "?lang");
}

TEST(ShippedTables, CssLevelsAreComplete) {
  const std::vector<std::pair<int, int>> levels = {{0, 53}, {1, 115}, {2, 115}};
  TdmHtml dm(AppFolder());
  for (const auto& [level, properties] : levels) {
    dm.SetCssLevel(level);
    ASSERT_TRUE(dm.cdsProp.Active()) << level;
    int offered = 0;
    for (int row = 0; row < dm.cdsProp.RecordCount(); ++row) {
      const std::string_view name = dm.cdsProp.Text(row, "Name");
      offered += dm.cdsProp.Integer(row, "Id") < 1000;
      for (std::string_view child : dm.cdsProp.Lines(row, "Child"))
        EXPECT_GE(dm.cdsProp.FindId(std::stoll(std::string(child))), 0) << level << ' ' << name;
      for (std::string_view line : dm.cdsProp.Lines(row, "Values")) {
        if (line.starts_with('<') && line != "<family-name") {
          EXPECT_GE(dm.cdsProp.FindName(line), 0) << level << ' ' << name << ' ' << line;
        }
      }
    }
    EXPECT_EQ(offered, properties) << level;
  }
}

// Object tables: members exist, and every object a member gives is an
// object of the same environment or one of the shared ones.
void CheckObjectPair(const TqnLangsObjectCDS& objects, const std::set<std::string>& shared) {
  if (!objects.Active()) return;
  ASSERT_TRUE(objects.ObjPM.Active()) << objects.FileName();
  const TqnLangsPMCDS& members = objects.ObjPM;
  for (int row = 0; row < objects.RecordCount(); ++row)
    for (const std::int64_t id : objects.MemberIds(row))
      EXPECT_GE(members.FindId(id), 0) << objects.FileName() << ' ' << objects.Text(row, objects.NameField()) << ' ' << id;
  for (int row = 0; row < members.RecordCount(); ++row) {
    const std::string_view retObj = members.Text(row, members.fRetObj);
    if (retObj.empty() || members.Integer(row, members.fRetType) == ltConst) continue;
    for (const bool called : {false, true}) {
      const std::string name(RetObjFor(retObj, called));
      EXPECT_TRUE(objects.FindName(name, TNameCase::Insensitive) >= 0 || shared.count(name))
          << members.FileName() << ' ' << members.Text(row, members.NameField()) << ' ' << name;
    }
  }
}

TEST(ShippedTables, ObjectTablesReferToWhatExists) {
  TdmCommon common(AppFolder());
  TdmVbs vbs(AppFolder());
  std::set<std::string> shared;
  for (const TqnLangsObjectCDS* objects : {&common.cdsWSObj, &common.cdsHtmObj, &common.cdsAspObj, &common.cdsActXObj,
                                           &vbs.cdsVbsObj, &vbs.cdsJsObj})
    for (int row = 0; row < objects->RecordCount(); ++row) shared.insert(std::string(objects->Text(row, objects->NameField())));
  for (const TqnLangsObjectCDS* objects : {&common.cdsWSObj, &common.cdsHtmObj, &common.cdsAspObj, &common.cdsActXObj,
                                           &vbs.cdsVbsObj, &vbs.cdsJsObj})
    CheckObjectPair(*objects, shared);
  TdmCommon older(AppFolder(), false);
  CheckObjectPair(older.cdsAspObj, shared);
}

// A member's row through its object, by the object table's case rule; -1
// when the object or the member is missing.
int MemberRow(const TqnLangsObjectCDS& objects, std::string_view object, std::string_view member) {
  const int row = objects.FindName(object);
  if (row < 0) return -1;
  for (const std::int64_t id : objects.MemberIds(row)) {
    const int memberRow = objects.ObjPM.FindId(id);
    if (memberRow < 0) continue;
    const std::string_view name = objects.ObjPM.Text(memberRow, objects.ObjPM.NameField());
    if (objects.NameCase() == TNameCase::Sensitive ? name == member : SameTextIgnoringCase(name, member)) return memberRow;
  }
  return -1;
}

TEST(ShippedTables, ScriptNamesFollowTheLanguageCaseRule) {
  TdmVbs vbs(AppFolder());
  ASSERT_TRUE(vbs.cdsJsObj.Active() && vbs.cdsJsFunc.Active());
  EXPECT_GE(vbs.cdsJsObj.FindName("Math"), 0);
  EXPECT_LT(vbs.cdsJsObj.FindName("math"), 0);
  EXPECT_GE(vbs.cdsJsFunc.FindName("parseInt"), 0);
  EXPECT_LT(vbs.cdsJsFunc.FindName("ParseInt"), 0);
  EXPECT_GE(MemberRow(vbs.cdsJsObj, "Enumerator", "moveNext"), 0);
  // Objects usable by name are globals of the environment; constructed ones are not.
  std::set<std::string> globals;
  for (const TLangsVarInfRec& var : vbs.cdsJsObj.GlobalVars) globals.insert(var.Name);
  EXPECT_TRUE(globals.count("Math") && globals.count("Date"));
  EXPECT_FALSE(globals.count("Enumerator"));
  // Every member row carries a hint of its own.
  for (const TqnLangsPMCDS* members : {&vbs.cdsJsObjPM, &vbs.cdsJsFunc})
    for (int row = 0; row < members->RecordCount(); ++row)
      EXPECT_FALSE(members->Text(row, "Hint").empty()) << members->FileName() << ' ' << row;
}

// Members that lead from one object to another, per environment, and the
// globals each environment offers by name.
TEST(ShippedTables, MembersLeadToTheirObjects) {
  TdmCommon common(AppFolder());
  TdmVbs vbs(AppFolder());
  struct Case {
    const TqnLangsObjectCDS* objects;
    const char* object;
    const char* member;
    const char* plain;   // the object the member gives without a call
    const char* called;  // ... and with "(" or "["
  };
  const std::vector<Case> cases = {
      {&vbs.cdsVbsObj, "RegExp", "Execute", "MatchCollection", "MatchCollection"},
      {&vbs.cdsVbsObj, "Match", "SubMatches", "SubMatches", "SubMatches"},
      {&vbs.cdsJsObj, "RegExp", "exec", "", ""},
      {&common.cdsWSObj, "WScript", "StdOut", "TextStream", "TextStream"},
      {&common.cdsWSObj, "WshShell", "CreateShortcut", "WshShortcut", "WshShortcut"},
      {&common.cdsActXObj, "FileSystemObject", "Drives", "Drives", "Drive"},
      {&common.cdsActXObj, "folder", "subfolders", "Folders", "Folder"},
      {&common.cdsActXObj, "Folders", "Item", "Folder", "Folder"},
      {&common.cdsAspObj, "Request", "QueryString", "RequestDictionary", "StringList"},
      {&common.cdsAspObj, "Response", "Cookies", "RequestDictionary", "WriteCookie"},
      {&common.cdsAspObj, "Server", "GetLastError", "ASPError", "ASPError"},
  };
  for (const Case& c : cases) {
    const int row = MemberRow(*c.objects, c.object, c.member);
    ASSERT_GE(row, 0) << c.objects->FileName() << ' ' << c.object << '.' << c.member;
    const std::string_view retObj = c.objects->ObjPM.Text(row, c.objects->ObjPM.fRetObj);
    EXPECT_EQ(RetObjFor(retObj, false), c.plain) << c.object << '.' << c.member;
    EXPECT_EQ(RetObjFor(retObj, true), c.called) << c.object << '.' << c.member;
  }
  const std::vector<std::pair<const TqnLangsObjectCDS*, std::vector<std::string>>> globals = {
      {&vbs.cdsVbsObj, {"Err"}},
      {&common.cdsWSObj, {"WScript", "WSH"}},
      {&common.cdsAspObj, {"Request", "Response", "Server", "Session", "Application", "ObjectContext"}},
  };
  for (const auto& [objects, names] : globals) {
    std::set<std::string> found;
    for (const TLangsVarInfRec& var : objects->GlobalVars) found.insert(var.Name);
    for (const std::string& name : names) EXPECT_TRUE(found.count(name)) << objects->FileName() << ' ' << name;
  }
  // The host alias comes after the host's own objects.
  ASSERT_FALSE(common.cdsWSObj.GlobalVars.empty());
  EXPECT_EQ(common.cdsWSObj.GlobalVars.back().Name, "WSH");
  EXPECT_EQ(common.cdsWSObj.GlobalVars.back().Detail, "WScript");
}

// The server-page pair follows the system family: the older server has no
// error object and no page transfer.
TEST(ShippedTables, ServerPageTablesFollowTheSystemFamily) {
  TdmCommon nt(AppFolder(), true);
  TdmCommon older(AppFolder(), false);
  ASSERT_TRUE(nt.cdsAspObj.Active() && older.cdsAspObj.Active());
  EXPECT_GE(nt.cdsAspObj.FindName("ASPError"), 0);
  EXPECT_LT(older.cdsAspObj.FindName("ASPError"), 0);
  EXPECT_GE(MemberRow(nt.cdsAspObj, "Server", "Transfer"), 0);
  EXPECT_LT(MemberRow(older.cdsAspObj, "Server", "Transfer"), 0);
  EXPECT_GE(MemberRow(older.cdsAspObj, "Request", "Form"), 0);
}

}  // namespace
}  // namespace quarn
