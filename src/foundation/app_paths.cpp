// Program identity and the process-wide folder and file paths, computed once
// at start, with the folder macros that make stored paths installation-free.
#include "foundation/app_paths.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "foundation/ini_store.h"
#include "foundation/text_utils.h"

namespace fs = std::filesystem;

namespace quarn {
namespace {

// The editor's name and title, kept scrambled in the binary and turned back
// at start (reversed, every code shifted by kIdentityShift).
constexpr int kIdentityShift = 7;
constexpr char kScrambledName[] = "{wpyjzux";
constexpr char kScrambledTitle[] = "yv{pkL'{wpyjZ'uyh|X";

// Appends '/' unless one is already there. An empty folder becomes "/", so a missing value yields
// a path that starts at the root.
std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Strips every trailing separator but keeps a lone "/", so the root is never emptied; "/usr//"
// becomes "/usr".
std::string WithoutSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// An unset variable and an empty one both give fallback, so an empty HOME counts as no home.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

// Empty when HOME is unset or empty; SpecialFolder tests for this before composing paths under the
// home.
std::string HomeFolder() { return WithoutSeparator(EnvOr("HOME", "")); }

// Errors are dropped. A folder that could not be created shows up later, when reading or copying
// files inside it fails.
void CreateFolder(const std::string& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
}

// Copies a file when the target is missing; failures are left to the
// readers, which then get their defaults.
bool CopyFileIfMissing(const std::string& source, const std::string& target) {
  std::error_code ec;
  // An existing target counts as success, so files already in place, edited or not, are never
  // overwritten.
  if (fs::exists(target, ec)) return true;
  fs::copy_file(source, target, ec);
  return !ec;
}

}  // namespace

// A function-local static, built on the first call and shared by every caller for the rest of the
// process.
ProgramIdentity& Identity() {
  static ProgramIdentity identity;
  return identity;
}

AppPaths& Paths() {
  static AppPaths paths;
  return paths;
}

// Reads the /proc link of the running process, so it works only where /proc is mounted; any error
// gives an empty string.
std::string ExecutablePath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string TempFolder() { return WithSeparator(EnvOr("TMPDIR", "/tmp")); }

// A relative path is resolved against the current working directory and "." and ".." are removed
// lexically, without following links. On error the input comes back unchanged.
std::string LongPathOf(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// The parent of the program folder: "/opt/quarn/bin/" gives "/opt/quarn". Empty until InitPaths
// has set the program folder.
std::string ProgramFilesFolder() {
  if (Paths().programFolder.empty()) return {};
  return WithoutSeparator(fs::path(WithoutSeparator(Paths().programFolder)).parent_path().string());
}

std::string CommonProgramFilesFolder() {
  const std::string prefix = ProgramFilesFolder();
  // The root prefix is a special case so the result is "/share" and not "//share".
  return prefix.empty() ? std::string() : (prefix == "/" ? "/share" : prefix + "/share");
}

std::string SpecialFolder(SpecialFolderId id) {
  const std::string home = HomeFolder();
  // Empty instead of a bare rest when there is no home, so callers never get a root path such as
  // "/Desktop".
  const auto underHome = [&](const char* rest) { return home.empty() ? std::string() : home + rest; };
  switch (id) {
    case SpecialFolderId::AppData: return WithoutSeparator(EnvOr("XDG_CONFIG_HOME", underHome("/.config")));
    case SpecialFolderId::LocalAppData: return WithoutSeparator(EnvOr("XDG_DATA_HOME", underHome("/.local/share")));
    case SpecialFolderId::Personal: return home;
    case SpecialFolderId::Desktop: return underHome("/Desktop");
    case SpecialFolderId::Templates: return underHome("/Templates");
    case SpecialFolderId::ProgramFiles: return ProgramFilesFolder();
    case SpecialFolderId::CommonProgramFiles: return CommonProgramFilesFolder();
  }
  // Reached only for an id value outside the listed enumerators.
  return {};
}

void InitPaths(const std::string& executablePath) {
  ProgramIdentity& id = Identity();
  AppPaths& p = Paths();
  const fs::path exe(executablePath);
  // Only when the identity step left the name empty. It is the file name up to its first dot,
  // trimmed: "quarn.bin" gives "quarn".
  if (id.programName.empty()) {
    const std::string file = exe.filename().string();
    id.programName = std::string(Trim(file.substr(0, file.find('.'))));
  }
  if (id.programTitle.empty()) id.programTitle = id.programName;

  // A bare file name has an empty parent path, so the program folder then becomes "/".
  p.programFolder = WithSeparator(exe.parent_path().string());
  p.programLanguageFile = p.programFolder + "Language/eng.ini";
  // QUARN_COMMON_DIR, made absolute, replaces the default, which is the common program files
  // folder plus "/quarn": "/opt/quarn/share/quarn/" for a program in "/opt/quarn/bin/".
  const std::string commonOverride = EnvOr("QUARN_COMMON_DIR", "");
  p.commonFolder = WithSeparator(commonOverride.empty() ? CommonProgramFilesFolder() + "/quarn"
                                                        : LongPathOf(commonOverride));
  p.commonLanguageFile = p.commonFolder + "Language/eng.ini";

  if (id.useAppDataFolder) {
    // Without a home the composed paths start at the root.
    p.dataFolder = WithSeparator(SpecialFolder(SpecialFolderId::AppData)) + "Quarn/";
    // Adds the root when the config folder is relative: XDG_CONFIG_HOME=cfg gives "/cfg/Quarn/".
    if (p.dataFolder.front() != '/') p.dataFolder = "/" + p.dataFolder;
    p.sharedSettingsFolder = p.dataFolder + "Common/";
    p.programDataFolder = p.dataFolder + id.programName + "/";
    p.mainSettingsFile = p.programDataFolder + id.programName + ".ini";
    p.desktopFile = p.programDataFolder + id.programName + "DI.ini";
    p.productSettingsFile = p.sharedSettingsFolder + "Quarn.ini";
    // Only this branch creates folders. The other mode uses folders beside the executable as they
    // are.
    CreateFolder(p.sharedSettingsFolder);
    CreateFolder(p.programDataFolder);
  } else {
    p.dataFolder = p.programFolder + "Data/";
    p.sharedSettingsFolder = p.programFolder + "Common/";
    p.programDataFolder = p.dataFolder;
    // Named after the executable's stem, which ends at the last dot, while programName ends at the
    // first: "/opt/q/quarn.bin" gives "/opt/q/quarn.ini".
    p.mainSettingsFile = (exe.parent_path() / exe.stem()).string() + ".ini";
    p.desktopFile = p.dataFolder + id.programName + "DI.ini";
    p.productSettingsFile = p.commonFolder + "Quarn.ini";
  }
  // Set after both branches because it builds on the dataFolder that either branch chose.
  p.templateFolder = p.dataFolder + id.programName + "/Template/";
}

// Needs InitPaths first. The first copy that fails ends the whole step, so later files stay
// unseeded. Templates are copied only when "temp.ct" is absent, and skip_existing keeps every
// template already present.
void SeedMissingFiles() {
  const AppPaths& p = Paths();
  const std::string seeds = p.commonFolder + "DefaultFiles/";
  CreateFolder(p.sharedSettingsFolder);
  if (!CopyFileIfMissing(seeds + "hl.ini", p.sharedSettingsFolder + "hl.ini")) return;
  if (!CopyFileIfMissing(seeds + "Quarn.ini", p.productSettingsFile)) return;
  if (!CopyFileIfMissing(seeds + "ActiveX.txt", p.sharedSettingsFolder + "ActiveX.txt")) return;

  CreateFolder(p.templateFolder);
  std::error_code ec;
  const std::string shippedTemplates = p.programFolder + "DefaultFiles/Template";
  if (!fs::exists(p.templateFolder + "temp.ct", ec) && fs::is_directory(shippedTemplates, ec)) {
    fs::copy(shippedTemplates, p.templateFolder, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    if (ec) return;
  }
  const std::string programSeed = p.programFolder + "DefaultFiles/qnscript/" + Identity().programName;
  if (!CopyFileIfMissing(programSeed + ".ini", p.mainSettingsFile)) return;
  CopyFileIfMissing(programSeed + "DI.ini", p.desktopFile);
}

// The identity must be set before InitPaths, which reads useAppDataFolder and programName. The
// description is read afterwards because the language file path is computed there.
void StartEditorProcess(const std::string& executablePath) {
  ProgramIdentity& id = Identity();
  id.useAppDataFolder = true;
  id.templatesEnabled = true;
  id.programName = UnscrambleText(kScrambledName, false, kIdentityShift);
  id.programTitle = UnscrambleText(kScrambledTitle, false, kIdentityShift);
  InitPaths(executablePath);
  id.programVersion = "3.0";
  id.programDescription =
      ReadIniString(Paths().programLanguageFile, "frmAbout", "qnscriptDesc", "JavaScript and VBScript editor");
  SeedMissingFiles();
}

// The name is left as it is, so when it is empty InitPaths derives it from the executable's file
// name.
void StartBrowserProcess(const std::string& executablePath) {
  ProgramIdentity& id = Identity();
  id.useAppDataFolder = true;
  id.templatesEnabled = false;
  InitPaths(executablePath);
}

namespace {

// The macros in the order they are tested when expanding, with the folder
// each stands for.
std::array<std::pair<const char*, const std::string*>, 5> ExpandMacros() {
  // The entries point into the Paths() static, so they stay valid and see later changes. Table
  // order decides which macro wins. APPLICATION and QUARNEDITOR expand to the same folder.
  const AppPaths& p = Paths();
  return {{{"$(APPTEMPLATE)", &p.templateFolder},
           {"$(APPLICATION)", &p.programFolder},
           {"$(QUARNEDITOR)", &p.programFolder},
           {"$(QUARNCOMMON)", &p.commonFolder},
           {"$(APPDATA)", &p.dataFolder}}};
}

}  // namespace

// Only the first occurrence of the first macro found is replaced, so a second macro in the same
// text stays unexpanded. The folder ends with '/', so "$(APPDATA)/x.ini" becomes dataFolder +
// "x.ini".
std::string ExpandFolderMacros(const std::string& text) {
  for (const auto& [macro, folder] : ExpandMacros()) {
    // A macro includes its trailing separator; stored paths may carry '\'.
    for (const char separator : {'/', '\\'}) {
      const std::string withSeparator = std::string(macro) + separator;
      const auto at = text.find(withSeparator);
      if (at != std::string::npos) {
        std::string result = text;
        result.replace(at, withSeparator.size(), *folder);
        return result;
      }
    }
  }
  return text;
}

// The first folder found, in table order, wins. templateFolder comes before dataFolder because it
// lies inside it. In portable mode dataFolder lies inside programFolder, so a data path collapses
// to "$(APPLICATION)/Data/...". QUARNEDITOR is never produced.
std::string CollapseFolderMacros(const std::string& text) {
  const AppPaths& p = Paths();
  const std::array<std::pair<const std::string*, const char*>, 4> folders{{{&p.templateFolder, "$(APPTEMPLATE)/"},
                                                                           {&p.programFolder, "$(APPLICATION)/"},
                                                                           {&p.commonFolder, "$(QUARNCOMMON)/"},
                                                                           {&p.dataFolder, "$(APPDATA)/"}}};
  for (const auto& [folder, macro] : folders) {
    // An empty folder would match at position 0 of any text, so folders not yet set are skipped.
    if (folder->empty()) continue;
    const auto at = text.find(*folder);
    if (at != std::string::npos) {
      std::string result = text;
      result.replace(at, folder->size(), macro);
      return result;
    }
  }
  return text;
}

std::string HelpErrorPage(int number) {
  static const std::array<const char*, 3> pages{"dbgerr.htm", "wsherr.htm", "ieerr.htm"};
  // 5002 gives commonFolder + "Help/wsherr.htm".
  if (number < 5001 || number > 5003) return {};
  return Paths().commonFolder + "Help/" + pages[number - 5001];
}

}  // namespace quarn
