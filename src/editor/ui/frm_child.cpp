// TfrmChild: the editor's document window, one QsciScintilla control with
// its highlighting, a three-panel status bar and a context menu.
#include "editor/ui/frm_child.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>
#include <filesystem>

#include "editor/editor_state.h"
#include "editor/file_types.h"
#include "editor/highlighter_setup.h"
#include "editor/highlighters/highlighter_registry.h"
#include "editor/multi_highlighter.h"
#include "editor/document_bytes.h"
#include "editor/ui/editor_settings_ui.h"
#include "editor/ui/highlighter_lexer.h"
#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
#include "foundation/language_texts.h"
#include "foundation/path_utils.h"
#include "foundation/ui/apply_language.h"
#include "foundation/ui/message_dialog.h"
#include "framework/backup_copies.h"
#include "framework/ui/custom_main_form.h"
#include "language/dm_html.h"

namespace quarn {
namespace {

using Sci = QsciScintillaBase;

constexpr int kServerPageLines = 7;  // the server-page directive is looked for in these first lines
// Fixed pixel widths of the three status-bar panels, in order.
constexpr int kPanelWidths[3] = {70, 50, 50};
// The indicators that draw a link: an underline and the text colour.
constexpr int kLinkUnderline = 8;
constexpr int kLinkText = 9;
constexpr long kLinkColour = 0xFF0000;  // blue, as Scintilla's BGR

// Both loading and ReloadSettings read highlighter definitions and looks from hl.ini in the shared
// settings folder.
std::string HlIniPath() { return SharedSettingsFolder() + "hl.ini"; }

// The designed font, or the system's monospace font where it is missing.
QFont DesignedFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  // exactMatch is false when the font system substituted another family, so a missing Courier New
  // falls back to the fixed-pitch system font at the same 10 points.
  if (!QFontInfo(font).exactMatch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
  }
  return font;
}

// One object-model entry of the context menu: its action's object name, its "tag" property, its
// caption and the model it chooses.
struct ObjectModelItem {
  const char* name;
  int tag;
  const char* caption;
  ObjectModel model;
};
// The order matches objectModelItems_ index by index, which BuildPopupMenu and its aboutToShow
// handler both rely on.
constexpr ObjectModelItem kObjectModelItems[3] = {
    {"HTMLObjects1", 100, "HTML Objects", ObjectModel::Html},
    {"ASPObjects1", 101, "ASP Objects", ObjectModel::Asp},
    {"WindowsScriptHostObjects1", 102, "Windows Script Host Objects", ObjectModel::ScriptHost},
};

}  // namespace

TfrmChild::TfrmChild(TCustomMainForm* mainForm)
    : TMDIChildForm(mainForm), synEdit1_(new QsciScintilla(this)), editor_(synEdit1_) {
  setObjectName(QStringLiteral("frmChild"));
  // Design mode is not offered while this window exists; the destructor clears the flag again.
  Editors().designModeAvailable = false;
  BuildControl();
  BuildLinkFollowing();
  BuildStatusBar();
  BuildPopupMenu();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // BuildControl and BuildStatusBar have already created both widgets the layout adds here.
  layout->addWidget(synEdit1_);
  layout->addWidget(statusBar1_);
  // Focus given to the window passes on to the editing control.
  setFocusProxy(synEdit1_);
  ApplyLanguage(this, ProgramLanguageFile(), "frmChild", 0);
}

TfrmChild::~TfrmChild() {
  // The shared current document is cleared only when it is this window's, so another window's
  // registration survives.
  if (Editors().currentDocument == &editor_) Editors().currentDocument = nullptr;
  Editors().designModeAvailable = false;
  // The lexer refers to the highlighter: it goes first.
  synEdit1_->setLexer(nullptr);
}

