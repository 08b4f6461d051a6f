// Tests of the breakpoint store: section names, reading entries with their
// values, toggling, clearing and purging sections of missing files.
#include <gtest/gtest.h>

#include "debugger/breakpoint_store.h"
#include "foundation/ini_store.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::WriteFile;

TEST(BreakpointStore, SectionNames) {
  const struct {
    const char* document;
    const char* section;
  } cases[] = {
      {"/home/u/a.js", "home\\u\\a.js"},
      {"file:///home/u/a.js", "home\\u\\a.js"},
      {"/home/u/../u/./b.wsf", "home\\u\\b.wsf"},
  };
  for (const auto& c : cases) EXPECT_EQ(BreakpointSectionName(c.document), c.section) << c.document;
}

// A key is a line number and its value reads enabled[,count[,text]]. Traced: keys 3, 4 and 5 are
// read, with 5 getting count 7 and text "i > 2". The key "x" and the empty value of 6 are skipped.
// "yes" on 7 is read as disabled, and the unreadable count of 8 becomes 0. The entries of the
// other section are not read, which leaves five.
TEST(BreakpointStore, ReadsEnabledDisabledAndExtraValuesSkippingBadEntries) {
  const auto dir = MakeTempDir("bp");
  const std::string store = (dir / "BreakInfo.ini").string();
  WriteFile(store,
            "[home\\u\\a.js]\n3=1\n4=0\n5=1,7,i > 2\nx=1\n6=\n7=yes\n8=1,many\n"
            "[home\\u\\other.js]\n9=1\n");
  // The third argument is copied into DocIndex of each entry.
  const auto list = ReadDocumentBreakpoints(store, "/home/u/a.js", 2);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].Line, 3);
  EXPECT_TRUE(list[0].Enabled);
  EXPECT_EQ(list[0].DocIndex, 2);
  EXPECT_FALSE(list[1].Enabled);
  EXPECT_EQ(list[2].Count, 7);
  EXPECT_EQ(list[2].Text, "i > 2");
  EXPECT_EQ(list[3].Line, 7);
  EXPECT_FALSE(list[3].Enabled);
  EXPECT_EQ(list[4].Count, 0);
}

TEST(BreakpointStore, ToggleClearAndPurge) {
  const auto dir = MakeTempDir("bp");
  const std::string store = (dir / "BreakInfo.ini").string();
  const std::string kept = (dir / "kept.js").string();
  WriteFile(kept, "x");
  const std::string gone = (dir / "gone.js").string();
  // Toggle returns true when it adds the key with the value "1", and false when it removes a key
  // that is there.
  EXPECT_TRUE(ToggleBreakpoint(store, kept, 7));
  EXPECT_EQ(ReadIniString(store, BreakpointSectionName(kept), "7", ""), "1");
  EXPECT_FALSE(ToggleBreakpoint(store, kept, 7));
  EXPECT_FALSE(IniFile(store).ValueExists(BreakpointSectionName(kept), "7"));

  ToggleBreakpoint(store, kept, 1);
  ToggleBreakpoint(store, gone, 2);
  // The purge removes the sections of documents whose files do not exist. gone.js was never
  // written, so its section goes while kept.js's section stays.
  PurgeBreakpointStore(store);
  EXPECT_TRUE(IniFile(store).SectionExists(BreakpointSectionName(kept)));
  EXPECT_FALSE(IniFile(store).SectionExists(BreakpointSectionName(gone)));
  ClearBreakpoints(store, kept);
  EXPECT_TRUE(ReadDocumentBreakpoints(store, kept, 0).empty());
}
