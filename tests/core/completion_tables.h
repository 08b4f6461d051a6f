// Small language tables for the completion and scanner tests: an application
// folder with a file-system family, a host object, page objects and functions.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/app_paths.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/lang_routines.h"
#include "test_support.h"

namespace quarn::test {

// Builds the JSON text of a member table: the case rule for names, nine typed columns and the
// given rows. Each row must list its nine values in the column order, which M does; the JavaScript
// tables pass "sensitive" as nameCase.
inline std::string MemberTable(const nlohmann::json& rows, const char* nameCase = "insensitive") {
  const nlohmann::json fields = nlohmann::json::array(
      {{"Id", "integer"}, {"Name", "string"}, {"Type", "integer"}, {"RetType", "integer"}, {"RetObj", "string"},
       {"Params", "memo"}, {"Hint", "string"}, {"Values", "memo"}, {"HelpFile", "string"}});
  // dump() gives compact JSON text, which WriteFile stores unchanged as a table file.
  return nlohmann::json{{"case", nameCase}, {"fields", fields}, {"rows", rows}}.dump();
}

// Same layout as MemberTable but with the five object columns, filled by rows from O.
inline std::string ObjectTable(const nlohmann::json& rows, const char* nameCase = "insensitive") {
  const nlohmann::json fields = nlohmann::json::array(
      {{"Name", "string"}, {"Params", "memo"}, {"Default", "boolean"}, {"DefaultProp", "boolean"}, {"HelpFile", "string"}});
  return nlohmann::json{{"case", nameCase}, {"fields", fields}, {"rows", rows}}.dump();
}

// Id, Name, Type (9 method, 10 property, 11 function), RetType, RetObj, Params, Hint, Values.
inline nlohmann::json M(int id, const char* name, int type, int retType, const char* retObj = "",
                        const char* params = "", const char* hint = "", const char* values = "") {
  // The ninth value fills HelpFile with an empty text. Params and Values are memo texts split into
  // lines by "\n". The tests show how a line is used: OpenTextFile's "=1,2,8" line offers 1, 2 and
  // 8 for the second argument, and its "=b" line offers false and true for the third.
  return nlohmann::json::array({id, name, type, retType, retObj, params, hint, values, ""});
}
// members lists Ids of the matching PM table, one per line. For example, FileSystemObject's
// "1\n2\n3\n4\n5\n6" gives the six names the tests expect after "fso.".
inline nlohmann::json O(const char* name, const char* members, bool isDefault = false, bool defaultProp = false) {
  return nlohmann::json::array({name, members, isDefault, defaultProp, ""});
}

// The application folder of the fixture tables (written once per process).
inline std::string FixtureAppFolder() {
  // The function-local static is initialised only once, so every CompletionFixture in the process
  // reads the same folder. That also keeps the copy_file calls below from running a second time
  // into files that already exist.
  static const std::string folder = [] {
    const std::filesystem::path app = MakeTempDir("tables");
    // All tables go into the Data subfolder of the application folder.
    const auto data = app / "Data";
    using nlohmann::json;
    WriteFile(data / "ActXObj.d",
              ObjectTable(json::array({O("FileSystemObject", "1\n2\n3\n4\n5\n6"), O("Drives", "10\n11"),
                                       O("Drive", "12"), O("Folder", "20\n21"), O("Files", "22\n23"),
                                       O("File", "30\n31\n32\n33")})));
    // A RetObj such as "Drives-Drive" names both a collection and its item: the tests get Drives
    // members without a call and Drive members with one. Id 4 names an object that no table holds,
    // and Id 5 returns FileSystemObject itself, so chains like "fso.Again.Again" can repeat.
    WriteFile(data / "ActXObjPM.d",
              MemberTable(json::array(
                  {M(1, "GetFile", 9, 5, "File", "FilePath", "File object of a path"),
                   M(2, "Drives", 10, 5, "Drives-Drive", "", "Every drive"),
                   M(3, "GetFolder", 9, 5, "Folder", "FolderPath", "Folder object of a path"),
                   M(4, "Broken", 10, 5, "Nowhere", "", "Names a missing object"),
                   M(5, "Again", 10, 5, "FileSystemObject-FileSystemObject", "", "Itself again"),
                   M(6, "OpenTextFile", 9, 1, "", "FileName\n=1,2,8\n=b\n\"=ASCII,Unicode", "Opens a text file"),
                   M(10, "Item", 10, 5, "Drive", "Key", "One drive"), M(11, "Count", 10, 2, "", "", "Number of drives"),
                   M(12, "DriveLetter", 10, 4, "", "", "Letter of the drive"),
                   M(20, "Files", 10, 5, "Files-File", "", "The files of the folder"),
                   M(21, "Name", 10, 4, "", "", "Name of the folder"),
                   M(22, "Item", 10, 5, "File", "Key", "One file"), M(23, "Count", 10, 2, "", "", "Number of files"),
                   M(30, "Name", 10, 4, "", "", "Name of the file"), M(31, "Size", 10, 2, "", "", "Size in bytes"),
                   M(32, "Visible", 10, 3, "", "", "Shown or not", "=b"),
                   M(33, "Mode", 10, 2, "", "", "Open mode", "1\n2\n8")})));
    // WScript is marked default, so the tests find it as a global name with no creating statement.
    WriteFile(data / "WSObj.d", ObjectTable(json::array({O("WScript", "1\n2", true), O("WshShell", "3")})));
    WriteFile(data / "WSObjPM.d",
              MemberTable(json::array({M(1, "Echo", 9, 1, "", "Text\nMore", "Shows text"),
                                       M(2, "CreateObject", 9, 5, "Object", "\"=X", "Creates an object"),
                                       M(3, "Run", 9, 2, "", "Command\n=0,1,2", "Runs a program")})));
    WriteFile(data / "VbsObj.d", ObjectTable(json::array({O("Err", "1", true)})));
    WriteFile(data / "VbsObjPM.d", MemberTable(json::array({M(1, "Number", 10, 2, "", "", "Error number")})));
    // These rows are the global VBScript functions. CreateObject and GetObject have RetObj
    // "Object", which the tests need for them to appear after "Set x = ", while MsgBox and Len are
    // then left out.
    WriteFile(data / "VbsFunc.d",
              MemberTable(json::array({M(1, "MsgBox", 11, 2, "", "Prompt\n=0,1,2\nTitle", "Shows a message"),
                                       M(2, "CreateObject", 11, 5, "Object", "\"=X", "Creates an object"),
                                       M(3, "GetObject", 11, 5, "Object", "PathName\nClass", "Object of a file"),
                                       M(4, "Len", 11, 2, "", "Text", "Length of a text")})));
    // Every JavaScript table is case-sensitive, unlike the others, so names must match exactly.
    WriteFile(data / "JsObj.d",
              ObjectTable(json::array({O("Date", "1", true), O("ActiveXObject", ""), O("String", "2", true)}), "sensitive"));
    WriteFile(data / "JsObjPM.d",
              MemberTable(json::array({M(1, "getDay", 9, 2, "", "", "Day of the week"),
                                       M(2, "length", 10, 2, "", "", "Number of characters")}),
                          "sensitive"));
    WriteFile(data / "JsFunc.d",
              MemberTable(json::array({M(1, "parseInt", 11, 2, "", "text\nradix", "Whole number of a text"),
                                       M(2, "GetObject", 11, 5, "Object", "path", "Object of a file")}),
                          "sensitive"));
    // window is both default and default-property. The page tests expect focus on elements and
    // submit on forms, so the form and element objects need Ids 4 and 5.
    WriteFile(data / "HtmObj.d",
              ObjectTable(json::array({O("window", "1\n2", true, true), O("document", "3"), O("HTMLElement", "4"),
                                       O("HTML_FORM", "5")})));
    WriteFile(data / "HtmObjPM.d",
              MemberTable(json::array({M(1, "alert", 9, 1, "", "message", "Shows a message box"),
                                       M(2, "document", 10, 5, "document", "", "The page"),
                                       M(3, "write", 9, 1, "", "text", "Writes into the page"),
                                       M(4, "focus", 9, 1, "", "", "Gives the element the focus"),
                                       M(5, "submit", 9, 1, "", "", "Sends the form")})));
    WriteFile(data / "AspObj51.d", ObjectTable(json::array({O("Response", "1", true)})));
    WriteFile(data / "AspObjPM51.d", MemberTable(json::array({M(1, "Write", 9, 1, "", "text", "Writes")})));
    // The tests show that document kind 13 adds JobOnly and kind 14 adds CompOnly together with
    // the Component object.
    WriteFile(data / "WsfFunc.d", MemberTable(json::array({M(1, "JobOnly", 11, 1, "", "", "A job file function")})));
    WriteFile(data / "WscObj.d", ObjectTable(json::array({O("Component", "1", true)})));
    WriteFile(data / "WscObjPM.d", MemberTable(json::array({M(1, "Member", 9, 1, "", "", "A component member")})));
    WriteFile(data / "WscFunc.d", MemberTable(json::array({M(1, "CompOnly", 11, 1, "", "", "A component function")})));
    // These three tables are copied from the staged program data instead of written here. With
    // default options copy_file reports an error if a target already exists.
    for (const char* name : {"Ttr401.d", "Ptr401.d", "Vfr401.d"})
      std::filesystem::copy_file(StageBin() / "Data" / name, data / name);
    // Returned with a trailing "/".
    return app.string() + "/";
  }();
  return folder;
}

// The data modules over the fixture tables and the engine.
struct CompletionFixture {
  // Members are initialised in declaration order, so common, vbs and html are built before
  // routines receives them. Moving routines above them would hand it modules that are not yet
  // built.
  TdmCommon common{FixtureAppFolder()};
  TdmVbs vbs{FixtureAppFolder()};
  TdmHtml html{FixtureAppFolder()};
  // routines gets common and vbs, plus the address of html.
  TLangRoutines routines{common, vbs, &html};

  CompletionFixture() {
    // Puts the HTML module in document kind 1 before each test.
    html.SetDocumentKind(1);
    // DocumentVariables() returns state that outlives a fixture, so it is cleared here to stop
    // variables found in one test from showing up in the next.
    DocumentVariables().clear();
  }
};

}  // namespace quarn::test
