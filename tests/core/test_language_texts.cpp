// Tests of the language files: numbered texts and the choice of the file
// pair by display name or by the user's locale.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/language_texts.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::WriteFile;

namespace {

// Program and common language folders with English and German, and French
// in the program folder only.
class LanguageFiles : public ::testing::Test {
 protected:
  // Paths() is shared program state, so SetUp points every folder and file in it into a fresh temp
  // folder. Both folders get English and German files with an [Info] name and message 5001. French
  // lives in the program folder only and has no [Msg] section.
  void SetUp() override {
    root_ = MakeTempDir("lang").string();
    AppPaths& p = Paths();
    p.programFolder = root_ + "/bin/";
    p.commonFolder = root_ + "/common/";
    p.mainSettingsFile = root_ + "/settings/qnscript.ini";
    p.programLanguageFile = p.programFolder + "Language/eng.ini";
    p.commonLanguageFile = p.commonFolder + "Language/eng.ini";
    for (const std::string& folder : {p.programFolder, p.commonFolder}) {
      WriteFile(folder + "Language/eng.ini", "[Info]\nLanguage=English\n[Msg]\n5001=Error\n");
      WriteFile(folder + "Language/deu.ini", "[Info]\nLanguage=Deutsch\n[Msg]\n5001=Fehler\n");
    }
    WriteFile(p.programFolder + "Language/fra.ini", "[Info]\nLanguage=Français\n");
  }
  std::string root_;
};

}  // namespace

// The code comes from the language and region of LC_ALL, ignoring any encoding or @ suffix. C,
// POSIX and unknown locales give ENU. LC_ALL is removed at the end so later tests do not inherit
// it.
TEST(LocaleLanguage, ThreeLetterCodes) {
  struct Case {
    const char* locale;
    const char* code;
  };
  for (const Case& c : {Case{"de_DE.UTF-8", "DEU"}, Case{"de_CH.UTF-8", "DES"}, Case{"en_GB.UTF-8", "ENG"},
                        Case{"en_US.UTF-8", "ENU"}, Case{"pt_BR", "PTB"}, Case{"fr_FR@euro", "FRA"},
                        Case{"C", "ENU"}, Case{"POSIX", "ENU"}, Case{"xx_YY", "ENU"}}) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(LocaleLanguageCode(), c.code) << c.locale;
  }
  unsetenv("LC_ALL");
}

// By name, the [Info] Language value matches without regard to case, and an unknown name falls
// back to eng.ini.
TEST_F(LanguageFiles, FindByNameOrLocale) {
  const std::string folder = Paths().programFolder + "Language/";
  std::string name = "DEUTSCH";
  EXPECT_EQ(FindLanguageFile(name, folder, false), folder + "deu.ini");
  name = "Klingon";
  EXPECT_EQ(FindLanguageFile(name, folder, false), folder + "eng.ini");

  // With the locale flag the file is named by the locale code. A missing DEA.ini falls back to
  // eng.ini and leaves name empty, while a found file writes its display name back into name.
  setenv("LC_ALL", "de_AT.UTF-8", 1);  // DEA.ini does not exist
  name.clear();
  EXPECT_EQ(FindLanguageFile(name, folder, true), folder + "eng.ini");
  EXPECT_EQ(name, "");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(FindLanguageFile(name, folder, true), folder + "deu.ini");
  EXPECT_EQ(name, "Deutsch");
  unsetenv("LC_ALL");
}

TEST_F(LanguageFiles, ChoosingALanguage) {
  // ChooseLanguageFiles returns the chosen display name. With no file for the locale it picks
  // English, returns "" and stores "" as the Language setting.
  setenv("LC_ALL", "ja_JP.UTF-8", 1);  // no Japanese files: English, written empty
  EXPECT_EQ(ChooseLanguageFiles(""), "");
  EXPECT_EQ(ProgramLanguageFile(), Paths().programFolder + "Language/eng.ini");
  EXPECT_EQ(CommonLanguageFile(), Paths().commonFolder + "Language/eng.ini");
  EXPECT_EQ(ReadIniString(MainSettingsFile(), "Common", "Language", "unset"), "");
  EXPECT_EQ(GetMessageText(5001), "Error");

  // The leading "&" is not part of the matched name; both message readers then take 5001 from the
  // German file.
  EXPECT_EQ(ChooseLanguageFiles("&Deutsch"), "Deutsch");
  EXPECT_EQ(CurrentLanguageName(), "Deutsch");
  EXPECT_EQ(GetMessageText(5001), "Fehler");
  EXPECT_EQ(GetProgramText(5001, "Msg"), "Fehler");

  // French exists only in the program folder: the common file stays English.
  ChooseLanguageFiles("Français");
  EXPECT_EQ(ProgramLanguageFile(), Paths().programFolder + "Language/fra.ini");
  EXPECT_EQ(CommonLanguageFile(), Paths().commonFolder + "Language/eng.ini");
  // fra.ini has no [Msg] section, so 5001 comes back in English; an unknown id gives "".
  EXPECT_EQ(GetMessageText(5001), "Error");
  EXPECT_EQ(GetMessageText(9999), "");
  unsetenv("LC_ALL");
}
