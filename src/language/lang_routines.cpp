// TLangRoutines: active tables, lookups, chain resolution, completion lists,
// call hints, descriptions and the completion request by highlighter.
#include "language/lang_routines.h"

#include <QCollator>
#include <QString>
#include <algorithm>
#include <cassert>
#include <filesystem>

#include "editor/file_types.h"
#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
#include "foundation/text_utils.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/script_blocks.h"

namespace quarn {
namespace {

// The item labels are padded with spaces and end in a tab, so the name after them starts a column
// of its own; ItemName reads the name back from the text after the first space.
constexpr std::string_view kIdItemLabel = "id           \t";
constexpr std::string_view kNameItemLabel = "name     \t";
constexpr std::string_view kPropertyItemLabel = "property \t";

// Page-like kinds are HTML, WSF and WSC; AddVariables uses this to decide whether include-file
// variables are listed.
bool IsPageLike(int fileKind) { return fileKind == kKindHtml || fileKind == kKindWsf || fileKind == kKindWsc; }

// Variable items follow the same "kind \tname\t detail" layout as table rows, so ItemName and
// GetItemDescription treat both alike.
std::string VariableItem(const TLangsVarInfRec& v) { return v.KindLabel + " \t" + v.Name + "\t " + v.Detail; }

std::string PageItem(bool id, const TPageElement& element) {
  return std::string(id ? kIdItemLabel : kNameItemLabel) + element.Name + "\t " + element.Tag;
}

// Plain entries carry origin 0, which GetItemDescription answers with a document variable lookup
// by the item's name.
void AddPlain(TCompletionList& list, std::string_view text) { list.push_back({std::string(text), 0}); }

// Only ASCII letters, digits and underscore count, so InsertCompletion stops widening the replaced
// word at any other byte.
bool IsWordChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

}  // namespace

// Until ActivateLanguageTables runs, the settings are VBScript's and tables_ is empty, so every
// lookup fails.
TLangRoutines::TLangRoutines(TdmCommon& common, TdmVbs& vbs, const TdmHtml* html)
    : common_(common), vbs_(vbs), html_(html), settings_(&LangSettingsOf(slVBScript)) {}

// Pair order decides lookups: FindObject and FindGlobal return the first match in list order.
// Language objects therefore shadow host objects, host objects shadow ActiveX objects, and those
// shadow the WSF/WSC extension tables. TFoundRow.Pair and item origins hold indexes into this
// list, so a found row is only meaningful until the next activation rebuilds it.
void TLangRoutines::ActivateLanguageTables(TScriptLanguage language, const TLangContext& context) {
  settings_ = &LangSettingsOf(language);
  context_ = context;
  tables_.clear();
  if (language == slJScript) {
    tables_.push_back({&vbs_.cdsJsObj, &vbs_.cdsJsObjPM});
    // A pair with no object table is a function table: its member rows are global functions,
    // reached through FindObject(name, true) and FindGlobal.
    tables_.push_back({nullptr, &vbs_.cdsJsFunc});
  } else {
    tables_.push_back({&vbs_.cdsVbsObj, &vbs_.cdsVbsObjPM});
    tables_.push_back({nullptr, &vbs_.cdsVbsFunc});
  }
  // The host model defaults to the WSH objects. Pages choose ASP or HTML objects by whether the
  // caret is in a server block. Other files take the HTML model before the ASP one when both flags
  // are set.
  TLangDatasetPair host{&common_.cdsWSObj, &common_.cdsWSObjPM};
  if (context.FileKind == kKindHtml) {
    host = context.InServerBlock ? TLangDatasetPair{&common_.cdsAspObj, &common_.cdsAspObjPM}
                                 : TLangDatasetPair{&common_.cdsHtmObj, &common_.cdsHtmObjPM};
  } else if (context.ObjectModelHtml) {
    host = {&common_.cdsHtmObj, &common_.cdsHtmObjPM};
  } else if (context.ObjectModelAsp) {
    host = {&common_.cdsAspObj, &common_.cdsAspObjPM};
  }
  tables_.push_back(host);
  tables_.push_back({&common_.cdsActXObj, &common_.cdsActXObjPM});
  // The extension tables are loaded again into the shared Ext1 datasets on each activation for a
  // WSF or WSC file.
  if (context.FileKind == kKindWsf) {
    common_.LoadSpareFunc("WsfFunc.d");
    tables_.push_back({nullptr, &common_.cdsExt1Func});
  } else if (context.FileKind == kKindWsc) {
    common_.LoadSpareObjects("WscObj.d", "WscObjPM.d");
    tables_.push_back({&common_.cdsExt1Obj, &common_.cdsExt1ObjPM});
    common_.LoadSpareFunc("WscFunc.d");
    tables_.push_back({nullptr, &common_.cdsExt1Func});
  }
}

// The scan result lands in items_, which BuildCompletionList, GetCallHint, GetMemberDescription
// and InsertCompletion read afterwards.
void TLangRoutines::ScanExpression(std::string_view statement, int caretColumn) {
  quarn::ScanExpression(*settings_, statement, caretColumn, items_);
}

// An empty name, or one containing a single quote, finds nothing. With inFunctionTables only
// function pairs are searched, and their member tables are used. Otherwise only object tables are
// searched. The name is compared by the language's case rule.
TFoundRow TLangRoutines::FindObject(std::string_view name, bool inFunctionTables) const {
  if (name.empty() || name.find('\'') != std::string_view::npos) return {};
  for (size_t i = 0; i < tables_.size(); ++i) {
    const TLangTable* table = tables_[i].Obj;
    if (inFunctionTables) table = tables_[i].Obj ? nullptr : static_cast<const TLangTable*>(tables_[i].PM);
    if (!table) continue;
    const int row = table->FindName(name, Case());
    if (row >= 0) return {static_cast<int>(i), row};
  }
  return {};
}

// Members are reached through the object row's list of member ids. Each id is looked up in the
// same pair's member table and its name compared; ids missing from that table are skipped. A
// function pair has no object table and yields nothing.
TFoundRow TLangRoutines::FindMember(std::string_view name, TFoundRow object) const {
  if (!object) return {};
  const TqnLangsObjectCDS* obj = ObjectTable(object.Pair);
  const TqnLangsPMCDS* pm = MemberTable(object.Pair);
  if (!obj) return {};
  for (const std::int64_t id : obj->MemberIds(object.Row)) {
    const int row = pm->FindId(id);
    if (row >= 0 && SameName(*settings_, pm->Text(row, pm->NameField()), name)) return {object.Pair, row};
  }
  return {};
}

// Function tables are searched directly. In object pairs, only objects flagged as default-property
// objects contribute their members. Such members can therefore be used without an object prefix.
TFoundRow TLangRoutines::FindGlobal(std::string_view name) const {
  for (size_t i = 0; i < tables_.size(); ++i) {
    const TqnLangsObjectCDS* obj = tables_[i].Obj;
    if (!obj) {
      const int row = tables_[i].PM->FindName(name, Case());
      if (row >= 0) return {static_cast<int>(i), row};
      continue;
    }
    // Every object row is tried in row order, and the first default-property object that has the
    // member wins.
    for (int row = 0; row < obj->RecordCount(); ++row) {
      if (!obj->Boolean(row, obj->fDefaultProp)) continue;
      if (const TFoundRow member = FindMember(name, {static_cast<int>(i), row})) return member;
    }
  }
  return {};
}

// This is FNV-1a over bytes lowered to ASCII lower case. Hash and equality must both ignore case
// the same way, or names that compare equal could land in different buckets.
size_t TVarNameIndex::TNoCaseHash::operator()(std::string_view text) const {
  size_t hash = 1469598103934665603ULL;
  for (const char ch : text) hash = (hash ^ static_cast<unsigned char>(LowerAscii(ch))) * 1099511628211ULL;
  return hash;
}

bool TVarNameIndex::TNoCaseEqual::operator()(std::string_view a, std::string_view b) const {
  return SameTextIgnoringCase(a, b);
}

// After a reset, the next Sync reindexes the whole list from entry 0.
void TVarNameIndex::Reset() {
  map_.clear();
  indexed_ = 0;
}

// Sync is incremental: only entries appended since the last call are indexed. A list shorter than
// the indexed count forces a full rebuild; for example, 5 indexed and 3 present reindexes entries
// 0 to 2. Entries replaced in place at the same size are not seen here; Find catches them by
// validating its hit.
void TVarNameIndex::Sync() {
  if (list_.size() < indexed_) Reset();
  for (; indexed_ < list_.size(); ++indexed_) {
    const std::string& name = list_[indexed_].Name;
    // Lookup by string_view works because both functors declare is_transparent; emplace stores its
    // own copy of the name.
    auto it = map_.find(std::string_view(name));
    if (it == map_.end()) it = map_.emplace(name, std::vector<size_t>()).first;
    it->second.push_back(indexed_);
  }
}

// The returned reference is either the map's vector or a thread-local buffer that the next
// case-sensitive call in the same thread overwrites, so read it before calling again. A hit whose
// positions are out of range or no longer carry the name resets the index, and the second attempt
// rebuilds it from scratch.
const std::vector<size_t>& TVarNameIndex::Find(std::string_view name, bool caseSensitive) {
  static const std::vector<size_t> kNone;
  thread_local std::vector<size_t> exact;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Sync();
    const auto it = map_.find(name);
    // A miss is not validated; it simply means no indexed entry carries the name.
    if (it == map_.end()) return kNone;
    const bool valid = std::all_of(it->second.begin(), it->second.end(), [&](size_t i) {
      return i < list_.size() && SameTextIgnoringCase(list_[i].Name, name);
    });
    if (!valid) {
      Reset();
      continue;
    }
    // Example: with "Foo" at 0 and "foo" at 2, a case-insensitive search for "FOO" returns {0, 2},
    // while a case-sensitive search for "foo" returns {2}.
    if (!caseSensitive) return it->second;
    exact.clear();
    for (const size_t i : it->second)
      if (list_[i].Name == name) exact.push_back(i);
    return exact;
  }
  return kNone;
}

