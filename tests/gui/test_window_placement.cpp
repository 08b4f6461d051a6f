// The window placement record: what saving writes and how each stored state
// is loaded back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "foundation/ini_store.h"
#include "foundation/ui/window_placement.h"
#include "test_support.h"

namespace quarn {
namespace {

// Every window starts with these bounds, so a load that leaves the bounds alone can be told apart.
const QRect kStartBounds(10, 20, 300, 200);

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = (test::MakeTempDir("placement") / "settings.ini").string();
    // The object name is used as the section when the section argument is empty.
    window_.setObjectName("frmMain");
    window_.setGeometry(kStartBounds);
  }
  // -999 marks a missing key.
  int Read(const char* key) const { return ReadIniInteger(file_, "frmMain", key, -999); }

  std::string file_;
  QWidget window_;
};

TEST_F(WindowPlacementTest, SavesStateAndBoundsInTheWindowsSection) {
  window_.setGeometry(100, 120, 400, 300);
  // With no ini object, the file named by the path is used.
  SaveWindowPlacement(nullptr, file_, &window_, "");
  EXPECT_EQ(Read("WindowState"), 1);
  EXPECT_EQ(Read("Top"), 120);
  EXPECT_EQ(Read("Left"), 100);
  EXPECT_EQ(Read("Height"), 300);
  EXPECT_EQ(Read("Width"), 400);
}

TEST_F(WindowPlacementTest, SavesTheStateNumbersOfTheRecord) {
  for (const auto& [state, stored] :
       {std::pair{Qt::WindowMinimized, 0}, std::pair{Qt::WindowMaximized, 2}, std::pair{Qt::WindowNoState, 1}}) {
    window_.setWindowState(state);
    SaveWindowPlacement(nullptr, file_, &window_, "");
    EXPECT_EQ(Read("WindowState"), stored);
  }
}

TEST_F(WindowPlacementTest, MaximisedWindowSavesItsNormalBounds) {
  window_.show();
  window_.setWindowState(Qt::WindowMaximized);
  QApplication::processEvents();
  // Makes sure maximising really changed the geometry, so the saved values prove the normal bounds
  // are kept.
  ASSERT_NE(window_.geometry(), kStartBounds);
  SaveWindowPlacement(nullptr, file_, &window_, "");
  EXPECT_EQ(Read("WindowState"), 2);
  EXPECT_EQ(Read("Left"), kStartBounds.left());
  EXPECT_EQ(Read("Width"), kStartBounds.width());
}

TEST_F(WindowPlacementTest, UsesAGivenIniObjectAndSectionName) {
  {
    IniFile ini(file_);
    SaveWindowPlacement(&ini, "", &window_, "Other");
    LoadWindowPlacement(&ini, "", &window_, "Other");
  }
  EXPECT_EQ(ReadIniInteger(file_, "Other", "Width", -1), kStartBounds.width());
  // Nothing is written under the window's own name when another section is given.
  EXPECT_EQ(Read("Width"), -999);
}

TEST_F(WindowPlacementTest, LoadsEachStoredState) {
  struct Case {
    const char* record;
    Qt::WindowStates state;
    QRect bounds;
  };
  for (const Case& c : {
           // A missing WindowState loads as normal and changes only the stored keys. Maximised and
           // minimised records leave the bounds as they were. An unknown number such as 7 gives
           // the normal state and also leaves the bounds.
           Case{"WindowState=1\nTop=50\nLeft=60\nHeight=70\nWidth=80\n", Qt::WindowNoState, QRect(60, 50, 80, 70)},
           Case{"Width=500\n", Qt::WindowNoState, QRect(10, 20, 500, 200)},
           Case{"WindowState=2\nTop=50\nLeft=60\nHeight=70\nWidth=80\n", Qt::WindowMaximized, kStartBounds},
           Case{"WindowState=0\nTop=50\n", Qt::WindowMinimized, kStartBounds},
           Case{"WindowState=7\nTop=50\n", Qt::WindowNoState, kStartBounds},
       }) {
    SCOPED_TRACE(c.record);
    test::WriteFile(file_, std::string("[frmMain]\n") + c.record);
    QWidget window;
    window.setObjectName("frmMain");
    window.setGeometry(kStartBounds);
    LoadWindowPlacement(nullptr, file_, &window, "");
    EXPECT_EQ(window.windowState(), c.state);
    EXPECT_EQ(window.geometry(), c.bounds);
  }
}

TEST_F(WindowPlacementTest, NormalStateRestoresAMaximisedWindow) {
  window_.setWindowState(Qt::WindowMaximized);
  test::WriteFile(file_, "[frmMain]\nWindowState=1\nLeft=5\n");
  LoadWindowPlacement(nullptr, file_, &window_, "");
  // A normal record clears the maximised state and then applies the stored Left.
  EXPECT_EQ(window_.windowState(), Qt::WindowNoState);
  EXPECT_EQ(window_.geometry().left(), 5);
}

}  // namespace
}  // namespace quarn
