// Tests of the language tables: loading and damaged files, the name and id
// indexes, the derived data of object and member tables, and the data modules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "language/dm_common.h"
#include "language/dm_html.h"
#include "foundation/path_utils.h"
#include "language/dm_vbs.h"
#include "test_support.h"

namespace quarn {
namespace {

using nlohmann::json;
using test::MakeTempDir;
using test::WriteFile;

// Column names and types of a member table; Member fills a row in this order and leaves Params,
// Hint, Values and HelpFile empty.
const json kMemberFields = json::array({{"Id", "integer"}, {"Name", "string"}, {"Type", "integer"},
                                        {"RetType", "integer"}, {"RetObj", "string"}, {"Params", "memo"},
                                        {"Hint", "string"}, {"Values", "memo"}, {"HelpFile", "string"}});
const json kObjectFields = json::array(
    {{"Name", "string"}, {"Params", "memo"}, {"Default", "boolean"}, {"DefaultProp", "boolean"}, {"HelpFile", "string"}});

json Member(int id, const std::string& name, int type, int retType, const std::string& retObj) {
  return json::array({id, name, type, retType, retObj, "", "", "", ""});
}
json Object(const std::string& name, const std::string& params, bool isDefault, bool defaultProp) {
  return json::array({name, params, isDefault, defaultProp, ""});
}
// A table file is one JSON object with the name case rule, the column list and the rows.
std::string Table(const json& fields, const json& rows, const std::string& nameCase = "insensitive") {
  return json{{"case", nameCase}, {"fields", fields}, {"rows", rows}}.dump();
}

// An application folder whose Data/ holds the given tables.
std::string AppFolder(const std::vector<std::pair<std::string, std::string>>& files) {
  // Each call makes a fresh folder; the returned path ends in "/" because the data module
  // constructors append "Data/..." to it.
  const std::filesystem::path folder = MakeTempDir("app");
  for (const auto& [name, bytes] : files) WriteFile(folder / "Data" / name, bytes);
  return folder.string() + "/";
}

// Rows 0, 1 and 2 hold "Item" with Id 7, "item" with Id 3 and "Count" with Id 9. FindName and
// FindId return 0-based row indexes or -1. 4 appears only as a RetType, so FindId(4) finds
// nothing.
TEST(LangTable, IndexesByNameWithItsCaseRuleAndById) {
  const json rows = json::array({Member(7, "Item", 10, 1, ""), Member(3, "item", 9, 4, ""), Member(9, "Count", 10, 2, "")});
  const std::string folder = AppFolder({{"Ins.d", Table(kMemberFields, rows)}, {"Sens.d", Table(kMemberFields, rows, "sensitive")}});
  TLangTable insensitive(folder + "Data/Ins.d");
  TLangTable sensitive(folder + "Data/Sens.d");
  ASSERT_TRUE(insensitive.Open());
  ASSERT_TRUE(sensitive.Open());
  EXPECT_EQ(insensitive.FindName("ITEM"), 0);
  EXPECT_EQ(insensitive.FindName("item"), 0);  // the first row in table order
  EXPECT_EQ(sensitive.FindName("item"), 1);
  EXPECT_EQ(sensitive.FindName("ITEM"), -1);
  // A case rule passed to the call overrides the table's own rule.
  EXPECT_EQ(sensitive.FindName("ITEM", TNameCase::Insensitive), 0);
  EXPECT_EQ(insensitive.FindId(9), 2);
  EXPECT_EQ(insensitive.FindId(4), -1);
  EXPECT_EQ(insensitive.Text(2, "Name"), "Count");
  EXPECT_EQ(insensitive.Integer(1, "RetType"), 4);
}

// Memo text splits on both CRLF and LF and keeps empty lines, so "a\r\nb\n\nc" gives four lines.
// Null cells read as an empty list, 0 or "".
TEST(LangTable, MemoLinesAndNullCells) {
  const json rows = json::array({json::array({1, "A", nullptr, nullptr, nullptr, "a\r\nb\n\nc", nullptr, nullptr, nullptr})});
  const std::string folder = AppFolder({{"M.d", Table(kMemberFields, rows)}});
  TLangTable table(folder + "Data/M.d");
  ASSERT_TRUE(table.Open());
  EXPECT_EQ(table.Lines(0, "Params"), (std::vector<std::string_view>{"a", "b", "", "c"}));
  EXPECT_TRUE(table.Lines(0, "Values").empty());
  EXPECT_EQ(table.Integer(0, "Type"), 0);
  EXPECT_EQ(table.Text(0, "Hint"), "");
}

// Each damaged input must leave the table closed, empty and without lookups. Besides bad JSON, the
// cases cover a missing part, no columns, an unknown type, a short row and cells of the wrong
// type.
TEST(LangTable, DamagedFilesLeaveTheTableClosed) {
  const std::string good = Table(kMemberFields, json::array({Member(1, "A", 9, 1, "")}));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"not json", "Name;Id\nA;1\n"},
      {"no rows", R"({"fields": [["Id", "integer"]]})"},
      {"no fields", R"({"fields": [], "rows": []})"},
      {"unknown type", R"({"fields": [["Id", "float"]], "rows": []})"},
      {"short row", R"({"fields": [["Id", "integer"], ["Name", "string"]], "rows": [[1]]})"},
      {"text in integer", R"({"fields": [["Id", "integer"], ["Name", "string"]], "rows": [["1", "A"]]})"},
      {"number in boolean", R"({"fields": [["Default", "boolean"]], "rows": [[1]]})"},
      {"array at top", "[1, 2]"},
  };
  for (const auto& [label, bytes] : cases) {
    const std::string folder = AppFolder({{"Bad.d", bytes}});
    TLangTable table(folder + "Data/Bad.d");
    EXPECT_FALSE(table.Open()) << label;
    EXPECT_FALSE(table.Active()) << label;
    EXPECT_EQ(table.RecordCount(), 0) << label;
    EXPECT_EQ(table.FindName("A"), -1) << label;
    EXPECT_EQ(table.FindId(1), -1) << label;
  }
  TLangTable missing("/nonexistent/Data/None.d");
  EXPECT_FALSE(missing.Open());
}

