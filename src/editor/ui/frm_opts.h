// TfrmOpts: the editor's Options dialog with the pages "Highlighters",
// "Editor" and "Help" after the base's "Common" page.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/highlighter.h"
#include "framework/ui/custom_options_form.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QsciScintilla;

namespace quarn {

struct EditorSettings;
class THighlighterLexer;

// The help reference paths of section "Help": field order script
// technologies, HTML 4.01, CSS 2.1.
struct HelpPathKey {
  const char* key;      // the settings key
  const char* message;  // the name told to the running browser
};

// A help path as stored: an address ("http://", "ms-help://") ends with "/",
// another value without a file extension is a folder and ends with "/";
// empty stays empty.
std::string NormaliseHelpPath(const std::string& value);

class TfrmOpts : public TCustomOptionsForm {
  Q_OBJECT

 public:
  explicit TfrmOpts(QWidget* parent = nullptr);
  ~TfrmOpts() override;

  // The base's settings, section "Editor", the six highlighters in
  // "hl.ini", section "Help" (telling a running browser which paths
  // changed), then every open document window takes the new settings.
  void ApplyOptions() override;

  static const std::array<HelpPathKey, 3>& HelpKeys();

 private:
  QWidget* BuildHighlightersPage();
  QWidget* BuildEditorPage();
  QWidget* BuildHelpPage();
  void LoadEditorPage();
  EditorSettings EditorPageSettings() const;
  void PreviewEditorSettings();

  TSynHighlighter* CurrentHighlighter() const;
  HighlighterAttribute* CurrentAttribute() const;
  void LanguageChosen();
  void AttributeChosen();
  void AttributeEdited();
  void ExtensionsEdited();

  std::vector<std::unique_ptr<TSynHighlighter>> highlighters_;
  QComboBox* cmbLanguage_ = nullptr;
  QComboBox* cmbAttribute_ = nullptr;
  QLineEdit* edtExtensions_ = nullptr;
  QComboBox* cmbForeground_ = nullptr;
  QComboBox* cmbBackground_ = nullptr;
  QCheckBox* chkStyle_[4] = {};  // bold, italic, underline, strike-out
  QCheckBox* chkForAll_ = nullptr;
  QsciScintilla* highlighterPreview_ = nullptr;
  THighlighterLexer* previewLexer_ = nullptr;
  bool showingAttribute_ = false;

  QCheckBox* chkGutter_ = nullptr;
  QCheckBox* chkLineNumber_ = nullptr;
  QCheckBox* chkTabIndent_ = nullptr;
  QLineEdit* edtTabWidth_ = nullptr;
  QLineEdit* edtMaxUndo_ = nullptr;
  QLineEdit* edtGutterWidth_ = nullptr;
  QLineEdit* edtDigitCount_ = nullptr;
  QComboBox* cmbGutterColor_ = nullptr;
  QFontComboBox* cmbFont_ = nullptr;
  QComboBox* cmbFontSize_ = nullptr;
  QsciScintilla* editorPreview_ = nullptr;
  bool loaded_ = false;

  std::array<QLineEdit*, 3> helpEdits_ = {};
  std::array<std::string, 3> helpAtOpen_;
};

}  // namespace quarn
