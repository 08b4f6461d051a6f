// qntool commands of the HTML and CSS services: the outline of a page or
// style sheet (the document variable list after the page or style scan, the
// page's script blocks through the declaration scanners).
#include <iostream>

#include "editor/file_types.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/html_services_link.h"
#include "language/langs_var_inf.h"
#include "language/page_scan.h"
#include "language/text_buffer_editor.h"
#include "tool_commands.h"

namespace qntool {

namespace {

nlohmann::ordered_json EntryJson(const quarn::TLangsVarInfRec& r) {
  return {{"name", r.Name},         {"detail", r.Detail},     {"kindLabel", r.KindLabel},
          {"category", r.Category}, {"group", r.Group},       {"isGroupItem", r.IsGroupItem},
          {"line", r.Line},         {"startPos", r.StartPos}, {"endPos", r.EndPos}};
}

}  // namespace

int CommandOutline(const Args& args) {
  const HlFileArgs a = ParseHlFileArgs(args, "outline [--hl PATH] FILE");
  const int kind = quarn::GetLanguageKind(a.hlIni, a.file);
  if (kind != quarn::kKindHtml && kind != quarn::kKindWsf && kind != quarn::kKindWsc && kind != quarn::kKindCss) {
    std::cerr << "qntool: " << a.file << " is neither a page nor a style sheet (kind " << kind << ")\n";
    return 1;
  }
  quarn::TdmCommon common;
  quarn::TdmVbs vbs;
  quarn::TdmHtml dm(quarn::ProgramFolder());
  quarn::TLangRoutines routines(common, vbs, &dm);
  quarn::TTextBufferEditor editor(ReadEditorText(a.file));
  quarn::ConnectScriptBlockScanners(dm, routines, vbs);
  if (kind == quarn::kKindCss) {
    dm.ScanStyleText(editor.Text(), false, 1, false, 0, editor.Length() + 1);
  } else {
    editor.SetHighlighting(a.hlIni, kind);
    dm.ScanPage(editor, false, 0);
  }
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const quarn::TLangsVarInfRec& r : quarn::DocumentVariables()) entries.push_back(EntryJson(r));
  Print(entries);
  return 0;
}

}  // namespace qntool
