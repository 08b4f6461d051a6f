// The process-wide state of the editor's documents: the current document and
// the object model that completion offers in script documents.
#include "editor/editor_state.h"

namespace quarn {

EditorState& Editors() {
  static EditorState state;
  return state;
}

bool ObjectModelChecked(ObjectModel model) {
  const EditorState& state = Editors();
  switch (model) {
    case ObjectModel::Html: return state.objectModelHtml;
    case ObjectModel::Asp: return state.objectModelAsp;
    case ObjectModel::ScriptHost: return !state.objectModelHtml && !state.objectModelAsp;
  }
  return false;
}

void ChooseObjectModel(ObjectModel model) {
  EditorState& state = Editors();
  switch (model) {
    case ObjectModel::Html:
      state.objectModelHtml = !state.objectModelHtml;
      if (state.objectModelHtml) state.objectModelAsp = false;
      break;
    case ObjectModel::Asp:
      state.objectModelAsp = !state.objectModelAsp;
      if (state.objectModelAsp) state.objectModelHtml = false;
      break;
    case ObjectModel::ScriptHost:
      state.objectModelHtml = false;
      state.objectModelAsp = false;
      break;
  }
}

}  // namespace quarn
