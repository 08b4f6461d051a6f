// The options-dialog base: settings read at creation, written by Apply and OK
// but not by Cancel, texts from the language files, and derived dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "framework/frame_state.h"
#include "framework/ui/custom_options_form.h"
#include "test_support.h"

namespace quarn {
namespace {

// A derived dialog as the programs build them: one more page, its own
// setting, and an ApplyOptions that extends the base's.
class TestOptionsForm : public TCustomOptionsForm {
 public:
  // The extra page is named tsEditor so that Localise() can find its "tsEditorc" caption in the
  // program file. Localise() runs after the page is added so the new page is included.
  TestOptionsForm() {
    auto* page = new QWidget(PageControl());
    page->setObjectName("tsEditor");
    PageControl()->addTab(page, "Editor");
    Localise();
  }
  // Runs the base's writing first, then counts the calls so tests can see when OK or Apply reached
  // the derived class.
  void ApplyOptions() override {
    TCustomOptionsForm::ApplyOptions();
    ++applied;
  }
  int applied = 0;
};

class OptionsFormTest : public ::testing::Test {
 protected:
  // The three paths point to files in a fresh folder that do not exist yet. The auto-save flag is
  // cleared because each case sets it itself.
  void SetUp() override {
    const auto dir = test::MakeTempDir("options_form");
    Paths().mainSettingsFile = (dir / "settings.ini").string();
    Paths().programLanguageFile = (dir / "program.ini").string();
    Paths().commonLanguageFile = (dir / "common.ini").string();
    Frame().autoSaveDesk = false;
  }