void TfrmChild::BuildControl() {
  synEdit1_->setObjectName(QStringLiteral("SynEdit1"));
  // The control holds UTF-8 text, so its positions count bytes.
  synEdit1_->setUtf8(true);
  // New line breaks typed in the control are CR LF; FileBytes writes the file's own break back on
  // save.
  synEdit1_->setEolMode(QsciScintilla::EolWindows);
  synEdit1_->setFont(DesignedFont());
  synEdit1_->setTabWidth(2);
  synEdit1_->setIndentationsUseTabs(false);
  synEdit1_->setAutoIndent(true);
  synEdit1_->setBackspaceUnindents(true);
  // The horizontal scroll range starts at 1 pixel and grows as longer lines are shown, instead of
  // a fixed wide range.
  synEdit1_->SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1);
  synEdit1_->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
  // The caret may move into virtual space past the end of a line.
  synEdit1_->SendScintilla(Sci::SCI_SETVIRTUALSPACEOPTIONS, Sci::SCVS_USERACCESSIBLE);
  // Pressing Alt during a mouse selection switches it to a rectangular one.
  synEdit1_->SendScintilla(Sci::SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1);
  // Margin 1 is hidden, and margin 0 shows line numbers at 30 pixels until ApplyEditorSettings
  // sets the gutter.
  synEdit1_->setMarginWidth(1, 0);
  synEdit1_->setMarginType(0, QsciScintilla::NumberMargin);
  synEdit1_->setMarginWidth(0, 30);

  lexer_ = new THighlighterLexer(synEdit1_);
  // The lexer starts without a highlighter; LoadFromFile gives it the real one through
  // SetupHighlighterOfKind.
  lexer_->SetHighlighter(nullptr);
  synEdit1_->setLexer(lexer_);
  // The text editor asks which highlighter covers a position; the answer is computed from the
  // current highlighter over the whole text.
  editor_.SetHighlighterAt(
      [this](int position) { return HighlighterNameAt(highlighter_.get(), editor_.Text(), position); });

  connect(synEdit1_, &QsciScintilla::modificationChanged, this, [this](bool modified) { SetModified(modified); });
  connect(synEdit1_, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int, int, int, int, int, int) {
            // Only the position and the modification type of the notification are used.
            TextModified(position, type);
          });
  connect(synEdit1_, &QsciScintilla::cursorPositionChanged, this, [this](int, int) { UpdateStatusPanels(); });
  synEdit1_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(synEdit1_, &QWidget::customContextMenuRequested, this, &TfrmChild::ShowPopupMenu);
}

void TfrmChild::BuildStatusBar() {
  statusBar1_ = new QStatusBar(this);
  statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar1_->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(statusBar1_);
    panels_[i]->setFixedWidth(kPanelWidths[i]);
    statusBar1_->addWidget(panels_[i]);
  }
  // Fills the panels for the empty document, so they read "1: 1" and "1" before the caret moves.
  UpdateStatusPanels();
}

void TfrmChild::BuildPopupMenu() {
  childPopupMenu_ = new QMenu(this);
  childPopupMenu_->setObjectName(QStringLiteral("ChildPopupMenu"));
  // Copy, cut and paste are the main form's own actions, shared with its menus; a name the main
  // form does not have is skipped.
  for (const char* name : {"EditCopy1", "EditCut1", "EditPaste1"})
    if (QAction* action = MainForm()->Action(name)) childPopupMenu_->addAction(action);
  childPopupMenu_->addSeparator();
  childPopupMenu_->addSeparator();
  for (int i = 0; i < 3; ++i) {
    const ObjectModelItem& item = kObjectModelItems[i];
    QAction* action = childPopupMenu_->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    action->setProperty("tag", item.tag);
    action->setCheckable(true);
    // The model is captured by value from the constant table entry.
    connect(action, &QAction::triggered, this, [model = item.model] { ChooseObjectModel(model); });
    objectModelItems_[i] = action;
  }
  // Check marks are read afresh each time the menu opens, so changes made elsewhere show.
  connect(childPopupMenu_, &QMenu::aboutToShow, this, [this] {
    for (int i = 0; i < 3; ++i) objectModelItems_[i]->setChecked(ObjectModelChecked(kObjectModelItems[i].model));
  });
  // Visibility follows the current kind; LoadFromFile and SaveToFile call this again when the kind
  // changes.
  UpdateObjectModelItems();
}

// at is in the control's coordinates and is mapped to screen coordinates for the popup.
void TfrmChild::ShowPopupMenu(const QPoint& at) { childPopupMenu_->popup(synEdit1_->mapToGlobal(at)); }

// The object models concern script documents only.
void TfrmChild::UpdateObjectModelItems() {
  const bool script = kind_ == kKindVBScript || kind_ == kKindJScript;
  for (QAction* item : objectModelItems_) item->setVisible(script);
}

