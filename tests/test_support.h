// Helpers shared by the test programs: temporary folders, file writing and
// the locations of the staged install tree and the fixtures.
#pragma once
#include <filesystem>
#include <string>

namespace quarn::test {

// A fresh folder below the test's temporary HOME, removed with the process.
std::filesystem::path MakeTempDir(const std::string& name);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

// The staged install tree of the build (bin/ and share/quarn/).
std::filesystem::path StageBin();
std::filesystem::path StageCommon();
std::filesystem::path FixturesDir();

}  // namespace quarn::test
