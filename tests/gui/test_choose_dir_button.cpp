// The folder browser's handling of the folder value, and the folder button
// with its bound edit box and combo box, the folder dialog replaced.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "foundation/ui/browse_for_folder.h"
#include "foundation/ui/choose_dir_button.h"
#include "test_support.h"

namespace quarn {
namespace {

struct PickerCall {
  std::string title;
  std::string root;
  std::string folder;
};

// Two real temporary folders; the folder dialog is replaced by a lambda that records its three
// arguments and answers answer_, where no value means cancel.
class FolderPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folderA_ = test::MakeTempDir("a").string();
    folderB_ = test::MakeTempDir("b").string();
    ActiveFolderPicker() = [this](const std::string& title, const std::string& root, const std::string& folder) {
      calls_.push_back({title, root, folder});
      return answer_;
    };
  }

  std::string folderA_;
  std::string folderB_;
  std::vector<PickerCall> calls_;
  std::optional<std::string> answer_;
};

TEST_F(FolderPickerTest, BrowseClearsAMissingFolderAndStoresThePick) {
  // A folder that does not exist is cleared before the dialog sees it, and on cancel
  // BrowseForFolder returns false and leaves it empty.
  std::string folder = folderA_ + "/missing";
  EXPECT_FALSE(BrowseForFolder("Title", "/root", folder));
  EXPECT_EQ(folder, "");
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].title, "Title");
  EXPECT_EQ(calls_[0].root, "/root");
  EXPECT_EQ(calls_[0].folder, "");

  folder = folderA_;
  // The answer carries a trailing slash, which the stored folder drops.
  answer_ = folderB_ + "/";
  EXPECT_TRUE(BrowseForFolder("", "", folder));
  EXPECT_EQ(calls_[1].folder, folderA_);
  EXPECT_EQ(folder, folderB_);
}

TEST_F(FolderPickerTest, ButtonIsASmallIconButtonWithoutCaption) {
  TqnChooseDirButton button;
  // 25 by 22 pixels, icon only.
  EXPECT_EQ(button.size(), QSize(25, 22));
  EXPECT_TRUE(button.text().isEmpty());
  EXPECT_FALSE(button.icon().isNull());
}

TEST_F(FolderPickerTest, PickedFolderGoesToTheBoundControlsAndIsRemembered) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  auto* button = new TqnChooseDirButton(&window);
  button->SetEdit(edit);
  button->SetComboBox(combo);
  int comboChanges = 0;
  QObject::connect(combo, &QComboBox::currentTextChanged, [&comboChanges] { ++comboChanges; });

  answer_ = folderA_;
  // With both controls bound, the folder goes to both and focus goes to the combo box.
  button->click();
  EXPECT_EQ(edit->text().toStdString(), folderA_);
  EXPECT_EQ(combo->currentText().toStdString(), folderA_);
  EXPECT_EQ(comboChanges, 1);
  EXPECT_EQ(window.focusWidget(), combo);
  EXPECT_EQ(button->Folder(), folderA_);

  button->click();  // the same folder again: the combo box still hears of it once
  // The dialog now starts from the last picked folder.
  EXPECT_EQ(calls_.back().folder, folderA_);
  EXPECT_EQ(comboChanges, 2);

  answer_.reset();
  // A cancelled dialog empties Folder() but leaves the edit box's text.
  button->click();
  EXPECT_EQ(button->Folder(), "");
  EXPECT_EQ(edit->text().toStdString(), folderA_);
}

TEST_F(FolderPickerTest, EditAloneReceivesTextAndFocus) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  auto* button = new TqnChooseDirButton(&window);
  button->SetEdit(edit);
  // Focus starts elsewhere so that its move to the bound edit box can be seen.
  other->setFocus();
  answer_ = folderB_;
  button->click();
  EXPECT_EQ(edit->text().toStdString(), folderB_);
  EXPECT_EQ(window.focusWidget(), edit);
}

}  // namespace
}  // namespace quarn
