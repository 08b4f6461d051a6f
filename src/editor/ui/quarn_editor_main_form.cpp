// TQuarnEditorMainForm: the editor's MDI main window with the editing, HTML,
// search, code and tool commands, the dock area and the editor's settings.
#include "editor/ui/quarn_editor_main_form.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "editor/editor_state.h"
#include "editor/file_types.h"
#include "editor/html_commands.h"
#include "editor/ui/about_form.h"
#include "editor/ui/check_how_app_end_thread.h"
#include "editor/ui/frm_child.h"
#include "editor/ui/frm_opts.h"
#include "editor/ui/search_dialogs.h"
#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/language_texts.h"
#include "foundation/path_utils.h"
#include "foundation/text_utils.h"
#include "foundation/ui/choose_color.h"
#include "foundation/ui/message_dialog.h"
#include "framework/backup_copies.h"
#include "framework/frame_state.h"
#include "platform/process.h"

namespace quarn {
namespace {

// Section of the main settings file from which LoadSettings reads UseSiteMan; unlike the form's
// own keys, it is not named after the window's object name.
constexpr const char* kCommon = "Common";
// Section and key in the desktop file under which LoadSettings and SaveSettings keep the base64
// text of the main window's saveState(), and only while Frame().autoSaveDesk is set.
constexpr const char* kDockSection = "Docking";
constexpr const char* kDockKey = "Layout";
// Copy-data tag that ScriptReferenceFound sends to the help browser, with the name script56, once
// a script reference location has been stored.
constexpr std::uint64_t kHelpPathChanged = 15;  // copy-data code of a changed help path
// Message number handed to FormatMessage, with the missing program's path as its one argument,
// when StartFtpClient finds no FTP client.
constexpr int kMsgFtpMissing = 5006;

// The entities of the Insert Symbol drop-down, in menu order.
constexpr const char* kSymbols[] = {"&nbsp;", "&pound;", "&euro;",  "&copy;",  "&reg;",  "&trade;", "&bdquo;",
                                    "&ldquo;", "&laquo;", "&raquo;", "&gt;",    "&lt;",   "&ge;",    "&le;",
                                    "&asymp;", "&ne;",    "&equiv;", "&sect;",  "&amp;",  "&infin;"};

// Actions that exist for views and services still to come (design view,
// tool windows, language services, choosers): present and disabled.
constexpr const char* kNotYetAvailable[] = {
    "actToggleMode", "actCodeExplore", "actViewObjInspect", "actViewSiteMan", "actParamsHint",
    "actCodeCompletion", "actCodeTemp", "actCodeTempAll", "actCodeTempAll0", "actInsImage", "actAnchor",
    "actHtmlCSS", "actHtmlApplet", "actHTMLDetails", "actHtmlOutdent", "actHtmlIndent", "actHelpCS"};

}  // namespace

// Actions are created before menus and tool bars because BuildMenus and BuildToolBars look every
// action up by name through Action(). The symbol menu must exist before BuildToolBars attaches it
// to the Insert Symbol button.
TQuarnEditorMainForm::TQuarnEditorMainForm(const std::string& className) : TMainMDIForm(className) {
  setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
  BuildEditActions();
  BuildCodeAndToolActions();
  BuildHtmlActions();
  BuildFormActions();
  BuildTableActions();
  BuildSymbolMenu();
  BuildMenus();
  BuildToolBars();
  // Focus and clipboard changes alter what Cut, Copy, Paste and Line Break may do; both signals go
  // through ScheduleActionUpdate so bursts of them cause one update.
  connect(qApp, &QApplication::focusChanged, this, &TQuarnEditorMainForm::ScheduleActionUpdate);
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TQuarnEditorMainForm::ScheduleActionUpdate);
}

TQuarnEditorMainForm::~TQuarnEditorMainForm() {
  // The recovery thread is a child of this form and emits to it, so it is asked to stop and waited
  // for before the children go; the pointer is null once the thread has finished, because the
  // finished handler in showEvent clears it.
  if (recoveryThread_) {
    recoveryThread_->requestInterruption();
    recoveryThread_->wait();
  }
  DestroyChildren();
}

// ---------------------------------------------------------------- actions

QAction* TQuarnEditorMainForm::AddSourceAction(const char* name, int tag, const char* caption, const char* shortcut,
                                               std::function<void(ScintillaTextEditor&)> effect) {
  // The sourceCommand property is what UpdateActions uses to enable the action only while
  // CurrentEditor() is non-null.
  QAction* action = AddAction(name, tag, caption, QKeySequence(QString::fromLatin1(shortcut)));
  action->setProperty("sourceCommand", true);
  // The effect is moved into the handler and the editor is looked up again at each trigger, so no
  // editor pointer is kept between triggers; with no current editor a trigger does nothing.
  connect(action, &QAction::triggered, this, [this, effect = std::move(effect)] {
    if (ScintillaTextEditor* editor = CurrentEditor()) effect(*editor);
  });
  return action;
}

