// The INI settings store: private-profile reading and writing, opened and
// released on every access, crash-safe writes and one lock per file path.
#include "foundation/ini_store.h"

#include "foundation/file_utils.h"
#include "foundation/text_utils.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace quarn {
namespace {

// What one line of an INI file is.
struct LineInfo {
  // Both views point into the line handed to Classify, so a LineInfo is only usable while that
  // line's storage is alive and unchanged.
  enum Kind { Other, Section, Entry } kind = Other;
  std::string_view name;   // section name or key
  std::string_view value;  // raw value of an entry
};

// Blank lines and lines whose first non-space character is ';' are Other. A line opening with '['
// is a section even without ']', so "[Main" and "[Main] x" both name "Main". Otherwise the first
// '=' splits the line into a trimmed key and a raw value that starts right after the '='. A line
// with no '=' is Other.
LineInfo Classify(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t[0] == ';') return {};
  if (t[0] == '[') {
    const auto close = t.find(']');
    return {LineInfo::Section, Trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)), {}};
  }
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  return {LineInfo::Entry, Trim(t.substr(0, eq)), t.substr(eq + 1)};
}

// Any NUL byte marks the text as not a settings file; the readers then answer their defaults and
// IniFile refuses to rewrite it.
bool IsBinary(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Visits the lines of a text without copying; stops when fn answers false.
template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
  // Splits at LF only and drops one CR before it, so "a\r\nb\n" visits "a" and "b". A final LF
  // adds no empty last line, while blank lines in between are visited as empty views.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!fn(line)) return;
    start = end + 1;
  }
}

// The raw value of section/key in an INI text, the first one when repeated.
std::optional<std::string_view> FindRaw(std::string_view text, std::string_view section, std::string_view key) {
  std::optional<std::string_view> found;
  bool inSection = false;
  ForEachLine(text, [&](std::string_view line) {
    const LineInfo info = Classify(line);
    if (info.kind == LineInfo::Section) {
      // Only the first section of a repeated name is searched, just as SectionLine and KeyLine do,
      // so the free readers and IniFile agree on which value counts.
      if (inSection) return false;  // the first section of that name ended
      inSection = SameTextIgnoringCase(info.name, section);
    } else if (inSection && info.kind == LineInfo::Entry && SameTextIgnoringCase(info.name, key)) {
      found = info.value;
      return false;
    }
    return true;
  });
  return found;
}

