// Tests of the window framework's engines: backup copies and their start-up
// recovery, the recent-files list, untitled names, tab captions and the
// recovery copies.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "framework/backup_copies.h"
#include "framework/document_names.h"
#include "framework/recent_files.h"
#include "framework/recovery_copies.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::ReadFile;
using quarn::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder, and the main settings file and program data folder are
// pointed into it through Paths(). The engines' ini sections therefore land in a throwaway file.
// dir_ ends with '/' so names can be appended directly.
class Framework : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("docs").string() + "/";
    Paths().mainSettingsFile = dir_ + "settings/qnscript.ini";
    Paths().programDataFolder = dir_ + "settings/";
  }
  std::string dir_;
};

}  // namespace

TEST_F(Framework, WriteThroughThenRestoreAndDrop) {
  const std::string page = dir_ + "page.htm";
  WriteFile(page, "saved");
  // The backup gets the document's name with '~' put before its extension: page.htm becomes
  // page.~htm.
  ASSERT_TRUE(PrepareWriteThrough(page));
  EXPECT_EQ(ReadFile(dir_ + "page.~htm"), "saved");
  WriteFile(page, "unsaved text written through");
  // A second write-through keeps the first backup (the saved content).
  ASSERT_TRUE(PrepareWriteThrough(page));
  EXPECT_EQ(ReadFile(dir_ + "page.~htm"), "saved");
  // Restoring copies the backup over the document, deletes the backup and removes its key from the
  // TempFiles section.
  EXPECT_TRUE(RestoreBackup(page));
  EXPECT_EQ(ReadFile(page), "saved");
  EXPECT_FALSE(fs::exists(dir_ + "page.~htm"));
  EXPECT_FALSE(IniFile(MainSettingsFile()).ValueExists("TempFiles", dir_ + "page.~htm"));

  ASSERT_TRUE(PrepareWriteThrough(page));
  WriteFile(page, "now saved for real");
  // DropBackup deletes the backup without touching the document.
  DropBackup(page);
  EXPECT_FALSE(fs::exists(dir_ + "page.~htm"));
  // With no backup present, RestoreBackup returns true and leaves the document as it is.
  EXPECT_TRUE(RestoreBackup(page));
  EXPECT_EQ(ReadFile(page), "now saved for real");
  // A name with no folder, like an untitled document, gets no backup and returns false.
  EXPECT_FALSE(PrepareWriteThrough("Untitled1.htm"));
}

TEST_F(Framework, StartUpRecoveryPutsBackupsBack) {
  WriteFile(dir_ + "page.htm", "half-edited");
  WriteFile(dir_ + "page.~htm", "saved");
  WriteIniBool(MainSettingsFile(), "TempFiles", dir_ + "page.~htm", true);
  WriteIniBool(MainSettingsFile(), "TempFiles", dir_ + "gone.~js", true);
  // Each TempFiles key names a backup. An existing backup is copied over its document and deleted.
  // A key whose backup is missing, like gone.~js, is dropped without error. The returned list
  // holds only backups that could not be put back, and the section goes away once no keys remain.
  EXPECT_TRUE(RestoreWorkingCopies().empty());
  EXPECT_EQ(ReadFile(dir_ + "page.htm"), "saved");
  EXPECT_FALSE(fs::exists(dir_ + "page.~htm"));
  EXPECT_FALSE(IniFile(MainSettingsFile()).SectionExists("TempFiles"));
}

TEST_F(Framework, BackupThatCannotBePutBackIsKept) {
  // The document's place is taken by a folder: the copy back fails.
  fs::create_directories(dir_ + "page.htm");
  WriteFile(dir_ + "page.~htm", "precious");
  WriteIniBool(MainSettingsFile(), "TempFiles", dir_ + "page.~htm", true);
  // The failed backup is returned, left on disk and still listed in TempFiles.
  EXPECT_EQ(RestoreWorkingCopies(), std::vector<std::string>{dir_ + "page.~htm"});
  EXPECT_EQ(ReadFile(dir_ + "page.~htm"), "precious");
  EXPECT_TRUE(IniFile(MainSettingsFile()).ValueExists("TempFiles", dir_ + "page.~htm"));
  // RestoreBackup also reports the failure and keeps the backup.
  EXPECT_FALSE(RestoreBackup(dir_ + "page.htm"));
  EXPECT_TRUE(fs::exists(dir_ + "page.~htm"));
}