void TQuarnEditorMainForm::BuildEditActions() {
  // Turns a QsciScintilla member function such as undo into an effect; the update afterwards lets
  // Undo and Redo enabling follow the control's new undo stack.
  const auto onControl = [this](void (QsciScintilla::*command)()) {
    return [this, command](ScintillaTextEditor& editor) {
      (editor.Control()->*command)();
      ScheduleActionUpdate();
    };
  };
  AddSourceAction("EditUndo1", 3002, "&Undo", "Ctrl+Z", onControl(&QsciScintilla::undo));
  AddSourceAction("actReDo", 3003, "&Redo", "Ctrl+Shift+Z", onControl(&QsciScintilla::redo));
  AddSourceAction("EditSelectAll1", 3001, "Select &All", "Ctrl+A",
                  [](ScintillaTextEditor& editor) { editor.SetSelection(1, editor.Length() + 1); });
  // ShowSearchDialog's first argument is false for Find and true for Replace.
  AddSourceAction("actSearch", 3350, "&Find...", "Ctrl+F",
                  [](ScintillaTextEditor& editor) { ShowSearchDialog(false, editor); });
  AddSourceAction("actReplace", 3351, "&Replace...", "Ctrl+R",
                  [](ScintillaTextEditor& editor) { ShowSearchDialog(true, editor); });
  // SearchAgain gets false first for Find next and true for Find previous; the second argument is
  // false for both.
  AddSourceAction("actFindNext", 3352, "Find next", "F3",
                  [](ScintillaTextEditor& editor) { SearchAgain(false, false, editor); });
  AddSourceAction("actFindPrev", 3353, "Find previous", "Shift+F3",
                  [](ScintillaTextEditor& editor) { SearchAgain(true, false, editor); });
}

void TQuarnEditorMainForm::BuildCodeAndToolActions() {
  // Most actions built here get no triggered handler and are named in kNotYetAvailable, so
  // UpdateActions keeps them disabled; only actInsColor and actFTP do anything.
  AddAction("actToggleMode", 3206, "Toggle Design/Edit mode", QKeySequence(Qt::Key_F4));
  // The three view toggles are made checkable in one loop over name, tag and caption tuples.
  for (auto [name, tag, caption] : {std::tuple{"actCodeExplore", 3205, "Code &Explore"},
                                    std::tuple{"actViewObjInspect", 3207, "Object Inspector"},
                                    std::tuple{"actViewSiteMan", 3208, "Site Manager"}})
    AddAction(name, tag, caption)->setCheckable(true);
  AddAction("actParamsHint", 3204, "&Params Hint", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Space));
  AddAction("actCodeCompletion", 3301, "&Code completion", QKeySequence(Qt::CTRL | Qt::Key_Space));
  AddAction("actCodeTemp", 3302, "Code &template", QKeySequence(Qt::CTRL | Qt::Key_J));
  AddAction("actCodeTempAll", 3303, "&Code Templates &All...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));
  // A second entry for the code templates, placed in the Tools menu by BuildMenus, while
  // actCodeTempAll goes to the Insert menu.
  AddAction("actCodeTempAll0", 3154, "Code Templates...");
  // The editor argument is unused: ChooseColourAnd fetches the current editor itself and checks,
  // after the dialog, that it is still current.
  AddSourceAction("actInsColor", 3304, "Insert Co&lor", "Ctrl+L",
                  [this](ScintillaTextEditor&) { ChooseColourAnd(false); });
  // Connected directly instead of through AddSourceAction, so it carries no sourceCommand property
  // and stays enabled with no document open; BuildMenus and LoadSettings decide where and whether
  // it shows.
  connect(AddAction("actFTP", 3153, "FTP Client"), &QAction::triggered, this,
          &TQuarnEditorMainForm::StartFtpClient);
}

