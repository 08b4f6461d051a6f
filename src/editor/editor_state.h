// The process-wide state of the editor's documents: the current document and
// the object model that completion offers in script documents.
#pragma once

namespace quarn {

class ITextEditor;

// The object models of the document context menu.
enum class ObjectModel { Html, Asp, ScriptHost };

struct EditorState {
  // The editor of the document the language services and views work on.
  ITextEditor* currentDocument = nullptr;
  // Which object model completion offers in script documents; neither
  // means the Windows Script Host objects.
  bool objectModelHtml = false;
  bool objectModelAsp = false;
  // Cleared when a plain document window is created; the HTML and CSS
  // windows set it.
  bool designModeAvailable = false;
};

// The one editor state of the process; used on the UI thread only.
EditorState& Editors();

// Whether the menu item of model shows its check mark.
bool ObjectModelChecked(ObjectModel model);
// The menu item of model was chosen: HTML and ASP toggle their own flag and,
// when it turned on, clear the other; Windows Script Host clears both.
void ChooseObjectModel(ObjectModel model);

}  // namespace quarn
