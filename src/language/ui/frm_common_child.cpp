// TfrmCommonChild: the completion list and parameter hint on the attached
// editing control, their short-cuts and triggers, and the idle work.
#include "language/ui/frm_common_child.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include "editor/editor_state.h"
#include "editor/text_editor.h"
#include "editor/ui/frm_child.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"
#include "framework/ui/custom_main_form.h"
#include "language/dm_common.h"
#include "language/dm_html.h"
#include "language/lang_routines.h"
#include "language/ui/value_pickers.h"

namespace quarn {
namespace {

using Sci = QsciScintillaBase;

// The wait between a trigger character and opening the list or hint, restarted by each new
// trigger.
constexpr int kDelayMs = 500;
constexpr int kIdleMs = 1000;
// The list shows at most this many rows, and PageUp and PageDown move by this many.
constexpr int kListLines = 10;
// Typing any of these while the list is open closes it.
constexpr const char* kListEndChars = "()[].<> =";
// Typing any of these while the hint is shown closes it.
constexpr const char* kHintEndChars = "()[]. ";

// The constructor registers the form here. The destructor clears the pointer only if the form is
// still the registered one.
TfrmCommonChild* instance = nullptr;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The columns of a list item: kind label, name, description.
struct TItemColumns {
  std::string label, name, description;
};
TItemColumns ColumnsOf(const std::string& text) {
  const size_t tab = text.find('\t');
  // Without a tab the whole text is the name, with an empty label and description. With one tab
  // only, the description is empty.
  if (tab == std::string::npos) return {"", text, ""};
  const size_t second = text.find('\t', tab + 1);
  // The name is the column between the tabs (HTML items have no label).
  return {std::string(Trim(std::string_view(text).substr(0, tab))), std::string(Trim(HtmlItemName(text))),
          second == std::string::npos ? "" : std::string(Trim(std::string_view(text).substr(second + 1)))};
}

}  // namespace

TfrmCommonChild::TfrmCommonChild(QWidget* owner, TdmCommon* common, TdmVbs* vbs, TdmHtml* html)
    : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("frmCommonChild"));
  // The form itself never appears on screen. The list is its own tool-tip window.
  setAttribute(Qt::WA_DontShowOnScreen);
  instance = this;
  // Routines exist only when both data modules are given. Without them, completion, hints,
  // descriptions and item choosing all return early.
  if (common && vbs) routines_ = std::make_unique<TLangRoutines>(*common, *vbs, html);
  if (routines_ && html) InstallHtmlServices(*this, *html);

  scpCode_ = new QTreeWidget(this);
  scpCode_->setObjectName(QStringLiteral("scpCode"));
  scpCode_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  scpCode_->setColumnCount(3);
  scpCode_->setHeaderHidden(true);
  scpCode_->setRootIsDecorated(false);
  scpCode_->setUniformRowHeights(true);
  // The list never takes focus, so keys keep reaching the control and its event filter.
  scpCode_->setFocusPolicy(Qt::NoFocus);
  scpCode_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(scpCode_, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
  connect(scpCode_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { ChooseItem(scpCode_->indexOfTopLevelItem(item)); });

  listDelay_.setSingleShot(true);
  listDelay_.setInterval(kDelayMs);
  // These timers are single-shot, so starting one while it runs pushes its timeout back by the
  // full delay.
  connect(&listDelay_, &QTimer::timeout, this, [this] { ExecuteCodeCompletion(); });
  hintDelay_.setSingleShot(true);
  hintDelay_.setInterval(kDelayMs);
  connect(&hintDelay_, &QTimer::timeout, this, [this] { ExecuteParamsHint(); });
  timer1_.setObjectName(QStringLiteral("Timer1"));
  timer1_.setInterval(kIdleMs);
  connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer1_.start();

  // A document window's control becomes the target when it gets the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    for (QWidget* w = now; w; w = w->parentWidget())
      if (auto* child = qobject_cast<TfrmChild*>(w)) {
        // The walk stops at the first document window above the newly focused widget. Focus
        // outside any document window keeps the current target.
        if (child->SynEdit1() != control_) {
          AttachEditor(child->SynEdit1(), &child->Editor(), child->Kind(), child->GetFileName());
          // document_ is set after AttachEditor because AttachEditor clears it.
          document_ = child;
        }
        return;
      }
  });
}