void TQuarnEditorMainForm::BuildHtmlActions() {
  // The factories capture string literals by pointer; literals have static storage, so the
  // pointers stay valid for as long as the actions live.
  const auto wrap = [](const char* tag, const char* attributes = "") {
    return [tag, attributes](ScintillaTextEditor& editor) { WrapInElement(editor, tag, attributes); };
  };
  const auto insert = [](const char* markup) {
    return [markup](ScintillaTextEditor& editor) { InsertMarkup(editor, markup); };
  };
  const auto snippet = [](HtmlSnippet which) {
    return [which](ScintillaTextEditor& editor) { InsertSnippet(editor, which); };
  };
  AddSourceAction("actHtmlBold", 3402, "&Bold", "Ctrl+B", wrap("B"));
  AddSourceAction("actHtmlItalic", 3403, "&Italic", "Ctrl+I", wrap("I"));
  AddSourceAction("actHtmlUnderline", 3404, "&Underline", "Ctrl+U", wrap("U"));
  AddSourceAction("actHtmlParagraph", 3412, "Paragraph", "Alt+Return", wrap("P"));
  AddSourceAction("actHtmlAlignLeft", 3416, "Align Left", "", wrap("DIV", R"(align="left")"));
  AddSourceAction("actHtmlCenter", 3417, "Center", "", wrap("CENTER"));
  AddSourceAction("actHtmlAlignRight", 3418, "Align Right", "", wrap("DIV", R"(align="right")"));
  // Like Insert Color, the font command ignores the passed editor and looks it up again after its
  // dialog.
  AddSourceAction("actHtmlFont", 3420, "Font", "", [this](ScintillaTextEditor&) { ChooseFontAndWrap(); });
  // No handler: Outdent and Indent are in kNotYetAvailable and stay disabled.
  AddAction("actHtmlOutdent", 3424, "Outdent");
  AddAction("actHtmlIndent", 3425, "Indent");
  AddSourceAction("actHtmlUList", 3409, "Unordered List", "", snippet(HtmlSnippet::UnorderedList));
  AddSourceAction("actHtmlOList", 3410, "Ordered List", "", snippet(HtmlSnippet::OrderedList));
  AddSourceAction("actHtmlTable", 3408, "Table", "", snippet(HtmlSnippet::Table));
  // Line Break is not a source command because it also works when an editable combo box has the
  // focus; UpdateActions enables it in that case even with no editor.
  connect(AddAction("actHtmlLineBreak", 3411, "Line Break", QKeySequence(Qt::SHIFT | Qt::Key_Return)),
          &QAction::triggered, this, &TQuarnEditorMainForm::LineBreak);
  AddSourceAction("actHtmlHRule", 3413, "Horizontal Rule", "", insert("<HR>"));
  AddAction("actInsImage", 3305, "Insert Image...", QKeySequence(Qt::CTRL | Qt::Key_G));
  // Inserts lastSymbol_, the entity last chosen from the symbol drop-down; UpdateActions disables
  // this action until one has been chosen.
  AddSourceAction("actHtmlInsSymbol", 3414, "Insert Symbol", "",
                  [this](ScintillaTextEditor&) { InsertSymbol(lastSymbol_); });
  AddSourceAction("actHtmlComment", 3419, "Comment", "Ctrl+Alt+1",
                  [](ScintillaTextEditor& editor) { CommentSelection(editor); });
  // Puts the selection between the ASP delimiters "<% " and " %>".
  AddSourceAction("actHtmlAsp", 3421, "ASP", "",
                  [](ScintillaTextEditor& editor) { WrapSelection(editor, "<% ", " %>"); });
  AddAction("actAnchor", 3401, "&Hyperlink...", QKeySequence(Qt::CTRL | Qt::Key_K));
  AddSourceAction("actBGColor", 3423, "Background Color", "",
                  [this](ScintillaTextEditor&) { ChooseColourAnd(true); });
  // Tag 0 for both CSS and Java Applet; both are disabled through kNotYetAvailable.
  AddAction("actHtmlCSS", 0, "CSS");
  AddAction("actHtmlApplet", 0, "Java Applet");
  AddAction("actHTMLDetails", 3422, "Details")->setCheckable(true);
}

void TQuarnEditorMainForm::BuildFormActions() {
  // Single controls go through InsertFormControl, list box and drop-down through
  // InsertFormSnippet, FORM through WrapInElement and TEXTAREA through WrapInFormElement.
  const auto control = [](const char* markup) {
    return [markup](ScintillaTextEditor& editor) { InsertFormControl(editor, markup); };
  };
  const auto snippet = [](HtmlSnippet which) {
    return [which](ScintillaTextEditor& editor) { InsertFormSnippet(editor, which); };
  };
  AddSourceAction("actForm", 3512, "Form", "", [](ScintillaTextEditor& editor) { WrapInElement(editor, "FORM"); });
  AddSourceAction("actButton", 3501, "Button", "", control(R"(<INPUT type="button" value="Button">)"));
  AddSourceAction("actSubmit", 3502, "Submit button", "", control(R"(<INPUT type="submit">)"));
  AddSourceAction("actReset", 3503, "Reset button", "", control(R"(<INPUT type="reset">)"));
  AddSourceAction("actTextField", 3504, "Text field", "", control(R"(<INPUT type="text">)"));
  AddSourceAction("actTextArea", 3505, "Text area", "",
                  [](ScintillaTextEditor& editor) { WrapInFormElement(editor, "TEXTAREA"); });
  AddSourceAction("actPasswordField", 3506, "Password field", "", control(R"(<INPUT type="password">)"));
  AddSourceAction("actFileField", 3507, "File field", "", control(R"(<INPUT type="file">)"));
  AddSourceAction("actCheckBox", 3508, "Checkbox", "", control(R"(<INPUT type="checkbox">)"));
  AddSourceAction("actRadioBtn", 3509, "Radio button", "", control(R"(<INPUT type="radio">)"));
  AddSourceAction("actListBox", 3510, "Listbox", "", snippet(HtmlSnippet::ListBox));
  AddSourceAction("actDropDown", 3511, "Dropdown", "", snippet(HtmlSnippet::DropDown));
}

