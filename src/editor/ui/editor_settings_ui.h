// ApplyEditorSettings: the "Editor" section of the settings (gutter, tabs,
// font) applied to an editing control.
#pragma once

#include <string>

class QsciScintilla;

namespace quarn {

struct EditorSettings;

// Reads section "Editor" of settingsFile and applies it to editor.
void ApplyEditorSettings(const std::string& settingsFile, QsciScintilla* editor);

// Applies settings in the designed order: gutter visible, line numbers,
// tab indent, gutter width, digit count, gutter colour, tab width, undo
// limit, font name, font size. Scintilla keeps every undo step, so the undo
// limit has nothing to set; absent optional values keep the control's own.
void ApplyEditorSettings(const EditorSettings& settings, QsciScintilla* editor);

}  // namespace quarn
