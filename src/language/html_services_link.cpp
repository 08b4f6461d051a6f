// The requests of the script completion engine answered by TdmHtml over an
// editor holding the request's text.
#include "language/html_services_link.h"

#include "language/dm_html.h"
#include "language/dm_vbs.h"
#include "language/langs_var_inf.h"
#include "language/text_buffer_editor.h"

namespace quarn {

namespace {

// Each request gets its own editor over a copy of the request's text, with the caret placed where
// the request asked.
TTextBufferEditor EditorAt(std::string_view text, int caret) {
  TTextBufferEditor editor{std::string(text)};
  editor.SetCaret(caret);
  return editor;
}

// Every item gets the same item kind (3); picker and keepOrder are passed through as given.
TCompletionResult AsResult(const std::vector<std::string>& list, int picker, bool keepOrder) {
  TCompletionResult result;
  for (const std::string& item : list) result.Items.push_back({item, 3});
  result.Picker = picker;
  result.KeepOrder = keepOrder;
  return result;
}

// Nothing happens unless the page scan changed the list. Clearing its flag afterwards means the
// engine only gets the names again after a later scan changes them.
void SyncList(TLangFileExtList& list, TIncludeFiles& files) {
  if (!list.Changed()) return;
  files.Files = list.Names();
  files.Changed = true;
  list.SetChanged(false);
}

}  // namespace

TPageElements PageElementsOf(TdmHtml& html, std::string_view pageText) {
  // The list is moved out, so it is cleared before the scan. The scan then fills it with this
  // page's entries alone.
  const TLangsVarInfArray savedVariables = std::move(DocumentVariables());
  const TPageLists savedLists = html.PageLists;
  DocumentVariables().clear();
  html.ScanPage(TTextBufferEditor(std::string(pageText)), false, psNames | psScriptsOnly);
  TPageElements page;
  for (const TLangsVarInfRec& r : DocumentVariables()) {
    const TPageElement element{r.Name, r.Detail, {}};
    // Forms arrive as pcNames entries with a form group. A field's category is pcFirstFormGroup
    // plus its form's index, so with pcFirstFormGroup = g, category g + 1 goes to the second form
    // collected. A field is dropped when its form is not in the list yet.
    if (r.Category == pcId) page.Ids.push_back(element);
    else if (r.Category == pcNameElse) page.Names.push_back(element);
    else if (r.Category == pcNameAnchor) page.Anchors.push_back(element);
    else if (r.Category == pcNames && r.Group >= pcFirstFormGroup) page.Forms.push_back({r.Name, "FORM", {}});
    else if (r.Category >= pcFirstFormGroup)
      for (size_t f = 0; f < page.Forms.size(); ++f)
        if (static_cast<int>(f) + pcFirstFormGroup == r.Category) page.Forms[f].Fields.push_back(element);
  }
  // The caller's variable list and page lists are put back, so asking for page elements leaves no
  // trace.
  DocumentVariables() = savedVariables;
  html.PageLists = savedLists;
  return page;
}

void SyncIncludeFiles(TLangRoutines& routines, TdmHtml& html) {
  SyncList(html.PageLists.vbScriptFiles, routines.IncludeFiles(slVBScript));
  SyncList(html.PageLists.jScriptFiles, routines.IncludeFiles(slJScript));
}

void RefreshPageLists(TLangRoutines& routines, TdmHtml& html, std::string_view pageText) {
  const TLangsVarInfArray savedVariables = std::move(DocumentVariables());
  TTextBufferEditor page{std::string(pageText)};
  // Only the page lists and include files matter here. The variables the scan adds are thrown away
  // when the saved list is restored.
  html.ScanPage(page, false, 0);
  DocumentVariables() = savedVariables;
  SyncIncludeFiles(routines, html);
}

void ConnectHtmlServices(TLangRoutines& routines, TdmHtml& html, std::function<std::string_view()> pageText,
                         std::function<std::string()> documentFolder) {
  // routines and html are captured by reference and must outlive the installed request. scanned
  // holds the hash of the last text scanned, so a changed page is scanned again before its list is
  // built.
  routines.HtmlListSource = [&routines, &html, documentFolder = std::move(documentFolder), scanned = size_t{0}](
                                std::string_view text, int caret) mutable {
    if (documentFolder) html.DocumentFolder = documentFolder();
    // The page lists follow the page when it changed since the last list.
    const size_t hash = std::hash<std::string_view>()(text);
    if (hash != scanned) {
      RefreshPageLists(routines, html, text);
      scanned = hash;
    }
    std::vector<std::string> list;
    const int picker = html.BuildHtmlList(EditorAt(text, caret), list);
    return AsResult(list, picker, false);
  };
  routines.CssListSource = [&html](std::string_view text, int caret) {
    std::vector<std::string> list;
    const int picker = html.BuildCssList(EditorAt(text, caret), list);
    // Property values keep their order; the other lists are sorted.
    return AsResult(list, picker, html.CssParser().Kind() == cssValue);
  };
  routines.HtmlHintSource = [&html](std::string_view text, int caret) { return html.GetHtmlHint(text, caret); };
  // pageText is called on every request, so each request sees the page's current text.
  routines.PageElementsSource = [&html, pageText = std::move(pageText)] { return PageElementsOf(html, pageText()); };

  SetProgIdProvider([] {
    TCompletionList list;
    LoadActiveXList(list, false);
    std::vector<std::string> ids;
    for (const TCompletionItem& item : list) ids.push_back(item.Text);
    return ids;
  });
}

void ConnectScriptBlockScanners(TdmHtml& html, TLangRoutines& routines, TdmVbs& vbs) {
  html.ScriptBlockScanner = [&routines, &vbs](std::string_view language, std::string_view text, int from, int to,
                                              int base) {
    // Any language name other than "MS VBScript" is scanned as JScript.
    const TScriptLanguage script = language == "MS VBScript" ? slVBScript : slJScript;
    const TLangContext context = routines.Context();
    // The tables for the block's language are activated in the current context before its
    // declarations are scanned.
    routines.ActivateLanguageTables(script, context);
    if (script == slVBScript) vbs.ScanVbsDeclarations(routines, text, 0, from, false, true, base, to);
    else vbs.ScanJsDeclarations(routines, 0, from, true, text, base, to);
  };
}

}  // namespace quarn
