// TfrmOpts: the editor's Options dialog with the pages "Highlighters",
// "Editor" and "Help" after the base's "Common" page.
#include "editor/ui/frm_opts.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/highlighter_settings.h"
#include "editor/highlighters/highlighter_registry.h"
#include "editor/ui/editor_settings_ui.h"
#include "editor/ui/frm_child.h"
#include "editor/ui/highlighter_lexer.h"
#include "foundation/ui/apply_language.h"
#include "foundation/app_paths.h"
#include "foundation/colour.h"
#include "foundation/ini_store.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"
#include "foundation/ui/choose_dir_button.h"
#include "framework/frame_state.h"
#include "platform/window_messages.h"

namespace quarn {
namespace {

// Each name that CreateHighlighter can make becomes one language of the Highlighters page; a name
// it cannot make is skipped.
constexpr const char* kOptionsHighlighters[] = {"TSynCssSyn", "TSynHTMLSyn", "TSynVBScriptSyn",
                                                "TSynJScriptSyn", "TSynPHPSyn", "TSynIniSyn"};
constexpr std::uint64_t kHelpPathChanged = 15;  // copy-data code of a changed help path
constexpr int kNoGutterColour = -1;             // the gutter colour list's "none"

// The highlighters are read from this file in the constructor and written back to it in
// ApplyOptions.
std::string HlIniPath() { return SharedSettingsFolder() + "hl.ini"; }

// The buddy lets the label's "&" letter move focus to its field.
QLabel* Label(const char* name, const char* caption, QWidget* buddy) {
  auto* label = Named(new QLabel(QString::fromLatin1(caption)), name);
  label->setBuddy(buddy);
  return label;
}

// A colour list: "None" (noneValue), then the named colours; a value that
// is none of them gets its own entry when selected.
QComboBox* ColourList(const char* name, int noneValue) {
  // Each entry's data is the stored colour value that SelectColour searches and SelectedColour
  // returns; the "None" entry carries noneValue.
  auto* list = Named(new QComboBox, name);
  list->addItem(QStringLiteral("None"), noneValue);
  for (const NamedColour& colour : ChooserColours()) {
    QPixmap swatch(12, 12);
    swatch.fill(QColor(colour.colour.r, colour.colour.g, colour.colour.b));
    list->addItem(QIcon(swatch), QString::fromLatin1(colour.name.data(), static_cast<int>(colour.name.size())),
                  RgbColour(colour.colour.r, colour.colour.g, colour.colour.b));
  }
  return list;
}

// A value that is not listed is appended once as "$" and eight upper-case hex digits, for example
// 0x00FF8000 as "$00FF8000". Later calls then find it by its data.
void SelectColour(QComboBox* list, std::int32_t colour) {
  int index = list->findData(colour);
  if (index < 0) {
    list->addItem(QStringLiteral("$%1").arg(static_cast<std::uint32_t>(colour), 8, 16, QLatin1Char('0')).toUpper(),
                  colour);
    index = list->count() - 1;
  }
  list->setCurrentIndex(index);
}

// With no entry chosen, the invalid QVariant converts to 0.
std::int32_t SelectedColour(const QComboBox* list) { return list->currentData().toInt(); }

QLineEdit* NumberField(const char* name) {
  auto* field = Named(new QLineEdit, name);
  // The validator accepts 0 to 100000 but lets the field be empty, which later reads as 0 through
  // toInt.
  field->setValidator(new QIntValidator(0, 100000, field));
  return field;
}

QsciScintilla* PreviewEditor(const char* name) {
  auto* preview = Named(new QsciScintilla, name);
  preview->setUtf8(true);
  preview->setEolMode(QsciScintilla::EolWindows);
  // The preview is read-only, so SetPreviewText must unlock it before changing the text.
  preview->setReadOnly(true);
  return preview;
}

void SetPreviewText(QsciScintilla* preview, const std::string& text) {
  preview->setReadOnly(false);
  // Scintilla refuses edits while the control is read-only, hence the switch around the two calls.
  preview->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
  std::string crlf;
  for (char ch : text) {
    // Each LF gets a CR in front to match the preview's Windows line ends; for example, "a\nb"
    // becomes "a\r\nb".
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  preview->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, crlf.size(), crlf.c_str());
  preview->setReadOnly(true);
}

bool IsAddress(const std::string& value) {
  const std::string lower = LowerAscii(value);
  return lower.rfind("http://", 0) == 0 || lower.rfind("ms-help://", 0) == 0;
}

}  // namespace

std::string NormaliseHelpPath(const std::string& value) {
  if (value.empty()) return value;
  const bool address = IsAddress(value);
  // A local path with a file extension, such as "C:\\Docs\\script56.chm", stays as it is; an
  // address is never treated as a file.
  if (!address && !ExtractFileExt(value).empty()) return value;
  const char last = value.back();
  if (last == '/' || (!address && last == '\\')) return value;
  return value + "/";
}

const std::array<HelpPathKey, 3>& TfrmOpts::HelpKeys() {
  // The order of the entries matches helpEdits_, helpAtOpen_ and the rows of the Help page.
  static const std::array<HelpPathKey, 3> keys = {
      {{"Script56", "script56"}, {"htm4.01", "htm4.01"}, {"css2.1", "css2.1"}}};
  return keys;
}

TfrmOpts::TfrmOpts(QWidget* parent) : TCustomOptionsForm(parent) {
  for (const char* className : kOptionsHighlighters)
    if (auto highlighter = CreateHighlighter(className)) {
      LoadHighlighterSettings(*highlighter, HlIniPath());
      highlighters_.push_back(std::move(highlighter));
    }
  // After sorting, an index into cmbLanguage_ is also an index into highlighters_, which
  // CurrentHighlighter relies on.
  std::sort(highlighters_.begin(), highlighters_.end(),
            [](const auto& a, const auto& b) { return a->LanguageName() < b->LanguageName(); });

  PageControl()->addTab(BuildHighlightersPage(), QStringLiteral("Highlighters"));
  PageControl()->addTab(BuildEditorPage(), QStringLiteral("Editor"));
  PageControl()->addTab(BuildHelpPage(), QStringLiteral("Help"));
  // Localise runs once all three pages have been added, so their captions are included.
  Localise();

  LoadEditorPage();
  for (size_t i = 0; i < HelpKeys().size(); ++i) {
    // The values seen at opening are kept, so ApplyOptions tells the browser only about the paths
    // that changed.
    helpAtOpen_[i] = ReadIniString(ProductSettingsFile(), "Help", HelpKeys()[i].key, "");
    helpEdits_[i]->setText(QString::fromStdString(helpAtOpen_[i]));
  }
  PageControl()->setCurrentIndex(ReadIniInteger(MainSettingsFile(), "Common", "OptTabIdx", 0));
  // Until loaded_ is set, the editor page's signals, fired while LoadEditorPage fills it, leave
  // the preview alone; one explicit call then applies everything.
  loaded_ = true;
  PreviewEditorSettings();
}

TfrmOpts::~TfrmOpts() {
  // The open page is remembered for the next opening, as read by the constructor.
  WriteIniInteger(MainSettingsFile(), "Common", "OptTabIdx", PageControl()->currentIndex());
  // The preview's lexer refers to a highlighter of this dialog.
  highlighterPreview_->setLexer(nullptr);
}

// ---------------------------------------------------------------- Highlighters

QWidget* TfrmOpts::BuildHighlightersPage() {
  auto* page = Named(new QWidget, "tsHighlighters");
  cmbLanguage_ = Named(new QComboBox, "cmbLanguage");
  for (const auto& highlighter : highlighters_) cmbLanguage_->addItem(QString::fromStdString(highlighter->LanguageName()));
  edtExtensions_ = Named(new QLineEdit, "edtExtensions");
  cmbAttribute_ = Named(new QComboBox, "cmbAttribute");
  // Foreground and background use kNoColour as "None", which the lexer shows in the palette's
  // colours.
  cmbForeground_ = ColourList("cmbForeground", kNoColour);
  cmbBackground_ = ColourList("cmbBackground", kNoColour);
  const char* styleNames[4][2] = {{"chkBold", "&B"}, {"chkItalic", "&I"}, {"chkUnderline", "&U"}, {"chkStrikeOut", "&S"}};
  auto* styles = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    chkStyle_[i] = Named(new QCheckBox(QString::fromLatin1(styleNames[i][1])), styleNames[i][0]);
    styles->addWidget(chkStyle_[i]);
  }
  chkForAll_ = Named(new QCheckBox(QStringLiteral("For All")), "chkForAll");
  styles->addWidget(chkForAll_);
  highlighterPreview_ = PreviewEditor("SynEditHighlighter");
  // The lexer belongs to the preview control and is told the highlighter to show in
  // LanguageChosen.
  previewLexer_ = new THighlighterLexer(highlighterPreview_);
  highlighterPreview_->setLexer(previewLexer_);

