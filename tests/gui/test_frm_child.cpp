// Tests of the editor's document window: byte-exact files with their line
// breaks, saving, highlighting through the lexer, the status bar and the
// context menu.
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "editor/editor_state.h"
#include "editor/file_types.h"
#include "editor/multi_highlighter.h"
#include "editor/ui/highlighter_lexer.h"
#include "editor_window_fixture.h"
#include "modal_answers.h"

using namespace quarn;
using namespace quarn::test;

namespace {

using Sci = QsciScintillaBase;

// Copies the editor text into a std::string for comparisons.
std::string Text(TfrmChild* child) { return std::string(child->Editor().Text()); }

// Lines are 0-based here: the start of the line plus the column gives the position whose style
// byte is read.
int StyleAt(TfrmChild* child, int line, int column) {
  const long pos = child->SynEdit1()->SendScintilla(Sci::SCI_POSITIONFROMLINE, line) + column;
  return static_cast<int>(child->SynEdit1()->SendScintilla(Sci::SCI_GETSTYLEAT, pos));
}

// Paints the control, so that it styles the lines it shows.
void Paint(TfrmChild* child) {
  // Grabbing the viewport renders it off screen; the pump then lets the updates this queues run.
  child->SynEdit1()->viewport()->grab();
  Pump();
}

}  // namespace

using FrmChild = EditorWindowTest;

