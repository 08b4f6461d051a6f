// TLangTable: one read-only reference table (a ".d" file: field definitions
// and rows as JSON), indexed by Name (case rule per table) and by Id.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarn {

enum class TFieldType : std::uint8_t { Integer, Boolean, String, Memo };

struct TFieldDef {
  std::string name;
  TFieldType type = TFieldType::String;
};

// Whether Name lookups tell upper from lower case.
enum class TNameCase : std::uint8_t { Insensitive, Sensitive };

// The file format, as the generator writes it:
//   {"case": "insensitive" | "sensitive",
//    "fields": [["Id", "integer"], ["Name", "string"], ...],
//    "rows": [[1, "A", ...], ...]}
// Field types: integer, boolean, string, memo (a string of lines joined by
// "\n"). A cell may be null (an empty value). Anything else — a missing,
// empty, truncated or malformed file, a row of the wrong width or a cell of
// the wrong type — leaves the table closed.
class TLangTable {
 public:
  TLangTable() = default;
  explicit TLangTable(std::string fileName) : fileName_(std::move(fileName)) {}
  TLangTable(const TLangTable&) = delete;
  TLangTable& operator=(const TLangTable&) = delete;
  virtual ~TLangTable() = default;

  const std::string& FileName() const { return fileName_; }
  // Changing the file name of an open table closes it.
  void SetFileName(const std::string& fileName);

  // Loads the file; false (and the table closed) on any failure. Never throws.
  bool Open();
  void Close();
  bool Active() const { return active_; }

  TNameCase NameCase() const { return nameCase_; }
  const std::vector<TFieldDef>& Fields() const { return fields_; }
  // Index of the field, -1 when the table has no such field (or is closed).
  int FieldIndex(std::string_view name) const;
  int RecordCount() const { return active_ ? static_cast<int>(rows_.size()) : 0; }

  // Cell readers by row and field index; a bad index or the other kind of
  // field gives 0, false or the empty text.
  std::int64_t Integer(int row, int field) const;
  bool Boolean(int row, int field) const;
  std::string_view Text(int row, int field) const;
  // A memo's lines (a final CR of a line is dropped); no lines when empty.
  std::vector<std::string_view> Lines(int row, int field) const;
  // The same readers by field name (slower; for tools and tests).
  std::int64_t Integer(int row, std::string_view field) const { return Integer(row, FieldIndex(field)); }
  bool Boolean(int row, std::string_view field) const { return Boolean(row, FieldIndex(field)); }
  std::string_view Text(int row, std::string_view field) const { return Text(row, FieldIndex(field)); }
  std::vector<std::string_view> Lines(int row, std::string_view field) const { return Lines(row, FieldIndex(field)); }

  // The first row (in table order) whose Name matches, by the table's own
  // case rule or the one given; -1 when none or the table is closed.
  int FindName(std::string_view name) const { return FindName(name, nameCase_); }
  int FindName(std::string_view name, TNameCase nameCase) const;
  // The first row whose Id equals id; -1 when none.
  int FindId(std::int64_t id) const;

  // Field indexes of the common key fields (-1 when absent).
  int NameField() const { return nameField_; }
  int IdField() const { return idField_; }

 protected:
  // Runs after a successful load, before Open returns.
  virtual void AfterOpen() {}
  virtual void AfterClose() {}

 private:
  struct TCell {
    std::int64_t number = 0;
    std::string text;
  };
  bool Parse(const std::string& bytes);
  void BuildIndexes();
  const TCell* CellAt(int row, int field) const;

  std::string fileName_;
  bool active_ = false;
  TNameCase nameCase_ = TNameCase::Insensitive;
  std::vector<TFieldDef> fields_;
  std::vector<std::vector<TCell>> rows_;
  int nameField_ = -1;
  int idField_ = -1;
  // Looked up by string_view, so a lookup needs no string of its own.
  struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // Lower-cased name → rows with that name, in table order.
  std::unordered_map<std::string, std::vector<int>, TNameHash, std::equal_to<>> nameIndex_;
  std::unordered_map<std::int64_t, int> idIndex_;
};

// The row as an object keyed by field name (memos as their text).
nlohmann::ordered_json RowAsJson(const TLangTable& table, int row);
// The names of the ".d" files in a folder, sorted.
std::vector<std::string> TableFilesIn(const std::string& folder);

// For every table with a file name: moves its file into folder (keeping the
// file name) and opens it unless it is open already. A missing or damaged
// file leaves its table closed.
void OpenTablesInFolder(const std::vector<TLangTable*>& tables, const std::string& folder);

}  // namespace quarn