// Accepts an optional '+', then an optional '-', then decimal or hex written with "0x", "0X" or
// "$". For example, "$1F" gives 31 and "-0x10" gives -16. On failure out is left untouched.
bool ParseInt(std::string_view text, int& out) {
  text = Trim(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int base = 10;
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The empty check rejects texts that are only a sign or a prefix, such as "-" or "$". Leftover
  // characters such as "12px" are rejected too.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  if (negative) value = -value;
  // Parsing goes through long long so that values beyond the 32-bit range can be refused rather
  // than wrapped.
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

// Two examples show the extra pair of quotes: " a" is stored as "\" a\"", and "'x'" is stored as
// "\"'x'\"". CleanIniValue strips only the outer pair and gives back " a" and "'x'".
std::string StoredIniValue(std::string_view value) {
  // Reading trims a value and drops one pair of enclosing quotes: a value
  // that would lose something that way is written inside one more pair.
  const bool trimmed = Trim(value).size() != value.size();
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  return trimmed || quoted ? "\"" + std::string(value) + "\"" : std::string(value);
}

// The two quotes must be the same character, and a value that is a single quote character is kept
// as it is.
std::string CleanIniValue(std::string_view raw) {
  std::string_view v = Trim(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// Paths are keyed by their absolute, lexically normalised form, so "dir/../a.ini" and "a.ini"
// share one mutex. If that form cannot be built, the raw path is the key. Entries are never
// removed, so the returned reference stays valid for the whole process. registryLock guards only
// the map, never the file.
std::recursive_mutex& IniFileLock(const std::string& path) {
  static std::mutex registryLock;
  static std::map<std::string, std::unique_ptr<std::recursive_mutex>> locks;
  std::error_code ec;
  std::string key = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (ec) key = path;
  std::lock_guard guard(registryLock);
  auto& slot = locks[key];
  if (!slot) slot = std::make_unique<std::recursive_mutex>();
  return *slot;
}

// With an empty path the object takes no lock and holds no lines, and every write through it does
// nothing.
IniFile::IniFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  // The lock is taken before reading, so the read, the edits and the rewrite in UpdateFile all
  // happen under one hold.
  lock_ = std::unique_lock(IniFileLock(path_));
  const auto text = TryReadFileBytes(path_);
  if (!text) return;
  if (IsBinary(*text)) {
    binary_ = true;
    return;
  }
  const auto firstBreak = text->find('\n');
  // Only the first line break decides the style. All lines are written back with it, so a file
  // with mixed breaks comes out uniform.
  if (firstBreak != std::string::npos && firstBreak > 0 && (*text)[firstBreak - 1] == '\r') lineBreak_ = "\r\n";
  ForEachLine(*text, [this](std::string_view line) {
    lines_.emplace_back(line);
    return true;
  });
}

// Writes pending changes before lock_ is released, because members are destroyed after this body
// runs. A failed write is not reported from here.
IniFile::~IniFile() { UpdateFile(); }

int IniFile::SectionLine(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const LineInfo info = Classify(lines_[i]);
    if (info.kind == LineInfo::Section && SameTextIgnoringCase(info.name, section)) return static_cast<int>(i);
  }
  return -1;
}

// Answers the index of the next section header, or lines_.size() for the last section. Comments
// and blank lines before the next header therefore belong to this section.
int IniFile::SectionEnd(int headerLine) const {
  size_t i = static_cast<size_t>(headerLine) + 1;
  while (i < lines_.size() && Classify(lines_[i]).kind != LineInfo::Section) ++i;
  return static_cast<int>(i);
}

// Looks only inside the first section of that name and answers the first matching key there.
int IniFile::KeyLine(std::string_view section, std::string_view key) const {
  const int header = SectionLine(section);
  if (header < 0) return -1;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    const LineInfo info = Classify(lines_[i]);
    if (info.kind == LineInfo::Entry && SameTextIgnoringCase(info.name, key)) return i;
  }
  return -1;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const int line = KeyLine(section, key);
  if (line < 0) return std::nullopt;
  return CleanIniValue(Classify(lines_[line]).value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  auto value = Find(section, key);
  return value ? std::move(*value) : std::string(def);
}

// Any non-zero integer reads as true. A value that is not a number, such as "true", falls back to
// def.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const auto value = Find(section, key);
  int result;
  return value && ParseInt(*value, result) ? result : def;
}

// Keys are written trimmed. A value is written in StoredIniValue form, so Find gives it back
// unchanged.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (path_.empty()) return;
  std::string line = std::string(Trim(key)) + "=" + StoredIniValue(value);
  const int existing = KeyLine(section, key);
  if (existing >= 0) {
    // An unchanged line keeps modified_ as it was, so the file is not rewritten for nothing.
    if (lines_[existing] == line) return;
    lines_[existing] = std::move(line);
  } else {
    int header = SectionLine(section);
    if (header < 0) {
      // A new section is set off from earlier content by one blank line, unless the file is empty
      // or already ends with a blank line.
      if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
      lines_.push_back("[" + std::string(section) + "]");
      header = static_cast<int>(lines_.size()) - 1;
    }
    // After the section's last entry, so blank lines before the next
    // section stay where they are.
    int insertAt = SectionEnd(header);
    while (insertAt > header + 1 && Trim(lines_[insertAt - 1]).empty()) --insertAt;
    // Example: with lines "[A]", "x=1", "" and "[B]", SectionEnd gives 3. Stepping back over the
    // blank line makes the insertion point 2, so the new key follows "x=1".
    lines_.insert(lines_.begin() + insertAt, std::move(line));
  }
  modified_ = true;
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool IniFile::SectionExists(std::string_view section) const { return SectionLine(section) >= 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return KeyLine(section, key) >= 0;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& line : lines_) {
    const LineInfo info = Classify(line);
    if (info.kind == LineInfo::Section) names.emplace_back(info.name);
  }
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const int header = SectionLine(section);
  if (header < 0) return keys;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    const LineInfo info = Classify(lines_[i]);
    if (info.kind == LineInfo::Entry) keys.emplace_back(info.name);
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
  std::vector<std::string> pairs;
  const int header = SectionLine(section);
  if (header < 0) return pairs;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    const LineInfo info = Classify(lines_[i]);
    if (info.kind == LineInfo::Entry) pairs.push_back(std::string(info.name) + "=" + CleanIniValue(info.value));
  }
  return pairs;
}

void IniFile::EraseSection(std::string_view section) {
  const int header = SectionLine(section);
  if (header < 0) return;
  // Removes the header and everything up to the next header, including trailing comments and blank
  // lines.
  lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
  modified_ = true;
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  const int line = KeyLine(section, key);
  if (line < 0) return;
  lines_.erase(lines_.begin() + line);
  modified_ = true;
}

// Every line, the last one too, is followed by lineBreak_. On failure modified_ stays set, so the
// destructor tries again.
bool IniFile::UpdateFile() {
  if (!modified_) return true;
  if (binary_) return false;  // not a settings file: leave it whole
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += lineBreak_;
  }
  if (!WriteFileBytes(path_, text)) return false;
  modified_ = false;
  return true;
}

// Reads the file text directly without taking IniFileLock, and searches it with FindRaw instead of
// building an IniFile.
std::string ReadIniString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view def) {
  const auto text = TryReadFileBytes(file);
  if (!text || IsBinary(*text)) return std::string(def);
  const auto raw = FindRaw(*text, section, key);
  return raw ? CleanIniValue(*raw) : std::string(def);
}

bool ReadIniBool(const std::string& file, std::string_view section, std::string_view key, bool def) {
  return ReadIniInteger(file, section, key, def ? 1 : 0) != 0;
}

int ReadIniInteger(const std::string& file, std::string_view section, std::string_view key, int def) {
  const auto text = TryReadFileBytes(file);
  if (!text || IsBinary(*text)) return def;
  const auto raw = FindRaw(*text, section, key);
  int value;
  return raw && ParseInt(CleanIniValue(*raw), value) ? value : def;
}

void WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value) {
  if (file.empty()) return;
  // Each call builds a temporary IniFile, which rereads the file under its lock. Its destructor
  // writes the change back, so every call rewrites the whole file.
  IniFile(file).WriteString(section, key, value);
}

void WriteIniBool(const std::string& file, std::string_view section, std::string_view key, bool value) {
  WriteIniString(file, section, key, value ? "1" : "0");
}

void WriteIniInteger(const std::string& file, std::string_view section, std::string_view key, int value) {
  WriteIniString(file, section, key, std::to_string(value));
}

}  // namespace quarn
