// The help contents tree read from ".hhc" text, its path rules and Sync's
// address matching; compiled help files read through chmlib.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "browser/chm_reader.h"
#include "browser/hhc_contents.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace quarn;

namespace {

// Builds one sitemap entry as .hhc text writes it: an LI holding an OBJECT with Name, Local and
// ImageNumber params.
std::string Entry(const std::string& name, const std::string& local) {
  return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
         "\"><param name=\"Local\" value=\"" + local + "\"><param name=\"ImageNumber\" value=\"1\"></OBJECT>\n";
}

// Two top-level entries, the second followed by a nested list of three.
std::string BookText() {
  // The leading "site properties" object comes before any list and must not become an entry.
  // Methods uses a backslash in its Local path, and Events carries the anchor "#top".
  return "<HTML><BODY><OBJECT type=\"text/site properties\"><param name=\"Window Styles\" value=\"0x800025\">"
         "</OBJECT>\n<UL>\n" +
         Entry("Introduction", "html/intro.htm") + Entry("Reference", "html/ref.htm") + "<UL>\n" +
         Entry("Objects", "html/objects.htm") + Entry("Methods", "html\\methods.htm") +
         Entry("Events", "html/events.htm#top") + "</UL>\n</UL></BODY></HTML>";
}

}  // namespace