// When several entries share the name, the earliest in list order is returned.
const TLangsVarInfRec* TLangRoutines::FindVariable(std::string_view name) {
  const std::vector<size_t>& positions = VariablePositions(name);
  return positions.empty() ? nullptr : &DocumentVariables()[positions.front()];
}

// Without a registry of program identifiers, a type named by a program
// identifier ("Library.Name") is also looked for as its last part.
static TFoundRow FindObjectOfType(TLangRoutines& r, std::string_view type) {
  if (const TFoundRow found = r.FindObject(type)) return found;
  const size_t dot = type.rfind('.');
  // A type without a dot gets no second try; a trailing dot leaves an empty name, which FindObject
  // rejects.
  return dot == std::string_view::npos ? TFoundRow{} : r.FindObject(type.substr(dot + 1));
}

// A document variable shadows table objects, and table objects shadow functions. A variable whose
// Detail names no known type fails without the tables being tried. A function leads to the object
// named by its RetObj, with the part chosen by whether it was called.
TFoundRow TLangRoutines::ResolveFirstLink(std::string_view name, bool called) {
  if (const TLangsVarInfRec* variable = FindVariable(name)) return FindObjectOfType(*this, variable->Detail);
  if (const TFoundRow object = FindObject(name)) return object;
  const TFoundRow function = FindObject(name, true);
  if (!function) return {};
  const TqnLangsPMCDS* pm = MemberTable(function.Pair);
  const std::string_view retObj = RetObjFor(pm->Text(function.Row, pm->fRetObj), called);
  return retObj.empty() ? TFoundRow{} : FindObject(retObj);
}

