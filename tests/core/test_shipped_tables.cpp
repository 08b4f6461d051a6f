// Consistency of the shipped language tables: every table loads, and every
// reference between rows and tables points at something that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

TEST(ShippedTables, EveryDesignedFileShipsAndLoads) {
  const std::vector<std::string> files = TableFilesIn(DataFolder());
  const std::set<std::string> shipped(files.begin(), files.end());
  for (const char* name :
       {"WSObj.d",   "WSObjPM.d",   "HtmObj.d",    "HtmObjPM.d", "AspObj51.d", "AspObjPM51.d", "AspObj402.d",
        "AspObjPM402.d", "ActXObj.d", "ActXObjPM.d", "VbsObj.d",  "VbsObjPM.d", "JsObj.d",     "JsObjPM.d",
        "WscObj.d",  "WscObjPM.d",  "VbsFunc.d",   "JsFunc.d",   "WsfFunc.d",  "WscFunc.d",   "Tst401.d",
        "Pst401.d",  "Ttr401.d",    "Ptr401.d",    "Tfr401.d",   "Pfr401.d",   "Vfr401.d",    "TfrA401.d",
        "PfrA401.d", "VfrA401.d",   "TWsf10.d",    "PWsf10.d",   "VWsf10.d",   "TWsc10.d",    "PWsc10.d",
        "VWsc10.d",  "Pcss1.d",     "Pcss2.d",     "Pcss21.d"})
    EXPECT_TRUE(shipped.count(name)) << name;
  for (const std::string& name : files) {
    TLangTable table(DataFolder() + name);
    EXPECT_TRUE(table.Open()) << name;
    EXPECT_GE(table.NameField(), 0) << name;
  }
}

// Elements of a tag table: every row but the comment, the declarations and
// processing instructions, and the two pseudo rows.
int ElementCount(const TLangTable& tags) {
  int count = 0;
  for (int row = 0; row < tags.RecordCount(); ++row) {
    const std::string_view name = tags.Text(row, "Name");
    count += name.front() != '_' && name.front() != '!' && name.front() != '?' && name != "EMPTY";
  }
  return count;
}

TEST(ShippedTables, HtmlSetsAreComplete) {
  struct Set {
    int kind;
    int elements;
    bool html;  // an HTML 4.01 set, with its DOCTYPE row and the shared value types
  };
  const std::vector<Set> sets = {{0, 77, true}, {1, 89, true}, {2, 91, true}, {1000, 91, true},
                                 {1010, 12, false}, {1110, 17, false}};
  TdmHtml dm(AppFolder());
  for (const auto& [kind, elements, html] : sets) {
    dm.SetDocumentKind(kind);
    ASSERT_TRUE(dm.cdsTags.Active() && dm.cdsParams.Active() && dm.cdsValues.Active()) << kind;
    EXPECT_EQ(ElementCount(dm.cdsTags), elements) << kind;
    for (const char* pseudo : {"__always", "EMPTY", "!--"}) EXPECT_GE(dm.cdsTags.FindName(pseudo), 0) << kind << ' ' << pseudo;
    EXPECT_EQ(dm.cdsTags.FindName("!DOCTYPE") >= 0, html) << kind;
    EXPECT_FALSE(dm.cdsTags.Lines(dm.cdsTags.FindName("EMPTY"), "InChild").empty()) << kind;
    // Children named by a tag are tag rows.
    for (int row = 0; row < dm.cdsTags.RecordCount(); ++row)
      for (const char* field : {"InChild", "OutChild"})
        for (std::string_view child : dm.cdsTags.Lines(row, field))
          EXPECT_GE(dm.cdsTags.FindName(child), 0) << kind << ' ' << dm.cdsTags.Text(row, "Name") << ' ' << child;
    // Attributes belong to a tag or a group and name an existing value row.
    for (int row = 0; row < dm.cdsParams.RecordCount(); ++row) {
      const std::int64_t idTag = dm.cdsParams.Integer(row, "IdTag");
      EXPECT_TRUE(dm.cdsTags.FindId(idTag) >= 0 || (idTag >= kCoreParamTag && idTag <= kCommEventTag)) << kind << ' ' << row;
      // Every attribute takes a value, so it has a value row (insertion adds
      // ="" by it); only the declaration texts of !DOCTYPE take none.
      const std::int64_t valueId = dm.cdsParams.Integer(row, "ValueID");
      if (html && idTag == dm.cdsTags.Integer(dm.cdsTags.FindName("!DOCTYPE"), "Id")) {
        EXPECT_EQ(valueId, 0) << kind << ' ' << row;
      } else {
        EXPECT_GE(dm.cdsValues.FindId(valueId), 0) << kind << ' ' << dm.cdsParams.Text(row, "Name");
      }
      EXPECT_FALSE(dm.cdsParams.Text(row, "Hint").empty()) << kind << ' ' << row;
    }
    for (int row = 0; row < dm.cdsTags.RecordCount(); ++row)
      EXPECT_FALSE(dm.cdsTags.Text(row, "Hint").empty()) << kind << ' ' << row;
    // The language value type keeps the id that insertion treats specially;
    // the script file sets leave that id unused.
    const int language = dm.cdsValues.FindId(13);
    if (html) {
      EXPECT_EQ(dm.cdsValues.Text(language, "Values"), "?lang") << kind;
    } else {
      EXPECT_LT(language, 0) << kind;
    }
    // The file and address types keep the ids the editor's links know.
    EXPECT_EQ(dm.cdsValues.Text(dm.cdsValues.FindId(kAddressValueType), "Values"), "?uri") << kind;
    if (html) {
      EXPECT_EQ(dm.cdsValues.Text(dm.cdsValues.FindId(kPictureValueType), "Values"), "?img") << kind;
      // A link lists the page's anchors: no picker directive takes its place.
      EXPECT_EQ(dm.cdsValues.Text(dm.cdsValues.FindId(kPageLinkValueType), "Values"), "?#a") << kind;
    }
  }
}