TEST_F(FrmChild, FilesRoundTripByteExactWithTheirLineBreaks) {
  struct Case {
    const char* name;
    std::string file;
    std::string saved;
    int lines;  // lines in the editor
  };
  // Each kind of line break is kept as it was, but mixed breaks are saved as CR LF. A missing
  // final break is added, and an empty file saves as one CR LF; NUL and invalid UTF-8 bytes pass
  // through unchanged. The line count includes the empty line after a final break, so "a\nb\n" has
  // 3 lines.
  const Case cases[] = {
      {"lf", "a\nb\n", "a\nb\n", 3},
      {"cr", "a\rb\r", "a\rb\r", 3},
      {"crlf", "a\r\nb\r\n", "a\r\nb\r\n", 3},
      {"mixed", "a\r\nb\nc\rd\r\n", "a\r\nb\r\nc\r\nd\r\n", 5},
      {"empty", "", "\r\n", 1},
      {"nul", std::string("a\0b\nc\0\n", 7), std::string("a\0b\nc\0\n", 7), 3},
      {"invalid", "\xff\xfe\xc3(\x80\n\xe2\x82\n", "\xff\xfe\xc3(\x80\n\xe2\x82\n", 3},
      {"no final break", "x\ny", "x\ny\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmChild* child = Open("f.txt", c.file);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Editor().LineCount(), c.lines);
    EXPECT_FALSE(child->IsModified());
    ASSERT_TRUE(child->SaveToFile(dir_ + "out.txt", true));
    EXPECT_EQ(ReadFile(dir_ + "out.txt"), c.saved);
    // The recovery text holds the same bytes that were saved.
    EXPECT_EQ(child->RecoveryText(), c.saved);
    // The window holding the child is closed so that the next case opens a fresh one.
    child->parentWidget()->close();
    Pump();
  }
}

TEST_F(FrmChild, SaveClearsUndoAndWritesThroughAtomically) {
  TfrmChild* child = Open("a.js", "one\n");
  child->Editor().InsertText(1, "zero ");
  EXPECT_TRUE(child->IsModified());
  ASSERT_TRUE(child->SaveToFile(dir_ + "a.js", true));
  EXPECT_FALSE(child->IsModified());
  // The save clears the undo history, so undo changes nothing. The editor shows CR LF while the
  // file keeps the "\n" it was read with.
  child->SynEdit1()->undo();
  EXPECT_EQ(Text(child), "zero one\r\n");
  EXPECT_EQ(ReadFile(dir_ + "a.js"), "zero one\n");

  // Write-through leaves the name and the modified state alone.
  child->Editor().InsertText(1, "x");
  ASSERT_TRUE(child->WriteThrough(dir_ + "copy.js"));
  EXPECT_EQ(ReadFile(dir_ + "copy.js"), "xzero one\n");
  EXPECT_TRUE(child->IsModified());
  EXPECT_EQ(child->GetFileName(), dir_ + "a.js");
}

TEST_F(FrmChild, FailedSaveKeepsTheDocumentAndTheFile) {
  TfrmChild* child = Open("a.js", "kept\n");
  child->Editor().InsertText(1, "new ");
  // "plain" is a file, so "plain/a.js" cannot be written and the save fails.
  MakeFile("plain", "a file, not a folder");
  std::string message;
  AnswerMessage(DialogResult::OK, &message);
  EXPECT_FALSE(child->SaveToFile(dir_ + "plain/a.js", true));
  EXPECT_NE(message.find(dir_ + "plain/a.js"), std::string::npos) << message;
  EXPECT_TRUE(child->IsModified());
  EXPECT_EQ(child->GetFileName(), dir_ + "a.js");
  // The undo history survives the failed save, and the file on disk is left untouched.
  child->SynEdit1()->undo();
  EXPECT_EQ(Text(child), "kept\r\n");
  EXPECT_EQ(ReadFile(dir_ + "a.js"), "kept\n");
}

TEST_F(FrmChild, SaveAsAnotherKindSwitchesTheHighlighter) {
  TfrmChild* child = Open("page.htm", "<p>x</p>\n<script>var a;</script>\n");
  EXPECT_EQ(child->Kind(), kKindHtml);
  // An HTML document gets the multi-language highlighter, and the HTML objects item is hidden from
  // its context menu.
  ASSERT_NE(dynamic_cast<TSynMultiSyn*>(child->Highlighter()), nullptr);
  EXPECT_EQ(child->Editor().HighlighterAt(2), "HTML document");
  EXPECT_FALSE(child->ChildPopupMenu()->findChild<QAction*>("HTMLObjects1")->isVisible());

  // Saving under a .js name changes the kind, the highlighter and the highlighter used by the
  // lexer; the HTML objects item then shows.
  ASSERT_TRUE(child->SaveToFile(dir_ + "page.js", true));
  EXPECT_EQ(child->Kind(), kKindJScript);
  ASSERT_NE(child->Highlighter(), nullptr);
  EXPECT_EQ(child->Highlighter()->ClassName(), "TSynJScriptSyn");
  EXPECT_EQ(child->Lexer()->Highlighter(), child->Highlighter());
  EXPECT_EQ(child->Editor().HighlighterAt(2), "Javascript");
  EXPECT_TRUE(child->ChildPopupMenu()->findChild<QAction*>("HTMLObjects1")->isVisible());
}

TEST_F(FrmChild, StatusPanelsShowLineColumnAndIndex) {
  TfrmChild* child = Open("a.txt", "ab\r\ncd\r\n");
  auto panels = child->StatusBar1()->findChildren<QLabel*>();
  ASSERT_EQ(panels.size(), 3);
  EXPECT_EQ(panels[0]->text().toStdString(), "1: 1");
  child->Editor().SetCaret(6);  // before "d": CR LF counts as two
  Paint(child);
  EXPECT_EQ(panels[0]->text().toStdString(), "2: 2");
  // The second panel shows the 1-based position and the third is empty; the caret moves only after
  // a paint.
  EXPECT_EQ(panels[1]->text().toStdString(), "6");
  EXPECT_EQ(panels[2]->text().toStdString(), "");
}

TEST_F(FrmChild, ObjectModelItemsFollowTheirRules) {
  TfrmChild* child = Open("a.vbs", "x\n");
  QMenu* menu = child->ChildPopupMenu();
  auto* html = menu->findChild<QAction*>("HTMLObjects1");
  auto* asp = menu->findChild<QAction*>("ASPObjects1");
  auto* wsh = menu->findChild<QAction*>("WindowsScriptHostObjects1");
  ASSERT_TRUE(html && asp && wsh);
  EXPECT_TRUE(html->isVisible());
  // With both flags off, the WSH item is the one ticked.
  Editors().objectModelHtml = Editors().objectModelAsp = false;
  const auto checks = [&] {
    // The ticks are refreshed when the menu is about to show, so the signal is emitted before each
    // reading.
    emit menu->aboutToShow();
    return std::vector<bool>{html->isChecked(), asp->isChecked(), wsh->isChecked()};
  };
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
  html->trigger();
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
  asp->trigger();  // ASP on unticks HTML
  EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
  asp->trigger();  // toggled off: neither
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
  html->trigger();
  wsh->trigger();
  // Turning HTML on and then choosing WSH leaves only WSH ticked.
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
}

TEST_F(FrmChild, TypingAServerDirectiveSwitchesTheServerBlocks) {
  TfrmChild* child = Open("page.asp", "<html>\n<% x = 1 %>\n");
  auto* multi = dynamic_cast<TSynMultiSyn*>(child->Highlighter());
  ASSERT_NE(multi, nullptr);
  EXPECT_FALSE(child->ServerBlocksJScript());
  const std::string directive = "<%@ LANGUAGE=JScript %>\r\n";
  child->Editor().InsertText(1, directive);
  EXPECT_TRUE(child->ServerBlocksJScript());
  EXPECT_TRUE(multi->ServerBlocksJScript());
  // The directive is 25 characters and "<html>" plus CR LF is 8, so position 25 + 12 = 37 is the
  // "x" in the server block. That block is now highlighted as Javascript.
  EXPECT_EQ(child->Editor().HighlighterAt(static_cast<int>(directive.size()) + 12), "Javascript");
  // Positions 1 to 26 select the whole directive; removing it switches the server blocks back.
  child->Editor().SetSelection(1, static_cast<int>(directive.size()) + 1);
  child->Editor().ReplaceSelection("");
  EXPECT_FALSE(multi->ServerBlocksJScript());
}

TEST_F(FrmChild, AnEditRestylesOnlyTheLinesItChanges) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "var a" + std::to_string(i) + " = 1;\n";
  TfrmChild* child = Open("big.js", text);
  child->parentWidget()->resize(800, 600);
  QsciScintilla* edit = child->SynEdit1();
  edit->SendScintilla(Sci::SCI_GOTOLINE, 10000);
  edit->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 9990);
  Paint(child);
  const int comment = THighlighterLexer::StyleOfAttribute(child->Highlighter()->AttributeIndex("Comment"));
  const int before = StyleAt(child, 10010, 0);
  ASSERT_NE(before, comment);

  THighlighterLexer* lexer = child->Lexer();
  // The styled-line counter is reset so that only the restyling caused by the next edit is
  // counted.
  lexer->ResetStyledLines();
  child->Editor().InsertText(child->Editor().LineStart(10001) + 4, "x");
  Paint(child);
  EXPECT_GE(lexer->StyledLines(), 1);
  EXPECT_LE(lexer->StyledLines(), 3);

  // An edit that changes the state carries on to the lines after it.
  child->Editor().InsertText(child->Editor().LineStart(10001), "/*");
  Paint(child);
  EXPECT_EQ(StyleAt(child, 10010, 0), comment);
  child->SynEdit1()->undo();
  Paint(child);
  EXPECT_EQ(StyleAt(child, 10010, 0), before);
}

