// TLangTable: loading a ".d" file, its checks and its two indexes.
#include "language/lang_table.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "foundation/file_utils.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"

namespace quarn {

namespace {

// Matches the four type words exactly and case-sensitively. On any other word it returns false and
// leaves type untouched, which makes Parse reject the whole file.
bool FieldTypeFromText(const std::string& text, TFieldType& type) {
  if (text == "integer") type = TFieldType::Integer;
  else if (text == "boolean") type = TFieldType::Boolean;
  else if (text == "string") type = TFieldType::String;
  else if (text == "memo") type = TFieldType::Memo;
  else return false;
  return true;
}

}  // namespace

void TLangTable::SetFileName(const std::string& fileName) {
  // Giving the same name again is a no-op, so an open table stays open and is not reloaded. A
  // different name closes the table first (AfterClose fires if it was open), so rows of the old
  // file never sit under the new name.
  if (fileName == fileName_) return;
  Close();
  fileName_ = fileName;
}

bool TLangTable::Open() {
  // Parse appends to fields_ and rows_, so they must start empty. Without this Close a reopen
  // would double every field and row.
  Close();
  const std::optional<std::string> bytes = TryReadFileBytes(fileName_);
  // Parse can fail halfway, after pushing some fields and rows; clearing them here means a failed
  // Open leaves nothing readable behind.
  if (!bytes || !Parse(*bytes)) {
    fields_.clear();
    rows_.clear();
    return false;
  }
  // Indexes are built before active_ is set and before AfterOpen runs, so an override of AfterOpen
  // already sees a fully usable table.
  BuildIndexes();
  active_ = true;
  AfterOpen();
  return true;
}

void TLangTable::Close() {
  // AfterClose runs only for a table that was open. Open and SetFileName call Close on closed
  // tables, and those calls fire no hook.
  const bool wasActive = active_;
  active_ = false;
  fields_.clear();
  rows_.clear();
  nameIndex_.clear();
  idIndex_.clear();
  nameField_ = idField_ = -1;
  if (wasActive) AfterClose();
}

bool TLangTable::Parse(const std::string& bytes) {
  // With allow_exceptions false, malformed or truncated JSON yields a discarded value. That value
  // is no object, so Parse returns false instead of throwing.
  const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (!doc.is_object()) return false;
  const auto caseIt = doc.find("case");
  // Only the exact string "sensitive" selects case-sensitive names; a missing key, a non-string or
  // any other text gives Insensitive.
  nameCase_ = caseIt != doc.end() && caseIt->is_string() && caseIt->get_ref<const std::string&>() == "sensitive"
                  ? TNameCase::Sensitive
                  : TNameCase::Insensitive;
  const auto fieldsIt = doc.find("fields");
  const auto rowsIt = doc.find("rows");
  // At least one field is required, while an empty rows array is accepted and gives a table of
  // zero records.
  if (fieldsIt == doc.end() || !fieldsIt->is_array() || fieldsIt->empty()) return false;
  if (rowsIt == doc.end() || !rowsIt->is_array()) return false;
  for (const nlohmann::json& def : *fieldsIt) {
    // Each definition must be a pair of strings such as ["Id", "integer"]. An empty name or an
    // unknown type word fails the whole file.
    if (!def.is_array() || def.size() != 2 || !def[0].is_string() || !def[1].is_string()) return false;
    TFieldDef field{def[0].get<std::string>(), TFieldType::String};
    if (field.name.empty() || !FieldTypeFromText(def[1].get_ref<const std::string&>(), field.type)) return false;
    fields_.push_back(std::move(field));
  }
  rows_.reserve(rowsIt->size());
  for (const nlohmann::json& row : *rowsIt) {
    // Every row needs exactly one cell per field: with three fields, [1, "A"] fails the file.
    if (!row.is_array() || row.size() != fields_.size()) return false;
    std::vector<TCell> cells(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) {
      const nlohmann::json& value = row[i];
      // A null cell keeps its defaults, number 0 and empty text, so the readers return 0, false or
      // empty text for it.
      if (value.is_null()) continue;
      switch (fields_[i].type) {
        case TFieldType::Integer:
          // Only JSON integers pass, so 1.5 or "1" in an integer field fails the file.
          if (!value.is_number_integer()) return false;
          cells[i].number = value.get<std::int64_t>();
          break;
        case TFieldType::Boolean:
          if (!value.is_boolean()) return false;
          // Booleans are stored as 0 or 1 in number; their text stays empty.
          cells[i].number = value.get<bool>() ? 1 : 0;
          break;
        case TFieldType::String:
        case TFieldType::Memo:
          if (!value.is_string()) return false;
          cells[i].text = value.get<std::string>();
          break;
      }
    }
    rows_.push_back(std::move(cells));
  }
  return true;
}

void TLangTable::BuildIndexes() {
  // FieldIndex ignores case, so columns named "name" or "ID" also serve as keys. An Id column that
  // is not an integer is not indexed.
  nameField_ = FieldIndex("Name");
  idField_ = FieldIndex("Id");
  if (idField_ >= 0 && fields_[idField_].type != TFieldType::Integer) idField_ = -1;
  nameIndex_.reserve(rows_.size());
  idIndex_.reserve(rows_.size());
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    // The key is the lower-cased text and rows are appended in order. Names differing only in case
    // therefore share one list, in table order.
    if (nameField_ >= 0) nameIndex_[LowerAscii(rows_[row][nameField_].text)].push_back(row);
    // try_emplace keeps the first row for a repeated id: if rows 0 and 4 both hold 7, FindId(7)
    // gives 0. A null Id cell indexes as 0.
    if (idField_ >= 0) idIndex_.try_emplace(rows_[row][idField_].number, row);
  }
}