TfrmCommonChild::~TfrmCommonChild() {
  if (instance == this) instance = nullptr;
}

TfrmCommonChild* TfrmCommonChild::Instance() { return instance; }

void TfrmCommonChild::AttachEditor(QsciScintilla* control, ITextEditor* editor, int fileKind,
                                   const std::string& fileName) {
  if (control_) {
    control_->removeEventFilter(this);
    // Every connection from the old control is removed, so its text changes no longer set
    // documentChanged_.
    disconnect(control_, nullptr, this, nullptr);
  }
  CancelList();
  CancelHint();
  document_ = nullptr;
  control_ = control;
  editor_ = editor;
  fileKind_ = fileKind;
  fileName_ = fileName;
  // -1 matches no caret, so the next idle tick always refreshes the status description.
  lastCaret_ = -1;
  if (!control_) return;
  control_->installEventFilter(this);
  connect(control_, &QsciScintilla::textChanged, this, [this] { documentChanged_ = true; });
  connect(control_, &QObject::destroyed, this, [this] {
    // The pointers are cleared when the control is destroyed, so later key, timer and hint calls
    // find no editor and return early.
    control_ = nullptr;
    editor_ = nullptr;
    scpCode_->hide();
    hintVisible_ = false;
  });
  // The triggers depend on the highlighter at the caret. They are set here and recomputed on each
  // candidate trigger key in AfterKey.
  SetTriggers();
}

TLangContext TfrmCommonChild::Context() const {
  TLangContext context;
  // An attached document window wins over the kind and file name stored by AttachEditor.
  context.FileKind = document_ ? document_->Kind() : fileKind_;
  context.ObjectModelHtml = Editors().objectModelHtml;
  context.ObjectModelAsp = Editors().objectModelAsp;
  context.DocumentFolder = ExtractFilePath(document_ ? document_->GetFileName() : fileName_);
  return context;
}

std::string TfrmCommonChild::DocumentFolder() const { return Context().DocumentFolder; }

int TfrmCommonChild::FileKind() const { return Context().FileKind; }

std::string TfrmCommonChild::HighlighterAtCaret() const {
  return editor_ ? editor_->HighlighterAt(editor_->Caret()) : std::string();
}

void TfrmCommonChild::SetTriggers() {
  const std::string highlighter = HighlighterAtCaret();
  listTriggers_.clear();
  hintTriggers_.clear();
  // Any other highlighter gets no triggers, so only Ctrl+Space and Ctrl+Shift+Space open the list
  // or hint there.
  if (highlighter == "HTML document") {
    listTriggers_ = "<=";
  } else if (highlighter == "MS VBScript" || highlighter == "Visual Basic" || highlighter == "Javascript") {
    listTriggers_ = ".";
    hintTriggers_ = "(= ";
  } else if (highlighter == "Cascading style sheets") {
    listTriggers_ = "{:";
  }
}

bool TfrmCommonChild::ListVisible() const { return scpCode_->isVisible(); }

void TfrmCommonChild::ExecuteCodeCompletion() {
  listDelay_.stop();
  if (!editor_ || !routines_) return;
  const std::string text(editor_->Text());
  const int caret = editor_->Caret();
  const TCompletionResult result = routines_->RequestCompletion(text, caret, HighlighterAtCaret(), Context());
  // A positive Picker opens a value picker instead of a list. An empty value, or no RunPicker,
  // changes nothing.
  if (result.Picker > 0) {
    // The picked value goes in as a chosen item would (quotes, value token).
    const std::string value = RunPicker ? RunPicker(result.Picker) : std::string();
    if (value.empty()) return;
    std::vector<TCompletionItem> refill;
    // The refill list is ignored here, and the value is inserted as an item of origin 0.
    if (InsertMarkupItem) InsertMarkupItem(*editor_, HighlighterAtCaret(), {value, 0}, refill);
    else editor_->ReplaceSelection(value);
    return;
  }
  if (result.Items.empty()) {
    CancelList();
    return;
  }
  ShowList(result.Items);
}

