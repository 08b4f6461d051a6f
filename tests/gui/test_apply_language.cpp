// Localising windows from the program and common language files: where each
// kind of component finds its texts, and what an empty or missing value does.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "foundation/app_paths.h"
#include "foundation/ui/apply_language.h"
#include "test_support.h"

namespace quarn {
namespace {

// Each test builds a window named frmTest, so the window's own keys are looked up in a section of
// that name, and writes the program and common language files into a temporary folder before
// calling ApplyLanguage.
class ApplyLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto dir = test::MakeTempDir("apply_language");
    programFile_ = (dir / "program.ini").string();
    commonFile_ = (dir / "common.ini").string();
    // Only the common file is reached through the process paths; the program file is handed to
    // ApplyLanguage as an argument in each call.
    Paths().commonLanguageFile = commonFile_;
    window_.setObjectName("frmTest");
  }

  void WriteLanguage(const std::string& program, const std::string& common) const {
    test::WriteFile(programFile_, program);
    test::WriteFile(commonFile_, common);
  }

  // Creates a component owned by parent, or by the fixture window when none is given, with the
  // object name and the tag property that together choose its keys.
  template <class T>
  T* Add(const char* name, int tag, QWidget* parent = nullptr) {
    auto* component = new T(parent ? parent : &window_);
    component->setObjectName(name);
    component->setProperty("tag", tag);
    return component;
  }

  std::string programFile_;
  std::string commonFile_;
  QWidget window_;
};

TEST_F(ApplyLanguageTest, TagChoosesFileSectionAndKeyOfCaptionAndHint) {
  WriteLanguage(
      "[frmTest]\nbtnCancelc=program name+c\nbtnCancelh=program hint\nCancel=program short\n"
      "[CommonCtrls]\nCancel=program shared\n",
      "[frmTest]\nbtnCancelc=common name+c\nCancel=common short\nbtnCancelh=common hint\n"
      "[CommonCtrls]\nCancel=common shared\nbtnCancelh=shared hint\n");
  struct Case {
    int tag;
    const char* caption;
    const char* hint;
  };
  // Traced from the files above: tags 5 and 0 take the program file's frmTest keys btnCancelc and
  // btnCancelh; tag -100 takes the common file's frmTest section with the key Cancel, the name
  // without its btn prefix, while the hint still uses btnCancelh; tag -1000000 takes the common
  // file's CommonCtrls section, where the hint key btnCancelh is found too.
  for (const Case& c : {Case{5, "program name+c", "program hint"}, Case{0, "program name+c", "program hint"},
                        Case{-100, "common short", "common hint"},
                        Case{-1000000, "common shared", "shared hint"}}) {
    SCOPED_TRACE(c.tag);
    // A fresh window on each pass, so that texts set under one tag cannot carry over into the next
    // case.
    QWidget window;
    window.setObjectName("frmTest");
    auto* button = new QPushButton("Design", &window);
    button->setObjectName("btnCancel");
    button->setProperty("tag", c.tag);
    ApplyLanguage(&window, programFile_, "", 0);
    EXPECT_EQ(button->text().toStdString(), c.caption);
    EXPECT_EQ(button->toolTip().toStdString(), c.hint);
  }
}

TEST_F(ApplyLanguageTest, WindowCaptionAlwaysComesFromTheWindowsSection) {
  WriteLanguage("[frmTest]\nfrmTestc=Program title\n",
                "[frmTest]\nTest=Common title\n[CommonCtrls]\nTest=Shared title\n");
  // Tag 0 reads the program key frmTestc; tag -1000000 still reads the common file's frmTest
  // section (Test), not CommonCtrls, although CommonCtrls holds a Test key as well.
  for (const auto& [tag, title] : {std::pair{0, "Program title"}, std::pair{-1000000, "Common title"}}) {
    window_.setProperty("tag", tag);
    ApplyLanguage(&window_, programFile_, "", 0);
    EXPECT_EQ(window_.windowTitle().toStdString(), title);
  }
}

TEST_F(ApplyLanguageTest, EmptyCaptionKeepsCaptionWhileEmptyHintClearsHint) {
  // lblName has empty caption and hint values, lblKept has only a caption, and the keys c and h
  // would match a component with an empty object name.
  WriteLanguage("[frmTest]\nlblNamec=\nlblNameh=\nlblKeptc=New\nc=Unnamed\nh=Unnamed hint\n", "");
  auto* name = Add<QLabel>("lblName", 0);
  auto* kept = Add<QLabel>("lblKept", 0);
  auto* unnamed = new QPushButton("Design", &window_);
  for (QWidget* widget : std::initializer_list<QWidget*>{name, kept, unnamed}) {
    widget->setToolTip("Old hint");
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText("Design");
  }
  window_.setWindowTitle("Design title");

  ApplyLanguage(&window_, programFile_, "", 0);

  EXPECT_EQ(name->text(), "Design");
  EXPECT_EQ(name->toolTip(), "");
  EXPECT_EQ(kept->text(), "New");
  EXPECT_EQ(kept->toolTip(), "Old hint");  // no hint key: the current hint stays
  EXPECT_EQ(unnamed->text(), "Design");    // components without a name are not the window's own
  EXPECT_EQ(unnamed->toolTip(), "Old hint");
  EXPECT_EQ(window_.windowTitle(), "Design title");
}

