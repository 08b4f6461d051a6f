// The colour chooser window and ChooseColour with the system dialog replaced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/ui/choose_color.h"
#include "test_support.h"

namespace quarn {
namespace {

class ChooseColorTest : public ::testing::Test {
 protected:
  // Settings and common language file live in a temporary folder, and the system colour dialog is
  // replaced by a lambda that records the initial colour, checks it is asked to open fully and
  // that the list window has already closed, and answers pickerAnswer_, where no value means
  // cancel.
  void SetUp() override {
    const auto dir = test::MakeTempDir("choose_color");
    Paths().mainSettingsFile = (dir / "settings.ini").string();
    Paths().commonLanguageFile = (dir / "common.ini").string();
    ActiveColourPicker() = [this](Rgb initial, bool fullOpen) {
      pickerCalls_.push_back(initial);
      EXPECT_TRUE(fullOpen);
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the list window is gone
      return pickerAnswer_;
    };
  }

  // Runs ChooseColour while operate works the list window.
  bool Choose(const std::function<void(TfrmChooseColor&)>& operate, bool systemDialogOnly = false) {
    // Queued with zero delay, it runs once ChooseColour's modal loop is turning; if no chooser
    // window is modal, as on the system-dialog-only path, operate is never called.
    QTimer::singleShot(0, [operate] {
      if (auto* form = qobject_cast<TfrmChooseColor*>(QApplication::activeModalWidget())) operate(*form);
    });
    // The initial colour 1,2,3 is what the system dialog must receive; text_ is written only on
    // success.
    return ChooseColour({1, 2, 3}, true, systemDialogOnly, text_);
  }

  static void Click(TfrmChooseColor& form, const char* name) {
    form.findChild<QAbstractButton*>(name)->click();
  }

  std::vector<Rgb> pickerCalls_;
  std::optional<Rgb> pickerAnswer_;
  // Starts as a marker value so that a call which writes nothing can be told apart.
  std::string text_ = "untouched";
};

TEST_F(ChooseColorTest, WindowListsTheSixteenColoursAndIsLocalised) {
  test::WriteFile(CommonLanguageFile(),
                  "[frmChooseColor]\nfrmChooseColorc=Farbe\nbtnMorec=Mehr Farben...\n[CommonCtrls]\nOK=Gut\n");
  TfrmChooseColor form;
  auto* list = form.findChild<QListWidget*>();
  ASSERT_EQ(list->count(), 16);
  EXPECT_EQ(list->item(0)->text(), "Maroon");
  EXPECT_EQ(list->item(15)->text(), "White");
  EXPECT_EQ(list->currentRow(), 0);
  // Each row is 16 pixels high.
  EXPECT_EQ(list->sizeHintForRow(0), 16);
  EXPECT_EQ(form.windowTitle(), "Farbe");
  EXPECT_EQ(form.findChild<QPushButton*>("btnMore")->text(), "Mehr Farben...");
  EXPECT_EQ(form.findChild<QPushButton*>("btnOK")->text(), "Gut");
  // Cancel has no key in either file, so it keeps its built-in text.
  EXPECT_EQ(form.findChild<QPushButton*>("btnCancel")->text(), "Cancel");
}

TEST_F(ChooseColorTest, RowsShowTheSwatchLeftOfTheName) {
  TfrmChooseColor form;
  auto* list = form.findChild<QListWidget*>();
  form.resize(300, 400);
  form.show();
  const QImage image = list->viewport()->grab().toImage();
  // Row 1 is the green entry, as the OK test shows, and y 24 is the middle of that 16-pixel row.
  const int greenRow = 16 + 8;
  // x 15 lies in the swatch and x 34 beyond it, where the name is drawn.
  EXPECT_EQ(image.pixelColor(15, greenRow), QColor(0, 128, 0));
  EXPECT_NE(image.pixelColor(34, greenRow), QColor(0, 128, 0));
}

TEST_F(ChooseColorTest, RadioStatesAreReadAtCreationAndWrittenAtDestruction) {
  WriteIniBool(MainSettingsFile(), "Common", "HexColor", true);
  {
    TfrmChooseColor form;
    EXPECT_TRUE(form.HexChecked());
    EXPECT_FALSE(form.RgbChecked());
    form.findChild<QRadioButton*>("rbtnRGB")->setChecked(true);
  }
  EXPECT_FALSE(ReadIniBool(MainSettingsFile(), "Common", "HexColor", true));
  EXPECT_TRUE(ReadIniBool(MainSettingsFile(), "Common", "RGBColor", false));
}

TEST_F(ChooseColorTest, OkAnswersTheSelectedColourInTheCheckedNotation) {
  struct Case {
    int row;
    const char* radio;
    const char* text;
  };
  // Row 0 with no notation chosen answers the colour name; row 1 in hex answers #008000; row 8 in
  // RGB answers rgb(255,0,0).
  for (const Case& c : {Case{0, nullptr, "Maroon"}, Case{1, "rbtnHex", "#008000"}, Case{8, "rbtnRGB", "rgb(255,0,0)"}}) {
    EXPECT_TRUE(Choose([c](TfrmChooseColor& form) {
      form.findChild<QListWidget*>()->setCurrentRow(c.row);
      if (c.radio) form.findChild<QRadioButton*>(c.radio)->setChecked(true);
      Click(form, "btnOK");
    }));
    EXPECT_EQ(text_, c.text);
  }
  // Plain OK never opens the system dialog.
  EXPECT_TRUE(pickerCalls_.empty());
}

TEST_F(ChooseColorTest, CancelLeavesTheTextAndStillStoresTheRadioStates) {
  EXPECT_FALSE(Choose([](TfrmChooseColor& form) {
    form.findChild<QRadioButton*>("rbtnHex")->setChecked(true);
    Click(form, "btnCancel");
  }));
  EXPECT_EQ(text_, "untouched");
  EXPECT_TRUE(ReadIniBool(MainSettingsFile(), "Common", "HexColor", false));
}

TEST_F(ChooseColorTest, MoreColoursOpensTheSystemDialogKeepingTheNotation) {
  // The system dialog's answer is written in the hex notation checked in the list window; further
  // down, a cancelled system dialog returns false and leaves the text.
  pickerAnswer_ = Rgb{0x12, 0x34, 0x56};
  EXPECT_TRUE(Choose([](TfrmChooseColor& form) {
    form.findChild<QRadioButton*>("rbtnHex")->setChecked(true);
    Click(form, "btnMore");
  }));
  EXPECT_EQ(text_, "#123456");
  ASSERT_EQ(pickerCalls_.size(), 1u);
  // The system dialog starts from the colour passed to ChooseColour, not from the list's
  // selection.
  EXPECT_EQ(pickerCalls_[0], (Rgb{1, 2, 3}));

  pickerAnswer_.reset();
  text_ = "untouched";
  EXPECT_FALSE(Choose([](TfrmChooseColor& form) { Click(form, "btnMore"); }));
  EXPECT_EQ(text_, "untouched");
}

TEST_F(ChooseColorTest, SystemDialogOnlyAnswersTheRgbForm) {
  // Hex is the stored notation, yet the system-dialog-only path writes the rgb() form.
  WriteIniBool(MainSettingsFile(), "Common", "HexColor", true);
  pickerAnswer_ = Rgb{255, 0, 0};
  EXPECT_TRUE(Choose([](TfrmChooseColor&) { ADD_FAILURE() << "the list window was shown"; }, true));
  EXPECT_EQ(text_, "rgb(255,0,0)");
}

}  // namespace
}  // namespace quarn