void TfrmCommonChild::ShowList(const std::vector<TCompletionItem>& items) {
  scpCode_->clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(items.size()));
  for (const TCompletionItem& item : items) {
    const TItemColumns columns = ColumnsOf(item.Text);
    auto* row = new QTreeWidgetItem({Q(columns.label), Q(columns.name), Q(columns.description)});
    // The full item text and its origin are stored on column 0, so SelectionChanged and ChooseItem
    // can rebuild the TCompletionItem.
    row->setData(0, Qt::UserRole, Q(item.Text));
    row->setData(0, Qt::UserRole + 1, item.Origin);
    rows.push_back(row);
  }
  scpCode_->addTopLevelItems(rows);
  scpCode_->setCurrentItem(scpCode_->topLevelItem(0));
  const long pos = editor_->Caret() - 1;
  // Scintilla takes a 0-based position and returns viewport coordinates, which are mapped to
  // global below.
  const int x = static_cast<int>(control_->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, pos));
  const int y = static_cast<int>(control_->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, pos));
  const int lineHeight = static_cast<int>(control_->SendScintilla(Sci::SCI_TEXTHEIGHT, 0UL, 0L));
  const int rowHeight = std::max(scpCode_->sizeHintForRow(0), lineHeight);
  // The widest kind label ("CONSTRUCTOR") sets the first column's least width.
  scpCode_->header()->setMinimumSectionSize(scpCode_->fontMetrics().horizontalAdvance(QStringLiteral("CONSTRUCTOR")));
  scpCode_->resize(std::max(360, scpCode_->sizeHint().width()),
                   rowHeight * std::min<int>(kListLines, static_cast<int>(items.size())) + 4);
  scpCode_->move(control_->viewport()->mapToGlobal(QPoint(x, y + lineHeight)));
  scpCode_->show();
  // refuseHint_ makes the next hint request be skipped once. FilterByWord then selects the row
  // matching the word already typed.
  refuseHint_ = true;
  FilterByWord();
}

void TfrmCommonChild::CancelList() {
  listDelay_.stop();
  if (!scpCode_->isVisible()) return;
  scpCode_->hide();
  // refuseHint_ is set only when a visible list is actually closed.
  refuseHint_ = true;
}

void TfrmCommonChild::SelectionChanged() {
  QTreeWidgetItem* current = scpCode_->currentItem();
  if (!current || !routines_ || !scpCode_->isVisible()) return;
  const TCompletionItem item{current->data(0, Qt::UserRole).toString().toStdString(),
                             current->data(0, Qt::UserRole + 1).toInt()};
  // The status text is shown only when the parent is a main form.
  if (auto* main = qobject_cast<TCustomMainForm*>(parentWidget())) main->ShowStatusText(routines_->GetItemDescription(item));
}

void TfrmCommonChild::ChooseItem(int row) {
  QTreeWidgetItem* chosen = scpCode_->topLevelItem(row);
  // An invalid row gives no item, and nothing happens.
  if (!chosen || !editor_ || !routines_) return;
  const TCompletionItem item{chosen->data(0, Qt::UserRole).toString().toStdString(),
                             chosen->data(0, Qt::UserRole + 1).toInt()};
  scpCode_->hide();
  // Choosing clears refuseHint_, so a hint may follow the insertion.
  refuseHint_ = false;
  if (item.Origin == kOriginActiveXEdit) {
    if (EditActiveXList) EditActiveXList();
  } else {
    const std::string highlighter = HighlighterAtCaret();
    if (const int language = ScriptLanguageOfHighlighter(highlighter)) {
      const std::string text(editor_->Text());
      // For script languages, the routines return the range to replace and the new text, applied
      // as one undo block.
      const TTextEdit edit = routines_->InsertCompletion(item.Text, text, editor_->Caret(),
                                                         static_cast<TScriptLanguage>(language));
      editor_->BeginUndoBlock();
      editor_->SetSelection(edit.Start, edit.End);
      editor_->ReplaceSelection(edit.Text);
      editor_->EndUndoBlock();
    } else if (InsertMarkupItem) {
      std::vector<TCompletionItem> refill;
      // A false result reopens the list with the refill items, and focus is not returned to the
      // control.
      if (!InsertMarkupItem(*editor_, highlighter, item, refill)) {
        ShowList(refill);
        return;
      }
    }
  }
  // Focus goes back to the control so typing continues there.
  if (control_) control_->setFocus();
}