// The table commands work on the design view's table cell only.
void TQuarnEditorMainForm::BuildTableActions() {
  // The loop only creates and marks the actions; none gets a handler, and UpdateActions disables
  // each action carrying designViewOnly on every pass.
  for (auto [name, tag, caption] : {std::tuple{"actInsRowAbove", 3451, "Insert row above"},
                                    std::tuple{"actInsRowBelow", 3452, "Insert row below"},
                                    std::tuple{"actInsColLeft", 3453, "Insert column to the left"},
                                    std::tuple{"actInsColRight", 3454, "Insert column to the right"},
                                    std::tuple{"actInsCellLeft", 3461, "Insert cell to the left"},
                                    std::tuple{"actInsCellRight", 3455, "Insert cell to the right"},
                                    std::tuple{"actDelCell", 3456, "Delete cell"},
                                    std::tuple{"actDelCol", 3457, "Delete column"},
                                    std::tuple{"actSplitCell", 3460, "Split cell"},
                                    std::tuple{"actDelRow", 3458, "Delete row"},
                                    std::tuple{"actMergeCells", 3459, "Merge cells"}}) {
    QAction* action = AddAction(name, tag, caption);
    action->setProperty("designViewOnly", true);
  }
}

void TQuarnEditorMainForm::BuildSymbolMenu() {
  // The menu is parented to this form so it lives as long as the window; BuildToolBars hangs it on
  // the Insert Symbol tool button.
  popupMenuSymbol_ = new QMenu(this);
  popupMenuSymbol_->setObjectName(QStringLiteral("PopupMenuSymbol"));
  for (const char* symbol : kSymbols) {
    // The caption doubles "&" so that it is not taken as an accelerator.
    QAction* item = popupMenuSymbol_->addAction(QString::fromLatin1(symbol).replace('&', QStringLiteral("&&")));
    connect(item, &QAction::triggered, this, [this, item] {
      // The caption is turned back into the entity by undoing the doubling, e.g. the caption
      // "&&copy;" gives "&copy;", which is stored so later clicks on the Insert Symbol button
      // repeat it.
      lastSymbol_ = item->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
      InsertSymbol(lastSymbol_);
    });
  }
}

// ---------------------------------------------------------------- menus and tool bars

void TQuarnEditorMainForm::BuildMenus() {
  // Expects an mnuEdit menu and an EditCut1 action to be present already; Undo and Redo are placed
  // before Cut, with a separator between them and Cut.
  QMenu* edit = menuBar()->findChild<QMenu*>(QStringLiteral("mnuEdit"));
  edit->insertActions(Action("EditCut1"), {Action("EditUndo1"), Action("actReDo")});
  edit->insertSeparator(Action("EditCut1"));
  edit->addAction(Action("EditSelectAll1"));
  edit->addSeparator();
  for (const char* name : {"actSearch", "actReplace", "actFindNext", "actFindPrev"}) edit->addAction(Action(name));

  // actParamsHint is added here and again to the Insert menu; one QAction may appear in several
  // menus and keeps one enabled state.
  viewMenu_->addSeparator();
  for (const char* name : {"actToggleMode", "actCodeExplore", "actViewObjInspect", "actViewSiteMan", "actParamsHint"})
    viewMenu_->addAction(Action(name));

  QMenu* tools = menuBar()->findChild<QMenu*>(QStringLiteral("mnuTools"));
  auto* insert = new QMenu(QStringLiteral("&Insert"), this);
  insert->setObjectName(QStringLiteral("mnuInsert"));
  // The Insert menu is placed in the menu bar just before Tools.
  menuBar()->insertMenu(tools->menuAction(), insert);
  for (const char* name : {"actCodeCompletion", "actCodeTemp", "actCodeTempAll", "actParamsHint", "actInsColor",
                           "actInsImage", "actHtmlComment", "actHtmlAsp"})
    insert->addAction(Action(name));
  insert->addSeparator();
  // Adds a titled, named submenu to Insert and fills it with the named actions in the given order.
  const auto submenu = [this, insert](const char* name, const char* title, std::initializer_list<const char*> items) {
    QMenu* menu = insert->addMenu(QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(name));
    for (const char* item : items) menu->addAction(Action(item));
    return menu;
  };
  submenu("mnuHtml", "&Html",
                        {"actHtmlBold", "actHtmlItalic", "actHtmlUnderline", "actHtmlFont", "actBGColor",
                         "actHtmlParagraph", "actHtmlLineBreak", "actHtmlHRule", "actHtmlAlignLeft", "actHtmlCenter",
                         "actHtmlAlignRight", "actHtmlOutdent", "actHtmlIndent", "actHtmlUList", "actHtmlOList",
                         "actHtmlTable", "actAnchor", "actHtmlInsSymbol", "actHtmlCSS", "actHtmlApplet",
                         "actHTMLDetails"});
  submenu("mnuHtmlForm", "Html Form",
          {"actForm", "actButton", "actSubmit", "actReset", "actTextField", "actTextArea", "actPasswordField",
           "actFileField", "actCheckBox", "actRadioBtn", "actListBox", "actDropDown"});
  submenu("mnuHtmlTable", "Html Table",
          {"actInsRowAbove", "actInsRowBelow", "actInsColLeft", "actInsColRight", "actInsCellLeft",
           "actInsCellRight", "actDelCell", "actDelCol", "actSplitCell", "actDelRow", "actMergeCells"});

  // FTP Client and Code Templates go before Options in Tools, with a separator between them and
  // Options.
  tools->insertActions(Action("actOptions"), {Action("actFTP"), Action("actCodeTempAll0")});
  tools->insertSeparator(Action("actOptions"));
}

