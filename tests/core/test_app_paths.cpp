// Tests of the program identity, the composed paths in both storage modes,
// the seeding of settings files and the folder macros.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::ReadFile;
using quarn::test::StageBin;
using quarn::test::StageCommon;
using quarn::test::WriteFile;
namespace fs = std::filesystem;

// StartEditorProcess sets the identity from the executable path. All folders are then built under
// XDG_CONFIG_HOME, so the test environment must set that variable, or the std::string built from a
// null getenv below fails.
TEST(AppPaths, EditorIdentityAndApplicationDataPaths) {
  StartEditorProcess((StageBin() / "qnscript").string());
  EXPECT_EQ(ProgramName(), "qnscript");
  EXPECT_EQ(ProgramTitle(), "Quarn Script Editor");
  EXPECT_EQ(Identity().programVersion, "3.0");
  EXPECT_EQ(Identity().programDescription, "JavaScript and VBScript editor");

  const std::string config = std::getenv("XDG_CONFIG_HOME");
  const AppPaths& p = Paths();
  EXPECT_EQ(p.programFolder, StageBin().string() + "/");
  // The folders are compared after canonical resolves links and dots, because the stored spelling
  // may differ from StageCommon().
  EXPECT_EQ(fs::canonical(p.commonFolder), fs::canonical(StageCommon()));
  // In this mode everything lives under config/Quarn: a folder named after the program for its own
  // files, and Common for the shared ones.
  EXPECT_EQ(p.dataFolder, config + "/Quarn/");
  EXPECT_EQ(p.sharedSettingsFolder, config + "/Quarn/Common/");
  EXPECT_EQ(p.programDataFolder, config + "/Quarn/qnscript/");
  EXPECT_EQ(p.mainSettingsFile, config + "/Quarn/qnscript/qnscript.ini");
  EXPECT_EQ(p.desktopFile, config + "/Quarn/qnscript/qnscriptDI.ini");
  EXPECT_EQ(p.productSettingsFile, config + "/Quarn/Common/Quarn.ini");
  EXPECT_EQ(p.templateFolder, config + "/Quarn/qnscript/Template/");
  EXPECT_EQ(p.programLanguageFile, p.programFolder + "Language/eng.ini");
  EXPECT_EQ(p.commonLanguageFile, p.commonFolder + "Language/eng.ini");
  // Starting the process also creates the template folder.
  EXPECT_TRUE(fs::is_directory(p.templateFolder));
}

// A file the user already has is written before the process starts, so the seeding has to skip it.
// The other files are copied from the DefaultFiles folders of the staged common and program
// folders.
TEST(AppPaths, SeedingCopiesOnlyMissingFiles) {
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  // A settings file the user already has is left alone.
  WriteFile(config + "/Quarn/Common/hl.ini", "[DefaultFilter]\nTSynCssSyn=mine|*.css\n");
  StartEditorProcess((StageBin() / "qnscript").string());
  const AppPaths& p = Paths();
  EXPECT_EQ(ReadFile(p.sharedSettingsFolder + "hl.ini"), "[DefaultFilter]\nTSynCssSyn=mine|*.css\n");
  EXPECT_EQ(ReadFile(p.productSettingsFile), ReadFile(StageCommon() / "DefaultFiles/Quarn.ini"));
  EXPECT_EQ(ReadFile(p.sharedSettingsFolder + "ActiveX.txt"), ReadFile(StageCommon() / "DefaultFiles/ActiveX.txt"));
  EXPECT_EQ(ReadFile(p.mainSettingsFile), ReadFile(StageBin() / "DefaultFiles/qnscript/qnscript.ini"));
  // The desktop file is only checked for existence, not for its content.
  EXPECT_TRUE(fs::exists(p.desktopFile));
}

// InitPaths without a Start call sets no identity, so the paths are laid out beside the
// executable: data goes under the program folder's Data, and shared settings under its Common.
TEST(AppPaths, BesideTheProgramModeAndNameFromExecutable) {
  const auto dir = MakeTempDir("tools");
  // No identity: the name is the executable's name up to its first dot.
  InitPaths((dir / "my.editor").string());
  const AppPaths& p = Paths();
  EXPECT_EQ(ProgramName(), "my");
  EXPECT_EQ(ProgramTitle(), "my");
  EXPECT_EQ(p.programFolder, dir.string() + "/");
  EXPECT_EQ(p.dataFolder, p.programFolder + "Data/");
  EXPECT_EQ(p.programDataFolder, p.dataFolder);
  EXPECT_EQ(p.sharedSettingsFolder, p.programFolder + "Common/");
  // The main settings file sits next to the executable, not in the data folder.
  EXPECT_EQ(p.mainSettingsFile, (dir / "my.ini").string());
  EXPECT_EQ(p.desktopFile, p.dataFolder + "myDI.ini");
  EXPECT_EQ(p.productSettingsFile, p.commonFolder + "Quarn.ini");
  EXPECT_EQ(p.templateFolder, p.programFolder + "Data/my/Template/");
  // In this mode a path under the program folder collapses to $(APPLICATION). The macro takes the
  // place of the folder's trailing "/", as "$(APPLICATION)/Data/x.htm" shows.
  EXPECT_EQ(CollapseFolderMacros(p.dataFolder + "x.htm"), "$(APPLICATION)/Data/x.htm");
}

