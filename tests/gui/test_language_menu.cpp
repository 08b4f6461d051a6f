// The language menu and the language choice over temporary program and
// common language folders.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <cstdlib>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/ui/language_menu.h"
#include "test_support.h"

namespace quarn {
namespace {

class LanguageMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto program = test::MakeTempDir("program");
    const auto common = test::MakeTempDir("common");
    test::WriteFile(program / "Language/eng.ini", "[Info]\nLanguage=English\n[MainForm]\nfrmMainc=Editor\n");
    test::WriteFile(program / "Language/deu.ini",
                    "[Info]\nLanguage=Deutsch\n[MainForm]\nmnuLanguagec=&Sprache\n"
                    "[MainForm_actl1]\n3000c=Über\n");
    test::WriteFile(program / "Language/none.ini", "[Info]\nLanguage=\n");
    test::WriteFile(program / "Language/notes.txt", "[Info]\nLanguage=Notes\n");
    test::WriteFile(common / "Language/eng.ini", "[Info]\nLanguage=English\n");
    AppPaths& paths = Paths();
    paths.programFolder = program.string() + "/";
    paths.commonFolder = common.string() + "/";
    paths.mainSettingsFile = (program / "settings.ini").string();
    Identity().programTitle = "Quarn";

    // The object names and the tag 3000 are the keys the language files use: "mnuLanguagec" sets
    // the menu title, and "3000c" in [MainForm_actl1] sets the About action.
    window_.setObjectName("frmMain");
    menu_ = window_.menuBar()->addMenu("&Language");
    menu_->setObjectName("mnuLanguage");
    about_ = new QAction("About", &window_);
    about_->setObjectName("actHelpAbout");
    about_->setProperty("tag", 3000);
    BuildLanguageMenu(&window_);
  }

  // Returns nullptr when no menu entry has exactly this caption.
  QAction* Item(const QString& caption) const {
    for (QAction* item : menu_->actions())
      if (item->text() == caption) return item;
    return nullptr;
  }

  QStringList CheckedItems() const {
    QStringList checked;
    for (QAction* item : menu_->actions())
      if (item->isChecked()) checked << item->text();
    return checked;
  }

  std::string StoredLanguage() const {
    return ReadIniString(MainSettingsFile(), "Common", "Language", "<missing>");
  }

  QMainWindow window_;
  QMenu* menu_ = nullptr;
  QAction* about_ = nullptr;
};

TEST_F(LanguageMenuTest, MenuListsTheNamedLanguageFiles) {
  QStringList captions;
  for (QAction* item : menu_->actions()) {
    captions << item->text();
    EXPECT_TRUE(item->isCheckable());
  }
  EXPECT_EQ(captions, QStringList({"Deutsch", "English"}));
}

TEST_F(LanguageMenuTest, ClickingALanguageWithoutCommonFileUsesTheCommonEnglishFile) {
  // German has no file in the common folder, so the common file falls back to English. The program
  // file, the stored name, the menu title and the About caption all switch to German.
  Item("Deutsch")->trigger();

  EXPECT_EQ(ProgramLanguageFile(), ProgramFolder() + "Language/deu.ini");
  EXPECT_EQ(CommonLanguageFile(), CommonFolder() + "Language/eng.ini");
  EXPECT_EQ(StoredLanguage(), "Deutsch");
  EXPECT_EQ(menu_->title(), "&Sprache");
  // The language file gives only "Über"; the program title and "..." are appended to form the
  // caption.
  EXPECT_EQ(about_->text(), "Über Quarn...");
  EXPECT_EQ(CheckedItems(), QStringList({"Deutsch"}));
}

TEST_F(LanguageMenuTest, AboutCaptionIsCompletedOnceWhenTheLanguageKeepsIt) {
  // Selecting the same language twice, once with an accelerator mark, must not append the program
  // title a second time.
  SelectLanguage(&window_, "&English");
  SelectLanguage(&window_, "English");
  EXPECT_EQ(about_->text(), "About Quarn...");
  EXPECT_EQ(window_.windowTitle(), "Editor");
  EXPECT_EQ(CheckedItems(), QStringList({"English"}));
}

TEST_F(LanguageMenuTest, FirstStartWithoutALocaleFileUsesEnglishAndMarksNothing) {
  // The locale is set to one for which the language folder has no file. setenv changes it for the
  // rest of the process.
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  SelectLanguage(&window_, "");
  EXPECT_EQ(ProgramLanguageFile(), ProgramFolder() + "Language/eng.ini");
  EXPECT_EQ(CommonLanguageFile(), CommonFolder() + "Language/eng.ini");
  // The stored language is empty rather than "English", and no menu entry is checked, even though
  // the English files are loaded.
  EXPECT_EQ(StoredLanguage(), "");
  EXPECT_TRUE(CheckedItems().isEmpty());
}

}  // namespace
}  // namespace quarn