void TfrmCommonChild::ExecuteParamsHint() {
  hintDelay_.stop();
  if (!editor_ || !routines_) return;
  // A list open now or cancelled just before refuses the next hint once.
  if (ListVisible()) return;
  // refuseHint_ is consumed by exactly one request.
  if (refuseHint_) {
    refuseHint_ = false;
    return;
  }
  const std::string text(editor_->Text());
  const TCallHint hint = routines_->RequestCallHint(text, editor_->Caret(), HighlighterAtCaret(), Context());
  // A hint needs a callee and either hint text or parameters.
  if (hint.Callee.empty() || (hint.Hint.empty() && hint.Params.empty())) {
    CancelHint();
    return;
  }
  ShowHint(hint.Callee, hint.Params, hint.Hint, hint.ArgIndex);
}

void TfrmCommonChild::ShowHint(const std::string& callee, const std::vector<std::string>& params,
                               const std::string& hint, int argIndex) {
  hintText_ = callee + "(";
  hintArgRanges_.clear();
  for (size_t i = 0; i < params.size(); ++i) {
    if (i > 0) hintText_ += ", ";
    // The ranges are byte offsets of each parameter inside hintText_. For example, "Mid" with "s"
    // and "n" gives "Mid(s, n)" with ranges (4,5) and (7,8).
    hintArgRanges_.emplace_back(static_cast<int>(hintText_.size()), static_cast<int>(hintText_.size() + params[i].size()));
    hintText_ += params[i];
  }
  hintText_ += ")";
  if (!hint.empty()) (hintText_ += "  ") += hint;
  const QColor back = QApplication::palette().color(QPalette::ToolTipBase);
  // Scintilla takes colours as blue, green and red bytes packed from high to low.
  control_->SendScintilla(Sci::SCI_CALLTIPSETBACK, static_cast<unsigned long>(back.red() | (back.green() << 8) | (back.blue() << 16)));
  control_->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<unsigned long>(editor_->Caret() - 1), hintText_.c_str());
  hintVisible_ = true;
  MarkHintArgument(argIndex);
}

// scpParamsPaintItem: argument argIndex - 1 of the hint is the current one.
void TfrmCommonChild::MarkHintArgument(int argIndex) {
  hintArg_ = argIndex;
  const bool known = argIndex >= 1 && argIndex <= static_cast<int>(hintArgRanges_.size());
  // An index of 0 or one past the parameters highlights the empty range (0,0), so nothing is
  // marked.
  const auto [start, end] = known ? hintArgRanges_[static_cast<size_t>(argIndex - 1)] : std::pair<int, int>{0, 0};
  control_->SendScintilla(Sci::SCI_CALLTIPSETHLT, static_cast<unsigned long>(start), static_cast<long>(end));
}

std::string TfrmCommonChild::MarkedArgument() const {
  if (!hintVisible_ || hintArg_ < 1 || hintArg_ > static_cast<int>(hintArgRanges_.size())) return {};
  const auto [start, end] = hintArgRanges_[static_cast<size_t>(hintArg_ - 1)];
  // Empty when no hint is shown or no argument is marked.
  return hintText_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

void TfrmCommonChild::CancelHint() {
  hintDelay_.stop();
  if (!hintVisible_) return;
  hintVisible_ = false;
  // hintVisible_ is cleared even when the control is already gone.
  if (control_) control_->SendScintilla(Sci::SCI_CALLTIPCANCEL);
}

bool TfrmCommonChild::KeyOfList(int key) {
  const int count = scpCode_->topLevelItemCount();
  const int row = scpCode_->indexOfTopLevelItem(scpCode_->currentItem());
  int next = row;
  switch (key) {
    case Qt::Key_Up: next = row - 1; break;
    case Qt::Key_Down: next = row + 1; break;
    case Qt::Key_PageUp: next = row - kListLines; break;
    case Qt::Key_PageDown: next = row + kListLines; break;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab:
      ChooseItem(row);
      return true;
    case Qt::Key_Escape:
      CancelList();
      return true;
    // Unhandled keys return false and go on to the control.
    default: return false;
  }
  // The move is clamped to the rows. For example, PageDown at row 20 of 25 rows goes to 24.
  scpCode_->setCurrentItem(scpCode_->topLevelItem(std::clamp(next, 0, count - 1)));
  return true;
}

bool TfrmCommonChild::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  const bool shift = key->modifiers() & Qt::ShiftModifier;
  // Ctrl+Space opens the list and Ctrl+Shift+Space the hint at once, bypassing the delays, and the
  // key is consumed.
  if (key->key() == Qt::Key_Space && ctrl) {
    if (shift) ExecuteParamsHint();
    else ExecuteCodeCompletion();
    return true;
  }
  if (ListVisible() && KeyOfList(key->key())) return true;
  if (hintVisible_ && key->key() == Qt::Key_Escape) {
    CancelHint();
    return true;
  }
  const QString typed = key->text();
  // The control takes the key first; the list and hint follow what it did.
  QTimer::singleShot(0, this, [this, typed] { AfterKey(typed); });
  return false;
}