TEST(AppPaths, CommonFolderOverride) {
  const auto dir = MakeTempDir("common");
  // The QUARN_COMMON_DIR variable replaces the common folder. It is unset at the end so later
  // tests see the default again; a failed EXPECT does not stop the test, so the unset still runs.
  setenv("QUARN_COMMON_DIR", dir.c_str(), 1);
  StartBrowserProcess((StageBin() / "qnview").string());
  EXPECT_EQ(Paths().commonFolder, dir.string() + "/");
  EXPECT_EQ(HelpErrorPage(5002), dir.string() + "/Help/wsherr.htm");
  EXPECT_EQ(HelpErrorPage(5004), "");
  // The browser identity has templates turned off.
  EXPECT_FALSE(Identity().templatesEnabled);
  unsetenv("QUARN_COMMON_DIR");
}

TEST(AppPaths, FolderMacros) {
  // Paths() returns the process-wide paths, which this test writes over. Later tests in the
  // process see these values unless they start a process again.
  AppPaths& p = Paths();
  p.programFolder = "/opt/q/bin/";
  p.commonFolder = "/opt/q/share/quarn/";
  p.dataFolder = "/home/u/.config/Quarn/";
  p.templateFolder = "/home/u/.config/Quarn/qnscript/Template/";
  struct Case {
    const char* text;
    const char* expanded;
  };
  for (const Case& c : {
           // The macro and the "/" after it become the folder with its own "/", as in
           // "$(APPDATA)/a" becoming "/home/u/.config/Quarn/a". The cases also show that only the
           // first $(APPDATA) is replaced, $(APPLICATION) is never expanded while a later
           // $(APPTEMPLATE) is, backslashes after $(QUARNEDITOR) are kept, and lower-case macro
           // names are left as written.
           Case{"$(APPDATA)/a/$(APPDATA)/b", "/home/u/.config/Quarn/a/$(APPDATA)/b"},
           Case{"$(APPLICATION)/x;$(APPTEMPLATE)/y", "$(APPLICATION)/x;/home/u/.config/Quarn/qnscript/Template/y"},
           Case{"$(QUARNEDITOR)\\Data\\t.d", "/opt/q/bin/Data\\t.d"},
           Case{"$(QUARNCOMMON)/Help/a.htm", "/opt/q/share/quarn/Help/a.htm"},
           Case{"$(appdata)/x", "$(appdata)/x"},
           Case{"/elsewhere/x.htm", "/elsewhere/x.htm"},
       }) {
    EXPECT_EQ(ExpandFolderMacros(c.text), c.expanded) << c.text;
  }
  // The template folder lies inside the data folder, yet the path collapses to $(APPTEMPLATE), not
  // $(APPDATA).
  EXPECT_EQ(CollapseFolderMacros(p.templateFolder + "page.qnt"), "$(APPTEMPLATE)/page.qnt");
  for (const std::string& path : {p.templateFolder + "a/b.qnt", p.programFolder + "Data/x.d",
                                   p.commonFolder + "Help/h.htm", p.dataFolder + "Common/hl.ini",
                                   std::string("/elsewhere/x.htm")}) {
    // Every path must come back unchanged after collapsing and expanding, including the one
    // outside all known folders.
    EXPECT_EQ(ExpandFolderMacros(CollapseFolderMacros(path)), path);
  }
  EXPECT_EQ(CollapseFolderMacros("/elsewhere/x.htm"), "/elsewhere/x.htm");
}

TEST(AppPaths, SpecialFoldersHaveLinuxMeanings) {
  StartBrowserProcess((StageBin() / "qnview").string());
  // The special folders map to the XDG config home and HOME. The program-files folders come from
  // the compile-time QUARN_STAGE_DIR.
  EXPECT_EQ(SpecialFolder(SpecialFolderId::AppData), std::getenv("XDG_CONFIG_HOME"));
  EXPECT_EQ(SpecialFolder(SpecialFolderId::Personal), std::getenv("HOME"));
  EXPECT_EQ(ProgramFilesFolder(), QUARN_STAGE_DIR);
  EXPECT_EQ(CommonProgramFilesFolder(), std::string(QUARN_STAGE_DIR) + "/share");
  EXPECT_EQ(TempFolder(), std::string(std::getenv("TMPDIR")) + "/");
  // LongPathOf folds "." and ".." parts: "/a/./b/../c" gives "/a/c".
  EXPECT_EQ(LongPathOf("/a/./b/../c"), "/a/c");
}