TEST(ShippedTables, FileAttributesHaveTheLinkTypes) {
  struct Case {
    int kind;
    const char* tag;
    const char* attribute;
    int valueType;
  };
  const std::vector<Case> cases = {
      {1, "A", "href", kPageLinkValueType},  {1, "AREA", "href", kPageLinkValueType}, {1, "LINK", "href", kAddressValueType},
      {1, "BASE", "href", kAddressValueType}, {1, "SCRIPT", "src", kAddressValueType}, {1, "FORM", "action", kAddressValueType},
      {1, "IMG", "src", kPictureValueType},  {1, "BODY", "background", kPictureValueType},
      {1010, "SCRIPT", "src", kAddressValueType},
  };
  TdmHtml dm(AppFolder());
  for (const Case& c : cases) {
    dm.SetDocumentKind(c.kind);
    const int row = dm.FindTagAttribute(c.tag, c.attribute);
    ASSERT_GE(row, 0) << c.kind << ' ' << c.tag << ' ' << c.attribute;
    EXPECT_EQ(dm.cdsParams.Integer(row, "ValueID"), c.valueType) << c.kind << ' ' << c.tag << ' ' << c.attribute;
  }
}

// The attributes of a tag in the set of a document kind, by name.
std::set<std::string> AttributeNames(TdmHtml& dm, int kind, const char* tag) {
  dm.SetDocumentKind(kind);
  std::set<std::string> names;
  for (const int row : dm.TagAttributes(dm.cdsTags.FindName(tag))) names.insert(std::string(dm.cdsParams.Text(row, "Name")));
  return names;
}

TEST(ShippedTables, ScriptFileSetsNestAndNameTheirAttributes) {
  TdmHtml dm(AppFolder());
  EXPECT_EQ(AttributeNames(dm, 1010, "SCRIPT"), (std::set<std::string>{"language", "src"}));
  EXPECT_EQ(AttributeNames(dm, 1010, "object"), (std::set<std::string>{"id", "classid", "progid", "events"}));
  EXPECT_EQ(AttributeNames(dm, 1110, "registration"),
            (std::set<std::string>{"progid", "classid", "description", "version", "remotable"}));
  EXPECT_TRUE(AttributeNames(dm, 1110, "property").count("internalName"));
  struct Nesting {
    int kind;
    const char* parent;
    const char* child;
  };
  for (const auto& [kind, parent, child] : std::vector<Nesting>{{1010, "EMPTY", "job"}, {1010, "job", "runtime"},
                                                                {1010, "runtime", "named"}, {1110, "public", "method"},
                                                                {1110, "method", "parameter"}, {1110, "property", "get"}}) {
    dm.SetDocumentKind(kind);
    std::set<std::string_view> children;
    for (std::string_view name : dm.cdsTags.Lines(dm.cdsTags.FindName(parent), "InChild")) children.insert(name);
    EXPECT_TRUE(children.count(child)) << kind << ' ' << parent << ' ' << child;
  }
}