// An ltObject result is looked up case-sensitively in the member's own pair only, so it must exist
// there. Other result types are searched across all pairs by the language's case rule.
TFoundRow TLangRoutines::ObjectOfMember(TFoundRow member, bool called) const {
  if (!member) return {};
  const TqnLangsPMCDS* pm = MemberTable(member.Pair);
  const std::string_view retObj = RetObjFor(pm->Text(member.Row, pm->fRetObj), called);
  if (retObj.empty()) return {};
  if (pm->Integer(member.Row, pm->fRetType) == ltObject) {
    const TqnLangsObjectCDS* obj = ObjectTable(member.Pair);
    const int row = obj ? obj->FindName(retObj, TNameCase::Sensitive) : -1;
    return row >= 0 ? TFoundRow{member.Pair, row} : TFoundRow{};
  }
  return FindObject(retObj);
}

// The chain is read from items_.Chain, so callers set it first, as BuildCompletionList and
// GetCallHint do. Example: chain [a, b] with objectExpr c resolves a, then member b's object, then
// member c's object. Resolution stops at the first link that fails.
TFoundRow TLangRoutines::ResolveChain(std::string_view objectExpr, bool called) {
  TChain chain = items_.Chain;
  chain.push_back({std::string(objectExpr), called});
  TFoundRow found = ResolveFirstLink(chain.front().Name, chain.front().Called);
  for (size_t i = 1; i < chain.size() && found; ++i)
    found = ObjectOfMember(FindMember(chain[i].Name, found), chain[i].Called);
  return found;
}

// The element type is the object named by the "Item" member, read as a call. It is empty when
// there is no such member or when the member does not return an object.
std::string TLangRoutines::ElementTypeOf(std::string_view objectName) {
  const TFoundRow item = FindMember("Item", FindObjectOfType(*this, objectName));
  if (!item) return {};
  const TqnLangsPMCDS* pm = MemberTable(item.Pair);
  if (pm->Integer(item.Row, pm->fRetType) != ltObject) return {};
  return std::string(RetObjFor(pm->Text(item.Row, pm->fRetObj), true));
}

// The layout is "Kind \tName\t Hint : Result". Result is the RetObj text for object or constant
// results, and the kind label otherwise. " : " is left out when Result is empty.
std::string TLangRoutines::FormatMemberItem(int pair, int memberRow) const {
  const TqnLangsPMCDS* pm = MemberTable(pair);
  std::string text(KindLabel(static_cast<int>(pm->Integer(memberRow, pm->fType))));
  ((text += " \t") += pm->Text(memberRow, pm->NameField())) += "\t ";
  text += pm->Text(memberRow, pm->fHint);
  const int retType = static_cast<int>(pm->Integer(memberRow, pm->fRetType));
  const std::string_view result =
      retType == ltObject || retType == ltConst ? pm->Text(memberRow, pm->fRetObj) : KindLabel(retType);
  if (!result.empty()) (text += " : ") += result;
  return text;
}

// A filter of 0 keeps every member; otherwise the member's result type must equal the filter. In
// JScript, an ltObject filter instead keeps any member that names a result object.
void TLangRoutines::AddMembers(TFoundRow object, TCompletionList& list, int filter) const {
  if (!object) return;
  const TqnLangsObjectCDS* obj = ObjectTable(object.Pair);
  const TqnLangsPMCDS* pm = MemberTable(object.Pair);
  if (!obj) return;
  for (const std::int64_t id : obj->MemberIds(object.Row)) {
    const int row = pm->FindId(id);
    if (row < 0) continue;
    if (filter != 0) {
      const bool keep = settings_->Language == slJScript && filter == ltObject
                            ? !pm->Text(row, pm->fRetObj).empty()
                            : pm->Integer(row, pm->fRetType) == filter;
      if (!keep) continue;
    }
    // The origin records the pair index, so GetItemDescription can recognize the entry as a table
    // row.
    list.push_back({FormatMemberItem(object.Pair, row), kOriginPairBase + object.Pair});
  }
}

