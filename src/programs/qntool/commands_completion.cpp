// qntool complete, hint and declarations: script completion, the parameter
// hint and the declaration scanners on a file, as the editor runs them.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "editor/file_types.h"
#include "editor/highlighter_setup.h"
#include "foundation/app_paths.h"
#include "foundation/path_utils.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/html_services_link.h"
#include "language/lang_routines.h"
#include "tool_commands.h"

namespace qntool {
namespace {

// The data modules and the completion engine, with the context of a file.
struct TCompletionSession {
  quarn::TdmCommon common;
  quarn::TdmVbs vbs;
  quarn::TdmHtml html;
  // The three data modules are declared above routines because members are built in declaration
  // order and routines is built from them; moving them below it would hand it objects not yet
  // constructed.
  quarn::TLangRoutines routines{common, vbs, &html};
  quarn::TLangContext context;
  std::string highlighter;

  // Builds the editor's context for the file: its language kind from the shared hl.ini, its
  // document folder, the highlighter name at the caret and, for the markup kinds, the page lists.
  TCompletionSession(const std::string& file, std::string_view text, int caret) {
    const std::string hlIni = quarn::SharedSettingsFolder() + "hl.ini";
    context.FileKind = quarn::GetLanguageKind(hlIni, file);
    // A relative file name is resolved against the current working directory, so "a.vbs" gives the
    // folder qntool runs in.
    context.DocumentFolder = quarn::ExtractFilePath(std::filesystem::absolute(file).string());
    // Only the three markup kinds set a document kind on the HTML module; every other kind leaves
    // it as constructed.
    if (context.FileKind == quarn::kKindHtml) html.SetDocumentKind(1);
    else if (context.FileKind == quarn::kKindWsf) html.SetDocumentKind(1010);
    else if (context.FileKind == quarn::kKindWsc) html.SetDocumentKind(1110);
    // The highlighter is built over the whole text with no editor attached. Its name at the caret
    // decides which engine answers, as CommandHint does with "HTML document".
    const auto h = quarn::SetupHighlighter(nullptr, hlIni, context.FileKind, text);
    highlighter = quarn::HighlighterNameAt(h.get(), text, caret);
    // The page lists (anchors, ids, selectors, include files) as the page
    // scan of the editor leaves them.
    html.DocumentFolder = context.DocumentFolder;
    // The lambda keeps the string_view, not a copy of the text, so the caller's text must outlive
    // the session.
    quarn::ConnectHtmlServices(routines, html, [text] { return text; });
    // Style sheets and plain scripts skip the page-list refresh.
    if (context.FileKind == quarn::kKindHtml || context.FileKind == quarn::kKindWsf ||
        context.FileKind == quarn::kKindWsc)
      quarn::RefreshPageLists(routines, html, text);
  }
};

// ordered_json keeps the keys in the order written here. Dispatch is always null.
nlohmann::ordered_json VariableJson(const quarn::TLangsVarInfRec& v) {
  return {{"Name", v.Name},           {"Detail", v.Detail},       {"ItemType", v.ItemType},
          {"Extra", v.Extra},         {"KindLabel", v.KindLabel}, {"Line", v.Line},
          {"Category", v.Category},   {"Group", v.Group},         {"StartPos", v.StartPos},
          {"EndPos", v.EndPos},       {"IsGroupItem", v.IsGroupItem},
          {"Dispatch", nullptr},      {"TypeLibIndex", v.TypeLibIndex}};
}

}  // namespace

// The items are printed in the order RequestCompletion returned them, each with its text and
// origin.
int CommandComplete(const Args& args) {
  const CaretArgs a = ParseCaretArgs(args, false, "complete --caret N|L:C FILE");
  TCompletionSession session(a.file, a.text, a.caret);
  const quarn::TCompletionResult result =
      session.routines.RequestCompletion(a.text, a.caret, session.highlighter, session.context);
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const quarn::TCompletionItem& item : result.Items) items.push_back({{"text", item.Text}, {"origin", item.Origin}});
  Print({{"items", items}, {"picker", result.Picker}});
  return 0;
}

// When the highlighter at the caret is "HTML document", the hint comes from the HTML module and
// argIndex is always 0.
int CommandHint(const Args& args) {
  const CaretArgs a = ParseCaretArgs(args, false, "hint --caret N|L:C FILE");
  TCompletionSession session(a.file, a.text, a.caret);
  // In markup the hint is the status-bar hint of the tag or attribute.
  const quarn::TCallHint hint =
      session.highlighter == "HTML document"
          ? quarn::TCallHint{session.html.GetHtmlHint(a.text, a.caret), {}, {}, 0}
          : session.routines.RequestCallHint(a.text, a.caret, session.highlighter, session.context);
  Print({{"hint", hint.Hint}, {"argIndex", hint.ArgIndex}});
  return 0;
}

int CommandDeclarations(const Args& args) {
  const char* usage = "declarations [--caret N|L:C] FILE";
  Args plain = args;
  std::string caretText;
  // --caret is recognised only as the first two of exactly three arguments. "declarations f.vbs
  // --caret 5" keeps all three as plain arguments and then fails the count check with a usage
  // error.
  if (plain.size() == 3 && plain[0] == "--caret") {
    caretText = plain[1];
    plain.erase(plain.begin(), plain.begin() + 2);
  }
  RequireCount(plain, 1, 1, usage);
  const std::string text = ReadEditorText(plain[0]);
  // Without --caret the position is 0.
  const int caret = caretText.empty() ? 0 : CaretPosition(caretText, text, usage);
  TCompletionSession session(plain[0], text, caret);
  // The variable list is shared. It is cleared after the session is built, so only what the loop
  // below collects is printed.
  quarn::DocumentVariables().clear();
  const int kind = session.context.FileKind;
  const bool page = kind == quarn::kKindHtml || kind == quarn::kKindWsf || kind == quarn::kKindWsc;
  for (const quarn::TScriptLanguage language : {quarn::slVBScript, quarn::slJScript}) {
    // Markup files are scanned with both languages. Any other file is scanned only with the
    // language whose value equals its kind, so a kind matching neither prints an empty list.
    if (!page && kind != language) continue;
    // The language's tables are activated before that language's declarations are collected.
    session.routines.ActivateLanguageTables(language, session.context);
    session.vbs.CollectDeclarations(session.routines, text, caret, language, false);
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const quarn::TLangsVarInfRec& v : quarn::DocumentVariables()) list.push_back(VariableJson(v));
  Print(list);
  return 0;
}

}  // namespace qntool