  auto* form = new QFormLayout;
  form->addRow(Label("lblLanguage", "&Language:", cmbLanguage_), cmbLanguage_);
  form->addRow(Label("lblExtensions", "Extensions:", edtExtensions_), edtExtensions_);
  form->addRow(Label("lblAttribute", "A&ttribute:", cmbAttribute_), cmbAttribute_);
  form->addRow(Label("lblForeground", "Foreground:", cmbForeground_), cmbForeground_);
  form->addRow(Label("lblBackground", "Background:", cmbBackground_), cmbBackground_);
  form->addRow(styles);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(highlighterPreview_, 1);

  // These connections exist before LanguageChosen is called below, so filling the page also fills
  // the attribute controls.
  connect(cmbLanguage_, &QComboBox::currentIndexChanged, this, &TfrmOpts::LanguageChosen);
  connect(cmbAttribute_, &QComboBox::currentIndexChanged, this, &TfrmOpts::AttributeChosen);
  connect(cmbForeground_, &QComboBox::currentIndexChanged, this, &TfrmOpts::AttributeEdited);
  connect(cmbBackground_, &QComboBox::currentIndexChanged, this, &TfrmOpts::AttributeEdited);
  for (QCheckBox* box : chkStyle_) connect(box, &QCheckBox::toggled, this, &TfrmOpts::AttributeEdited);
  connect(edtExtensions_, &QLineEdit::editingFinished, this, &TfrmOpts::ExtensionsEdited);

