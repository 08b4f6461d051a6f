// Tests of the small file operations, the folder searches and copying.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "foundation/file_utils.h"
#include "test_support.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;
using test::MakeTempDir;
using test::ReadFile;
using test::WriteFile;

// Converts a time_t through system_clock into the filesystem clock, so the test can set an exact
// whole-second modification stamp on a file.
void SetWriteTime(const fs::path& path, std::time_t seconds) {
  fs::last_write_time(path, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(seconds)));
}

// The expectations show that FileWriteTime rounds down to an even second. A stamp one second past
// an even base reads back as the base, and a stamp two seconds past it reads back unchanged. A
// folder and a missing path both give 0.
TEST(FileUtils, FileWriteTimeTruncatesToTwoSeconds) {
  const fs::path dir = MakeTempDir("writetime");
  const fs::path file = dir / "a.txt";
  WriteFile(file, "x");
  const std::time_t even = 1'700'000'000;  // even in UTC and in every whole-minute zone
  SetWriteTime(file, even);
  EXPECT_EQ(FileWriteTime(file.string()), even);
  // If the base were odd, this check could not tell rounding down to an even second from reading
  // the stamp as it is.
  SetWriteTime(file, even + 1);
  EXPECT_EQ(FileWriteTime(file.string()), even);
  SetWriteTime(file, even + 2);
  EXPECT_EQ(FileWriteTime(file.string()), even + 2);

  // Zero is the result for both a folder and a missing path, so a caller cannot tell the two apart
  // from this value alone.
  EXPECT_EQ(FileWriteTime(dir.string()), 0);
  EXPECT_EQ(FileWriteTime((dir / "missing").string()), 0);
}

TEST(FileUtils, WriteAndReadBytes) {
  const fs::path dir = MakeTempDir("bytes");
  // Neither "new" nor "sub" exists yet, so the first write must create both parent folders.
  const std::string path = (dir / "new" / "sub" / "f.bin").string();
  // The explicit length of 6 keeps the embedded NUL; the pointer-only constructor would stop at
  // it. The CR LF pair and the 0xFF byte check that no text-mode translation happens on the write
  // or the read.
  const std::string bytes("a\0b\r\n\xff", 6);
  ASSERT_TRUE(WriteFileBytes(path, bytes));
  EXPECT_EQ(ReadFileBytes(path), bytes);
  // An empty payload still leaves a file of zero length; the write is not skipped.
  ASSERT_TRUE(WriteFileBytes(path, ""));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);

  // An empty path gives false rather than throwing, and so does a path that names an existing
  // folder.
  EXPECT_FALSE(WriteFileBytes("", "x"));
  EXPECT_FALSE(WriteFileBytes(dir.string(), "x"));  // a folder is not replaced
  // A missing path and a folder both read as an empty string, the same result as an empty file.
  EXPECT_EQ(ReadFileBytes((dir / "missing").string()), "");
  EXPECT_EQ(ReadFileBytes(dir.string()), "");

  // Only the written file remains: the temporary file is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "new" / "sub"), fs::directory_iterator()), 1);
}

// Rewriting an existing file must keep its permission bits. Writing through a symlink must change
// the target's content and leave the link itself in place.
TEST(FileUtils, WriteFileBytesKeepsPermissionsAndFollowsLinks) {
  const fs::path dir = MakeTempDir("perms");
  const fs::path file = dir / "script.sh";
  WriteFile(file, "old");
  // The replace option sets exactly owner read, write and execute and clears every other bit. The
  // later equality check therefore catches any bit the write adds or drops.
  fs::permissions(file, fs::perms::owner_all, fs::perm_options::replace);
  ASSERT_TRUE(WriteFileBytes(file.string(), "new"));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_all);

  const fs::path link = dir / "link.sh";
  fs::create_symlink(file, link);
  ASSERT_TRUE(WriteFileBytes(link.string(), "through link"));
  // The link is still a link after the write, so the new bytes went to the target rather than
  // replacing the link with a regular file.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(file), "through link");
}