void TQuarnEditorMainForm::BuildToolBars() {
  // The edit tool bar gets Undo and Redo before Cut, as the Edit menu does.
  toolBarEdit_->insertActions(Action("EditCut1"), {Action("EditUndo1"), Action("actReDo")});
  toolBarEdit_->insertSeparator(Action("EditCut1"));

  // The break starts a new tool bar row, so the Html bar gets its own line.
  addToolBarBreak();
  QToolBar* html = AddToolBar("ToolBarHtml", "Html", 3950);
  // OnPrivateMessage later enables this combo box on the design-view message and disables it on
  // the source-view one.
  cmbHtmlStyles_ = new QComboBox(html);
  cmbHtmlStyles_->setObjectName(QStringLiteral("cmbHtmlStyles"));
  cmbHtmlStyles_->setMinimumContentsLength(12);
  cmbHtmlStyles_->setEnabled(false);  // until a design view is active
  html->addWidget(cmbHtmlStyles_);
  for (const char* name : {"actHtmlFont", "actBGColor", "actHtmlUList", "actHtmlOList", "actHtmlBold", "actHtmlItalic",
                           "actHtmlUnderline", "actHtmlComment", "actHtmlLineBreak", "actHtmlParagraph",
                           "actHtmlHRule", "actHtmlInsSymbol", "actHtmlAlignLeft", "actHtmlCenter",
                           "actHtmlAlignRight", "actHtmlOutdent", "actHtmlIndent", "actAnchor", "actInsImage",
                           "actHtmlAsp", "actHTMLDetails", "actHtmlCSS"})
    html->addAction(Action(name));
  // With MenuButtonPopup a click on the button still triggers actHtmlInsSymbol and repeats
  // lastSymbol_, while the arrow opens the symbol list; if the widget is not a QToolButton no
  // drop-down is attached.
  if (auto* symbol = qobject_cast<QToolButton*>(html->widgetForAction(Action("actHtmlInsSymbol")))) {
    symbol->setMenu(popupMenuSymbol_);
    symbol->setPopupMode(QToolButton::MenuButtonPopup);
  }
  addToolBarBreak();
  QToolBar* table = AddToolBar("ToolBarHTMLTable", "HTML Table", 3951);
  for (const char* name : {"actHtmlTable", "actInsRowAbove", "actInsRowBelow", "actInsColLeft", "actInsColRight",
                           "actInsCellLeft", "actInsCellRight", "actDelCell", "actDelCol", "actSplitCell",
                           "actDelRow", "actMergeCells"})
    table->addAction(Action(name));
  // No break before it, so the form bar shares the row of the table bar.
  QToolBar* form = AddToolBar("ToolBarForm", "HTML Form", 3952);
  for (const char* name : {"actForm", "actButton", "actSubmit", "actReset", "actTextField", "actTextArea",
                           "actPasswordField", "actFileField", "actCheckBox", "actRadioBtn", "actListBox",
                           "actDropDown"})
    form->addAction(Action(name));
  // Its only action, actHelpCS, is in kNotYetAvailable and stays disabled.
  AddToolBar("ToolBarHelp", "Help", 3953)->addAction(Action("actHelpCS"));
  // The windows bar stays below every tool bar.
  QToolBar* windowsBar = findChild<QToolBar*>(QStringLiteral("WinControlBar"));
  removeToolBar(windowsBar);
  addToolBarBreak();
  // Removing the windows bar and adding it back after a break moves it to a new last row; it
  // starts hidden.
  addToolBar(Qt::TopToolBarArea, windowsBar);
  windowsBar->hide();
}

std::string TQuarnEditorMainForm::OpenDialogFilterText() const {
  // Pairs of caption and pattern separated by "|"; one caption's patterns are separated by ";", as
  // in "*.html;*.htm".
  return "All files (*.*)|*.*|Visual Basic Script (*.vbs)|*.vbs|JScript files (*.js)|*.js|Windows Script Host files "
         "(*.wsf)|*.wsf|Windows Script Component files (*.wsc)|*.wsc|Html files (*.html, *.htm)|*.html;*.htm|HTML "
         "Application (*.hta)|*.hta|Active server pages (*.asp) |*.asp|PHP files (*.php, *.php3)|*.php;*.php3|"
         "Cascading stile sheets (*.css)|*.css|Ini files (*.ini)|*.ini";
}

