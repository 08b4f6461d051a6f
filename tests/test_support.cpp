// Helpers shared by the test programs.
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quarn::test {

std::filesystem::path MakeTempDir(const std::string& name) {
  const char* home = std::getenv("HOME");
  // Falls back to /tmp when HOME is unset; under main's HOME, name "cfg" becomes <home>/t/cfg.
  std::filesystem::path dir = std::filesystem::path(home ? home : "/tmp") / "t" / name;
  // Removing first means each call starts with an empty folder, even when a name is reused.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // Parents are created first because opening an ofstream does not create folders.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // Streams the whole buffer in one step; a file that fails to open gives an empty string.
  s << in.rdbuf();
  return s.str();
}

// QUARN_STAGE_DIR and QUARN_FIXTURES_DIR must be defined by the build for this file to compile.
std::filesystem::path StageBin() { return std::filesystem::path(QUARN_STAGE_DIR) / "bin"; }
std::filesystem::path StageCommon() { return std::filesystem::path(QUARN_STAGE_DIR) / "share" / "quarn"; }
std::filesystem::path FixturesDir() { return QUARN_FIXTURES_DIR; }

}  // namespace quarn::test