TEST(FileUtils, CreateEmptyFileMakesFoldersAndEmpties) {
  const fs::path dir = MakeTempDir("empty");
  const fs::path file = dir / "x" / "y.txt";
  // The folder "x" does not exist yet, so this call must also create it.
  ASSERT_TRUE(CreateEmptyFile(file.string()));
  EXPECT_EQ(fs::file_size(file), 0u);
  WriteFile(file, "content");
  // On a file that already has content, CreateEmptyFile truncates it to zero bytes rather than
  // failing.
  ASSERT_TRUE(CreateEmptyFile(file.string()));
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_FALSE(CreateEmptyFile(""));
}

TEST(FileUtils, LoadListOrCreate) {
  const fs::path dir = MakeTempDir("lists");
  const fs::path file = dir / "list.txt";
  // The endings are mixed, CR LF and bare LF, with a newline at the very end. The expected result
  // is three items with no trailing empty item and no leftover '\r'.
  WriteFile(file, "a\r\nb\nc\r\n");
  EXPECT_EQ(LoadListOrCreate(file.string(), false), (std::vector<std::string>{"a", "b", "c"}));

  const fs::path created = dir / "created.txt";
  // With the create flag false, a missing file gives an empty list and no file is made. The next
  // call, with the flag true, does make it.
  EXPECT_TRUE(LoadListOrCreate(created.string(), false).empty());
  EXPECT_FALSE(fs::exists(created));
  EXPECT_TRUE(LoadListOrCreate(created.string(), true).empty());
  EXPECT_TRUE(fs::exists(created));
  // An empty path with the create flag set gives an empty list without throwing.
  EXPECT_TRUE(LoadListOrCreate("", true).empty());

  // A missing parent folder when creating, or a folder given as the list path, throws
  // std::system_error. This differs from ReadFileBytes, which gives an empty string for a bad
  // path.
  EXPECT_THROW(LoadListOrCreate((dir / "no" / "folder.txt").string(), true), std::system_error);
  EXPECT_THROW(LoadListOrCreate(dir.string(), false), std::system_error);
}

TEST(FileUtils, AppendLineToFile) {
  const fs::path dir = MakeTempDir("append");
  const fs::path file = dir / "log.txt";
  // The first call creates the file. Each line is followed by CR LF, as the expected content below
  // shows.
  AppendLineToFile(file.string(), "one");
  AppendLineToFile(file.string(), "two");
  EXPECT_EQ(ReadFile(file), "one\r\ntwo\r\n");
  // An empty path is silently ignored. A missing parent folder throws, so appending does not
  // create folders the way WriteFileBytes does.
  EXPECT_NO_THROW(AppendLineToFile("", "x"));
  EXPECT_THROW(AppendLineToFile((dir / "no" / "x.txt").string(), "x"), std::system_error);
}

// A tree with a file, a ".svn" folder and a subfolder holding two files.
fs::path MakeSearchTree() {
  // ".svn" and ".hidden.htm" start with a dot. The search tests below expect neither of them, nor
  // anything inside ".svn", to be reported.
  const fs::path dir = MakeTempDir("search");
  WriteFile(dir / "a.htm", "aaaa");
  WriteFile(dir / "b.css", "b");
  WriteFile(dir / ".svn" / "entries", "x");
  WriteFile(dir / ".hidden.htm", "x");
  WriteFile(dir / "sub" / "c.htm", "c");
  WriteFile(dir / "sub" / "d.txt", "d");
  return dir;
}

// Records one callback call: the folder string passed to it, the entry's name, and whether the
// entry is a folder.
struct Visit {
  std::string folder;
  std::string name;
  bool isDirectory;
};