// The forms are: "=b..." for Booleans; no "=" for a plain name with no values; "O=Name" for the
// members of object Name, which ends the build; "...=X" for the ActiveX list, inserted quoted,
// which also ends the build; and otherwise comma-separated values. A leading quote marks quoted
// insertion, so "\"=a,b" adds "a" and "b" to be inserted in quotes.
bool TLangRoutines::AddValueSpec(std::string_view line, TCompletionList& list, bool& stop) {
  if (line.starts_with("=b")) {
    AddPlain(list, "true");
    AddPlain(list, "false");
    return true;
  }
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;  // a plain parameter name
  const std::string_view prefix = line.substr(0, eq);
  const std::string_view spec = line.substr(eq + 1);
  if (prefix == "O") {
    AddMembers(FindObject(spec), list, 0);
    stop = true;
    return true;
  }
  if (spec == "X") {
    LoadActiveXList(list, true);
    insertQuoted_ = true;
    stop = true;
    return true;
  }
  if (prefix == "\"") insertQuoted_ = true;
  // An empty spec adds nothing and returns false, though the quote flag may already be set.
  if (spec.empty()) return false;
  for (const std::string& value : SplitText(spec, ',')) AddPlain(list, value);
  return true;
}

// A Values memo whose first line is "=b...", or that has one line containing "=", is read as a
// spec. Otherwise each non-empty line is a value, and the result tells whether any were added.
bool TLangRoutines::AddValues(const std::vector<std::string_view>& values, TCompletionList& list, bool& stop) {
  if (values.empty()) return false;
  const std::string_view first = values.front();
  if (first.starts_with("=b") || (values.size() == 1 && first.find('=') != std::string_view::npos))
    return AddValueSpec(first, list, stop);
  const size_t before = list.size();
  for (const std::string_view value : values)
    if (!value.empty()) AddPlain(list, value);
  return list.size() > before;
}

// Document variables are always listed. Include-file variables are listed only in page-like files
// and outside server blocks.
void TLangRoutines::AddVariables(TCompletionList& list) {
  for (const TLangsVarInfRec& v : DocumentVariables()) AddPlain(list, VariableItem(v));
  if (!IsPageLike(context_.FileKind) || context_.InServerBlock) return;
  for (const TLangsVarInfRec& v : IncludeVariables(settings_->Language)) AddPlain(list, VariableItem(v));
  insertQuoted_ = false;
}

// The build takes one of several paths. Creation mode lists object-returning members or functions.
// A member expression lists only members. An open call offers the current argument's values. After
// an operator, the left operand's values are offered. Otherwise, and after those paths when they
// give no early return, default-property members are added, then functions, then variables.
void TLangRoutines::BuildCompletionList(std::string_view statement, int caretColumn, TCompletionList& list,
                                        bool creation) {
  list.clear();
  insertQuoted_ = false;
  ScanExpression(statement, caretColumn);
  bool valueList = false;
  if (creation) {
    if (!items_.ObjectExpr.empty()) {
      ListObjectMembers(items_.ObjectExpr, list, ltObject);
    } else {
      for (size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i].Obj) continue;
        const TqnLangsPMCDS* pm = tables_[i].PM;
        for (int row = 0; row < pm->RecordCount(); ++row)
          if (pm->Integer(row, pm->fRetType) == ltObject && !pm->Text(row, pm->fRetObj).empty())
            list.push_back({FormatMemberItem(static_cast<int>(i), row), kOriginPairBase + static_cast<int>(i)});
      }
    }
  } else if (!items_.ObjectExpr.empty()) {
    ListObjectMembers(items_.ObjectExpr, list, 0);
    return;
  } else if (items_.CallLevel >= 1) {
    // The innermost open call is the last entry on the call stack; its chain is installed so that
    // ResolveChain resolves the call's own object.
    const TParamsInf call = items_.CallStack.back();
    items_.Chain = call.Chain;
    TFoundRow callee = call.ObjectLink.empty()
                           ? FindObject(call.Callee, true)
                           : FindMember(call.Callee, ResolveChain(call.ObjectLink, call.ObjectCalled));
    if (callee) {
      const TqnLangsPMCDS* pm = MemberTable(callee.Pair);
      const std::vector<std::string_view> params = pm->Lines(callee.Row, pm->fParams);
      // ArgIndex is 1-based, so the second argument reads params[1]; an index out of range offers
      // no values.
      const int index = items_.ArgIndex - 1;
      bool stop = false;
      if (index >= 0 && index < static_cast<int>(params.size())) valueList = AddValueSpec(params[index], list, stop);
      if (stop) return;
    }
  } else if (items_.AfterOperator) {
    TFoundRow left;
    if (items_.LeftObject.empty()) {
      left = FindObject(items_.LeftIdent, true);
    } else {
      items_.Chain = items_.LeftChain;
      left = FindMember(items_.LeftIdent, ResolveChain(items_.LeftObject, false));
    }
    if (left) {
      const TqnLangsPMCDS* pm = MemberTable(left.Pair);
      bool stop = false;
      // Once the left operand gives values, the list holds only those values.
      if (AddValues(pm->Lines(left.Row, pm->fValues), list, stop)) return;
    }
  }
  // Default-property members are added only if they do not return objects.
  if (!creation) {
    for (size_t i = 0; i < tables_.size(); ++i) {
      const TqnLangsObjectCDS* obj = tables_[i].Obj;
      if (!obj) continue;
      const TqnLangsPMCDS* pm = tables_[i].PM;
      for (int row = 0; row < obj->RecordCount(); ++row) {
        if (!obj->Boolean(row, obj->fDefaultProp)) continue;
        for (const std::int64_t id : obj->MemberIds(row)) {
          const int member = pm->FindId(id);
          if (member >= 0 && pm->Integer(member, pm->fRetType) != ltObject)
            list.push_back({FormatMemberItem(static_cast<int>(i), member), kOriginPairBase + static_cast<int>(i)});
        }
      }
    }
  }
  // A parameter's value list keeps the default-property members but leaves out functions and
  // variables.
  if (valueList) return;
  if (!creation) {
    for (size_t i = 0; i < tables_.size(); ++i) {
      if (tables_[i].Obj) continue;
      for (int row = 0; row < tables_[i].PM->RecordCount(); ++row)
        list.push_back({FormatMemberItem(static_cast<int>(i), row), kOriginPairBase + static_cast<int>(i)});
    }
  }
  // In creation mode after a member expression, variables are not listed.
  if (!creation || items_.ObjectExpr.empty()) AddVariables(list);
}

