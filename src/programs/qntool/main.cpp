// qntool: the command-line companion that runs the editor's engines on files
// and answers in JSON on stdout (errors on stderr with a non-zero exit).
#include <cstdio>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/path_utils.h"

namespace {

using quarn::Paths;
using Args = std::vector<std::string>;

constexpr const char* kUsage =
    "Usage: qntool COMMAND [ARGUMENTS]\n"
    "Runs the engines of the Quarn Script Editor on files; answers in JSON.\n\n"
    "Commands:\n"
    "  paths                                  the program's folders and settings files\n"
    "  ini get FILE SECTION KEY [DEFAULT]     read one settings value\n"
    "  ini set FILE SECTION KEY VALUE         write one settings value\n"
    "  relpath PATH BASE [--root]             PATH relative to the folder BASE\n"
    "                                         (or to the drive BASE with --root)\n\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

struct UsageError {
  std::string text;
};

void Print(const nlohmann::ordered_json& value) {
  std::cout << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void RequireCount(const Args& args, size_t least, size_t most, const char* usage) {
  if (args.size() < least || args.size() > most) throw UsageError{std::string("usage: qntool ") + usage};
}

int CommandPaths(const Args& args) {
  RequireCount(args, 0, 0, "paths");
  const quarn::AppPaths& p = Paths();
  Print({{"ProgramFolder", p.programFolder},
         {"CommonFolder", p.commonFolder},
         {"DataFolder", p.dataFolder},
         {"SharedSettingsFolder", p.sharedSettingsFolder},
         {"ProgramDataFolder", p.programDataFolder},
         {"MainSettingsFile", p.mainSettingsFile},
         {"DesktopFile", p.desktopFile},
         {"ProductSettingsFile", p.productSettingsFile},
         {"TemplateFolder", p.templateFolder},
         {"ProgramLanguageFile", p.programLanguageFile},
         {"CommonLanguageFile", p.commonLanguageFile}});
  return 0;
}

int CommandIni(const Args& args) {
  if (!args.empty() && args[0] == "get") {
    RequireCount(args, 4, 5, "ini get FILE SECTION KEY [DEFAULT]");
    Print({{"value", quarn::ReadIniString(args[1], args[2], args[3], args.size() > 4 ? args[4] : "")}});
    return 0;
  }
  if (!args.empty() && args[0] == "set") {
    RequireCount(args, 5, 5, "ini set FILE SECTION KEY VALUE");
    quarn::IniFile ini(args[1]);
    ini.WriteString(args[2], args[3], args[4]);
    if (!ini.UpdateFile()) {
      std::cerr << "qntool: cannot write " << args[1] << '\n';
      return 1;
    }
    Print({{"ok", true}});
    return 0;
  }
  throw UsageError{"usage: qntool ini get|set FILE SECTION KEY ..."};
}

int CommandRelPath(const Args& args) {
  Args plain;
  bool root = false;
  for (const auto& a : args) {
    if (a == "--root") root = true;
    else plain.push_back(a);
  }
  RequireCount(plain, 2, 2, "relpath PATH BASE [--root]");
  // Paths written with backslashes (drive-letter forms) are worked out with
  // that separator; everything else as POSIX paths.
  const bool windowsForm = (plain[0] + plain[1]).find('\\') != std::string::npos;
  Print({{"path", quarn::MakeRelativePath(plain[0], plain[1], root, windowsForm ? '\\' : '/')}});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::cout << "qntool (Quarn Script Editor) 3.0\n";
    return 0;
  }
  quarn::StartEditorProcess(quarn::ExecutablePath());
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  static const std::map<std::string, int (*)(const Args&)> commands{
      {"paths", CommandPaths}, {"ini", CommandIni}, {"relpath", CommandRelPath}};
  const auto command = commands.find(args[0]);
  if (command == commands.end()) {
    std::cerr << "qntool: unknown command '" << args[0] << "' (see qntool --help)\n";
    return 2;
  }
  try {
    return command->second(Args(args.begin() + 1, args.end()));
  } catch (const UsageError& e) {
    std::cerr << "qntool: " << e.text << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "qntool: " << e.what() << '\n';
    return 1;
  }
}
