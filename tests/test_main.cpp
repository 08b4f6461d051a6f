// Entry point of the test programs: every run gets its own temporary HOME,
// XDG folders and TMPDIR, so no test touches the real user's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef QUARN_GUI_TESTS
#include <QApplication>
#endif
#ifdef QUARN_CORE_APP
#include <QCoreApplication>
#endif

namespace {

std::filesystem::path g_home;

void PrepareIsolatedHome() {
  // mkdtemp replaces the six trailing X characters in place, so the pattern has to be a writable
  // array rather than a string literal.
  char pattern[] = "/tmp/quarn-test-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) std::abort();
  g_home = dir;
  for (const char* sub : {"config", "data", "cache", "runtime", "tmp"})
    std::filesystem::create_directories(g_home / sub);
  // Replaces the umask-derived mode so the runtime folder is accessible only by its owner.
  std::filesystem::permissions(g_home / "runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  setenv("HOME", g_home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_home / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (g_home / "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (g_home / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (g_home / "runtime").c_str(), 1);
  setenv("TMPDIR", (g_home / "tmp").c_str(), 1);
  unsetenv("QUARN_COMMON_DIR");
}

}  // namespace

int main(int argc, char** argv) {
  // Runs before InitGoogleTest and the Qt application, so both already see the redirected
  // variables.
  PrepareIsolatedHome();
  ::testing::InitGoogleTest(&argc, argv);
#ifdef QUARN_GUI_TESTS
  // The final 0 keeps any platform already set in the environment; offscreen is used only when
  // none is set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
#endif
#ifdef QUARN_CORE_APP
  QCoreApplication app(argc, argv);
#endif
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing, so the test result is still
  // returned.
  std::filesystem::remove_all(g_home, ignored);
  return result;
}