  // With no highlighter created, the whole page is disabled, and the getters return nullptr.
  page->setEnabled(!highlighters_.empty());
  LanguageChosen();
  return page;
}

TSynHighlighter* TfrmOpts::CurrentHighlighter() const {
  const int index = cmbLanguage_->currentIndex();
  // Returns nullptr when no language is chosen.
  return index >= 0 && index < static_cast<int>(highlighters_.size()) ? highlighters_[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

HighlighterAttribute* TfrmOpts::CurrentAttribute() const {
  TSynHighlighter* highlighter = CurrentHighlighter();
  const int index = cmbAttribute_->currentIndex();
  // Returns nullptr without a highlighter or with the attribute list's index outside that
  // highlighter's attributes.
  if (!highlighter || index < 0 || index >= static_cast<int>(highlighter->Attributes().size())) return nullptr;
  return &highlighter->Attributes()[static_cast<size_t>(index)];
}

void TfrmOpts::LanguageChosen() {
  TSynHighlighter* highlighter = CurrentHighlighter();
  if (!highlighter) return;
  SetPreviewText(highlighterPreview_, highlighter->SampleSource());
  previewLexer_->SetHighlighter(highlighter);
  const std::string& filter = highlighter->Filter();
  const auto bar = filter.find('|');
  // The extensions are the part of the filter after its first "|". For example, "CSS
  // (*.css)|*.css" shows "*.css", and a filter without "|" shows nothing.
  edtExtensions_->setText(QString::fromStdString(bar == std::string::npos ? std::string() : filter.substr(bar + 1)));
  // The blocker stops every addItem from calling AttributeChosen; it is called once, explicitly,
  // after index 0 is set.
  const QSignalBlocker blocker(cmbAttribute_);
  cmbAttribute_->clear();
  for (const HighlighterAttribute& attribute : highlighter->Attributes())
    cmbAttribute_->addItem(QString::fromStdString(attribute.name));
  cmbAttribute_->setCurrentIndex(0);
  AttributeChosen();
}

void TfrmOpts::AttributeChosen() {
  const HighlighterAttribute* attribute = CurrentAttribute();
  if (!attribute) return;
  // While the controls are set from the attribute, their signals reach AttributeEdited, which
  // would otherwise write half-updated values back.
  showingAttribute_ = true;
  SelectColour(cmbForeground_, attribute->foreground);
  SelectColour(cmbBackground_, attribute->background);
  const int bits[4] = {kStyleBold, kStyleItalic, kStyleUnderline, kStyleStrikeOut};
  for (int i = 0; i < 4; ++i) chkStyle_[i]->setChecked(attribute->style & bits[i]);
  showingAttribute_ = false;
}

// A change of colour or style reaches the attribute and the preview at once;
// with "For All" a background reaches every attribute.
void TfrmOpts::AttributeEdited() {
  HighlighterAttribute* attribute = CurrentAttribute();
  if (showingAttribute_ || !attribute) return;
  const std::int32_t background = SelectedColour(cmbBackground_);
  // The background spreads only when it actually changed, so editing only the foreground with "For
  // All" checked leaves the others alone.
  if (chkForAll_->isChecked() && background != attribute->background)
    for (HighlighterAttribute& each : CurrentHighlighter()->Attributes()) each.background = background;
  attribute->foreground = SelectedColour(cmbForeground_);
  attribute->background = background;
  const int bits[4] = {kStyleBold, kStyleItalic, kStyleUnderline, kStyleStrikeOut};
  // The style is rebuilt from the four boxes in the bold, italic, underline, strike-out order of
  // chkStyle_.
  attribute->style = 0;
  for (int i = 0; i < 4; ++i)
    if (chkStyle_[i]->isChecked()) attribute->style |= bits[i];
  // The new colours and fonts reach the preview's styles at once, without restyling the text.
  previewLexer_->RefreshStyles();
}

// The filter becomes: the old one up to its first "(", the typed text,
// ")|", the typed text again.
void TfrmOpts::ExtensionsEdited() {
  TSynHighlighter* highlighter = CurrentHighlighter();
  if (!highlighter) return;
  const std::string typed = edtExtensions_->text().toStdString();
  const std::string& filter = highlighter->Filter();
  const auto paren = filter.find('(');
  // For example, "CSS (*.css)|*.css" with "*.css;*.scss" typed becomes "CSS
  // (*.css;*.scss)|*.css;*.scss". A filter without "(", such as "Text", becomes "Text (" plus the
  // typed text, ")|" and the typed text.
  const std::string head = paren == std::string::npos ? filter + " (" : filter.substr(0, paren + 1);
  highlighter->SetFilter(head + typed + ")|" + typed);
}

// ---------------------------------------------------------------- Editor

QWidget* TfrmOpts::BuildEditorPage() {
  auto* page = Named(new QWidget, "tsEditor");
  chkGutter_ = Named(new QCheckBox(QStringLiteral("Visible gutter")), "chkGutter");
  chkLineNumber_ = Named(new QCheckBox(QStringLiteral("Show line number")), "chkLineNumber");
  chkTabIndent_ = Named(new QCheckBox(QStringLiteral("Tab Indent")), "chkTabIndent");
  edtTabWidth_ = NumberField("edtTabWidth");
  edtMaxUndo_ = NumberField("edtMaxUndo");
  edtGutterWidth_ = NumberField("edtGutterWidth");
  edtDigitCount_ = NumberField("edtDigitCount");
  // The gutter colour uses its own "None" value, -1, which EditorPageSettings turns into an unset
  // colour.
  cmbGutterColor_ = ColourList("cmbGutterColor", kNoGutterColour);
  cmbFont_ = Named(new QFontComboBox, "cmbFont");
  cmbFontSize_ = Named(new QComboBox, "cmbFontSize");
  cmbFontSize_->setEditable(true);
  // The size list stays editable, so any size from 1 to 400 can be typed as well as picked.
  cmbFontSize_->setValidator(new QIntValidator(1, 400, cmbFontSize_));
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) cmbFontSize_->addItem(QString::number(size));
  editorPreview_ = PreviewEditor("SynEditPreview");
  SetPreviewText(editorPreview_, "AaBbYyZz");

  auto* form = new QFormLayout;
  form->addRow(chkGutter_);
  form->addRow(chkLineNumber_);
  form->addRow(chkTabIndent_);
  form->addRow(Label("lblTabWidth", "Tab width:", edtTabWidth_), edtTabWidth_);
  form->addRow(Label("lblMaxUndo", "MaxUndo:", edtMaxUndo_), edtMaxUndo_);
  form->addRow(Label("lblGutterWidth", "Gutter width:", edtGutterWidth_), edtGutterWidth_);
  form->addRow(Label("lblDigitCount", "DigitCount:", edtDigitCount_), edtDigitCount_);
  form->addRow(Label("lblGutterColor", "Gutter color:", cmbGutterColor_), cmbGutterColor_);
  form->addRow(Label("lblFont", "Editor Font:", cmbFont_), cmbFont_);
  form->addRow(Label("lblFontSize", "Font Size:", cmbFontSize_), cmbFontSize_);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(editorPreview_, 1);

  for (QCheckBox* box : {chkGutter_, chkLineNumber_, chkTabIndent_})
    connect(box, &QCheckBox::toggled, this, &TfrmOpts::PreviewEditorSettings);
  for (QLineEdit* field : {edtTabWidth_, edtMaxUndo_, edtGutterWidth_, edtDigitCount_})
    connect(field, &QLineEdit::editingFinished, this, &TfrmOpts::PreviewEditorSettings);
  // The casts give the initializer list one element type; QFontComboBox is a QComboBox.
  for (QComboBox* list : {static_cast<QComboBox*>(cmbGutterColor_), static_cast<QComboBox*>(cmbFont_), cmbFontSize_})
    connect(list, &QComboBox::currentTextChanged, this, &TfrmOpts::PreviewEditorSettings);
  return page;
}

// The dialog shows a missing colour, undo limit or font as "none".
void TfrmOpts::LoadEditorPage() {
  const EditorSettings settings = ReadEditorSettings(ProductSettingsFile());
  chkGutter_->setChecked(settings.gutter);
  chkLineNumber_->setChecked(settings.lineNumber);
  chkTabIndent_->setChecked(settings.tabIndent);
  edtTabWidth_->setText(QString::number(settings.tabWidth));
  // A missing undo limit is shown as 1024.
  edtMaxUndo_->setText(QString::number(settings.maxUndo.value_or(1024)));
  edtGutterWidth_->setText(QString::number(settings.gutterWidth));
  edtDigitCount_->setText(QString::number(settings.digitCount));
  SelectColour(cmbGutterColor_, settings.gutterColor.value_or(kNoGutterColour));
  if (settings.font) cmbFont_->setCurrentFont(QFont(QString::fromStdString(*settings.font)));
  else cmbFont_->setCurrentIndex(-1);
  cmbFontSize_->setCurrentText(QString::number(settings.fontSize));
}

EditorSettings TfrmOpts::EditorPageSettings() const {
  EditorSettings settings;
  settings.gutter = chkGutter_->isChecked();
  settings.lineNumber = chkLineNumber_->isChecked();
  settings.tabIndent = chkTabIndent_->isChecked();
  // Empty number fields read as 0. Only the tab width and font size are raised to at least 1, and
  // the undo limit is always set, even to 0.
  settings.gutterWidth = edtGutterWidth_->text().toInt();
  settings.digitCount = edtDigitCount_->text().toInt();
  if (const std::int32_t colour = SelectedColour(cmbGutterColor_); colour != kNoGutterColour)
    settings.gutterColor = colour;
  settings.tabWidth = std::max(edtTabWidth_->text().toInt(), 1);
  settings.maxUndo = edtMaxUndo_->text().toInt();
  if (cmbFont_->currentIndex() >= 0) settings.font = cmbFont_->currentFont().family().toStdString();
  settings.fontSize = std::max(cmbFontSize_->currentText().toInt(), 1);
  return settings;
}

void TfrmOpts::PreviewEditorSettings() {
  // Building the page without loaded_ set changes only the controls; once loaded, each edit is
  // applied to the preview editor.
  if (loaded_) ApplyEditorSettings(EditorPageSettings(), editorPreview_);
}

// ---------------------------------------------------------------- Help

QWidget* TfrmOpts::BuildHelpPage() {
  auto* page = Named(new QWidget, "tsHelp");
  // Each row gives the field's name, the label's name and the label's caption, in HelpKeys order.
  const char* names[3][3] = {{"edtScript56", "lblScript56", "Microsoft Windows Script Technologies:"},
                             {"edtHtml401", "lblHtml401", "HTML 4.01 Specification:"},
                             {"edtCss21", "lblCss21", "CSS 2.1 Specification:"}};
  auto* form = new QFormLayout(page);
  for (size_t i = 0; i < helpEdits_.size(); ++i) {
    QLineEdit* edit = helpEdits_[i] = Named(new QLineEdit, names[i][0]);
    // The path is normalised as the field loses focus, and again in ApplyOptions for a field never
    // left.
    connect(edit, &QLineEdit::editingFinished, this, [edit] {
      edit->setText(QString::fromStdString(NormaliseHelpPath(edit->text().toStdString())));
    });
    QPushButton* button = nullptr;
    // Only the first reference gets a file dialog; the HTML and CSS rows get a folder chooser
    // bound to their field.
    if (i == 0) {
      button = Named(new QPushButton(QStringLiteral("...")), "btnScript56");
      connect(button, &QPushButton::clicked, this, [this, edit] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), edit->text());
        // A cancelled dialog returns an empty name and leaves the field as it was.
        if (!file.isEmpty()) edit->setText(file);
      });
    } else {
      auto* dirButton = new TqnChooseDirButton;
      dirButton->setObjectName(i == 1 ? QStringLiteral("btnHtml401") : QStringLiteral("btnCss21"));
      dirButton->SetEdit(edit);
      button = dirButton;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    form->addRow(Label(names[i][1], names[i][2], edit), row);
  }
  return page;
}