// Objects named "HTML_<tag>" list that tag's element members instead of their own. On HTML files,
// page elements are appended even when the chain does not resolve.
void TLangRoutines::ListObjectMembers(std::string_view objectExpr, TCompletionList& list, int filter) {
  const TFoundRow object = ResolveChain(objectExpr, items_.ObjectCalled);
  if (object) {
    const TqnLangsObjectCDS* obj = ObjectTable(object.Pair);
    const std::string_view name = obj->Text(object.Row, obj->NameField());
    if (name.starts_with("HTML_")) {
      // The offset 5 is the length of "HTML_", which leaves the tag name.
      ListElementMembers(name.substr(5), list);
      return;
    }
    AddMembers(object, list, filter);
  }
  if (context_.FileKind == kKindHtml) ListPageElements(objectExpr, list);
}

// Ids are searched first, then names, anchors and forms, and finally the fields of each form; the
// first match wins.
const TPageElement* TLangRoutines::FindPageElement(const TPageElements& page, std::string_view name) const {
  for (const auto* group : {&page.Ids, &page.Names, &page.Anchors, &page.Forms})
    for (const TPageElement& element : *group)
      if (SameName(*settings_, element.Name, name)) return &element;
  for (const TPageElement& form : page.Forms)
    for (const TPageElement& field : form.Fields)
      if (SameName(*settings_, field.Name, name)) return &field;
  return nullptr;
}

// An empty expression lists ids, names and anchors. "all" adds forms with their fields. "document"
// lists only forms. Any other name lists an element's fields and tag members, or in JScript the
// object of an attribute's value type.
void TLangRoutines::ListPageElements(std::string_view objectExpr, TCompletionList& list) {
  if (!PageElementsSource) return;
  // The page is fetched anew on each call and copied, so element pointers into it are only valid
  // within this call.
  const TPageElements page = PageElementsSource();
  const bool all = objectExpr == "all";
  if (objectExpr.empty() || all) {
    for (const TPageElement& element : page.Ids) AddPlain(list, PageItem(true, element));
    for (const auto* group : {&page.Names, &page.Anchors})
      for (const TPageElement& element : *group) AddPlain(list, PageItem(false, element));
  }
  if (objectExpr == "document" || all) {
    for (const TPageElement& form : page.Forms) {
      AddPlain(list, std::string(kNameItemLabel) + form.Name + "\t FORM");
      if (all)
        for (const TPageElement& field : form.Fields) AddPlain(list, PageItem(false, field));
    }
    return;
  }
  // Empty and "all" end here; "document" has already returned above.
  if (objectExpr.empty() || all) return;
  if (const TPageElement* element = FindPageElement(page, objectExpr)) {
    for (const TPageElement& field : element->Fields) AddPlain(list, PageItem(false, field));
    ListElementMembers(element->Tag, list);
    return;
  }
  // A name that is no element: in JScript, an attribute's value is a
  // Boolean, Number or String by its value type.
  if (settings_->Language != slJScript || !html_ || !html_->cdsParams.Active()) return;
  const int attribute = html_->cdsParams.FindName(objectExpr, TNameCase::Insensitive);
  if (attribute < 0) return;
  // The attribute's ValueID leads to a value-type row, whose lower-cased name is matched by
  // substring. For example, a type named "Boolean" gives the Boolean object, and a name matching
  // neither test gives String.
  const int valueRow = html_->cdsValues.FindId(html_->cdsParams.Integer(attribute, "ValueID"));
  const std::string type = LowerAscii(html_->cdsValues.Text(valueRow, "Name"));
  const char* object = type.find("bool") != std::string::npos     ? "Boolean"
                       : type.find("number") != std::string::npos ? "Number"
                                                                  : "String";
  AddMembers(FindObject(object), list, 0);
}

