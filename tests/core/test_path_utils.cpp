// Tests of the textual path arithmetic.
#include <gtest/gtest.h>

#include "foundation/path_utils.h"
#include "platform/process.h"

namespace quarn {
namespace {

// One MakeRelativePath case: the path, the base folder, the rootMode flag and the expected result.
struct RelativeCase {
  const char* path;
  const char* base;
  bool rootMode;
  const char* expected;
};

TEST(PathUtils, MakeRelativePathWithDriveLetters) {
  for (const RelativeCase& c : {
           // A base without a trailing separator still counts as a folder, so C:\A gives B\f.htm.
           RelativeCase{R"(C:\A\B\f.htm)", R"(C:\A)", false, R"(B\f.htm)"},
           RelativeCase{R"(C:\A\C\f.htm)", R"(C:\A\B\)", false, R"(..\C\f.htm)"},
           RelativeCase{R"(C:\A\f.htm)", R"(C:\A\B\D\)", false, R"(..\..\f.htm)"},
           RelativeCase{R"(c:\a\x.htm)", R"(C:\A\)", false, R"(x.htm)"},
           RelativeCase{R"(C:\Ab\x.htm)", R"(C:\A\)", false, R"(..\Ab\x.htm)"},
           RelativeCase{R"(D:\x.htm)", R"(C:\A\)", false, R"(D:\x.htm)"},
           RelativeCase{R"(C:\A\f.htm)", "C:", true, R"(\A\f.htm)"},
           RelativeCase{R"(C:\A\f.htm)", R"(C:\)", true, R"(\A\f.htm)"},
           RelativeCase{R"(C:\A\f.htm)", "", false, R"(C:\A\f.htm)"},
           RelativeCase{R"(C:\A\f.htm)", "", true, R"(C:\A\f.htm)"},
           RelativeCase{"C", R"(C:\)", false, "C"},
       }) {
    // With '\\' as separator, the cases show that drive letters and names compare caselessly, that
    // components match whole (Ab is not under A), and that another drive keeps the path absolute.
    // With rootMode the result is given from the drive's root, an empty base returns the path
    // unchanged, and a path without separators stays as it is.
    EXPECT_EQ(MakeRelativePath(c.path, c.base, c.rootMode, '\\'), c.expected)
        << c.path << " against " << c.base;
  }
}

TEST(PathUtils, MakeRelativePathWithSlashes) {
  for (const RelativeCase& c : {
           RelativeCase{"/home/u/site/a/f.htm", "/home/u/site", false, "a/f.htm"},
           RelativeCase{"/home/u/site/b/f.htm", "/home/u/site/a/", false, "../b/f.htm"},
           RelativeCase{"/home/u/ab/f.htm", "/home/u/a/", false, "../ab/f.htm"},
           RelativeCase{"/srv/f.htm", "/home/u/", false, "/srv/f.htm"},  // only the root shared
           RelativeCase{"/home/u/f.htm", "", false, "/home/u/f.htm"},
       }) {
    // Called without the separator argument, slash paths work the same way, and a path sharing
    // only the root with the base stays absolute.
    EXPECT_EQ(MakeRelativePath(c.path, c.base, c.rootMode), c.expected)
        << c.path << " against " << c.base;
  }
}

TEST(PathUtils, UrlToPath) {
  EXPECT_EQ(UrlToPath("file:///home/a/b.htm"), "/home/a/b.htm");
  EXPECT_EQ(UrlToPath("FILE:///home/a\\b.htm"), "/home/a/b.htm");
  EXPECT_EQ(UrlToPath("//srv//x"), "/srv//x");
  EXPECT_EQ(UrlToPath("rel/x.htm"), "rel/x.htm");
  // With '\\', the slash before a drive letter is dropped, as is the leading pair of a UNC path.
  EXPECT_EQ(UrlToPath("file:///C:/a/b.htm", '\\'), R"(C:\a\b.htm)");
  EXPECT_EQ(UrlToPath(R"(\\server\share\x.htm)", '\\'), R"(server\share\x.htm)");
}

TEST(PathUtils, ExpandSystemRoot) {
  // The %SystemRoot% form followed by System32 maps to SystemFolder() whatever its case; a file
  // directly under SystemRoot stays unexpanded.
  EXPECT_EQ(ExpandSystemRoot(R"(%SYSTEMROOT%\System32\cscript.exe)"), SystemFolder() + "/cscript.exe");
  EXPECT_EQ(ExpandSystemRoot("%SystemRoot%/system32"), SystemFolder());
  EXPECT_EQ(ExpandSystemRoot(R"(%SystemRoot%\notepad.exe)"), R"(%SystemRoot%\notepad.exe)");
  EXPECT_EQ(ExpandSystemRoot("/usr/bin/node"), "/usr/bin/node");
}

TEST(PathUtils, BackupNamesRoundTrip) {
  struct Case {
    const char* document;
    const char* backup;
  };
  // The "~" goes after the last dot of the file name only; dots in folder names are ignored, and a
  // name without an extension gets ".~".
  for (const Case& c : {Case{"/s/page.htm", "/s/page.~htm"}, Case{"/s/a.b/page.tar.gz", "/s/a.b/page.tar.~gz"},
                        Case{"/s.d/README", "/s.d/README.~"}, Case{R"(C:\s.d\x.css)", R"(C:\s.d\x.~css)"}}) {
    EXPECT_EQ(BackupNameOf(c.document), c.backup);
    EXPECT_EQ(DocumentNameOfBackup(c.backup), c.document);
  }
  // A name that is not a backup name comes back unchanged.
  EXPECT_EQ(DocumentNameOfBackup("/s/page.htm"), "/s/page.htm");  // not a backup name
}

TEST(PathUtils, FileNameParts) {
  // Both separators split paths; the folder part keeps its trailing separator and is empty for a
  // bare name, and an extension is taken only from the last component.
  EXPECT_EQ(ExtractFilePath("/a/b/c.htm"), "/a/b/");
  EXPECT_EQ(ExtractFilePath(R"(a\b\c.htm)"), R"(a\b\)");
  EXPECT_EQ(ExtractFilePath("c.htm"), "");
  EXPECT_EQ(ExtractFileName("/a/b.d/c"), "c");
  EXPECT_EQ(ExtractFileExt("/a/b.d/c"), "");
  EXPECT_EQ(ExtractFileExt("/a/b.d/c.HTM"), ".HTM");
  EXPECT_EQ(ChangeFileExt("/a/qnview.bin", ".ini"), "/a/qnview.ini");
  EXPECT_EQ(ChangeFileExt("/a.d/qnview", ".ini"), "/a.d/qnview.ini");

  // A trailing '/' is added only when missing and never to an empty path; removal leaves a lone
  // root alone.
  EXPECT_EQ(IncludeTrailingSeparator("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingSeparator(R"(a\)"), R"(a\)");
  EXPECT_EQ(IncludeTrailingSeparator(""), "");
  EXPECT_EQ(ExcludeTrailingSeparator("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingSeparator("/"), "/");
  EXPECT_EQ(ReplaceSeparators(R"(a\b/c)"), "a/b/c");
}

}  // namespace
}  // namespace quarn
