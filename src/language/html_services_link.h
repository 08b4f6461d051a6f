// The HTML services as seen by the script completion engine: the HTML and
// CSS list and hint requests, the page's named elements and include files.
#pragma once

#include <functional>
#include <string_view>

#include "language/lang_routines.h"

namespace quarn {

class TdmHtml;
class TdmVbs;

// The named elements of a page by its page scan (ids, other names, named
// anchors, named forms with their fields); the document variable list and
// the page lists are left as they were.
TPageElements PageElementsOf(TdmHtml& html, std::string_view pageText);

// Hands the page's VBScript and JScript include lists of the last page scan
// to the engine when they changed (marking them for a rescan).
void SyncIncludeFiles(TLangRoutines& routines, TdmHtml& html);

// The page scan of a page's text for its page lists and include files (the
// document variable list is left as it was).
void RefreshPageLists(TLangRoutines& routines, TdmHtml& html, std::string_view pageText);

// Installs the HTML, CSS and hint requests and the page elements into the
// engine (pageText gives the text of the page being edited; an HTML list
// refreshes the page lists when the page changed), and the ActiveX
// list into the HTML value directives.
// documentFolder (when given) tells the folder of the page for its linked
// style sheets at each list.
void ConnectHtmlServices(TLangRoutines& routines, TdmHtml& html, std::function<std::string_view()> pageText,
                         std::function<std::string()> documentFolder = {});

// Hands the page scan's script blocks to the declaration scanners (entries
// added to the document variable list with the page's category bases).
void ConnectScriptBlockScanners(TdmHtml& html, TLangRoutines& routines, TdmVbs& vbs);

}  // namespace quarn