// ---------------------------------------------------------------- enabling

void TQuarnEditorMainForm::ScheduleActionUpdate() {
  // Coalesces many signals within one event-loop pass into one UpdateActions call through a
  // zero-delay timer; the flag is cleared before the update runs, so a request raised during it
  // schedules another.
  if (actionUpdatePending_) return;
  actionUpdatePending_ = true;
  QTimer::singleShot(0, this, [this] {
    actionUpdatePending_ = false;
    UpdateActions();
  });
}

void TQuarnEditorMainForm::UpdateActions() {
  // The base class runs first, so the enabling decided below is the last word for these actions.
  TMainMDIForm::UpdateActions();
  ScintillaTextEditor* editor = CurrentEditor();
  // findChildren also returns the symbol menu's items, which carry neither property and are left
  // as they are.
  for (QAction* action : findChildren<QAction*>()) {
    if (action->property("sourceCommand").toBool()) action->setEnabled(editor != nullptr);
    else if (action->property("designViewOnly").toBool()) action->setEnabled(false);
  }
  // Runs after the loop so these actions are disabled whatever the loop set.
  for (const char* name : kNotYetAvailable) Action(name)->setEnabled(false);
  if (editor) {
    // Narrows Undo and Redo from "an editor exists" to what the control's undo stack allows.
    Action("EditUndo1")->setEnabled(editor->Control()->isUndoAvailable());
    Action("actReDo")->setEnabled(editor->Control()->isRedoAvailable());
  }
  Action("actHtmlInsSymbol")->setEnabled(editor && !lastSymbol_.isEmpty());
  // In an arguments box, Line Break presses Enter instead.
  Action("actHtmlLineBreak")->setEnabled(editor || qobject_cast<QComboBox*>(QApplication::focusWidget()));
  UpdateClipboardActions();
}

// Cut and Copy follow the selection of the focused control, Paste the
// clipboard (an editable combo box always pastes).
void TQuarnEditorMainForm::UpdateClipboardActions() {
  QWidget* focused = QApplication::focusWidget();
  bool selection = false;
  bool editable = false;
  // A combo box without a line edit matches no branch, since it is no QLineEdit either, and leaves
  // both flags false, so Cut, Copy and Paste are disabled.
  if (auto* sci = qobject_cast<QsciScintilla*>(focused)) {
    selection = sci->hasSelectedText();
    editable = !sci->isReadOnly();
  } else if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit()) {
    selection = combo->lineEdit()->hasSelectedText();
    editable = true;
  } else if (auto* line = qobject_cast<QLineEdit*>(focused)) {
    selection = line->hasSelectedText();
    editable = !line->isReadOnly();
  } else if (auto* text = qobject_cast<QTextEdit*>(focused)) {
    selection = text->textCursor().hasSelection();
    editable = !text->isReadOnly();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) {
    selection = plain->textCursor().hasSelection();
    editable = !plain->isReadOnly();
  }
  // mimeData() may be null, hence the check before hasText().
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  const bool comboFocused = qobject_cast<QComboBox*>(focused) != nullptr;
  Action("EditCut1")->setEnabled(selection && editable);
  Action("EditCopy1")->setEnabled(selection);
  // An editable combo box enables Paste whatever the clipboard holds; elsewhere text must be on
  // it, e.g. a read-only QsciScintilla with a selection gets Copy but neither Cut nor Paste.
  Action("EditPaste1")->setEnabled(editable && (comboFocused || (clip && clip->hasText())));
}

ScintillaTextEditor* TQuarnEditorMainForm::CurrentEditor() const {
  // Null when no child is active or the active child is not a TfrmChild; the pointer is the
  // child's own editor and holds only while that child lives.
  auto* child = dynamic_cast<TfrmChild*>(ActiveChild());
  return child ? &child->Editor() : nullptr;
}

// ---------------------------------------------------------------- commands

void TQuarnEditorMainForm::InsertSymbol(const QString& entity) {
  // An empty entity inserts nothing, but the update is still scheduled.
  if (ScintillaTextEditor* editor = CurrentEditor(); editor && !entity.isEmpty())
    InsertMarkup(*editor, entity.toStdString());
  ScheduleActionUpdate();
}

void TQuarnEditorMainForm::LineBreak() {
  // In a combo box, a Return press and release are sent synchronously to the box and nothing goes
  // into the editor.
  if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget())) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(combo, &key);
    }
    return;
  }
  if (ScintillaTextEditor* editor = CurrentEditor()) InsertMarkup(*editor, "<BR>");
}

void TQuarnEditorMainForm::ChooseFontAndWrap() {
  ScintillaTextEditor* editor = CurrentEditor();
  bool chosen = false;
  // The font dialog is modal and runs its own event loop, so the active child may change
  // meanwhile; the editor is compared again before wrapping, and a cancelled dialog wraps nothing.
  const QFont font = QFontDialog::getFont(&chosen, editor->Control()->font(), this);
  if (!chosen || CurrentEditor() != editor) return;
  // E.g. family Arial at 12 points gives face="Arial" size="12".
  WrapInElement(*editor, "FONT",
                "face=\"" + font.family().toStdString() + "\" size=\"" + std::to_string(font.pointSize()) + "\"");
}

