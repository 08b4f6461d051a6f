/*
 * Keeps breakpoints in an ini file with one section per document and one key per line number, each
 * value a comma text of enabled flag, count and text. BreakpointSectionName turns a document path
 * or file URL into its section name, and DocumentOfSection turns a section back into a path for
 * the purge. Each call opens the store file afresh, and the calls that change it (toggle, clear,
 * purge) write it back before they return.
 */
#include "debugger/breakpoint_store.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "foundation/app_paths.h"
#include "foundation/comma_text.h"
#include "foundation/ini_store.h"

namespace quarn {

namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12" gives 12, while "", "12x" and " 12" give nothing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The file a section name stands for: the separators back as '/', and the
// leading one that the section form drops.
std::string DocumentOfSection(std::string section) {
  for (char& c : section)
    if (c == '\\') c = '/';
  return "/" + section;
}

}  // namespace

std::string BreakpointStoreFile() { return SharedSettingsFolder() + "BreakInfo.ini"; }

std::string BreakpointSectionName(const std::string& document) {
  std::string name = document;
  const bool url = name.rfind("file:", 0) == 0;
  if (!url && !name.empty() && name.find("://") == std::string::npos)
    name = std::filesystem::absolute(name).lexically_normal().string();
  for (char& c : name)
    if (c == '/') c = '\\';
  if (name.rfind("file:\\\\", 0) == 0) name.erase(0, 7);
  const auto first = name.find_first_not_of('\\');
  name.erase(0, first == std::string::npos ? name.size() : first);
  return name;
}

std::vector<TDebugDocLineInfoRec> ReadDocumentBreakpoints(const std::string& storeFile, const std::string& document,
                                                          int docIndex) {
  std::vector<TDebugDocLineInfoRec> list;
  IniFile ini(storeFile);
  const std::string section = BreakpointSectionName(document);
  for (const std::string& key : ini.ReadSection(section)) {
    const auto line = WholeNumber(key);
    // Keys that are not whole numbers of at least 1 and empty values are skipped; a missing count
    // or text keeps the record's default, and an unreadable count gives 0.
    if (!line || *line < 1) continue;
    const std::vector<std::string> items = ParseCommaText(ini.ReadString(section, key, ""));
    if (items.empty()) continue;
    TDebugDocLineInfoRec rec;
    rec.DocIndex = docIndex;
    rec.Line = *line;
    rec.Enabled = items[0] == "1";
    if (items.size() > 1) rec.Count = WholeNumber(items[1]).value_or(0);
    if (items.size() > 2) rec.Text = items[2];
    list.push_back(rec);
  }
  return list;
}

// Returns true when the breakpoint was added; a new entry is "1", enabled with no count or text.
bool ToggleBreakpoint(const std::string& storeFile, const std::string& document, int line) {
  IniFile ini(storeFile);
  const std::string section = BreakpointSectionName(document);
  const std::string key = std::to_string(line);
  const bool present = ini.ValueExists(section, key);
  if (present) ini.DeleteKey(section, key);
  else ini.WriteString(section, key, "1");
  ini.UpdateFile();
  return !present;
}

void ClearBreakpoints(const std::string& storeFile, const std::string& document) {
  IniFile ini(storeFile);
  ini.EraseSection(BreakpointSectionName(document));
  ini.UpdateFile();
}

void PurgeBreakpointStore(const std::string& storeFile) {
  IniFile ini(storeFile);
  for (const std::string& section : ini.ReadSections()) {
    std::error_code error;
    // Sections whose document is not an existing regular file are erased; a failed check counts as
    // missing.
    if (!std::filesystem::is_regular_file(DocumentOfSection(section), error)) ini.EraseSection(section);
  }
  ini.UpdateFile();
}

}  // namespace quarn