int TLangTable::FieldIndex(std::string_view name) const {
  // A linear scan that ignores case, so the first of two names differing only in case wins. A
  // closed table has no fields and always gives -1.
  for (size_t i = 0; i < fields_.size(); ++i)
    if (SameTextIgnoringCase(fields_[i].name, name)) return static_cast<int>(i);
  return -1;
}

const TLangTable::TCell* TLangTable::CellAt(int row, int field) const {
  // Every reader goes through this check, so a closed table or an out-of-range index yields
  // nullptr rather than touching rows_.
  if (!active_ || row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  if (field < 0 || field >= static_cast<int>(fields_.size())) return nullptr;
  return &rows_[row][field];
}

std::int64_t TLangTable::Integer(int row, int field) const {
  const TCell* cell = CellAt(row, field);
  // fields_[field] is read only after a non-null cell has proven field in range.
  return cell && fields_[field].type == TFieldType::Integer ? cell->number : 0;
}

bool TLangTable::Boolean(int row, int field) const {
  const TCell* cell = CellAt(row, field);
  return cell && fields_[field].type == TFieldType::Boolean && cell->number != 0;
}

std::string_view TLangTable::Text(int row, int field) const {
  const TCell* cell = CellAt(row, field);
  // No type check is made here: an integer or boolean field yields its always-empty text. The view
  // points into rows_ and is valid only until the next Close or Open.
  return cell ? std::string_view(cell->text) : std::string_view();
}

std::vector<std::string_view> TLangTable::Lines(int row, int field) const {
  std::vector<std::string_view> lines;
  std::string_view text = Text(row, field);
  // Splits on LF and drops one trailing CR per line. "a\r\nb\n" gives "a", "b": after the last
  // break the text is empty and the loop stops, so a final break adds no empty line. "a\n\nb"
  // keeps its empty middle line.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

int TLangTable::FindName(std::string_view name, TNameCase nameCase) const {
  if (!active_ || nameField_ < 0) return -1;
  // Names are short and lower-cased on the stack; a longer one gets a string.
  char lower[64];
  std::string longName;
  std::string_view key;
  // Names of up to 64 bytes are lowered into the stack buffer, longer ones into longName. key
  // views whichever one holds the text, and both live until the function returns.
  if (name.size() <= sizeof lower) {
    for (size_t i = 0; i < name.size(); ++i) lower[i] = LowerAscii(name[i]);
    key = std::string_view(lower, name.size());
  } else {
    longName = LowerAscii(name);
    key = longName;
  }
  // The transparent hash and std::equal_to<> let find take the string_view directly.
  const auto it = nameIndex_.find(key);
  if (it == nameIndex_.end()) return -1;
  // Insensitive lookups return the first row in table order among those sharing the lower-cased
  // name.
  if (nameCase == TNameCase::Insensitive) return it->second.front();
  // Sensitive lookups compare exact text, but only among rows with the same lower-cased key. With
  // rows "Foo" then "FOO", FindName("FOO") gives the second.
  for (const int row : it->second)
    if (rows_[row][nameField_].text == name) return row;
  return -1;
}

int TLangTable::FindId(std::int64_t id) const {
  if (!active_ || idField_ < 0) return -1;
  const auto it = idIndex_.find(id);
  return it == idIndex_.end() ? -1 : it->second;
}

nlohmann::ordered_json RowAsJson(const TLangTable& table, int row) {
  // ordered_json keeps the file's field order. Each value comes through the readers, so a bad row
  // or a closed table yields 0, false or "" for every field (an empty object when closed).
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (int field = 0; field < static_cast<int>(table.Fields().size()); ++field) {
    const TFieldDef& def = table.Fields()[field];
    switch (def.type) {
      case TFieldType::Integer: object[def.name] = table.Integer(row, field); break;
      case TFieldType::Boolean: object[def.name] = table.Boolean(row, field); break;
      default: object[def.name] = std::string(table.Text(row, field)); break;
    }
  }
  return object;
}

std::vector<std::string> TableFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code overloads make a missing or unreadable folder give no names instead of
  // throwing. The extension test is exact, so ".D" files are not listed, and only bare file names
  // are returned.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && entry.path().extension() == ".d") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void OpenTablesInFolder(const std::vector<TLangTable*>& tables, const std::string& folder) {
  for (TLangTable* table : tables) {
    const std::string name = ExtractFileName(table->FileName());
    // Tables whose file name part is empty are skipped and keep their state.
    if (name.empty()) continue;
    // folder and name are joined with no separator inserted, so folder is expected to end with
    // one. A table already on that exact path stays open and is not reloaded.
    table->SetFileName(folder + name);
    // A failed Open is not reported here; the table just stays closed.
    if (!table->Active()) table->Open();
  }
}

}  // namespace quarn
