// qntool: the command-line companion that runs the editor's engines on files
// and answers in JSON on stdout (errors on stderr with a non-zero exit).
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/file_types.h"
#include "editor/highlighter_setup.h"
#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"
#include "language/css_parser.h"
#include "language/html_parser.h"
#include "language/lang_table.h"
#include "tool_commands.h"
#include "tool_support.h"

namespace {

using namespace qntool;
using quarn::Paths;

// Printed on stdout for --help, and on stderr with exit code 2 when no command is given.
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
    "                                         hl.ini of the shared settings folder)\n"
    "  html-context --caret N FILE            the HTML token at the caret\n"
    "  parent-tag --caret N [--doc-kind K] FILE\n"
    "                                         the element enclosing the caret (K: the\n"
    "                                         document kind choosing the empty elements)\n"
    "  html-events FILE                       every event of the HTML event parse\n"
    "  css-context --caret N FILE             the style-sheet token at the caret\n"
    "                                         (N: a 1-based position or LINE:COLUMN over\n"
    "                                         the text with CR LF line breaks)\n"
    "  tables                                 every shipped language table with its row count\n"
    "                                         (null for a table that does not load)\n"
    "  lookup FILE NAME                       the first row of a language table (a file of\n"
    "                                         the data folder, or a path) whose Name matches\n"
    "                                         by the table's case rule; null when none\n"
    "  outline [--hl PATH] FILE               the outline of a page or style sheet: the entries\n"
    "                                         of the page scan or the style-sheet scan\n"
    "  complete --caret N FILE                the completion list at the caret, sorted as shown\n"
    "  hint --caret N FILE                    the parameter hint at the caret and its argument\n"
    "                                         (in markup: the hint of the tag or attribute)\n"
    "  declarations [--caret N] FILE          the script declarations of a file (caret: for\n"
    "                                         the local variables of its procedure)\n"
    "  run FILE [ARGS...]                     run a script in the script host as the console\n"
    "                                         host does (exit code of the script)\n"
    "  debug FILE [ARGS...] [--break [DOC:]LINE]... [--step into|over|out|run]...\n"
    "        [--eval EXPR]... [--timeout S] [--windowed] [-- ARGS...]\n"
    "                                         run it under the debugger: one JSON object per\n"
    "                                         stop (evaluations at the stop they follow), then\n"
    "                                         the end with the output\n\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// Takes no arguments and prints each field of Paths() under a fixed name, in this order.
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

// "get" takes three or four values after the verb, and a missing DEFAULT reads as empty. "set"
// writes one value and saves the file. Any other verb, or none, is a usage error with exit code 2.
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
    // A failed save is reported on stderr with exit code 1, and nothing is printed on stdout.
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
  // --root may stand anywhere and is removed before the count check, so exactly two other
  // arguments must remain.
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

int CommandKind(const Args& args) {
  const HlFileArgs a = ParseHlFileArgs(args, "kind [--hl PATH] FILE");
  // Only the file name is used, so the file need not exist. The kind is printed as its integer
  // value.
  Print({{"kind", quarn::GetLanguageKind(a.hlIni, a.file)}});
  return 0;
}

// The run positions count over the CR LF text, so each line break takes two positions.
int CommandHighlight(const Args& args) {
  const HlFileArgs a = ParseHlFileArgs(args, "highlight [--hl PATH] FILE");
  const std::string text = ReadEditorText(a.file);
  const auto highlighter =
      quarn::SetupHighlighter(nullptr, a.hlIni, quarn::GetLanguageKind(a.hlIni, a.file), text);
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const quarn::HighlightRun& run : quarn::HighlightText(highlighter.get(), text))
    runs.push_back({{"start", run.start}, {"end", run.end}, {"highlighter", run.highlighter},
                    {"attribute", run.attribute}});
  Print(runs);
  return 0;
}

int CommandHtmlContext(const Args& args) {
  const CaretArgs a = ParseCaretArgs(args, false, "html-context --caret N FILE");
  quarn::THtmlParser parser;
  // Every parser field is printed even when GetContextAt returns false.
  const bool result = parser.GetContextAt(a.text, a.caret);
  Print({{"result", result}, {"kind", parser.Kind()}, {"tagName", parser.TagName()},
         {"paramName", parser.ParamName()}, {"paramValue", parser.ParamValue()},
         {"tokenStart", parser.TokenStart()}, {"tokenEnd", parser.TokenEnd()},
         {"tagStart", parser.TagStart()}, {"tagEnd", parser.TagEnd()}});
  return 0;
}