// Sorts the names so the comparisons do not depend on the order in which the directory is listed.
std::vector<std::string> Names(const std::vector<Visit>& visits) {
  std::vector<std::string> names;
  for (const Visit& visit : visits) names.push_back(visit.name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileUtils, SearchFilesVisitsTreeButNotDotNames) {
  const fs::path dir = MakeSearchTree();
  std::vector<Visit> visits;
  // The callback receives the entry, the folder it was found in, and a stop flag it may set.
  // kAttrAnyFile lets folders through, as the "sub" visit in the next search shows.
  const int result = SearchFiles(dir.string(), kAttrAnyFile, "*.htm",
                                 [&](const FileEntry& entry, const std::string& folder, bool&) {
                                   visits.push_back({folder, entry.name, entry.isDirectory});
                                   if (entry.name == "a.htm") {
                                     EXPECT_EQ(entry.size, 4u);
                                     EXPECT_EQ(entry.writeTime, FileWriteTime((dir / "a.htm").string()));
                                   }
                                 });
  // A search that the callback never stops returns 0.
  EXPECT_EQ(result, 0);
  // The mask applies at the first level: "sub" does not match it, so its
  // c.htm is not reached.
  EXPECT_EQ(Names(visits), (std::vector<std::string>{"a.htm"}));

  visits.clear();
  // "*.*" matches "sub" even though "sub" has no dot, so it is visited and descended into. Its two
  // files then appear, while the dot-named entries still do not.
  SearchFiles(dir.string(), kAttrAnyFile, "*.*", [&](const FileEntry& entry, const std::string& folder, bool&) {
    visits.push_back({folder, entry.name, entry.isDirectory});
  });
  EXPECT_EQ(Names(visits), (std::vector<std::string>{"a.htm", "b.css", "c.htm", "d.txt", "sub"}));
  for (const Visit& visit : visits) {
    // The folder argument is the folder holding the entry, with a trailing '/'. Entries inside
    // "sub" therefore report dir/sub/.
    const std::string expectedFolder = (visit.name == "c.htm" || visit.name == "d.txt")
                                           ? (dir / "sub").string() + "/"
                                           : dir.string() + "/";
    EXPECT_EQ(visit.folder, expectedFolder) << visit.name;
    EXPECT_EQ(visit.isDirectory, visit.name == "sub");
  }
}

TEST(FileUtils, SearchFilesWithoutDirectoryBitSkipsFolders) {
  const fs::path dir = MakeSearchTree();
  std::vector<Visit> visits;
  // With an attribute mask of 0, folders are neither reported nor searched, so the two files in
  // "sub" are also absent.
  SearchFiles(dir.string(), 0, "*", [&](const FileEntry& entry, const std::string& folder, bool&) {
    visits.push_back({folder, entry.name, entry.isDirectory});
  });
  EXPECT_EQ(Names(visits), (std::vector<std::string>{"a.htm", "b.css"}));
}

TEST(FileUtils, SearchFilesStopEndsWholeSearch) {
  const fs::path dir = MakeSearchTree();
  int visitsBeforeStop = 0;
  int result = SearchFiles(dir.string(), kAttrAnyFile, "*", [&](const FileEntry&, const std::string&, bool& stop) {
    ++visitsBeforeStop;
    stop = true;
  });
  // Setting the stop flag makes SearchFiles return -1 after exactly one callback.
  EXPECT_EQ(result, -1);
  EXPECT_EQ(visitsBeforeStop, 1);

  // A stop deep in a subfolder ends the outer search too.
  int visitsAfterStop = 0;
  bool stopped = false;
  // The stop is set inside "sub". Nothing is visited afterwards, so the stop also ends the outer
  // level's loop.
  result = SearchFiles(dir.string(), kAttrAnyFile, "*", [&](const FileEntry& entry, const std::string&, bool& stop) {
    if (stopped) ++visitsAfterStop;
    if (entry.name == "c.htm" || entry.name == "d.txt") stop = stopped = true;
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(visitsAfterStop, 0);

  // A missing root folder is not an error: it returns 0 and never calls the callback.
  EXPECT_EQ(SearchFiles((dir / "missing").string(), kAttrAnyFile, "*", [](const FileEntry&, const std::string&, bool&) {
              ADD_FAILURE() << "visited a missing folder";
            }),
            0);
}

TEST(FileUtils, SearchFirstMatchesTakesFirstEntryPerPattern) {
  const fs::path dir = MakeSearchTree();
  std::vector<Visit> visits;
  // Each pattern contributes its first match. A matched folder is searched as well, and a pattern
  // naming ".svn" adds nothing.
  SearchFirstMatches({(dir / "sub").string(), (dir / "*.css").string(), (dir / ".svn").string()}, kAttrAnyFile,
                     [&](const FileEntry& entry, const std::string& folder, bool&) {
                       visits.push_back({folder, entry.name, entry.isDirectory});
                     });
  // Four visits fit "sub", its two files (in an unspecified order) and "b.css". That is why only
  // the first and last positions are pinned.
  ASSERT_EQ(visits.size(), 4u);
  EXPECT_EQ(visits[0].name, "sub");
  EXPECT_EQ(visits[0].folder, dir.string() + "/");
  EXPECT_EQ(visits[3].name, "b.css");

  visits.clear();
  SearchFirstMatches({(dir / "sub").string(), (dir / "a.htm").string()}, kAttrAnyFile,
                     [&](const FileEntry& entry, const std::string& folder, bool& stop) {
                       visits.push_back({folder, entry.name, entry.isDirectory});
                       // The stop is set on the first entry other than "sub", so the second
                       // pattern, "a.htm", is never reached.
                       stop = entry.name != "sub";
                     });
  EXPECT_EQ(visits.size(), 2u);  // "sub", then its first file stops everything
}

TEST(FileUtils, ShellCopyFilesCopiesFilesAndFolders) {
  const fs::path dir = MakeTempDir("copy");
  WriteFile(dir / "src" / "Template" / "temp.ct", "ct");
  WriteFile(dir / "src" / "Template" / "deep" / "p.qnt", "qnt");
  WriteFile(dir / "src" / "one.ini", "one");
  fs::create_directories(dir / "data" / "qnscript");

  // A folder into an existing folder lands inside it.
  ASSERT_TRUE(ShellCopyFile((dir / "src" / "Template").string(), (dir / "data" / "qnscript").string(),
                            kCopyNoConfirmation, false));
  // Copying a folder onto an existing folder places it inside that folder, nested subfolders
  // included. The copy leaves the source in place because the move flag is false.
  EXPECT_EQ(ReadFile(dir / "data" / "qnscript" / "Template" / "deep" / "p.qnt"), "qnt");
  EXPECT_TRUE(fs::exists(dir / "src" / "Template"));

  // A file to a file path (over an existing file), and into a folder.
  WriteFile(dir / "data" / "qnscript.ini", "old");
  // A destination naming an existing file is overwritten. The next call, with an existing folder
  // as destination, puts the file inside under its own name.
  ASSERT_TRUE(ShellCopyFile((dir / "src" / "one.ini").string(), (dir / "data" / "qnscript.ini").string(), 0, false));
  EXPECT_EQ(ReadFile(dir / "data" / "qnscript.ini"), "one");
  ASSERT_TRUE(ShellCopyFile((dir / "src" / "one.ini").string(), (dir / "data").string(), 0, false));
  EXPECT_EQ(ReadFile(dir / "data" / "one.ini"), "one");

  // Several sources into a missing folder create it.
  ASSERT_TRUE(ShellCopyFiles({(dir / "src" / "one.ini").string(), (dir / "src" / "Template").string()},
                             (dir / "many").string(), 0, false));
  // The destination folder "many" did not exist; ShellCopyFiles created it and put both the file
  // and the folder inside.
  EXPECT_TRUE(fs::exists(dir / "many" / "one.ini"));
  EXPECT_TRUE(fs::exists(dir / "many" / "Template" / "temp.ct"));
}

TEST(FileUtils, ShellCopyFilesMovesAndRefusesBadRequests) {
  const fs::path dir = MakeTempDir("move");
  WriteFile(dir / "a" / "f.txt", "f");
  WriteFile(dir / "b" / "a" / "old.txt", "old");
  // With the move flag true, the source folder disappears. It is merged into the existing b/a, so
  // files already there are kept.
  ASSERT_TRUE(ShellCopyFile((dir / "a").string(), (dir / "b").string(), 0, true));
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_EQ(ReadFile(dir / "b" / "a" / "f.txt"), "f");  // merged into the existing folder
  EXPECT_TRUE(fs::exists(dir / "b" / "a" / "old.txt"));

  // A missing source, copying a folder into its own subfolder, and an empty source list each give
  // false.
  EXPECT_FALSE(ShellCopyFile((dir / "missing").string(), (dir / "b").string(), 0, false));
  EXPECT_FALSE(ShellCopyFile((dir / "b").string(), (dir / "b" / "a").string(), 0, false));  // into itself
  EXPECT_FALSE(ShellCopyFiles({}, (dir / "b").string(), 0, false));
}

}  // namespace
}  // namespace quarn