  // Controls are found by object name. A missing bool setting reads false, and a missing text
  // setting reads "missing".
  static QCheckBox* Box(QWidget& form, const char* name) { return form.findChild<QCheckBox*>(name); }
  static void Click(QWidget& form, const char* name) { form.findChild<QPushButton*>(name)->click(); }
  static bool Setting(const char* key) { return ReadIniBool(MainSettingsFile(), "Common", key, false); }
  static std::string SettingText(const char* key) {
    return ReadIniString(MainSettingsFile(), "Common", key, "missing");
  }
};

TEST_F(OptionsFormTest, CreationReadsTheSettingsAndSetsTheFlag) {
  struct Case {
    const char* settings;
    bool flagBefore;
    bool saveDesk;
    bool newOnStart;
  };
  // The fourth case shows that section and key names are matched without regard to case, and that
  // any nonzero number, such as 7, reads as true.
  const Case cases[] = {
      {"", false, false, false},
      {"", true, true, false},  // a missing AutoSaveDesk keeps the current flag
      {"[Common]\nAutoSaveDesk=1\nNewOnStart=1\n", false, true, true},
      {"[common]\nautosavedesk=0\nNewOnStart=7\n", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + (c.flagBefore ? " flag set" : " flag clear"));
    test::WriteFile(MainSettingsFile(), c.settings);
    Frame().autoSaveDesk = c.flagBefore;
    TCustomOptionsForm form;
    EXPECT_EQ(Box(form, "chkSaveDesk")->isChecked(), c.saveDesk);
    EXPECT_EQ(Box(form, "chkNewOnStart")->isChecked(), c.newOnStart);
    EXPECT_EQ(Frame().autoSaveDesk, c.saveDesk);
    // The Common page is the one selected when the dialog opens.
    EXPECT_EQ(form.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), "tsCommon");
  }
  // The file still holds what the fourth case wrote, "autosavedesk=0", and that is the value read
  // back.
  EXPECT_EQ(SettingText("AutoSaveDesk"), "0");  // creation writes nothing
}

TEST_F(OptionsFormTest, ApplyAndOkWriteTheChoices) {
  TCustomOptionsForm form;
  Box(form, "chkSaveDesk")->setChecked(true);
  Box(form, "chkNewOnStart")->setChecked(true);
  Click(form, "btnApply");
  EXPECT_TRUE(Frame().autoSaveDesk);
  EXPECT_TRUE(Setting("AutoSaveDesk"));
  EXPECT_TRUE(Setting("NewOnStart"));
  // A result of 0 means the dialog was neither accepted nor rejected.
  EXPECT_EQ(form.result(), 0);  // Apply leaves the dialog open

  Box(form, "chkSaveDesk")->setChecked(false);
  Box(form, "chkNewOnStart")->setChecked(false);
  Click(form, "btnOK");
  EXPECT_FALSE(Frame().autoSaveDesk);
  // Unchecked boxes are written as "0" rather than removed from the file.
  EXPECT_EQ(SettingText("AutoSaveDesk"), "0");
  EXPECT_EQ(SettingText("NewOnStart"), "0");
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(OptionsFormTest, CancelWritesNothing) {
  const std::string settings = "[Common]\nAutoSaveDesk=1\n";
  test::WriteFile(MainSettingsFile(), settings);
  TCustomOptionsForm form;
  Box(form, "chkSaveDesk")->setChecked(false);
  Box(form, "chkNewOnStart")->setChecked(true);
  Click(form, "btnCancel");
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // The settings file is unchanged byte for byte. The flag keeps the true value read when the
  // dialog was created.
  EXPECT_EQ(test::ReadFile(MainSettingsFile()), settings);
  EXPECT_TRUE(Frame().autoSaveDesk);
}

TEST_F(OptionsFormTest, DerivedApplyOptionsRunsOnOkAndApply) {
  TestOptionsForm form;
  Box(form, "chkNewOnStart")->setChecked(true);
  Click(form, "btnOK");
  // OK and Apply each run the overriding ApplyOptions once.
  EXPECT_EQ(form.applied, 1);
  EXPECT_TRUE(Setting("NewOnStart"));  // the base part still runs
  Click(form, "btnApply");
  EXPECT_EQ(form.applied, 2);
}

// The dialog's own caption (tag -1) comes from the common file, the buttons
// from [CommonCtrls], the page captions and check boxes from the program
// file; pages a derived dialog adds are localised by its Localise().
TEST_F(OptionsFormTest, TextsComeFromTheirLanguageFiles) {
  // The title comes only from "Opts" in the common file. The program file's "frmOptsc" and "Opts"
  // entries are not used, which is why they read "Falsch".
  test::WriteFile(CommonLanguageFile(),
                  "[frmOpts]\nOpts=Optionen\n"
                  "[CommonCtrls]\nOK=Gut\nCancel=Abbrechen\nApply=&Anwenden\n");
  test::WriteFile(ProgramLanguageFile(),
                  "[frmOpts]\nfrmOptsc=Falsch\nOpts=Falsch\ntsCommonc=Allgemein\ntsEditorc=Bearbeiter\n"
                  "chkSaveDeskc=Arbeitsplatz sichern\nchkNewOnStartc=Neu beim Start\n");
  TestOptionsForm form;
  EXPECT_EQ(form.windowTitle(), "Optionen");
  auto* pages = form.findChild<QTabWidget*>("PageControl1");
  EXPECT_EQ(pages->tabText(0), "Allgemein");
  EXPECT_EQ(pages->tabText(1), "Bearbeiter");
  EXPECT_EQ(Box(form, "chkSaveDesk")->text(), "Arbeitsplatz sichern");
  EXPECT_EQ(Box(form, "chkNewOnStart")->text(), "Neu beim Start");
  EXPECT_EQ(form.findChild<QPushButton*>("btnOK")->text(), "Gut");
  EXPECT_EQ(form.findChild<QPushButton*>("btnCancel")->text(), "Abbrechen");
  EXPECT_EQ(form.findChild<QPushButton*>("btnApply")->text(), "&Anwenden");
}

TEST_F(OptionsFormTest, WithoutLanguageFilesTheDesignedTextsStay) {
  // No language file exists, so the captions designed into the form stay unchanged.
  TCustomOptionsForm form;
  EXPECT_EQ(form.windowTitle(), "Options");
  EXPECT_EQ(form.findChild<QTabWidget*>("PageControl1")->tabText(0), "Common");
  EXPECT_EQ(Box(form, "chkSaveDesk")->text(), "Autosave Desktop");
  EXPECT_EQ(form.findChild<QPushButton*>("btnApply")->text(), "Apply");
}

}  // namespace
}  // namespace quarn