TEST(LangTable, ReopeningAfterDamageDropsTheOldRows) {
  const std::string folder = AppFolder({{"T.d", Table(kMemberFields, json::array({Member(1, "A", 9, 1, "")}))}});
  TLangTable table(folder + "Data/T.d");
  ASSERT_TRUE(table.Open());
  WriteFile(folder + "Data/T.d", "{\"fields\":");
  // A failed reopen keeps none of the rows from the earlier good open.
  EXPECT_FALSE(table.Open());
  EXPECT_EQ(table.FindName("A"), -1);
}

// The script host tables: two predefined objects, a global-members object
// whose list names one missing id, and its object-returning members.
std::string HostFolder() {
  // An object's Params lists member ids one per line; WScript and WshNetwork have Default true,
  // and Globals has DefaultProp true.
  const json objects = json::array({Object("WScript", "1\n2", true, false), Object("WshShell", "3", false, false),
                                    Object("Globals", "4\n99\n5\n6", false, true), Object("WshNetwork", "", true, false)});
  const json members = json::array({Member(1, "Echo", 9, 1, ""), Member(2, "Arguments", 10, 5, "WshArguments"),
                                    Member(3, "Run", 9, 2, ""), Member(4, "Shell", 10, 5, "WshShell"),
                                    Member(5, "Version", 10, 4, ""), Member(6, "Drives", 10, 5, "Drives-Drive")});
  return AppFolder({{"WSObj.d", Table(kObjectFields, objects)}, {"WSObjPM.d", Table(kMemberFields, members)}});
}

TEST(LangsObjectCDS, GlobalVarsOfTheHostTableEndWithTheAlias) {
  TdmCommon dm(HostFolder());
  ASSERT_TRUE(dm.cdsWSObj.Active());
  ASSERT_TRUE(dm.cdsWSObjPM.Active());
  std::vector<std::tuple<std::string, std::string, std::string>> got;
  // Objects with Default true come first under their own name. Next come the members of the
  // DefaultProp object that name a RetObj, labelled property, with RetObj as the detail. The alias
  // WSH for WScript comes last. The var label is padded to 11 characters.
  for (const TLangsVarInfRec& rec : dm.cdsWSObj.GlobalVars) got.emplace_back(rec.Name, rec.Detail, rec.KindLabel);
  // The missing id 99 and the non-object member Version contribute nothing.
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"WScript", "WScript", "var        "}, {"WshNetwork", "WshNetwork", "var        "},
      {"Shell", "WshShell", "property"},      {"Drives", "Drives-Drive", "property"},
      {"WSH", "WScript", "var        "}};
  EXPECT_EQ(got, expected);
  // Reopening rebuilds the list instead of adding to it.
  ASSERT_TRUE(dm.cdsWSObj.Open());
  EXPECT_EQ(dm.cdsWSObj.GlobalVars.size(), expected.size());
}