TEST(HhcContents, TwoRootsTheSecondWithThreeChildrenAndTheIconKinds) {
  HhcContents contents;
  contents.Load(BookText(), false);
  const std::vector<int> roots = contents.Roots();
  ASSERT_EQ(roots.size(), 2u);
  // Roots and children hold indices into Entries, not the entries themselves.
  const HhcEntry& first = contents.Entries()[static_cast<size_t>(roots[0])];
  const HhcEntry& second = contents.Entries()[static_cast<size_t>(roots[1])];
  EXPECT_EQ(first.caption, "Introduction");
  EXPECT_EQ(second.caption, "Reference");
  EXPECT_TRUE(first.children.empty());
  ASSERT_EQ(second.children.size(), 3u);
  std::vector<std::string> captions;
  for (const int child : second.children) captions.push_back(contents.Entries()[static_cast<size_t>(child)].caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Objects", "Methods", "Events"}));
  EXPECT_FALSE(contents.IsBook(roots[0]));
  // All five entries carry the same ImageNumber. Here IsBook therefore differs only where an entry
  // has a nested list of its own.
  EXPECT_TRUE(contents.IsBook(roots[1]));
  for (const int child : second.children) EXPECT_FALSE(contents.IsBook(child));
}

TEST(HhcContents, LocalPathsTakeTheSeparatorsOfTheBase) {
  const struct {
    const char* base;
    const char* written;
    const char* stored;
  } cases[] = {
      {"C:\\Help\\Book\\", "html/intro.htm", "html\\intro.htm"},
      {"http://example.org/book/", "html\\intro.htm", "html/intro.htm"},
      {"/usr/share/help/book/", "html\\intro.htm", "html/intro.htm"},
      {"C:", "html/intro.htm", "html/intro.htm"},  // too short to be a drive path
  };
  for (const auto& c : cases) {
    HhcContents contents;
    // IsLocalBase decides Load's second argument. A drive-style base stores paths with
    // backslashes; a URL or POSIX base stores them with forward slashes. "C:" alone is too short
    // to count as a drive path.
    contents.Load("<UL>" + Entry("Intro", c.written) + "</UL>", IsLocalBase(c.base));
    ASSERT_EQ(contents.Entries().size(), 1u) << c.base;
    EXPECT_EQ(contents.Entries()[0].local, c.stored) << c.base;
  }
}

TEST(HhcContents, SyncFindsTheEntryOfAnAddress) {
  HhcContents drive;
  drive.Load(BookText(), true);
  // Entries are indexed in document order: Introduction 0, Reference 1, Objects 2, Methods 3,
  // Events 4.
  const int intro = 0;
  EXPECT_EQ(drive.FindAddress("file:///C:/Help/Book/html/intro.htm#sec2", "C:\\Help\\Book\\"), intro);
  // Against a drive base, the match ignores case and accepts backslashes.
  EXPECT_EQ(drive.FindAddress("C:\\HELP\\book\\HTML\\Intro.htm", "C:\\Help\\Book\\"), intro);

  HhcContents posix;
  posix.Load(BookText(), false);
  EXPECT_EQ(posix.FindAddress("file:///srv/help/book/html/intro.htm#sec2", "/srv/help/book/"), intro);
  // Methods was written with a backslash. Because Load had false here, it was stored with '/', so
  // a forward-slash address finds index 3.
  EXPECT_EQ(posix.FindAddress("/srv/help/book/html/methods.htm", "/srv/help/book/"), 3);
  // An entry that names an anchor matches with it; another anchor falls back
  // to the page, which has no entry of its own here.
  EXPECT_EQ(posix.FindAddress("/srv/help/book/html/events.htm#top", "/srv/help/book/"), 4);
  EXPECT_EQ(posix.FindAddress("/srv/help/book/html/events.htm#other", "/srv/help/book/"), -1);
  // An address outside the base folder matches nothing and gives -1.
  EXPECT_EQ(posix.FindAddress("/elsewhere/html/intro.htm", "/srv/help/book/"), -1);
}

TEST(HhcContents, SyncTakesTheFirstEntryInTreeOrder) {
  HhcContents contents;
  contents.Load("<UL>" + Entry("Book", "a.htm") + "<UL>" + Entry("Inner", "b.htm") + "</UL>" +
                    Entry("Second b", "b.htm") + "</UL>",
                false);
  // "b.htm" appears twice. The nested "Inner" (index 1) comes before "Second b" (index 2) and
  // wins. An empty base lets the bare address match the stored path directly.
  EXPECT_EQ(contents.Entries()[static_cast<size_t>(contents.FindAddress("b.htm", ""))].caption, "Inner");
}

TEST(HhcContents, AParamWithoutValueChangesNothing) {
  HhcContents contents;
  // A Name param without a value leaves "Kept" in place. A Local without a value sets nothing, and
  // a value without a name is ignored.
  contents.Load("<UL><LI><OBJECT><param name=\"Name\" value=\"Kept\"><param name=\"Name\">"
                "<param name=\"Local\"><param value=\"stray.htm\"></OBJECT></UL>",
                false);
  ASSERT_EQ(contents.Entries().size(), 1u);
  EXPECT_EQ(contents.Entries()[0].caption, "Kept");
  EXPECT_EQ(contents.Entries()[0].local, "");
}

TEST(HhcContents, MalformedAndBinaryTextGivesWhatItCan) {
  std::string binary(4096, '\0');
  // Because 131 is odd, every 256 consecutive bytes of this fill take every byte value once.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 131 + 7) % 256);
  const std::string cases[] = {
      binary,
      "</UL></UL></UL>" + Entry("After closers", "a.htm"),
      "<param name=\"Name\" value=\"before any entry\"><UL><UL><LI><OBJECT><param name=\"Name\" value=\"Deep",
      "<UL><LI><OBJECT><param name=Name value=Unquoted><param name=\"Local\" value=\"x.htm",
      std::string("<UL>") + '\0' + Entry("After NUL", "n.htm"),
  };
  for (const std::string& text : cases) {
    HhcContents contents;
    contents.Load(text, false);
    // Load must give entries whose parent index stays below the entry count. Roots use -1, which
    // also passes this check.
    for (const HhcEntry& entry : contents.Entries()) EXPECT_LT(entry.parent, static_cast<int>(contents.Entries().size()));
  }
  HhcContents closers;
  // Closing tags before any list do not push the level below the top, so the later entry is a
  // root.
  closers.Load(cases[1], false);
  ASSERT_EQ(closers.Entries().size(), 1u);
  EXPECT_EQ(closers.Entries()[0].parent, -1);
  HhcContents unquoted;
  // Unquoted attribute values are still read.
  unquoted.Load(cases[3], false);
  ASSERT_EQ(unquoted.Entries().size(), 1u);
  EXPECT_EQ(unquoted.Entries()[0].caption, "Unquoted");
}

// ---------------------------------------------------------------- compiled help

namespace {

// Builds a small compiled help file with the Free Pascal help compiler;
// empty when the compiler is not installed.
fs::path BuildChm() {
  // The compiler is looked up on the search path; when it is absent, an empty path is returned and
  // callers skip.
  const QString compiler = QStandardPaths::findExecutable("chmcmd");
  if (compiler.isEmpty()) return {};
  const fs::path dir = test::MakeTempDir("chm");
  test::WriteFile(dir / "book.hhp",
                  "[OPTIONS]\nCompiled file=book.chm\nContents file=toc.hhc\nDefault topic=index.htm\n\n"
                  "[FILES]\nindex.htm\nhtml/intro.htm\ntoc.hhc\n");
  test::WriteFile(dir / "index.htm", "<html><body>Index page</body></html>");
  fs::create_directories(dir / "html");
  test::WriteFile(dir / "html/intro.htm", "<html><body>Intro page</body></html>");
  test::WriteFile(dir / "toc.hhc", "<UL>" + Entry("Index", "index.htm") + Entry("Intro", "html/intro.htm") + "</UL>");
  // The outcome is judged by whether book.chm exists, not by the process's exit code.
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(dir.string()));
  process.start(compiler, {"book.hhp"});
  // Waits at most 30000 ms. A compiler that is still running after that leaves no file, so the
  // result is an empty path.
  process.waitForFinished(30000);
  return fs::exists(dir / "book.chm") ? dir / "book.chm" : fs::path();
}

}  // namespace