int CommandParentTag(const Args& args) {
  const CaretArgs a = ParseCaretArgs(args, true, "parent-tag --caret N [--doc-kind K] FILE");
  // The element sets are chosen before the parser is built and used. Without --doc-kind they are
  // left as they are.
  if (a.docKind) quarn::SetElementSets(*a.docKind);
  quarn::THtmlParser parser;
  Print({{"parent", parser.GetParentTag(a.text, a.caret)}});
  return 0;
}

int CommandHtmlEvents(const Args& args) {
  RequireCount(args, 1, 1, "html-events FILE");
  const std::string text = ReadEditorText(args[0]);
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  // The callback runs once per parse event. The cast relies on the parser passing itself, a
  // THtmlParser, as base.
  quarn::THtmlParser parser([&events](quarn::TCustomParser& base) {
    const auto& p = static_cast<const quarn::THtmlParser&>(base);
    events.push_back({{"phase", p.Phase()}, {"kind", p.Kind()}, {"tagName", p.TagName()},
                      {"paramName", p.ParamName()}, {"paramValue", p.ParamValue()},
                      {"tokenStart", p.TokenStart()}, {"tokenEnd", p.TokenEnd()}, {"selfClosed", p.SelfClosed()}});
  });
  parser.ParseText(text);
  Print(events);
  return 0;
}

int CommandCssContext(const Args& args) {
  const CaretArgs a = ParseCaretArgs(args, false, "css-context --caret N FILE");
  quarn::TCssParser parser;
  // Like html-context, all fields are printed whatever the result.
  const bool result = parser.GetContextAt(a.text, a.caret);
  Print({{"result", result}, {"kind", parser.Kind()}, {"selector", parser.Selector()},
         {"parentSelector", parser.ParentSelector()}, {"propertyName", parser.PropertyName()},
         {"propertyValue", parser.PropertyValue()}, {"tokenStart", parser.TokenStart()},
         {"tokenEnd", parser.TokenEnd()}});
  return 0;
}

int CommandTables(const Args& args) {
  RequireCount(args, 0, 0, "tables");
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& name : quarn::TableFilesIn(TablesFolder())) {
    quarn::TLangTable table(TablesFolder() + name);
    // A table that fails to open gets null rows, and the listing goes on with the next file.
    list.push_back({{"file", name}, {"rows", table.Open() ? nlohmann::ordered_json(table.RecordCount()) : nullptr}});
  }
  Print(list);
  return 0;
}

int CommandLookup(const Args& args) {
  RequireCount(args, 2, 2, "lookup FILE NAME");
  // A name without '/' is a file of the data folder. Anything with '/' is used as a path, such as
  // "./x.tbl".
  quarn::TLangTable table(args[0].find('/') == std::string::npos ? TablesFolder() + args[0] : args[0]);
  // Thrown as a runtime_error, so main reports it with exit code 1 rather than 2.
  if (!table.Open()) throw std::runtime_error("the table " + args[0] + " does not load");
  const int row = table.FindName(args[1]);
  // A negative row index means no match and prints null.
  Print(row < 0 ? nlohmann::ordered_json(nullptr) : quarn::RowAsJson(table, row));
  return 0;
}

}  // namespace

// Exit codes are 0 for success, 2 for usage errors and unknown commands, and 1 for other
// exceptions or a command's own failure.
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
  // Runs after --help and --version are handled, and before the no-argument check and any command.
  quarn::StartEditorProcess(quarn::ExecutablePath());
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  // Commands are found by exact, case-sensitive name.
  static const std::map<std::string, int (*)(const Args&)> commands{
      {"paths", CommandPaths}, {"ini", CommandIni},       {"relpath", CommandRelPath},
      {"kind", CommandKind},   {"highlight", CommandHighlight},
      {"html-context", CommandHtmlContext}, {"parent-tag", CommandParentTag},
      {"html-events", CommandHtmlEvents},   {"css-context", CommandCssContext},
      {"tables", CommandTables},           {"lookup", CommandLookup}, {"outline", CommandOutline},
      {"complete", CommandComplete}, {"hint", CommandHint}, {"declarations", CommandDeclarations},
      {"run", CommandRun}, {"debug", CommandDebug}};
  const auto command = commands.find(args[0]);
  if (command == commands.end()) {
    std::cerr << "qntool: unknown command '" << args[0] << "' (see qntool --help)\n";
    return 2;
  }
  try {
    // The command receives only the arguments after its name.
    return command->second(Args(args.begin() + 1, args.end()));
  } catch (const UsageError& e) {
    std::cerr << "qntool: " << e.text << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "qntool: " << e.what() << '\n';
    return 1;
  }
}