TEST_F(FrmChild, LongLinesAndRecoveredText) {
  std::string line(1000000, 'a');
  TfrmChild* child = Open("long.js", "var s = '" + line + "';\n");
  Paint(child);
  // Besides the million a's, "var s = '" is 9 characters and "';" plus CR LF is 4, which gives 13.
  EXPECT_EQ(child->Editor().Length(), 1000000 + 13);

  // Recovered text marks the document as modified and is shown with CR LF. Its recovery form uses
  // "\n" and gains a final break, and undo returns to the file's text.
  child->SetRecoveredText("one\ntwo");
  EXPECT_TRUE(child->IsModified());
  EXPECT_EQ(Text(child), "one\r\ntwo");
  EXPECT_EQ(child->RecoveryText(), "one\ntwo\n");
  child->SynEdit1()->undo();  // back to the file's text
  EXPECT_EQ(child->Editor().Length(), 1000000 + 13);
}

TEST_F(FrmChild, InsertFileReplacesTheSelection) {
  TfrmChild* child = Open("a.txt", "abc\n");
  const std::string inserted = MakeFile("in.txt", std::string("1\n2\0", 4));
  // Positions 2 to 3 select "b". The inserted bytes replace it with their break shown as CR LF and
  // the NUL kept, giving 9 characters.
  child->Editor().SetSelection(2, 3);
  child->InsertFile(inserted);
  EXPECT_EQ(Text(child), std::string("a1\r\n2\0c\r\n", 9));
  // Once the document is read-only, InsertText changes nothing and the length stays at 9.
  child->SetReadOnly(true);
  child->Editor().InsertText(1, "no");
  EXPECT_EQ(child->Editor().Length(), 9);
}