TEST_F(Framework, RecentFiles) {
  RecentFileList list;
  // Adding 21 names to a list capped at 20 leaves the newest first and drops f1.
  for (int i = 1; i <= 21; ++i) list.Add(dir_ + "f" + std::to_string(i));
  ASSERT_EQ(list.Items().size(), 20u);
  EXPECT_EQ(list.Items().front(), dir_ + "f21");
  EXPECT_EQ(list.Items().back(), dir_ + "f2");  // f1, the oldest, went
  // Re-adding an existing name moves it to the front; the count check confirms it is not
  // duplicated.
  list.Add(dir_ + "f10");
  EXPECT_EQ(list.Items().size(), 20u);
  EXPECT_EQ(list.Items()[0], dir_ + "f10");
  EXPECT_EQ(std::count(list.Items().begin(), list.Items().end(), dir_ + "f10"), 1);
  // Names are compared case-sensitively, so "F10" is a new entry. It pushes f10 to index 1 and
  // drops f2, leaving f3 last at index 19.
  list.Add(dir_ + "F10");  // another case, another file
  EXPECT_EQ(list.Items()[1], dir_ + "f10");
  EXPECT_EQ(list.Items().size(), 20u);

  // Only existing files are saved; the keys keep the menu positions.
  WriteFile(dir_ + "F10", "");
  WriteFile(dir_ + "f3", "");
  {
    // The inner scope ends this IniFile before the next one opens the same file.
    IniFile ini(MainSettingsFile());
    list.Save(ini);
  }
  IniFile ini(MainSettingsFile());
  // The keys are the list positions of the saved names: F10 at 0 and f3 at 19. The eighteen
  // missing files in between are left out.
  EXPECT_EQ(ini.ReadSection("OpenFiles"), (std::vector<std::string>{"0", "19"}));
  RecentFileList loaded;
  // Loading keeps the values in key order and closes the gaps.
  loaded.Load(ini);
  EXPECT_EQ(loaded.Items(), (std::vector<std::string>{dir_ + "F10", dir_ + "f3"}));
}

TEST(DocumentNames, UntitledNamesAndCentredCaptions) {
  const std::vector<std::string> taken{"Untitled1.htm", "UNTITLED2.HTM", "Untitled1.js"};
  // The extension is taken from the path, and "x.htm.qnt" and "x.dwt" both yield ".htm". Taken
  // names are compared without regard to case, so "UNTITLED2.HTM" blocks 2 and the first free
  // number is 3. With an empty path there is no extension, and only a bare "Untitled1" could block
  // it.
  EXPECT_EQ(UntitledName("/t/page.htm", "Untitled", taken), "Untitled3.htm");
  EXPECT_EQ(UntitledName("/t/x.htm.qnt", "Untitled", taken), "Untitled3.htm");
  EXPECT_EQ(UntitledName("/t/x.dwt", "Untitled", taken), "Untitled3.htm");
  EXPECT_EQ(UntitledName("", "Untitled", taken), "Untitled1");

  // A five-character name gets seven spaces on each side. Names of 19 or 25 characters come back
  // unchanged, and so does an already centred caption.
  EXPECT_EQ(CentredCaption("abcde"), std::string(7, ' ') + "abcde" + std::string(7, ' '));
  EXPECT_EQ(CentredCaption(std::string(19, 'a')), std::string(19, 'a'));
  EXPECT_EQ(CentredCaption(std::string(25, 'a')), std::string(25, 'a'));
  EXPECT_EQ(CentredCaption(CentredCaption("abcde")), CentredCaption("abcde"));
  // The accented name gets the same seven spaces as "abcde", although its UTF-8 form is eight
  // bytes long.
  EXPECT_EQ(CentredCaption("été.js"), std::string(7, ' ') + "été.js" + std::string(7, ' '));
}

TEST_F(Framework, RecoveryCopiesRoundTrip) {
  // The first name starts with a space, and its text holds an embedded NUL and a CR LF. The second
  // document has an empty text. Both must survive the round trip unchanged.
  const std::vector<RecoveredDocument> documents{{dir_ + " spaced name.htm", std::string("a\0b\r\nc", 6)},
                                                 {"Untitled1", ""}};
  ASSERT_TRUE(SaveRecoveryCopies(documents));
  const auto loaded = LoadRecoveryCopies();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].fileName, documents[0].fileName);
  EXPECT_EQ(loaded[0].text, documents[0].text);
  EXPECT_EQ(loaded[1].fileName, "Untitled1");
  // After clearing, loading finds no copies at all.
  ClearRecoveryCopies();
  EXPECT_TRUE(LoadRecoveryCopies().empty());
}