TEST(LangsObjectCDS, WithoutItsMemberTableOnlyPredefinedObjectsAreGlobal) {
  const std::string folder = HostFolder();
  std::filesystem::remove(folder + "Data/WSObjPM.d");
  TdmCommon dm(folder);
  EXPECT_TRUE(dm.cdsWSObj.Active());
  EXPECT_FALSE(dm.cdsWSObjPM.Active());
  // Without the member table the list holds just WScript, WshNetwork and the WSH alias.
  ASSERT_EQ(dm.cdsWSObj.GlobalVars.size(), 3u);
  EXPECT_EQ(dm.cdsWSObj.GlobalVars.back().Name, "WSH");
  EXPECT_FALSE(dm.cdsHtmObj.Active());  // no file: closed, lookups find nothing
  EXPECT_EQ(dm.cdsHtmObj.FindName("window"), -1);
}

TEST(LangsPMCDS, ObjInfArrayHoldsTheObjectReturningRows) {
  // Of the four rows only CreateObject has both RetType 5 and a RetObj. GetRef has no RetObj, and
  // Odd has RetType 4, so only CreateObject lands in ObjInfArray.
  const json functions = json::array({Member(1, "CreateObject", 11, 5, "Object"), Member(2, "Len", 11, 2, ""),
                                      Member(3, "GetRef", 11, 5, ""), Member(4, "Odd", 11, 4, "Dictionary")});
  const std::string folder = AppFolder({{"VbsFunc.d", Table(kMemberFields, functions)}});
  TdmVbs dm(folder);
  ASSERT_TRUE(dm.cdsVbsFunc.Active());
  ASSERT_EQ(dm.cdsVbsFunc.ObjInfArray.size(), 1u);
  EXPECT_EQ(dm.cdsVbsFunc.ObjInfArray[0].Name, "CreateObject");
  EXPECT_EQ(dm.cdsVbsFunc.ObjInfArray[0].RetObj, "Object");
  EXPECT_EQ(dm.cdsVbsFunc.TypeLibProgID, "VBScript");
}

TEST(LangsPMCDS, CollectionRetObjResolvesByCall) {
  // A collection name "A-B" gives A when the flag is false and B when it is true. A name with no
  // hyphen comes back as it is, and "" stays "".
  EXPECT_EQ(RetObjFor("Items-Item", false), "Items");
  EXPECT_EQ(RetObjFor("Items-Item", true), "Item");
  EXPECT_EQ(RetObjFor("Folder", true), "Folder");
  EXPECT_EQ(RetObjFor("", false), "");
}

TEST(DataModules, ServerPageTablesFollowTheSystemFamily) {
  const json objects = json::array({Object("Response", "", true, false)});
  const std::string folder = AppFolder({{"AspObj51.d", Table(kObjectFields, objects)},
                                        {"AspObjPM51.d", Table(kMemberFields, json::array())},
                                        {"AspObj402.d", Table(kObjectFields, json::array())},
                                        {"AspObjPM402.d", Table(kMemberFields, json::array())}});
  // The second constructor argument picks the 51 file pair when true and the 402 pair when false;
  // only AspObj51.d holds a row.
  TdmCommon nt(folder, true);
  TdmCommon other(folder, false);
  EXPECT_EQ(ExtractFileName(nt.cdsAspObj.FileName()), "AspObj51.d");
  EXPECT_EQ(ExtractFileName(nt.cdsAspObjPM.FileName()), "AspObjPM51.d");
  EXPECT_EQ(nt.cdsAspObj.RecordCount(), 1);
  EXPECT_EQ(ExtractFileName(other.cdsAspObj.FileName()), "AspObj402.d");
  EXPECT_EQ(ExtractFileName(other.cdsAspObjPM.FileName()), "AspObjPM402.d");
  EXPECT_EQ(other.cdsAspObj.RecordCount(), 0);
  // Closing clears GlobalVars as well as deactivating the table.
  nt.CloseAllTables();
  EXPECT_FALSE(nt.cdsAspObj.Active());
  EXPECT_TRUE(nt.cdsAspObj.GlobalVars.empty());
}

TEST(DataModules, SpareTablesLoadOnRequest) {
  const std::string folder = AppFolder({{"WscObj.d", Table(kObjectFields, json::array({Object("component", "", true, false)}))},
                                        {"WscObjPM.d", Table(kMemberFields, json::array())},
                                        {"WsfFunc.d", Table(kMemberFields, json::array({Member(1, "GetResource", 11, 4, "")}))}});
  // The Ext1 tables stay closed until LoadSpare* names their files in Data/; the function table
  // then finds names without regard to case.
  TdmCommon dm(folder);
  EXPECT_FALSE(dm.cdsExt1Obj.Active());
  EXPECT_FALSE(dm.cdsExt1Func.Active());
  dm.LoadSpareObjects("WscObj.d", "WscObjPM.d");
  dm.LoadSpareFunc("WsfFunc.d");
  EXPECT_TRUE(dm.cdsExt1Obj.Active());
  EXPECT_TRUE(dm.cdsExt1ObjPM.Active());
  EXPECT_EQ(dm.cdsExt1Func.FindName("getresource"), 0);
}