// DOM attributes come first, as "property" items with an empty detail column. Then come the
// generic HTMLElement members, then the members of the tag's own HTML_ object. The tag's name is
// taken from the table, because the lookup ignores case.
void TLangRoutines::ListElementMembers(std::string_view tagName, TCompletionList& list) {
  if (!html_) return;
  const int tag = html_->cdsTags.FindName(tagName, TNameCase::Insensitive);
  if (tag < 0) return;
  const int isDom = html_->cdsParams.FieldIndex("IsDOM");
  for (const int attribute : html_->TagAttributes(tag))
    if (html_->cdsParams.Boolean(attribute, isDom))
      AddPlain(list, std::string(kPropertyItemLabel) + std::string(html_->cdsParams.Text(attribute, "Name")) + "\t");
  AddMembers(FindObject("HTMLElement"), list, 0);
  AddMembers(FindObject("HTML_" + std::string(html_->cdsTags.Text(tag, "Name"))), list, 0);
}

// The hint is empty when the object is invalid or has no member of that name.
std::string TLangRoutines::MemberHint(TFoundRow object, std::string_view member) const {
  const TFoundRow row = FindMember(member, object);
  return row ? std::string(MemberTable(row.Pair)->Text(row.Row, MemberTable(row.Pair)->fHint)) : std::string();
}

// A parameter line as the hint shows it: a value line by its values.
static std::string ParamShown(std::string_view line) {
  // Examples: "=b" shows "true|false", "Name" stays "Name", "x=a,b" shows "a|b", and "O=Foo" shows
  // "Foo".
  if (line.starts_with("=b")) return "true|false";
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::string(line);
  const std::string_view spec = line.substr(eq + 1);
  if (spec == "X") return "ProgID";
  std::string shown(spec);
  std::replace(shown.begin(), shown.end(), ',', '|');
  return shown;
}

// Only the innermost open call is described. Its object, callee and chain are written into items_,
// so the later chain resolution uses the call's context.
TCallHint TLangRoutines::GetCallHint(std::string_view statement, int caretColumn) {
  ScanExpression(statement, caretColumn);
  TCallHint hint;
  if (items_.CallLevel < 1) return hint;
  const TParamsInf call = items_.CallStack.back();
  items_.ObjectExpr = call.ObjectLink;
  items_.Ident = call.Callee;
  items_.Chain = call.Chain;
  hint.Callee = call.Callee;
  hint.ArgIndex = items_.ArgIndex;
  TFoundRow row;
  if (call.ObjectLink.empty()) {
    // A callee that is a document variable uses its Detail as the hint. Its parameters are read
    // from it: "(x, y)" gives the parameters "x" and "y".
    if (const TLangsVarInfRec* variable = FindVariable(call.Callee)) {
      hint.Hint = variable->Detail;
      std::string_view params = Trim(variable->Detail);
      if (params.starts_with('(') && params.ends_with(')')) params = params.substr(1, params.size() - 2);
      for (const std::string& p : SplitText(params, ','))
        if (!Trim(p).empty()) hint.Params.emplace_back(Trim(p));
      return hint;
    }
    // Without an object, the callee may be a function or a member of a default-property object.
    row = FindGlobal(call.Callee);
  } else {
    // The page is kept in this scope because element points into it.
    const TPageElement* element = nullptr;
    TPageElements page;
    if (context_.FileKind == kKindHtml && PageElementsSource) {
      page = PageElementsSource();
      element = FindPageElement(page, call.ObjectLink);
    }
    // A page element takes its members from HTMLElement first, then from the object of its tag.
    if (element) {
      row = FindMember(call.Callee, FindObject("HTMLElement"));
      if (!row) row = FindMember(call.Callee, FindObject("HTML_" + element->Tag));
    } else {
      row = FindMember(call.Callee, ResolveChain(call.ObjectLink, call.ObjectCalled));
    }
  }
  if (!row) return hint;
  const TqnLangsPMCDS* pm = MemberTable(row.Pair);
  hint.Hint = pm->Text(row.Row, pm->fHint);
  for (const std::string_view line : pm->Lines(row.Row, pm->fParams)) hint.Params.push_back(ParamShown(line));
  return hint;
}

// With an object expression, the member's hint is returned. Otherwise a document variable's Detail
// comes first, then the hint of a global function or default-property member.
std::string TLangRoutines::GetMemberDescription(std::string_view statement, int caretColumn) {
  ScanExpression(statement, caretColumn);
  if (items_.Ident.empty()) return {};
  if (!items_.ObjectExpr.empty()) return MemberHint(ResolveChain(items_.ObjectExpr, items_.ObjectCalled), items_.Ident);
  if (const TLangsVarInfRec* variable = FindVariable(items_.Ident)) return variable->Detail;
  const TFoundRow global = FindGlobal(items_.Ident);
  return global ? std::string(MemberTable(global.Pair)->Text(global.Row, MemberTable(global.Pair)->fHint))
                : std::string();
}