void TfrmChild::UpdateStatusPanels() {
  const long pos = synEdit1_->SendScintilla(Sci::SCI_GETCURRENTPOS);
  const long line = synEdit1_->SendScintilla(Sci::SCI_LINEFROMPOSITION, pos);
  // SCI_GETCOLUMN expands tabs to the tab width, so the column can differ from the byte distance
  // to the line start; panel 0 shows "line: column" and panel 1 the offset, all 1-based.
  const long column = synEdit1_->SendScintilla(Sci::SCI_GETCOLUMN, pos);
  panels_[0]->setText(QStringLiteral("%1: %2").arg(line + 1).arg(column + 1));
  panels_[1]->setText(QString::number(pos + 1));
}

void TfrmChild::focusInEvent(QFocusEvent* event) {
  TMDIChildForm::focusInEvent(event);
  // The focused window registers its editor as the shared current document; the destructor removes
  // it.
  Editors().currentDocument = &editor_;
}

// Only an edit in the first lines can change the server-page test.
void TfrmChild::TextModified(int position, int modificationType) {
  // Only text inserts and deletes matter; style and other changes return here.
  if (!(modificationType & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))) return;
  if (synEdit1_->SendScintilla(Sci::SCI_LINEFROMPOSITION, position) >= kServerPageLines) return;
  UpdateServerBlocks();
}

bool TfrmChild::IsServerPageText() const {
  const long lines = synEdit1_->SendScintilla(Sci::SCI_GETLINECOUNT);
  const long end = lines > kServerPageLines ? synEdit1_->SendScintilla(Sci::SCI_POSITIONFROMLINE, kServerPageLines)
                                            : synEdit1_->SendScintilla(Sci::SCI_GETLENGTH);
  // The range pointer refers into the control's own buffer without a copy and is used at once.
  const auto* head = reinterpret_cast<const char*>(synEdit1_->SendScintilla(Sci::SCI_GETRANGEPOINTER, 0, end));
  return IsJScriptServerPage(std::string_view(head, static_cast<size_t>(end)));
}

// The server blocks switch language at once when the test's answer changes.
void TfrmChild::UpdateServerBlocks() {
  const bool jscript = IsServerPageText();
  // The cached answer avoids touching the highlighter while the test's result stays the same.
  if (jscript == serverBlocksJScript_) return;
  serverBlocksJScript_ = jscript;
  auto* multi = dynamic_cast<TSynMultiSyn*>(highlighter_.get());
  // A highlighter that is not a TSynMultiSyn has no server blocks, yet the cache above is already
  // updated for later comparisons.
  if (!multi || multi->ServerBlocksJScript() == jscript) return;
  multi->SetServerBlocksJScript(jscript);
  lexer_->SetHighlighter(multi);
}

void TfrmChild::SetupHighlighterOfKind(int kind) {
  // The lexer lets go of the old highlighter before it is replaced.
  lexer_->SetHighlighter(nullptr);
  // The old highlighter is moved in, so highlighter_ holds only what SetupHighlighter answers.
  highlighter_ = SetupHighlighter(std::move(highlighter_), HlIniPath(), kind, editor_.Text(), CreateHighlighter);
  // A multi highlighter takes the cached server-block language, which LoadFromFile computes before
  // this call.
  if (auto* multi = dynamic_cast<TSynMultiSyn*>(highlighter_.get())) multi->SetServerBlocksJScript(serverBlocksJScript_);
  lexer_->SetHighlighter(highlighter_.get());
}

void TfrmChild::ReloadSettings() {
  // Editor settings come first, then the highlighter's looks, and finally the lexer restyles with
  // both.
  ApplyEditorSettings(ProductSettingsFile(), synEdit1_);
  if (highlighter_) ReloadHighlighterSettings(*highlighter_, HlIniPath());
  lexer_->RefreshStyles();
}

bool TfrmChild::IsModified() const { return editor_.IsModified(); }

void TfrmChild::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  editor_.SetReadOnly(readOnly);
}

