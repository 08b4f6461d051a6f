// Tests of the editor's main window: the Html commands on the source view,
// the symbol drop-down, visibility by "UseSiteMan", the window's settings and
// dock layout, untitled documents, the transfer program and the script
// reference search.
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>

#include "editor/editor_state.h"
#include "editor/ui/about_form.h"
#include "editor/ui/controls/combo_box.h"
#include "editor/ui/check_how_app_end_thread.h"
#include "editor_window_fixture.h"
#include "foundation/ini_store.h"
#include "modal_answers.h"

using namespace quarn;
using namespace quarn::test;

namespace {

// Copies the editor text into a std::string so it can be compared with string literals.
std::string Text(TfrmChild* child) { return std::string(child->Editor().Text()); }

}  // namespace

// Fixture over the editor's main window. It adds helpers that mark the selection in a literal,
// trigger a named action and rebuild the window over the same settings files.
class EditorMainForm : public EditorWindowTest {
 protected:
  // Opens a document with "[" and "]" (or "|") marking the selection (caret).
  TfrmChild* OpenAt(const std::string& name, std::string marked) {
    // The first "[" or "|" is the opener, so the text must contain one of them. Erasing the "["
    // shifts the "]" left by one, so finding "]" afterwards gives the end in the clean text. For
    // "var [a = 1;]" the "[" is at 4 and, after the erase, the "]" is at 10.
    const size_t open = marked.find_first_of("[|");
    const bool selection = marked[open] == '[';
    marked.erase(open, 1);
    const size_t close = selection ? marked.find(']') : open;
    if (selection) marked.erase(close, 1);
    TfrmChild* child = Open(name, marked);
    // The 0-based string indexes become 1-based editor positions: the example above selects 5 to
    // 11, and a "|" gives an empty selection, which is a caret.
    child->Editor().SetSelection(static_cast<int>(open) + 1, static_cast<int>(close) + 1);
    return child;
  }
  void Trigger(const char* action) {
    QAction* a = form_->Action(action);
    ASSERT_NE(a, nullptr) << action;
    // A disabled action fails the test here, instead of triggering and silently doing nothing.
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }
  // A new main window over the same settings files (the old one closes
  // without saving); prepare runs before its settings load.
  void Restart(const std::function<void(TfrmMain&)>& prepare = {}) {
    // The old window closes without saving, so it cannot overwrite settings the test has just
    // written. The shared frame state is then reset so nothing carries over into the new window.
    Frame().skipSaveOnExit = true;
    form_.reset();
    Frame() = FrameState{};
    form_ = std::make_unique<TfrmMain>();
    if (prepare) prepare(*form_);
    form_->Create();
    form_->show();
    Pump();
  }
};