std::string TLangRoutines::GetItemDescription(const TCompletionItem& item) {
  const size_t tab = item.Text.find('\t');
  // Origin 0 items are looked up as document variables by the name the item inserts.
  if (item.Origin == 0) {
    const TLangsVarInfRec* variable = FindVariable(ItemName(item.Text));
    return variable ? variable->Detail : std::string();
  }
  if (item.Origin == 3 || item.Origin >= kOriginPairBase) {
    // Without type libraries, a row's description is its hint column.
    const size_t second = tab == std::string::npos ? tab : item.Text.find('\t', tab + 1);
    // Everything after the second tab is returned trimmed. For "Kind \tName\t hint : R", that is
    // "hint : R".
    return second == std::string::npos ? std::string() : std::string(Trim(std::string_view(item.Text).substr(second + 1)));
  }
  return {};
}

// The names must match exactly; any other highlighter gives 0, which the request methods treat as
// "not a script".
int ScriptLanguageOfHighlighter(std::string_view highlighter) {
  if (highlighter == "MS VBScript") return slVBScript;
  if (highlighter == "Javascript") return slJScript;
  return 0;
}

// The context with the server-block mark of the caret of a page.
static TLangContext ContextAt(std::string_view text, int caret, TLangContext context) {
  // The server-block mark is recomputed from the text for HTML files and forced off for every
  // other kind, whatever the caller passed.
  context.InServerBlock = context.FileKind == kKindHtml &&
                          InServerBlock(FindScriptBlocks(text, kKindHtml, IsJScriptServerPage(text)), caret);
  return context;
}

TCompletionResult TLangRoutines::RequestCompletion(std::string_view text, int caret, std::string_view highlighter,
                                                   const TLangContext& context) {
  VariablesReset();  // the list may have been refilled since the last request
  TCompletionResult result;
  // HTML and CSS lists come from the callbacks; when a callback is unset, the result is empty.
  if (highlighter == "HTML document") {
    if (HtmlListSource) result = HtmlListSource(text, caret);
  } else if (highlighter == "Cascading style sheets") {
    if (CssListSource) result = CssListSource(text, caret);
  } else if (const int language = ScriptLanguageOfHighlighter(highlighter)) {
    ActivateLanguageTables(static_cast<TScriptLanguage>(language), ContextAt(text, caret, context));
    vbs_.BuildScriptList(*this, text, caret, static_cast<TScriptLanguage>(language), result.Items);
  }
  // Lists are sorted unless the source asked to keep its order; an empty result from an unknown
  // highlighter is left as it is.
  if (!result.KeepOrder) SortCompletionList(result.Items);
  return result;
}

TCallHint TLangRoutines::RequestCallHint(std::string_view text, int caret, std::string_view highlighter,
                                         const TLangContext& context) {
  VariablesReset();  // the list may have been refilled since the last request
  const int language = ScriptLanguageOfHighlighter(highlighter);
  // Only script highlighters get call hints; others return an empty hint.
  if (language == 0) return {};
  ActivateLanguageTables(static_cast<TScriptLanguage>(language), ContextAt(text, caret, context));
  return vbs_.PrepareCallHint(*this, text, caret, static_cast<TScriptLanguage>(language));
}

std::string TLangRoutines::DescriptionAtCaret(std::string_view text, int caret, std::string_view highlighter,
                                              const TLangContext& context) {
  VariablesReset();  // the list may have been refilled since the last request
  if (highlighter == "HTML document") return HtmlHintSource ? HtmlHintSource(text, caret) : std::string();
  const int language = ScriptLanguageOfHighlighter(highlighter);
  if (language == 0) return {};
  const auto lang = static_cast<TScriptLanguage>(language);
  // Tables are activated before the document is prepared through vbs_, and both happen before the
  // statement before the caret is scanned and described.
  ActivateLanguageTables(lang, ContextAt(text, caret, context));
  vbs_.PrepareDocument(*this, text, caret, lang, false);
  const TStatementAtCaret statement = StatementBeforeCaret(text, caret, lang);
  return GetMemberDescription(statement.Text, statement.CaretColumn);
}