void TfrmCommonChild::AfterKey(const QString& typed) {
  if (!editor_) return;
  const std::string ch = typed.toStdString();
  const bool single = ch.size() == 1;
  if (ListVisible()) {
    if (single && std::string_view(kListEndChars).find(ch[0]) != std::string_view::npos) CancelList();
    else FilterByWord();
  }
  if (hintVisible_) {
    // "(" both cancels the current hint here and, below, starts the delay for a new one.
    if (single && std::string_view(kHintEndChars).find(ch[0]) != std::string_view::npos) CancelHint();
    else if (routines_) MarkHintArgument(routines_->RequestCallHint(editor_->Text(), editor_->Caret(), HighlighterAtCaret(), Context()).ArgIndex);
  }
  // Only single characters that can be a trigger in some highlighter reach the trigger check.
  if (!single || std::string_view("<=.( {:").find(ch[0]) == std::string_view::npos) return;
  // The triggers are recomputed because the caret may now be in a region of another highlighter.
  SetTriggers();
  if (listTriggers_.find(ch[0]) != std::string::npos) listDelay_.start();
  if (hintTriggers_.find(ch[0]) != std::string::npos) hintDelay_.start();
}

// Selects the first row whose name begins with the word before the caret.
void TfrmCommonChild::FilterByWord() {
  const std::string_view text = editor_->Text();
  int start = editor_->Caret() - 1;
  // start ends as the 0-based index of the first word character before the caret. The test uses
  // isalnum rather than IsWordChar.
  while (start > 0) {
    const char ch = text[static_cast<size_t>(start - 1)];
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) break;
    --start;
  }
  const QString word = Q(text.substr(static_cast<size_t>(start), static_cast<size_t>(editor_->Caret() - 1 - start)));
  // An empty word, or a word no row's name starts with, leaves the current row as it is.
  if (word.isEmpty()) return;
  for (int row = 0; row < scpCode_->topLevelItemCount(); ++row)
    if (scpCode_->topLevelItem(row)->text(1).startsWith(word, Qt::CaseInsensitive)) {
      scpCode_->setCurrentItem(scpCode_->topLevelItem(row));
      return;
    }
}

void TfrmCommonChild::Timer1Timer() {
  // busy_ prevents re-entry while a refresh runs, and nothing is done while the application shuts
  // down.
  if (busy_ || QCoreApplication::closingDown()) return;
  busy_ = true;
  if (documentChanged_) {
    documentChanged_ = false;
    // Several edits between ticks cause only one outline refresh.
    emit outlineRefreshRequested();
  }
  helpAvailable_ = ContextHelpAvailable && ContextHelpAvailable();
  // The description is recomputed only when the caret has moved since the last tick.
  if (editor_ && routines_ && editor_->Caret() != lastCaret_) {
    lastCaret_ = editor_->Caret();
    const std::string description =
        routines_->DescriptionAtCaret(editor_->Text(), lastCaret_, HighlighterAtCaret(), Context());
    if (auto* main = qobject_cast<TCustomMainForm*>(parentWidget())) main->ShowStatusText(description);
  }
  // The inspector refresh is requested on every tick.
  emit inspectorRefreshRequested();
  busy_ = false;
}

}  // namespace quarn