TEST(DataModules, HtmlTablesByKindAndAttributeGroups) {
  const json tagFields = json::array({{"Id", "integer"}, {"Name", "string"}, {"CoreParam", "boolean"},
                                      {"InterParam", "boolean"}, {"CommEvent", "boolean"}});
  const json paramFields = json::array({{"IdTag", "integer"}, {"Name", "string"}, {"Id", "integer"}});
  const json tags = json::array({json::array({1, "IMG", true, false, true}), json::array({2, "BR", true, false, false})});
  // Rows with IdTag 10000, 10001 and 10002 line up with the CoreParam, InterParam and CommEvent
  // flags. IMG has core and event set, so it gets id and onclick before its own src. BR, core
  // only, gets id before clear. No tag gets lang.
  const json params = json::array({json::array({10000, "id", 1}), json::array({10001, "lang", 2}),
                                   json::array({10002, "onclick", 3}), json::array({1, "src", 4}),
                                   json::array({2, "clear", 5})});
  const std::string folder = AppFolder({{"Tst401.d", Table(tagFields, tags)}, {"Pst401.d", Table(paramFields, params)}});
  TdmHtml dm(folder);
  // The starting kind 2 finds no tag file in this folder, so cdsTags stays closed until kind 0
  // opens it.
  EXPECT_EQ(dm.DocumentKind(), 2);
  EXPECT_EQ(dm.CssLevel(), 2);
  EXPECT_FALSE(dm.cdsTags.Active());  // no frameset files
  dm.SetDocumentKind(0);
  ASSERT_TRUE(dm.cdsTags.Active());
  EXPECT_FALSE(dm.cdsValues.Active());
  auto names = [&](const char* tag) {
    std::vector<std::string_view> result;
    for (const int row : dm.TagAttributes(dm.cdsTags.FindName(tag))) result.push_back(dm.cdsParams.Text(row, "Name"));
    return result;
  };
  EXPECT_EQ(names("img"), (std::vector<std::string_view>{"id", "onclick", "src"}));
  EXPECT_EQ(names("BR"), (std::vector<std::string_view>{"id", "clear"}));
  EXPECT_TRUE(names("NOPE").empty());
  dm.SetDocumentKind(1010);
  EXPECT_TRUE(dm.ScriptHostTables());
  dm.SetDocumentKind(77);  // unknown kind: nothing changes
  EXPECT_EQ(dm.DocumentKind(), 1010);
}

TEST(ScanIniSections, SectionsWithTheirRanges) {
  DocumentVariables().push_back({});
  // Starts with a stray entry to show the scan replaces the list. "[Main]" spans 6 to the
  // exclusive 12, just past "]". "  [Two" has no closing bracket yet is listed from 14, its line
  // start with blanks, to 20, its CR. The lone "[" gives nothing, and the last "[x]" needs no line
  // end.
  TdmCommon::ScanIniSections("; c\r\n[Main]\r\n  [Two\r\nkey=1\r\n[\r\n[x]");
  const TLangsVarInfArray& list = DocumentVariables();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Name, "Main");
  EXPECT_EQ(list[0].StartPos, 6);
  EXPECT_EQ(list[0].EndPos, 12);
  EXPECT_EQ(list[1].Name, "Two");
  EXPECT_EQ(list[1].StartPos, 14);
  EXPECT_EQ(list[1].EndPos, 20);
  EXPECT_EQ(list[2].Name, "x");
  EXPECT_EQ(list[2].Category, 0);
}

TEST(KindLabels, FixedWidths) {
  // Codes 1 to 12 map to labels padded with blanks to a fixed width, and codes outside that range
  // give "".
  const std::vector<std::pair<int, std::string_view>> cases = {
      {1, "Variant"}, {4, "String "}, {6, "Array  "}, {8, "Currency"}, {9, "method "},
      {10, "property"}, {11, "function"}, {12, "const   "}, {0, ""}, {13, ""}};
  for (const auto& [code, label] : cases) EXPECT_EQ(KindLabel(code), label) << code;
  EXPECT_EQ(kVarLabel.size(), 11u);
  EXPECT_EQ(kSubLabel.size(), 10u);
}

}  // namespace
}  // namespace quarn