// ---------------------------------------------------------------- Apply

void TfrmOpts::ApplyOptions() {
  // The base's settings go first, then section "Editor" and every highlighter to "hl.ini".
  TCustomOptionsForm::ApplyOptions();
  WriteEditorSettings(ProductSettingsFile(), EditorPageSettings());
  for (const auto& highlighter : highlighters_) SaveHighlighterSettings(*highlighter, HlIniPath());

  // The browser window is checked once, and only an existing, live window is sent messages.
  const bool browserLive = Frame().browserWindow && IsWindowLive(Frame().browserWindow);
  for (size_t i = 0; i < HelpKeys().size(); ++i) {
    const std::string value = NormaliseHelpPath(helpEdits_[i]->text().toStdString());
    WriteIniString(ProductSettingsFile(), "Help", HelpKeys()[i].key, value);
    // A value equal to the one last applied is written again but not sent; remembering the new
    // value keeps a second Apply from sending it again.
    if (value == helpAtOpen_[i]) continue;
    helpAtOpen_[i] = value;
    // The name travels with its terminating NUL.
    if (browserLive)
      SendCopyData(Frame().browserWindow, Frame().mainWindow, kHelpPathChanged,
                   std::string(HelpKeys()[i].message) + '\0');
  }

  // Every open document window, found among all widgets, reloads the settings just written.
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* child = qobject_cast<TfrmChild*>(widget)) child->ReloadSettings();
}

}  // namespace quarn
