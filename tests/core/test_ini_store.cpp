// Tests of the INI settings store: the private-profile reading rules, writes
// that keep the rest of the file, bad files, failed writes and concurrency.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "foundation/ini_store.h"
#include "test_support.h"

using namespace quarn;
using quarn::test::MakeTempDir;
using quarn::test::ReadFile;
using quarn::test::WriteFile;

namespace {

// Holds CRLF lines, a comment, padded names and values, quoted and half-quoted values, a duplicate
// key, a blank line and a second section that reuses a key name.
const char* const kSample =
    "; settings\r\n"
    "[Common]\r\n"
    "  Language = English  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Flag=2\r\n"
    "Off=0\r\n"
    "Word=yes\r\n"
    "Num= -42 \r\n"
    "Hex=$1F\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    "\r\n"
    "[Other]\r\n"
    "Language=Deutsch\r\n";

}  // namespace

// Section and key names match without regard to case and values are trimmed. A matching pair of
// double or single quotes is removed and the inside kept verbatim, while a lone opening quote
// stays. The first of two duplicate keys wins. The free function and IniFile must agree on every
// case.
TEST(IniStore, ReadsByPrivateProfileRules) {
  const auto file = (MakeTempDir("ini") / "a.ini").string();
  WriteFile(file, kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  for (const Case& c : {Case{"common", "LANGUAGE", "English"}, Case{"Common", "Quoted", "  spaced  "},
                        Case{"Common", "Single", "x"}, Case{"Common", "Half", "\"open"},
                        Case{"Common", "Dup", "first"}, Case{"OTHER", "language", "Deutsch"},
                        Case{"Common", "Missing", "<def>"}, Case{"Nowhere", "Language", "<def>"}}) {
    EXPECT_EQ(ReadIniString(file, c.section, c.key, "<def>"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(IniFile(file).ReadString(c.section, c.key, "<def>"), c.expected) << c.section << "/" << c.key;
  }
  // Any nonzero number reads as true and 0 as false, and a non-number gives the default. Integers
  // are trimmed first, so " -42 " gives -42, and a leading $ marks hex, so $1F gives 31.
  EXPECT_TRUE(ReadIniBool(file, "Common", "Flag", false));
  EXPECT_FALSE(ReadIniBool(file, "Common", "Off", true));
  EXPECT_TRUE(ReadIniBool(file, "Common", "Word", true));  // not a number: the default
  EXPECT_EQ(ReadIniInteger(file, "Common", "Num", 0), -42);
  EXPECT_EQ(ReadIniInteger(file, "Common", "Hex", 0), 31);
  EXPECT_EQ(ReadIniInteger(file, "Common", "Word", 7), 7);
}

TEST(IniStore, WritesKeepTheRestOfTheFile) {
  const auto file = (MakeTempDir("ini") / "a.ini").string();
  WriteFile(file, kSample);
  WriteIniString(file, "COMMON", "language", "Français");  // existing key, other case
  WriteIniInteger(file, "Common", "NewKey", 5);
  WriteIniBool(file, "Third", "On", true);
  const std::string text = ReadFile(file);
  EXPECT_NE(text.find("; settings\r\n"), std::string::npos);
  // The existing key is rewritten in place with the spelling given to the write, and the comment
  // line survives.
  EXPECT_NE(text.find("language=Français\r\n"), std::string::npos);
  // A new key lands after the section's last entry, before its blank line.
  EXPECT_NE(text.find("Dup=second\r\nNewKey=5\r\n\r\n[Other]"), std::string::npos);
  // An unknown section is appended with its key, and true is stored as 1.
  EXPECT_NE(text.find("[Third]\r\nOn=1\r\n"), std::string::npos);
  EXPECT_EQ(ReadIniString(file, "Other", "Language", ""), "Deutsch");

  // EraseSection drops the whole section. DeleteKey removes only the first Dup, so the second one
  // becomes the value read.
  IniFile ini(file);
  ini.EraseSection("Other");
  ini.DeleteKey("Common", "Dup");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Common", "Third"}));
  EXPECT_EQ(ini.ReadString("Common", "Dup", ""), "second");
}

TEST(IniStore, BadFilesGiveDefaultsAndAreNotDestroyed) {
  const auto dir = MakeTempDir("ini");
  const std::string binary = (dir / "binary.ini").string();
  // The length 30 takes the whole literal, including its implicit trailing NUL, so the embedded
  // NUL and the bytes after it are kept.
  const std::string bytes("[Common]\nLanguage=English\n\0\x01\x02", 30);
  WriteFile(binary, bytes);
  const std::string folder = (dir / "folder.ini").string();
  std::filesystem::create_directory(folder);
  // The four paths fail in different ways: text followed by NUL and control bytes, a directory, no
  // file and no path. Even the readable Language line in the binary file is not returned.
  for (const std::string& file : {binary, folder, (dir / "missing.ini").string(), std::string()}) {
    EXPECT_EQ(ReadIniString(file, "Common", "Language", "def"), "def") << file;
    EXPECT_EQ(ReadIniInteger(file, "Common", "Language", 3), 3) << file;
    EXPECT_EQ(IniFile(file).ReadString("Common", "Language", "def"), "def") << file;
  }
  IniFile ini(binary);
  ini.WriteString("Common", "Language", "x");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_EQ(ReadFile(binary), bytes);
  WriteIniString("", "Common", "Language", "x");  // an empty path writes nothing
}

TEST(IniStore, FailedWriteLeavesThePreviousFileWhole) {
  const auto dir = MakeTempDir("ini");
  const std::string file = (dir / "a.ini").string();
  WriteFile(file, kSample);
  // A child process whose file-size limit stops the rewrite half-way.
  const pid_t child = fork();
  if (child == 0) {
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the child.
    signal(SIGXFSZ, SIG_IGN);
    // 64 bytes is less than kSample alone, so no rewrite of this file can finish.
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    IniFile ini(file);
    ini.WriteString("Common", "Big", std::string(4096, 'x'));
    // _exit skips the exit handlers inherited from the test process; status 1 reports that
    // UpdateFile returned false.
    _exit(ini.UpdateFile() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(file), kSample);
  // Only a.ini may remain in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
}

// Each WriteIniInteger rewrites the whole file. Ending with 2 * 150 keys shows that no interleaved
// update from the other thread was lost.
TEST(IniStore, ConcurrentWritersLoseNothing) {
  const auto file = (MakeTempDir("ini") / "shared.ini").string();
  constexpr int kWrites = 150;
  auto writer = [&](const std::string& prefix) {
    for (int i = 0; i < kWrites; ++i) WriteIniInteger(file, "Keys", prefix + std::to_string(i), i);
  };
  std::thread a(writer, "A"), b(writer, "B");
  a.join();
  b.join();
  IniFile ini(file);
  EXPECT_EQ(ini.ReadSection("Keys").size(), 2u * kWrites);
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(ini.ReadInteger("Keys", "A" + std::to_string(i), -1), i);
    EXPECT_EQ(ini.ReadInteger("Keys", "B" + std::to_string(i), -1), i);
  }
}

// The marker section sits after a large section that the writer keeps resizing between 10000 and
// 20000 characters. A reader that caught a partly written file would miss the marker.
TEST(IniStore, ReaderNeverSeesAHalfWrittenFile) {
  const auto file = (MakeTempDir("ini") / "busy.ini").string();
  const std::string filler(20000, 'f');
  WriteIniString(file, "Data", "Filler", filler);
  WriteIniString(file, "Last", "Marker", "present");
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) WriteIniString(file, "Data", "Filler", filler.substr(0, 10000 + (i % 2) * 10000));
    done = true;
  });
  int reads = 0;
  while (!done) {
    ASSERT_EQ(ReadIniString(file, "Last", "Marker", "missing"), "present");
    ++reads;
  }
  writer.join();
  // If the writer finished before the first check, no read happened and the test fails here.
  EXPECT_GT(reads, 0);
}

// The writer must encode each value, whether inner quotes, outer blanks, quotes at both ends, a
// lone quote or nothing, so that the quote-stripping and trimming read rules give it back
// unchanged.
TEST(IniStore, WrittenValuesComeBackWhole) {
  const auto file = (MakeTempDir("ini") / "a.ini").string();
  for (const std::string& value : {std::string("\"a, b\",\"c\""), std::string("  spaced  "), std::string("'x'"),
                                   std::string("plain"), std::string("\""), std::string()}) {
    WriteIniString(file, "S", "K", value);
    EXPECT_EQ(ReadIniString(file, "S", "K", "<none>"), value) << value;
  }
}