TEST(ChmReader, ReadsObjectsAndFindsItsContents) {
  const fs::path chm = BuildChm();
  if (chm.empty()) GTEST_SKIP() << "chmcmd is not installed";
  // Open gives something testable as a bool and used through "->". Read returns an optional that
  // is empty for a missing object.
  const auto reader = TChmReader::Open(chm.string());
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Read("/html/intro.htm").value_or(""), "<html><body>Intro page</body></html>");
  EXPECT_TRUE(reader->Read("/HTML/Intro.HTM").has_value()) << "objects are found without regard to case";
  EXPECT_FALSE(reader->Read("/missing.htm").has_value());
  // The contents object is the one named as "Contents file" in book.hhp, with a leading '/'.
  EXPECT_EQ(reader->ContentsObject(), "/toc.hhc");
  HhcContents contents;
  // Reading the contents object back through the reader gives the two entries written into
  // toc.hhc.
  contents.Load(reader->Read(reader->ContentsObject()).value_or(""), false);
  EXPECT_EQ(contents.Entries().size(), 2u);
}

TEST(ChmReader, DamagedOrMissingFilesGiveNothing) {
  // A missing file and 5000 bytes of filler both make Open give nothing.
  EXPECT_FALSE(TChmReader::Open("/nonexistent/book.chm"));
  const fs::path dir = test::MakeTempDir("chm-bad");
  test::WriteFile(dir / "garbage.chm", std::string(5000, 'x'));
  EXPECT_FALSE(TChmReader::Open((dir / "garbage.chm").string()));
  const fs::path chm = BuildChm();
  if (chm.empty()) return;
  // The header survives, the content does not.
  std::string bytes = test::ReadFile(chm);
  // Only the second half of the file is overwritten, so the header can still be read.
  for (size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  test::WriteFile(dir / "damaged.chm", bytes);
  // Open may or may not succeed on the damaged file. The test asserts nothing about the results;
  // the calls only have to return.
  if (const auto reader = TChmReader::Open((dir / "damaged.chm").string())) {
    reader->Read("/html/intro.htm");
    reader->Read("/index.htm");
    reader->ContentsObject();
  }
}
