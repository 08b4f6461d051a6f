// Program identity and the process-wide folder and file paths, computed once
// at start, with the folder macros that make stored paths installation-free.
#pragma once

#include <string>

namespace quarn {

// Identity values, set by the identity step of each program before InitPaths.
struct ProgramIdentity {
  std::string programName;
  std::string programTitle;
  std::string programVersion;
  std::string programDescription;
  bool useAppDataFolder = false;
  bool templatesEnabled = true;
};

// The paths of one process. Every folder ends with '/'.
struct AppPaths {
  std::string programFolder;
  std::string commonFolder;
  std::string dataFolder;
  std::string sharedSettingsFolder;
  std::string programDataFolder;
  std::string mainSettingsFile;
  std::string desktopFile;
  std::string productSettingsFile;
  std::string templateFolder;
  std::string programLanguageFile;
  std::string commonLanguageFile;
};

// Process-wide values. Read-only after start-up, except the two language
// file paths, which the language choice replaces.
ProgramIdentity& Identity();
AppPaths& Paths();

// Convenience readers of the process-wide values under their designed names.
inline const std::string& ProgramName() { return Identity().programName; }
inline const std::string& ProgramTitle() { return Identity().programTitle; }
inline const std::string& ProgramFolder() { return Paths().programFolder; }
inline const std::string& CommonFolder() { return Paths().commonFolder; }
inline const std::string& DataFolder() { return Paths().dataFolder; }
inline const std::string& SharedSettingsFolder() { return Paths().sharedSettingsFolder; }
inline const std::string& ProgramDataFolder() { return Paths().programDataFolder; }
inline const std::string& MainSettingsFile() { return Paths().mainSettingsFile; }
inline const std::string& DesktopFile() { return Paths().desktopFile; }
inline const std::string& ProductSettingsFile() { return Paths().productSettingsFile; }
inline const std::string& TemplateFolder() { return Paths().templateFolder; }
inline const std::string& ProgramLanguageFile() { return Paths().programLanguageFile; }
inline const std::string& CommonLanguageFile() { return Paths().commonLanguageFile; }

// Full path of the running executable (symbolic links resolved).
std::string ExecutablePath();

// Computes every path from the identity values and the executable path.
// In application-data mode it creates the shared settings folder and the
// program data folder.
void InitPaths(const std::string& executablePath);

// The identity steps of the programs: they set the identity, run InitPaths
// and, for the editor, seed missing settings files. The command-line tool
// works on the editor's settings and so takes the editor's identity.
void StartEditorProcess(const std::string& executablePath);
void StartBrowserProcess(const std::string& executablePath);

// Copies missing settings files from the shipped defaults (editor only).
void SeedMissingFiles();

std::string ExpandFolderMacros(const std::string& text);
std::string CollapseFolderMacros(const std::string& text);

// Help error pages 5001..5003 in CommonFolder + "Help/"; empty otherwise.
std::string HelpErrorPage(int number);

// Special folders with their Linux meanings.
enum class SpecialFolderId {
  AppData,        // $XDG_CONFIG_HOME, else ~/.config
  LocalAppData,   // $XDG_DATA_HOME, else ~/.local/share
  Personal,       // the home folder
  Desktop,        // ~/Desktop
  Templates,      // ~/Templates
  ProgramFiles,   // the installation prefix (parent of the program folder)
  CommonProgramFiles,  // prefix + "/share"
};
// The folder without trailing separator, or empty when it cannot be given.
std::string SpecialFolder(SpecialFolderId id);
std::string ProgramFilesFolder();
std::string CommonProgramFilesFolder();
// $TMPDIR, else /tmp/, with trailing separator.
std::string TempFolder();
// The absolute, lexically normal form of a path.
std::string LongPathOf(const std::string& path);

}  // namespace quarn