TEST_F(EditorMainForm, CommentFollowsTheLanguageAtTheCaret) {
  struct Case {
    const char* file;
    const char* text;
    const char* commented;
  };
  // One case per comment style: a block comment for script, an apostrophe for VBScript inside a
  // script element, and an HTML comment for plain markup.
  const Case cases[] = {
      {"a.js", "var [a = 1;]\r\n", "var /*a = 1;*/\r\n"},
      {"page.htm", "<html>\r\n<script language=\"VBScript\">\r\n  [x = 1]\r\n</script>\r\n</html>\r\n",
       "<html>\r\n<script language=\"VBScript\">\r\n  'x = 1\r\n</script>\r\n</html>\r\n"},
      {"plain.htm", "<P>[hello]</P>\r\n", "<P><!--hello--></P>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TfrmChild* child = OpenAt(c.file, c.text);
    Trigger("actHtmlComment");
    EXPECT_EQ(Text(child), c.commented);
  }
}

TEST_F(EditorMainForm, TableAtColumnFiveIndentsEveryFurtherLineAndUndoesInOneStep) {
  // The caret sits after four spaces, at column 5, so each further line of the table is indented
  // from there.
  TfrmChild* child = OpenAt("t.htm", "<BODY>\r\n    |\r\n</BODY>");
  Trigger("actHtmlTable");
  EXPECT_EQ(Text(child),
            "<BODY>\r\n    <TABLE border=\"1\" width=\"100%\">\r\n      <TR>\r\n        <TD></TD>\r\n      </TR>\r\n"
            "    </TABLE>\r\n</BODY>");
  Pump();
  // A single undo brings back the original text, which shows the whole table went in as one undo
  // step.
  Trigger("EditUndo1");
  EXPECT_EQ(Text(child), "<BODY>\r\n    \r\n</BODY>");
}

TEST_F(EditorMainForm, FormControlOutsideAFormCreatesOne) {
  TfrmChild* child = OpenAt("f.htm", "<BODY>|</BODY>");
  Trigger("actButton");
  // With no enclosing FORM, the button is wrapped in a new one and the caret stays inside it, as
  // the next assertion shows.
  EXPECT_EQ(Text(child), "<BODY><FORM><INPUT type=\"button\" value=\"Button\"></FORM></BODY>");
  // Inside the new FORM the next control goes in as it is.
  Trigger("actSubmit");
  EXPECT_EQ(Text(child),
            "<BODY><FORM><INPUT type=\"button\" value=\"Button\"><INPUT type=\"submit\"></FORM></BODY>");
}

TEST_F(EditorMainForm, SymbolDropDownInsertsTheEntityAndTheButtonRepeatsIt) {
  QMenu* symbols = form_->PopupMenuSymbol();
  // The "&&" is an escaped ampersand in the action text, so the menu shows a single "&".
  ASSERT_EQ(symbols->actions().size(), 20);
  EXPECT_EQ(symbols->actions()[0]->text(), "&&nbsp;");
  EXPECT_EQ(symbols->actions()[19]->text(), "&&infin;");

  TfrmChild* child = OpenAt("s.htm", "a|b");
  EXPECT_FALSE(form_->Action("actHtmlInsSymbol")->isEnabled());  // nothing chosen yet
  // Choosing an entry inserts it and remembers it as the last symbol; that is what enables the
  // repeat button, which was disabled before.
  symbols->actions()[3]->trigger();
  EXPECT_EQ(Text(child), "a&copy;b");
  EXPECT_EQ(form_->LastSymbol(), "&copy;");
  Pump();
  Trigger("actHtmlInsSymbol");
  EXPECT_EQ(Text(child), "a&copy;&copy;b");
}

TEST_F(EditorMainForm, SiteManagerCommandsFollowUseSiteMan) {
  // With UseSiteMan unset these commands are hidden; writing it to the main settings file and
  // restarting makes them visible.
  const char* siteActions[] = {"actFTP", "actViewSiteMan", "actDebugShowApps"};
  for (const char* name : siteActions) EXPECT_FALSE(form_->Action(name)->isVisible()) << name;
  EXPECT_FALSE(form_->findChild<QMenu*>("mnuTemplate")->menuAction()->isVisible());

  WriteIniBool(MainSettingsFile(), "Common", "UseSiteMan", true);
  Restart();
  for (const char* name : siteActions) EXPECT_TRUE(form_->Action(name)->isVisible()) << name;
}

TEST_F(EditorMainForm, CommandsWithoutAnEditorOrStillToComeAreDisabled) {
  // With no document open, the editing commands are disabled.
  for (const char* name : {"actHtmlBold", "actButton", "actHtmlComment", "EditUndo1", "actHtmlTable"})
    EXPECT_FALSE(form_->Action(name)->isEnabled()) << name;
  OpenAt("x.htm", "|");
  for (const char* name : {"actHtmlBold", "actButton", "actHtmlComment", "actHtmlTable", "actSearch", "actReplace",
                           "actFindNext", "actFindPrev"})
    EXPECT_TRUE(form_->Action(name)->isEnabled()) << name;
  // Design view, table cells, tool windows, language services, debugger.
  for (const char* name : {"actInsRowAbove", "actHTMLDetails", "actToggleMode", "actCodeExplore", "actDebugRun",
                           "actDebugStepOver", "actCodeCompletion"})
    EXPECT_FALSE(form_->Action(name)->isEnabled()) << name;
  EXPECT_FALSE(form_->HtmlStyles()->isEnabled());
  // The style box is enabled only while the design view is active; it goes off again when the
  // source view becomes active.
  form_->OnPrivateMessage(kMsgDesignViewActive, 0);
  EXPECT_TRUE(form_->HtmlStyles()->isEnabled());
  form_->OnPrivateMessage(kMsgSourceViewActive, 0);
  EXPECT_FALSE(form_->HtmlStyles()->isEnabled());
}

TEST_F(EditorMainForm, SettingsRoundTripAndNonsenseGivesDefaults) {
  // The two object-model flags and the argument box are saved, the state is cleared, and a restart
  // loads them back.
  Editors().objectModelAsp = true;
  Editors().objectModelHtml = false;
  form_->ArgsBox()->AddItem("b \"quoted\"");
  form_->ArgsBox()->AddItem("a, with comma");
  form_->ArgsBox()->setCurrentIndex(form_->ArgsBox()->findText("b \"quoted\""));
  form_->SaveSettings(nullptr);
  Editors() = EditorState{};
  Restart();
  EXPECT_TRUE(Editors().objectModelAsp);
  EXPECT_FALSE(Editors().objectModelHtml);
  QComboBox* args = form_->ArgsBox();
  ASSERT_EQ(args->count(), 2);
  // The box is sorted, yet the chosen entry survives the round trip.
  EXPECT_EQ(args->itemText(0), "a, with comma");  // sorted
  EXPECT_EQ(args->currentText(), "b \"quoted\"");

  // The stored index counts in the stored order, whatever the box shows.
  WriteIniString(MainSettingsFile(), "Common", "Args", "z,a");
  WriteIniString(MainSettingsFile(), "Common", "ArgsIdx", "0");
  Restart();
  EXPECT_EQ(form_->ArgsBox()->itemText(0), "a");
  EXPECT_EQ(form_->ArgsBox()->currentText(), "z");

  // Values that are not booleans load as false, an unclosed quote is not accepted, and an index
  // past the end leaves nothing selected (-1).
  for (const auto& [key, value] : {std::pair{"AspObj", "maybe"}, std::pair{"HtmlObj", "{}"}})
    WriteIniString(MainSettingsFile(), "frmMain", key, value);
  WriteIniString(MainSettingsFile(), "Common", "Args", "\"unclosed");
  WriteIniString(MainSettingsFile(), "Common", "ArgsIdx", "77");
  Editors() = EditorState{};
  Restart();
  EXPECT_FALSE(Editors().objectModelAsp);
  EXPECT_FALSE(Editors().objectModelHtml);
  EXPECT_EQ(form_->ArgsBox()->currentIndex(), -1);
}

TEST_F(EditorMainForm, DockLayoutIsKeptInTheDesktopFileWithAutoSaveDesk) {
  Paths().desktopFile = dir_ + "settings/qnscriptDI.ini";
  // The dock layout goes to the desktop file only when AutoSaveDesk is set.
  WriteIniBool(MainSettingsFile(), "Common", "AutoSaveDesk", true);
  // A tool window that exists before the layout loads, docked left by default.
  QDockWidget* dock = nullptr;
  const auto addDock = [&dock](TfrmMain& form) {
    dock = new QDockWidget(QStringLiteral("Tool"), &form);
    dock->setObjectName(QStringLiteral("dockTool"));
    form.addDockWidget(Qt::LeftDockWidgetArea, dock);
  };
  // addDock docks the tool on the left before the settings load, so finding it on the right after
  // the restart proves the saved layout was applied.
  Restart(addDock);
  form_->addDockWidget(Qt::RightDockWidgetArea, dock);
  form_->SaveSettings(nullptr);
  EXPECT_FALSE(ReadIniString(DesktopFile(), "Docking", "Layout", "").empty());
  Restart(addDock);
  EXPECT_EQ(form_->dockWidgetArea(dock), Qt::RightDockWidgetArea);

  // A layout that cannot be read leaves the default one.
  WriteIniString(DesktopFile(), "Docking", "Layout", "not a layout at all");
  // The unreadable text is written into the layout key; after the restart the dock keeps the left
  // side that addDock gave it.
  Restart(addDock);
  EXPECT_EQ(form_->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
}

TEST_F(EditorMainForm, UntitledDocumentNeedsItsTemplate) {
  const std::string page = MakeFile("tpl.htm", "<P>from template</P>\n");
  form_->SetDefaultTemplate(page);
  // The new document takes the template's text, with its line break shown as CR LF.
  form_->FileNew();
  ASSERT_EQ(form_->Children().size(), 1u);
  EXPECT_EQ(Text(static_cast<TfrmChild*>(form_->Children()[0])), "<P>from template</P>\r\n");

  form_->SetDefaultTemplate(dir_ + "gone.htm");
  // With the template file gone, FileNew opens no window, and the count stays at 1.
  form_->FileNew();
  EXPECT_EQ(form_->Children().size(), 1u);

  // The template extension is checked case-insensitively and only on the last extension, so
  // "page.qnt.htm" is not a template.
  EXPECT_TRUE(form_->IsTemplateFile("/x/page.QNT"));
  EXPECT_TRUE(form_->IsTemplateFile("page.dwt"));
  EXPECT_FALSE(form_->IsTemplateFile("page.qnt.htm"));
}

TEST_F(EditorMainForm, AboutShowsTheEditorsAboutWindow) {
  bool shown = false;
  // The handler runs when a TfrmAbout dialog is shown modally; rejecting it closes the dialog so
  // the trigger returns.
  WhenModal<TfrmAbout>([&shown](TfrmAbout* about) {
    shown = true;
    about->reject();
  });
  Trigger("actHelpAbout");
  EXPECT_TRUE(shown);
}

TEST_F(EditorMainForm, MissingTransferProgramIsReportedWithItsPath) {
  Paths().commonFolder = dir_ + "common/";
  std::string seen;
  // The message box is answered OK, and its text is captured so the test can look for the
  // program's path in it.
  AnswerMessage(DialogResult::OK, &seen);
  form_->Action("actFTP")->trigger();
  EXPECT_NE(seen.find(dir_ + "common/qnxfer"), std::string::npos) << seen;
}

TEST(ScriptReference, OnlyTheBookOfTheDesignedSizeIsTaken) {
  const auto root = MakeTempDir("help");
  // A file with the right name but 1000 bytes is not the reference; only one of
  // kScriptReferenceSize bytes counts, and the name matches in any case.
  WriteFile(root / "a" / "script56.chm", std::string(1000, 'x'));
  const std::string book(kScriptReferenceSize, 'x');
  WriteFile(root / "b" / "deeper" / "SCRIPT56.CHM", book);
  const auto never = [] { return false; };
  EXPECT_EQ(FindScriptReference({(root / "a").string()}, never), "");
  // A missing folder is skipped, and the search goes down into subfolders of the root.
  EXPECT_EQ(FindScriptReference({(root / "missing").string(), root.string()}, never),
            (root / "b" / "deeper" / "SCRIPT56.CHM").string());
  // When the second argument returns true, the result is empty even though the book is present.
  EXPECT_EQ(FindScriptReference({root.string()}, [] { return true; }), "");

  // URLs and any existing file are accepted, even the 1000-byte one; a folder and an empty string
  // are not.
  EXPECT_TRUE(ScriptReferenceUsable("ms-help://x/script56/"));
  EXPECT_TRUE(ScriptReferenceUsable("http://example.org/script56"));
  EXPECT_TRUE(ScriptReferenceUsable((root / "a" / "script56.chm").string()));
  EXPECT_FALSE(ScriptReferenceUsable((root / "a").string()));
  EXPECT_FALSE(ScriptReferenceUsable(""));
}