TEST_F(ApplyLanguageTest, ListItemsAreReplacedOnlyWhenTheCountMatchesTheTag) {
  struct Case {
    const char* value;
    QStringList expected;
  };
  const QStringList designed{"a", "b", "c"};
  // Both components start with three designed items: the two-item value leaves them, the quoted
  // three-item value replaces them with the comma inside the quotes kept, and the empty value
  // leaves them.
  for (const Case& c : {Case{"One,Two", designed}, Case{"One,\"Two, too\",Three", {"One", "Two, too", "Three"}},
                        Case{"", designed}}) {
    SCOPED_TRACE(c.value);
    // The list's value comes from the program file's frmTest section under lstKindc, the combo's
    // from the common file's CommonCtrls section under Mode; cmbModeh is there to show that a hint
    // key is ignored.
    WriteLanguage(std::string("[frmTest]\nlstKindc=") + c.value + "\ncmbModeh=hint\n",
                  std::string("[CommonCtrls]\nMode=") + c.value + "\n");
    QWidget window;
    window.setObjectName("frmTest");
    auto* combo = Add<QComboBox>("cmbMode", -1000003, &window);
    auto* list = Add<QListWidget>("lstKind", 1000003, &window);
    combo->addItems(designed);
    combo->setCurrentIndex(2);
    list->addItems(designed);
    ApplyLanguage(&window, programFile_, "", 0);

    QStringList comboItems;
    for (int i = 0; i < combo->count(); ++i) comboItems << combo->itemText(i);
    QStringList listItems;
    for (int i = 0; i < list->count(); ++i) listItems << list->item(i)->text();
    EXPECT_EQ(comboItems, c.expected);
    EXPECT_EQ(listItems, c.expected);
    // The combo keeps its selected index 2 whether or not its items were replaced.
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->toolTip(), "");  // lists take no caption or hint
  }
}

TEST_F(ApplyLanguageTest, ActionsReadTheirListSectionFromTheFileTheThresholdChooses) {
  WriteLanguage(
      "[MainForm]\nmnuFilec=&Datei\nmnuFileh=File commands\nbtnRunc=Wrong\n"
      "[MainForm_actl1]\n3000c=Run program\n3000h=Runs it\n1000c=Wrong\n"
      "[MainForm_actl2]\n3001c=Second list\n",
      "[MainForm_actl1]\n1000c=Open shared\n1000h=Opens\n3000c=Wrong\n");
  // Tag 1000 is below the threshold 2999 passed below and reads the common file, tags 3000 and
  // 3001 are above it and read the program file; the Wrong value placed in the other file shows
  // which one was read.
  auto* open = Add<QAction>("actOpen", 1000);
  auto* run = Add<QAction>("actRun", 3000);
  auto* second = Add<QAction>("actSecond", 3001);
  // The actionList property picks the section suffix, so this action reads MainForm_actl2 instead
  // of MainForm_actl1.
  second->setProperty("actionList", "actl2");
  // Tag 3002 has no key in any file, so its designed text and status tip must stay.
  auto* kept = Add<QAction>("actKept", 3002);
  kept->setText("Kept");
  kept->setStatusTip("Kept hint");
  auto* menuBar = new QMenuBar(&window_);
  QMenu* file = menuBar->addMenu("&File");
  file->setObjectName("mnuFile");
  file->addAction(open);
  file->addSeparator();
  file->addAction(run);
  // btnRun has a key of its own in MainForm, yet the expectation below shows it ends with its
  // default action's text instead.
  auto* runButton = Add<QToolButton>("btnRun", 0);
  runButton->setDefaultAction(run);

  // The section name MainForm is used in place of the window's object name for its own keys such
  // as mnuFile, and 2999 is the action threshold.
  ApplyLanguage(&window_, programFile_, "MainForm", 2999);

  EXPECT_EQ(open->text(), "Open shared");
  EXPECT_EQ(open->toolTip(), "Opens");
  EXPECT_EQ(open->statusTip(), "Opens");
  EXPECT_EQ(run->text(), "Run program");
  EXPECT_EQ(run->statusTip(), "Runs it");
  EXPECT_EQ(second->text(), "Second list");
  EXPECT_EQ(kept->text(), "Kept");
  EXPECT_EQ(kept->statusTip(), "Kept hint");
  EXPECT_EQ(file->title(), "&Datei");
  EXPECT_EQ(file->menuAction()->statusTip(), "File commands");
  EXPECT_EQ(runButton->text(), "Run program");  // shows its action's text
}

TEST_F(ApplyLanguageTest, DialogsInsideTheWindowAndMissingFilesAreLeftAlone) {
  WriteLanguage("[frmTest]\nbtnInnerc=Wrong\n", "[frmTest]\nOuter=Wrong\n");
  // The button lives inside a child dialog, so its key in frmTest must not be applied.
  auto* dialog = Add<QDialog>("dlgInner", 0);
  auto* inner = Add<QPushButton>("btnInner", 0, dialog);
  inner->setText("Design");
  ApplyLanguage(&window_, programFile_, "", 0);
  EXPECT_EQ(inner->text(), "Design");

  // The common file holds an Outer key in frmTest, yet with the program file missing nothing is
  // changed.
  auto* button = Add<QPushButton>("btnOuter", -1);
  button->setText("Design");
  ApplyLanguage(&window_, programFile_ + ".missing", "", 0);
  EXPECT_EQ(button->text(), "Design");
}

}  // namespace
}  // namespace quarn