bool TfrmChild::LoadFromFile(const std::string& fileName) {
  TMDIChildForm::LoadFromFile(fileName);
  // An untitled document reads the template file when one is set; otherwise the file name itself
  // is the source.
  const std::string source = IsUntitledName(fileName) && !templateFile.empty() ? templateFile : fileName;
  // Settings are applied before the text is loaded, so the control has its font and tabs when the
  // text arrives.
  ApplyEditorSettings(ProductSettingsFile(), synEdit1_);
  std::error_code error;
  // A missing or non-regular source, such as a new file, leaves the control empty without a
  // message; the error_code overload keeps is_regular_file from throwing.
  if (!source.empty() && std::filesystem::is_regular_file(source, error)) {
    if (const auto bytes = TryReadFileBytes(source)) {
      // The break is detected before LoadBytes so FileBytes can write the same convention back.
      lineBreak_ = std::string(DetectLineBreak(*bytes));
      editor_.LoadBytes(*bytes);
    } else {
      // An empty window saved over an unreadable file would lose it.
      ShowMessageDialog(FormatMessage(5104, {source}), DialogKind::Error, DialogButton::OK);
    }
  }
  // A load counts as unmodified whether text was read or not.
  editor_.SetModified(false);
  // The server-page test runs on the loaded text before SetupHighlighterOfKind, which passes this
  // answer to a multi highlighter.
  serverBlocksJScript_ = IsServerPageText();
  // The kind comes from the source path, so a document started from a template gets the template's
  // kind.
  kind_ = GetLanguageKind(HlIniPath(), source);
  UpdateObjectModelItems();
  SetupHighlighterOfKind(kind_);
  // Every load ends editable, whatever an earlier SetReadOnly left.
  SetReadOnly(false);
  UpdateStatusPanels();
  // Always true: an unreadable file has already shown its message and leaves an empty window.
  return true;
}

std::string TfrmChild::FileBytes() const { return FileBytesOf(editor_.Text(), lineBreak_); }

bool TfrmChild::SaveToFile(const std::string& fileName, bool markSaved) {
  RebaseLinks(fileName);
  // The file is written before the document counts as saved: a failed save
  // leaves the modified state and the undo history as they were.
  if (!WriteFileBytes(fileName, FileBytes())) {
    ShowMessageDialog(FormatMessage(5105, {fileName}), DialogKind::Error, DialogButton::OK);
    return false;
  }
  // With markSaved false the write is a copy: undo history and modified state stay as they were.
  if (markSaved) {
    editor_.ClearUndo();
    editor_.SetModified(false);
  }
  SetFileName(fileName);
  TMDIChildForm::SaveToFile(fileName, markSaved);
  // Saving under a name of another kind switches the menu items and the highlighter to that kind.
  const int kind = GetLanguageKind(HlIniPath(), fileName);
  if (kind != kind_) {
    kind_ = kind;
    UpdateObjectModelItems();
    SetupHighlighterOfKind(kind_);
  }
  return true;
}

// Writes the current bytes without touching the modified state, the undo history or the file name.
bool TfrmChild::WriteThrough(const std::string& fileName) {
  TMDIChildForm::WriteThrough(fileName);
  return WriteFileBytes(fileName, FileBytes());
}

void TfrmChild::InsertFile(const std::string& fileName) {
  // An unreadable file inserts nothing and shows no message.
  if (const auto bytes = TryReadFileBytes(fileName)) editor_.InsertBytesAtCaret(*bytes);
}

std::string TfrmChild::RecoveryText() const { return FileBytes(); }

void TfrmChild::SetRecoveredText(const std::string& text) {
  // The recovered text's own line break becomes the save convention, as on a load.
  lineBreak_ = std::string(DetectLineBreak(text));
  editor_.ReplaceAllBytes(text);
}

void TfrmChild::BuildLinkFollowing() {
  // Mouse tracking gives move events with no button down, which showing links on a Ctrl hover
  // needs.
  synEdit1_->viewport()->setMouseTracking(true);
  // Mouse events arrive at the viewport, key and focus events at the control, so both are
  // filtered.
  synEdit1_->viewport()->installEventFilter(this);
  synEdit1_->installEventFilter(this);
  // Indicator kLinkUnderline underlines the link and kLinkText recolours its text, both in
  // kLinkColour.
  synEdit1_->SendScintilla(Sci::SCI_INDICSETSTYLE, kLinkUnderline, static_cast<long>(Sci::INDIC_PLAIN));
  synEdit1_->SendScintilla(Sci::SCI_INDICSETFORE, kLinkUnderline, kLinkColour);
  synEdit1_->SendScintilla(Sci::SCI_INDICSETSTYLE, kLinkText, static_cast<long>(Sci::INDIC_TEXTFORE));
  synEdit1_->SendScintilla(Sci::SCI_INDICSETFORE, kLinkText, kLinkColour);
}

