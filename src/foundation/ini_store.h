// The INI settings store: private-profile reading and writing, opened and
// released on every access, crash-safe writes and one lock per file path.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// A short-lived INI object over one file. The constructor takes the file's
// lock and reads it (a missing, unreadable or binary file reads as empty);
// writes change the
// held copy and reach the disk when UpdateFile() (or the destructor of a
// modified object) rewrites the file through a temporary file and a rename.
// Sections and keys match without regard to case; values are trimmed and
// lose one pair of enclosing quotes.
class IniFile {
 public:
  explicit IniFile(std::string path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& FileName() const { return path_; }

  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void WriteInteger(std::string_view section, std::string_view key, int value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Section names in file order; key names of a section in file order; the
  // raw "key=value" lines of a section.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::string> ReadSectionValues(std::string_view section) const;
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // Writes pending changes; false when the file could not be written (the
  // previous file then stays whole).
  bool UpdateFile();

 private:
  // The file is held as its lines; lookups classify lines as they go, so a
  // comment, a blank line or an unknown line survives a rewrite untouched.
  int SectionLine(std::string_view section) const;  // index of the header, -1 when missing
  int SectionEnd(int headerLine) const;              // index after the section's last line
  int KeyLine(std::string_view section, std::string_view key) const;

  std::string path_;
  std::vector<std::string> lines_;
  std::string lineBreak_ = "\n";
  bool binary_ = false;  // the file holds NUL bytes: read as empty, never overwritten
  std::unique_lock<std::recursive_mutex> lock_;
  bool modified_ = false;
};

// Process-wide lock of one settings file path. An IniFile holds it for its
// lifetime, so a read-modify-write on one thread never loses another
// thread's write; the free readers take no lock (a rename never shows a
// half-written file).
std::recursive_mutex& IniFileLock(const std::string& path);

std::string ReadIniString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view def);
bool ReadIniBool(const std::string& file, std::string_view section, std::string_view key, bool def);
int ReadIniInteger(const std::string& file, std::string_view section, std::string_view key, int def);
void WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value);
void WriteIniBool(const std::string& file, std::string_view section, std::string_view key, bool value);
void WriteIniInteger(const std::string& file, std::string_view section, std::string_view key, int value);

// The cleaned form of a raw value: trimmed, one pair of enclosing quotes
// (double or single) removed.
std::string CleanIniValue(std::string_view raw);
// The form a value is written in, so that CleanIniValue gives it back whole.
std::string StoredIniValue(std::string_view value);

}  // namespace quarn
