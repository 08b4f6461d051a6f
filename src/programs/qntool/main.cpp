// qntool: the command-line companion that runs the editor's engines on files
// and answers in JSON on stdout (errors on stderr with a non-zero exit).
#include <cstdio>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "editor/file_types.h"
#include "editor/highlighter_setup.h"
#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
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
    "                                         (or to the drive BASE with --root)\n"
    "  kind [--hl PATH] FILE                  the language kind of a file name (the file\n"
    "                                         need not exist)\n"
    "  highlight [--hl PATH] FILE             the coloured runs of a file's text, its line\n"
    "                                         breaks taken as CR LF\n"
    "                                         (--hl: the highlighter settings file, by default\n"
    "                                         hl.ini of the shared settings folder)\n\n"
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

// The arguments of the commands on one file with an optional "--hl PATH".
struct HlFileArgs {
  std::string hlIni;
  std::string file;
};

HlFileArgs ParseHlFileArgs(const Args& args, const char* usage) {
  HlFileArgs parsed{quarn::SharedSettingsFolder() + "hl.ini", ""};
  Args plain;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--hl") {
      plain.push_back(args[i]);
    } else if (i + 1 < args.size()) {
      parsed.hlIni = args[++i];
    } else {
      throw UsageError{std::string("usage: qntool ") + usage};
    }
  }
  RequireCount(plain, 1, 1, usage);
  parsed.file = plain[0];
  return parsed;
}

int CommandKind(const Args& args) {
  const HlFileArgs a = ParseHlFileArgs(args, "kind [--hl PATH] FILE");
  Print({{"kind", quarn::GetLanguageKind(a.hlIni, a.file)}});
  return 0;
}

// The text as the editor holds it: every line break (CR LF, LF or CR) as CR LF.
std::string WithCrLfLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      out += text[i];
      continue;
    }
    out += "\r\n";
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

int CommandHighlight(const Args& args) {
  const HlFileArgs a = ParseHlFileArgs(args, "highlight [--hl PATH] FILE");
  const auto bytes = quarn::TryReadFileBytes(a.file);
  if (!bytes) {
    std::cerr << "qntool: cannot read " << a.file << '\n';
    return 1;
  }
  const std::string text = WithCrLfLineBreaks(*bytes);
  const auto highlighter =
      quarn::SetupHighlighter(nullptr, a.hlIni, quarn::GetLanguageKind(a.hlIni, a.file), text);
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const quarn::HighlightRun& run : quarn::HighlightText(highlighter.get(), text))
    runs.push_back({{"start", run.start}, {"end", run.end}, {"highlighter", run.highlighter},
                    {"attribute", run.attribute}});
  Print(runs);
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
      {"paths", CommandPaths}, {"ini", CommandIni},       {"relpath", CommandRelPath},
      {"kind", CommandKind},   {"highlight", CommandHighlight}};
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