TEST(ShippedTables, CssLevelsAreComplete) {
  const std::vector<std::pair<int, int>> levels = {{0, 53}, {1, 122}, {2, 115}};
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

// Lengths, percentages, angles, times and frequencies of a property are one
// leading "?clpn" line with a flag per unit list, never type lines.
TEST(ShippedTables, CssUnitsAreLengthDirectives) {
  const std::set<std::string_view> unitTypes = {"<length>", "<percentage>", "<angle>", "<time>", "<frequency>"};
  TdmHtml dm(AppFolder());
  for (const int level : {0, 1, 2}) {
    dm.SetCssLevel(level);
    for (int row = 0; row < dm.cdsProp.RecordCount(); ++row) {
      if (dm.cdsProp.Integer(row, "Id") >= kFirstCssTypeId) continue;
      const std::vector<std::string_view> values = dm.cdsProp.Lines(row, "Values");
      for (size_t k = 0; k < values.size(); ++k) {
        EXPECT_FALSE(unitTypes.count(values[k])) << level << ' ' << dm.cdsProp.Text(row, "Name") << ' ' << values[k];
        if (k > 0) {
          EXPECT_FALSE(values[k].starts_with("?")) << level << ' ' << dm.cdsProp.Text(row, "Name");
        }
      }
    }
    const int width = dm.cdsProp.FindName("width");
    EXPECT_EQ(dm.cdsProp.Text(width, "Values"), "?clpn11000\nauto") << level;
    const TValueChoices choices = dm.CssValuesFor(dm.cdsProp.Integer(width, "Id"), true, false);
    EXPECT_EQ(choices.picker, vpLength) << level;
    EXPECT_EQ(choices.units, (std::vector<std::string>{"em", "ex", "px", "in", "cm", "mm", "pt", "pc", "%"})) << level;
    EXPECT_EQ(choices.values, std::vector<std::string>{"auto"}) << level;
  }
}

// Each level offers the properties and values of its own version only.
TEST(ShippedTables, CssLevelsKeepTheirOwnValues) {
  struct Case {
    int level;
    const char* property;
    const char* value;  // nullptr: only whether the property is offered
    bool present;
  };
  const std::vector<Case> cases = {
      {0, "display", "table", false},     {0, "display", "block", true},      {0, "border-style", nullptr, true},
      {0, "white-space", "pre-wrap", false}, {0, "position", nullptr, false}, {1, "font-stretch", nullptr, true},
      {1, "display", "marker", true},     {1, "display", "inline-block", false}, {2, "font-stretch", nullptr, false},
      {2, "display", "inline-block", true}, {2, "display", "marker", false},  {2, "font-weight", "700", true},
      {0, "<angle>", nullptr, false},     {1, "<angle>", nullptr, true},
  };
  TdmHtml dm(AppFolder());
  for (const Case& c : cases) {
    dm.SetCssLevel(c.level);
    const int row = dm.cdsProp.FindName(c.property);
    if (!c.value) {
      EXPECT_EQ(row >= 0, c.present) << c.level << ' ' << c.property;
      continue;
    }
    ASSERT_GE(row, 0) << c.level << ' ' << c.property;
    const std::vector<std::string_view> values = dm.cdsProp.Lines(row, "Values");
    EXPECT_EQ(std::find(values.begin(), values.end(), c.value) != values.end(), c.present)
        << c.level << ' ' << c.property << ' ' << c.value;
  }
  // The CSS1 border styles lack the value CSS2 added.
  dm.SetCssLevel(0);
  const std::vector<std::string_view> styles = dm.cdsProp.Lines(dm.cdsProp.FindName("<border-style>"), "Values");
  EXPECT_EQ(std::find(styles.begin(), styles.end(), "hidden"), styles.end());
}

// Member rows: each has a hint, every object it gives ("A-B": both) is
// an object of its environment or one of the shared ones, and every "O="
// parameter line names such an object.
void CheckMembers(const TqnLangsPMCDS& members, const TqnLangsObjectCDS* objects, const std::set<std::string>& shared) {
  auto known = [&](const std::string& name) {
    return (objects && objects->FindName(name, TNameCase::Insensitive) >= 0) || shared.count(name) > 0;
  };
  for (int row = 0; row < members.RecordCount(); ++row) {
    const std::string_view name = members.Text(row, members.NameField());
    EXPECT_FALSE(members.Text(row, members.fHint).empty()) << members.FileName() << ' ' << name;
    for (std::string_view line : members.Lines(row, members.fParams)) {
      if (line.starts_with("O=")) {
        EXPECT_TRUE(known(std::string(line.substr(2)))) << members.FileName() << ' ' << name << ' ' << line;
      }
    }
    const std::string_view retObj = members.Text(row, members.fRetObj);
    if (retObj.empty() || members.Integer(row, members.fRetType) == ltConst) continue;
    for (const bool called : {false, true})
      EXPECT_TRUE(known(std::string(RetObjFor(retObj, called)))) << members.FileName() << ' ' << name << ' ' << retObj;
  }
}

// Object tables: every member id of an object row exists.
void CheckObjectPair(const TqnLangsObjectCDS& objects, const std::set<std::string>& shared) {
  ASSERT_TRUE(objects.Active()) << objects.FileName();
  ASSERT_TRUE(objects.ObjPM.Active()) << objects.FileName();
  for (int row = 0; row < objects.RecordCount(); ++row)
    for (const std::int64_t id : objects.MemberIds(row))
      EXPECT_GE(objects.ObjPM.FindId(id), 0) << objects.FileName() << ' ' << objects.Text(row, objects.NameField()) << ' ' << id;
  CheckMembers(objects.ObjPM, &objects, shared);
}

TEST(ShippedTables, ObjectTablesReferToWhatExists) {
  TdmCommon common(AppFolder());
  TdmCommon older(AppFolder(), false);
  TdmVbs vbs(AppFolder());
  common.LoadSpareObjects("WscObj.d", "WscObjPM.d");
  const std::vector<const TqnLangsObjectCDS*> pairs = {&common.cdsWSObj, &common.cdsHtmObj,  &common.cdsAspObj,
                                                       &common.cdsActXObj, &common.cdsExt1Obj, &older.cdsAspObj,
                                                       &vbs.cdsVbsObj,     &vbs.cdsJsObj};
  std::set<std::string> shared;
  for (const TqnLangsObjectCDS* objects : pairs)
    for (int row = 0; row < objects->RecordCount(); ++row) shared.insert(std::string(objects->Text(row, objects->NameField())));
  for (const TqnLangsObjectCDS* objects : pairs) CheckObjectPair(*objects, shared);
  for (const char* file : {"WsfFunc.d", "WscFunc.d"}) {
    common.LoadSpareFunc(file);
    ASSERT_TRUE(common.cdsExt1Func.Active()) << file;
    CheckMembers(common.cdsExt1Func, nullptr, shared);
  }
  for (const TqnLangsPMCDS* functions : {&vbs.cdsVbsFunc, &vbs.cdsJsFunc}) CheckMembers(*functions, nullptr, shared);
}

// Every element of the widest tag set has its page object, through which
// a page element is typed by its tag.
TEST(ShippedTables, EveryElementHasItsPageObject) {
  TdmCommon common(AppFolder());
  TdmHtml html(AppFolder());
  html.SetDocumentKind(1000);
  ASSERT_TRUE(common.cdsHtmObj.Active() && html.cdsTags.Active());
  for (int row = 0; row < html.cdsTags.RecordCount(); ++row) {
    const std::string tag(html.cdsTags.Text(row, "Name"));
    if (std::isalpha(static_cast<unsigned char>(tag.front())) && tag != "EMPTY") {
      EXPECT_GE(common.cdsHtmObj.FindName("HTML_" + tag), 0) << tag;
    }
  }
  EXPECT_GE(common.cdsHtmObj.FindName("HTMLElement"), 0);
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

// JScript names are told apart by case; VBScript, HTML and CSS names are not.
TEST(ShippedTables, NamesFollowTheLanguageCaseRule) {
  TdmVbs vbs(AppFolder());
  TdmHtml html(AppFolder());
  html.SetDocumentKind(0);
  struct Case {
    const TLangTable* table;
    const char* name;
    const char* otherCase;
    bool otherFound;
  };
  const std::vector<Case> cases = {
      {&vbs.cdsJsObj, "Math", "math", false},    {&vbs.cdsJsFunc, "parseInt", "ParseInt", false},
      {&vbs.cdsVbsFunc, "MsgBox", "msgbox", true}, {&vbs.cdsVbsObj, "RegExp", "REGEXP", true},
      {&html.cdsTags, "IMG", "img", true},          {&html.cdsProp, "font-size", "FONT-SIZE", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.table->Active()) << c.table->FileName();
    EXPECT_GE(c.table->FindName(c.name), 0) << c.name;
    EXPECT_EQ(c.table->FindName(c.otherCase) >= 0, c.otherFound) << c.otherCase;
  }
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
  common.LoadSpareObjects("WscObj.d", "WscObjPM.d");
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
      {&common.cdsHtmObj, "document", "forms", "HTMLElementCollection", "HTML_FORM"},
      {&common.cdsHtmObj, "window", "frames", "frames", "window"},
      {&common.cdsHtmObj, "HTML_TABLE", "rows", "HTMLElementCollection", "HTML_TR"},
      {&common.cdsHtmObj, "HTML_SELECT", "options", "HTMLElementCollection", "HTML_OPTION"},
      {&common.cdsHtmObj, "HTMLElement", "style", "style", "style"},
      {&common.cdsHtmObj, "event", "srcElement", "HTMLElement", "HTMLElement"},
      {&common.cdsExt1Obj, "ScriptComponent", "element", "HTMLElement", "HTMLElement"},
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
      {&common.cdsHtmObj, {"window", "document", "navigator", "location", "history", "screen", "event"}},
      {&common.cdsExt1Obj, {"element", "Response"}},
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