bool TfrmChild::eventFilter(QObject* watched, QEvent* event) {
  const bool viewport = watched == synEdit1_->viewport();
  switch (event->type()) {
    case QEvent::MouseMove:
      if (viewport) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // UpdateLink and FollowLink read the position stored here.
        mousePos_ = mouse->position().toPoint();
        // With Ctrl held the mouse shows links; the control's own cursor
        // handling stays away from a shown link.
        if (mouse->modifiers() & Qt::ControlModifier) return UpdateLink();
        // Moving without Ctrl hides any shown link.
        ClearLink();
      }
      break;
    case QEvent::KeyPress:
      // Pressing a key with Ctrl held shows the link at the last mouse position, even when the
      // mouse is not moving.
      if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) UpdateLink();
      break;
    case QEvent::KeyRelease:
      // Releasing any key, Ctrl included, hides the link.
      ClearLink();
      break;
    case QEvent::FocusOut:
      ClearLink();
      break;
    case QEvent::MouseButtonPress:
      if (viewport) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only HTML and WSF documents follow links; the press is eaten only when FollowLink acted,
        // otherwise the control handles it as usual.
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier) &&
            (kind_ == kKindHtml || kind_ == kKindWsf)) {
          mousePos_ = mouse->position().toPoint();
          if (FollowLink()) return true;
        }
      }
      break;
    case QEvent::MouseButtonRelease:
      // The release that ends a tag-link click moves the caret to the stored target and is kept
      // from the control; 0 means no jump waits.
      if (viewport && pendingJump_ > 0) {
        editor_.SetCaret(pendingJump_);
        pendingJump_ = 0;
        return true;
      }
      break;
    default:
      break;
  }
  return TMDIChildForm::eventFilter(watched, event);
}

bool TfrmChild::UpdateLink() {
  // The answer is -1 when the point is not close to a character.
  const long at = synEdit1_->SendScintilla(Sci::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(mousePos_.x()),
                                           static_cast<long>(mousePos_.y()));
  // Past the end of its line (or off the text) the mouse is over nothing.
  if (at < 0) {
    ClearLink();
    return false;
  }
  // Scintilla's 0-based offset becomes the 1-based position used by link_ and HighlighterAt;
  // offset 0 is position 1.
  const int position = static_cast<int>(at) + 1;
  // Still inside the shown link, whose range is start up to but not including end, so nothing
  // needs redrawing.
  if (linkShown_ && position >= link_.start && position < link_.end) return true;
  TdmHtml* html = TdmHtml::Instance();
  // Links are looked for only where the highlighter names the part "HTML document".
  if (!html || editor_.HighlighterAt(position) != "HTML document") {
    ClearLink();
    return false;
  }
  const THtmlLink link = HtmlLinkAt(*html, editor_.Text(), position);
  if (!link.found) {
    ClearLink();
    return false;
  }
  // The old range is cleared before link_ changes, because ShowLink works on link_'s range.
  ShowLink(false);
  link_ = link;
  ShowLink(true);
  return true;
}

void TfrmChild::ShowLink(bool shown) {
  // linkShown_ keeps a range from being filled or cleared twice.
  if (linkShown_ == shown) return;
  linkShown_ = shown;
  for (const int indicator : {kLinkUnderline, kLinkText}) {
    synEdit1_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
    // link_ is 1-based with an exclusive end: start 5 and end 9 fill 4 characters from offset 4.
    synEdit1_->SendScintilla(shown ? Sci::SCI_INDICATORFILLRANGE : Sci::SCI_INDICATORCLEARRANGE,
                             static_cast<unsigned long>(link_.start - 1), static_cast<long>(link_.end - link_.start));
  }
  if (shown) synEdit1_->viewport()->setCursor(Qt::PointingHandCursor);
  else synEdit1_->viewport()->unsetCursor();
}

void TfrmChild::ClearLink() {
  ShowLink(false);
  // Resetting link_ makes the next UpdateLink start from no link.
  link_ = {};
}

bool TfrmChild::FollowLink() {
  // Recomputes the link at the click point, because the hover state may be stale or absent.
  if (!UpdateLink()) return false;
  if (link_.isTag) {
    pendingJump_ = TagJumpTarget(editor_.Text(), link_);
    // A target of 0 means none, so the click is then left to the control.
    return pendingJump_ > 0;
  }
  // Only a titled document has a folder to resolve against; the file opens
  // in the editor (nothing is run). Pictures are underlined but not opened.
  if (!link_.opensFile) return false;
  const std::string folder = ExtractFilePath(GetFileName());
  const std::string file = LinkedFile(link_.text, folder);
  // A value that resolves to no file leaves the click to the control.
  if (file.empty()) return false;
  // The highlight is removed before another document opens.
  ClearLink();
  MainForm()->OpenDocument(file);
  return true;
}

}  // namespace quarn