TTextEdit TLangRoutines::InsertCompletion(std::string_view item, std::string_view text, int caret,
                                          TScriptLanguage language) {
  assert(!item.empty() && "a completion item is never empty");
  const TStatementAtCaret statement = StatementBeforeCaret(text, caret, language);
  // Only the settings are switched here, because the scan needs the case rule; the active tables
  // are left as they are.
  settings_ = &LangSettingsOf(language);
  ScanExpression(statement.Text, statement.CaretColumn);
  const int lineStart = statement.LineStart;
  // Positions are 1-based: a caret at k sits before text[k-1]. The clamp keeps it between the line
  // start and one past the end.
  const int caretAt = std::clamp(caret, lineStart, static_cast<int>(text.size()) + 1);
  // lineEnd is the 1-based position of the first CR or LF at or after the caret, or size + 1 when
  // there is none.
  const int lineEnd = static_cast<int>(std::min(text.find_first_of("\r\n", static_cast<size_t>(caretAt - 1)), text.size())) + 1;
  TTextEdit edit;
  edit.Text = ItemName(item);
  // insertQuoted_ comes from the last list build, so this must follow the BuildCompletionList that
  // produced the item. The quoted text replaces the scanned token, whose statement columns are
  // mapped back to the text through LineStart and Shift.
  if (insertQuoted_) {
    edit.Text = '"' + edit.Text + '"';
    edit.Start = std::clamp(lineStart + items_.TokenStart - 1 - statement.Shift, lineStart, lineEnd);
    edit.End = std::clamp(lineStart + items_.TokenEnd - 1 - statement.Shift, edit.Start, lineEnd);
    return edit;
  }
  // The edit covers the whole word around the caret. For "abcd" with the caret at 3, Start walks
  // back to 1 and End forward to 5, so all of "abcd" is replaced.
  edit.Start = edit.End = caretAt;
  while (edit.Start > lineStart && IsWordChar(text[static_cast<size_t>(edit.Start - 2)])) --edit.Start;
  while (edit.End < lineEnd && IsWordChar(text[static_cast<size_t>(edit.End - 1)])) ++edit.End;
  return edit;
}

// Nothing happens unless the file list is marked changed. Each include file is scanned into the
// document variable list and copied out. Afterwards the document list is cleared, the index is
// reset, and the caller's tables are restored.
void TLangRoutines::ScanIncludeFiles(TScriptLanguage language) {
  TIncludeFiles& includes = IncludeFiles(language);
  if (!includes.Changed) return;
  const TLangContext saved = context_;
  const TScriptLanguage savedLanguage = settings_->Language;
  TLangContext fileContext = saved;
  fileContext.FileKind = language;
  fileContext.InServerBlock = false;
  TLangsVarInfArray gathered;
  for (const std::string& listed : includes.Files) {
    const std::string name(Trim(listed));
    if (name.empty()) continue;
    std::optional<std::string> bytes = TryReadFileBytes(name);
    // A relative name that cannot be read as given is tried again under the document's folder;
    // names starting with '/' are not retried.
    if (!bytes && !saved.DocumentFolder.empty() && !name.starts_with('/'))
      bytes = TryReadFileBytes(saved.DocumentFolder + name);
    if (!bytes) continue;  // a missing file is skipped
    ActivateLanguageTables(language, fileContext);
    if (language == slJScript) vbs_.ScanJsDeclarations(*this, 0, 1, false, *bytes, 0, 0);
    else vbs_.ScanVbsDeclarations(*this, *bytes, 0, 1, false, false, 0, 0);
    gathered.insert(gathered.end(), DocumentVariables().begin(), DocumentVariables().end());
  }
  // The gathered variables replace the language's previous include variables entirely.
  IncludeVariables(language) = std::move(gathered);
  DocumentVariables().clear();
  // The document list was just cleared, so the name index must start over.
  VariablesReset();
  includes.Changed = false;
  ActivateLanguageTables(savedLanguage, saved);
}

std::string ItemName(std::string_view item) {
  // Items with no tab, such as plain values like "true", come back whole. Otherwise the name is
  // the first space-delimited word after the kind label.
  if (item.find('\t') == std::string_view::npos || item.find(' ') == std::string_view::npos) return std::string(item);
  const std::string_view rest = Trim(item.substr(item.find(' ') + 1));
  return std::string(Trim(rest.substr(0, rest.find(' '))));
}

void LoadActiveXList(TCompletionList& list, bool withEditEntry) {
  const std::string file = SharedSettingsFolder() + "ActiveX.txt";
  std::optional<std::string> bytes = TryReadFileBytes(file);
  // A missing file is created empty, with its folder, so the list then holds only the ".." entry
  // when that is requested.
  if (!bytes) {
    std::error_code error;
    std::filesystem::create_directories(SharedSettingsFolder(), error);
    WriteFileBytes(file, "");
    bytes = std::string();
  }
  if (withEditEntry) list.push_back({"..", kOriginActiveXEdit});
  // Lines are trimmed and blank lines are skipped.
  for (const std::string& line : SplitLines(*bytes))
    if (!Trim(line).empty()) AddPlain(list, Trim(line));
}

void SortCompletionList(TCompletionList& list) {
  // Case is folded before collating: not every locale's collator can be
  // told to ignore it.
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Each item's sort key is computed once; the stable sort keeps equal keys, duplicates included,
  // in their original order.
  std::vector<std::pair<QCollatorSortKey, size_t>> keys;
  keys.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    keys.emplace_back(collator.sortKey(QString::fromUtf8(list[i].Text.data(), static_cast<qsizetype>(list[i].Text.size())).toCaseFolded()), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
  TCompletionList sorted;
  sorted.reserve(list.size());
  // Items are moved out of the old list in sorted order, and the old list is then replaced.
  for (const auto& key : keys) sorted.push_back(std::move(list[key.second]));
  list = std::move(sorted);
}

}  // namespace quarn