void TQuarnEditorMainForm::ChooseColourAnd(bool wrapAsBackground) {
  ScintillaTextEditor* editor = CurrentEditor();
  std::string colour;
  // The dialog starts from a default Rgb{}; if it is cancelled or another editor became current
  // meanwhile, nothing changes.
  if (!ChooseColour(Rgb{}, false, false, colour) || CurrentEditor() != editor) return;
  // Background wraps the selection in a FONT element with a BACKGROUND-COLOR style; otherwise the
  // colour text is inserted at the caret.
  if (wrapAsBackground) WrapInElement(*editor, "FONT", "style=\"BACKGROUND-COLOR: " + colour + "\"");
  else InsertMarkup(*editor, colour);
}

void TQuarnEditorMainForm::StartFtpClient() {
  // The program name gets no extension; the error_code overload of is_regular_file does not throw,
  // and any failure counts as missing.
  const std::string program = CommonFolder() + "qnxfer";
  std::error_code error;
  if (!std::filesystem::is_regular_file(program, error)) {
    ShowMessageDialog(FormatMessage(kMsgFtpMissing, {program}), DialogKind::Error, DialogButton::OK);
    return;
  }
  // The FTP client starts with no arguments, and RunProcess's result is not checked.
  RunProcess(program, {});
}

void TQuarnEditorMainForm::ShowHelpBrowser() {
  // The help browser gets the /help switch, this window's handle and a window title.
  const bool wasRunning = StartBrowser(
      CommonFolder() + "qnview",
      {QStringLiteral("/help"), QString::number(Handle()), QStringLiteral("Quarn Script Editor Help")});
  // Only when StartBrowser returns false is a request for the qe book with no topic sent, through
  // SendHelpRequest and its checks.
  if (!wasRunning) SendHelpRequest(PlanHelp("qe", "", "", false, ProgramFolder(), ProgramTitle()));
}

void TQuarnEditorMainForm::ShowHelp(const std::string& bookId, const std::string& topic) {
  // Reads the path configured for the book in the Help section of the product settings;
  // ScriptReferenceFound writes the Script56 key of the same section.
  const std::string configured = ReadIniString(ProductSettingsFile(), "Help", bookId, "");
  std::error_code error;
  // A configured file counts as a compiled help file only if IsCompiledHelpFile accepts it and it
  // exists as a regular file.
  const bool chmExists = IsCompiledHelpFile(configured) && std::filesystem::is_regular_file(configured, error);
  const HelpPlan plan = PlanHelp(bookId, topic, configured, chmExists, ProgramFolder(), ProgramTitle());
  if (!plan.send) return;
  // Only when PlanHelp says to send: this window is sent kMsgShowHelpBrowser first, which
  // OnPrivateMessage answers with ShowHelpBrowser, and then the request itself.
  SendPrivateMessage(Handle(), kMsgShowHelpBrowser, 0);
  SendHelpRequest(plan);
}

void TQuarnEditorMainForm::SendHelpRequest(const HelpPlan& plan) {
  // The text travels with its terminating NUL.
  if (plan.send && IsWindowLive(Frame().browserWindow))
    SendCopyData(Frame().browserWindow, Handle(), plan.tag, ComposeHelpRequest(plan.request) + '\0');
}

void TQuarnEditorMainForm::ShowAbout() {
  // Both dialogs are modal, built on the stack with this form as parent, and freed when the
  // function returns.
  TfrmAbout about(this);
  about.exec();
}

void TQuarnEditorMainForm::ShowOptions() {
  TfrmOpts options(this);
  options.exec();
}

// ---------------------------------------------------------------- documents

TCustomChildForm* TQuarnEditorMainForm::OpenDocument(const std::string& fileName) {
  std::error_code error;
  // An untitled document with a template configured that no longer exists as a file opens nothing
  // and returns null; with no template configured the check is skipped.
  if (IsUntitledName(fileName) && !CurrentTemplate().empty() &&
      !std::filesystem::is_regular_file(CurrentTemplate(), error))
    return nullptr;
  TCustomChildForm* child = TMainMDIForm::OpenDocument(fileName);
  // Only editor windows have their control's selection and text signals tied to
  // ScheduleActionUpdate, so Cut, Copy, Undo and Redo follow typing and selecting.
  if (auto* editorChild = dynamic_cast<TfrmChild*>(child)) {
    QsciScintilla* control = editorChild->SynEdit1();
    connect(control, &QsciScintilla::selectionChanged, this, &TQuarnEditorMainForm::ScheduleActionUpdate);
    connect(control, &QsciScintilla::textChanged, this, &TQuarnEditorMainForm::ScheduleActionUpdate);
  }
  return child;
}

