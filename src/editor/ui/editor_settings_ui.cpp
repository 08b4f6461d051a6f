// ApplyEditorSettings: the "Editor" section of the settings (gutter, tabs,
// font) applied to an editing control.
#include "editor/ui/editor_settings_ui.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "editor/highlighter_settings.h"
#include "editor/ui/highlighter_lexer.h"

namespace quarn {
namespace {

constexpr int kGutter = 0;          // the margin that serves as the gutter
constexpr int kDigitPadding = 8;    // pixels around the line numbers

}  // namespace

void ApplyEditorSettings(const std::string& settingsFile, QsciScintilla* editor) {
  ApplyEditorSettings(ReadEditorSettings(settingsFile), editor);
}

void ApplyEditorSettings(const EditorSettings& settings, QsciScintilla* editor) {
  editor->setMarginType(kGutter, settings.lineNumber ? QsciScintilla::NumberMargin : QsciScintilla::SymbolMargin);
  editor->setMarginLineNumbers(kGutter, settings.lineNumber);
  editor->setTabIndents(settings.tabIndent);
  int width = settings.gutterWidth;
  if (settings.lineNumber) {
    const std::string digits(static_cast<size_t>(std::max(settings.digitCount, 1)), '9');
    const long digitsWidth = editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                   QsciScintillaBase::STYLE_LINENUMBER, digits.c_str());
    width = std::max(width, static_cast<int>(digitsWidth) + kDigitPadding);
  }
  editor->setMarginWidth(kGutter, settings.gutter ? width : 0);
  if (settings.gutterColor)
    editor->setMarginsBackgroundColor(StoredColourToQColor(*settings.gutterColor, editor->palette().window().color()));
  editor->setTabWidth(settings.tabWidth);

  QFont font = editor->font();
  if (settings.font) font.setFamily(QString::fromStdString(*settings.font));
  font.setPointSize(settings.fontSize);
  // With a lexer the control keeps the font only as the widget's own, where
  // the lexer takes it from.
  editor->setFont(font);
  editor->QWidget::setFont(font);
  editor->setMarginsFont(font);
  if (auto* lexer = qobject_cast<THighlighterLexer*>(editor->lexer())) lexer->RefreshStyles();
}

}  // namespace quarn