// The HTML and CSS document windows, chosen here by the file's language
// kind, come with their own windows; until then every document opens in
// the editor's document window.
TCustomChildForm* TQuarnEditorMainForm::CreateDocumentWindow(const std::string& fileName) {
  // Every file name gets a TfrmChild, whatever its type; Adopt takes the new window together with
  // the file name.
  return Adopt(new TfrmChild(this), fileName);
}

bool TQuarnEditorMainForm::IsTemplateFile(const std::string& fileName) {
  // Case does not matter: e.g. "Page.DWT" gives ".dwt" and counts as a template; ExtractFileExt's
  // result is compared with its leading dot.
  const std::string extension = LowerAscii(ExtractFileExt(fileName));
  return extension == ".qnt" || extension == ".dwt";
}

// ---------------------------------------------------------------- settings

void TQuarnEditorMainForm::LoadSettings(IniFile* given) {
  std::optional<IniFile> own;
  // With no given file, one is opened on MainSettingsFile; the optional keeps it alive to the end
  // of the function. The form's keys live in a section named after its object name.
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  const std::string section = objectName().toStdString();
  Editors().objectModelAsp = ini.ReadBool(section, "AspObj", false);
  Editors().objectModelHtml = ini.ReadBool(section, "HtmlObj", false);
  // Once true, useSiteMan_ stays true; the setting is only read while it is false.
  if (!useSiteMan_) useSiteMan_ = ini.ReadBool(kCommon, "UseSiteMan", false);
  // The base class reads its settings before the site manager and FTP actions are shown or hidden
  // by UseSiteMan().
  TMainMDIForm::LoadSettings(&ini);
  Action("actViewSiteMan")->setVisible(UseSiteMan());
  Action("actFTP")->setVisible(UseSiteMan());
  if (Frame().autoSaveDesk) {
    // An unreadable or foreign layout leaves the default one.
    const QString layout = QString::fromStdString(ReadIniString(DesktopFile(), kDockSection, kDockKey, ""));
    // The base64 text is decoded and handed to restoreState, whose failure is ignored.
    if (!layout.isEmpty()) restoreState(QByteArray::fromBase64(layout.toLatin1()));
  }
}

void TQuarnEditorMainForm::SaveSettings(IniFile* given) {
  // The dock layout is written even when skipSaveOnExit is set; only the settings below are
  // skipped.
  if (Frame().autoSaveDesk)
    WriteIniString(DesktopFile(), kDockSection, kDockKey, saveState().toBase64().toStdString());
  if (Frame().skipSaveOnExit) return;
  std::optional<IniFile> own;
  IniFile& ini = given ? *given : own.emplace(MainSettingsFile());
  const std::string section = objectName().toStdString();
  ini.WriteBool(section, "AspObj", Editors().objectModelAsp);
  ini.WriteBool(section, "HtmlObj", Editors().objectModelHtml);
  TMainMDIForm::SaveSettings(&ini);
}

// ---------------------------------------------------------------- first show and messages

void TQuarnEditorMainForm::showEvent(QShowEvent* event) {
  TMainMDIForm::showEvent(event);
  // The recovery thread starts on the first show only; later shows, e.g. after a hide, do nothing
  // more here.
  if (recoveryStarted_) return;
  recoveryStarted_ = true;
  recoveryThread_ = new TCheckHowAppEndThread(ScriptReferenceFolders(), this);
  connect(recoveryThread_, &TCheckHowAppEndThread::scriptReferenceFound, this,
          &TQuarnEditorMainForm::ScriptReferenceFound);
  // The thread deletes itself later once finished, and the pointer is cleared so the destructor
  // neither interrupts nor waits on it.
  connect(recoveryThread_, &QThread::finished, this, [this] {
    recoveryThread_->deleteLater();
    recoveryThread_ = nullptr;
  });
  recoveryThread_->start(QThread::LowPriority);
  if (ScintillaTextEditor* editor = CurrentEditor()) editor->Control()->setFocus();
}

void TQuarnEditorMainForm::ScriptReferenceFound(const QString& location) {
  // The found location is stored as the Script56 help path, where ShowHelp looks it up, and a live
  // help browser is told with the kHelpPathChanged tag.
  WriteIniString(ProductSettingsFile(), "Help", "Script56", location.toStdString());
  // The name travels with its terminating NUL.
  if (IsWindowLive(Frame().browserWindow))
    SendCopyData(Frame().browserWindow, Handle(), kHelpPathChanged, std::string("script56") + '\0');
}

std::intptr_t TQuarnEditorMainForm::OnPrivateMessage(int code, std::intptr_t arg) {
  // The design-view message enables the styles combo box and the source-view one disables it; both
  // return 0, and any other code goes to the base class.
  switch (code) {
    case kMsgShowHelpBrowser:
      ShowHelpBrowser();
      return 0;
    case kMsgDesignViewActive:
    case kMsgSourceViewActive:
      cmbHtmlStyles_->setEnabled(code == kMsgDesignViewActive);
      return 0;
    default:
      return TMainMDIForm::OnPrivateMessage(code, arg);
  }
}

}  // namespace quarn
