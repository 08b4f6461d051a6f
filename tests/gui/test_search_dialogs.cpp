// Search and replace on a document window: the dialogs, their histories, the
// replace prompt with its answers, repeated searches and where the
// confirmation box goes.
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "editor/ui/controls/combo_box.h"
#include "editor/ui/search_dialogs.h"
#include "editor_window_fixture.h"
#include "foundation/ini_store.h"
#include "modal_answers.h"

using namespace quarn;
using namespace quarn::test;

namespace {

// Counts (and refuses) the confirmation boxes shown while it lives.
class PromptCounter : public QObject {
 public:
  // The filter is installed on the application, so it sees the Show event of every dialog. It is
  // removed in the destructor, so it never outlives the test that made it.
  PromptCounter() { qApp->installEventFilter(this); }
  ~PromptCounter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only confirmation boxes are counted. The reject is queued so that it runs inside the box's
    // own modal loop once that loop has started, instead of during the Show event.
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<TConfirmReplaceDialog*>(watched)) {
        ++count;
        QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
      }
    // Returning false lets the Show event reach the box as usual.
    return false;
  }
  int count = 0;
};

class SearchDialogs : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    // Resets the shared search state, so every test starts with empty histories, default options
    // and no replace mode left over from an earlier test.
    SearchState() = TSearchState{};
  }

  // Fills the next search or replace dialog and confirms it.
  static void AnswerDialog(const std::string& search, const std::string& replace = {},
                           std::function<void(TTextSearchDialog*)> more = {}) {
    // Captures by value because the handler runs later, when the dialog opens, after this
    // function's arguments are gone. It must be queued before ShowSearchDialog, which blocks in
    // the modal dialog.
    WhenModal<TTextSearchDialog>([=](TTextSearchDialog* dialog) {
      dialog->cmbSearchText()->setEditText(QString::fromStdString(search));
      // Only the replace dialog has a replace box, so a Find dialog ignores the replace text.
      if (auto* replaceDialog = qobject_cast<TTextReplaceDialog*>(dialog))
        replaceDialog->cmbReplaceText()->setEditText(QString::fromStdString(replace));
      if (more) more(dialog);
      dialog->accept();
    });
  }

  // Clicks a button of the next confirmation box; seen receives its text and
  // place.
  struct Seen {
    QString text;
    QRect geometry;
  };
  static void AnswerConfirm(const char* button, Seen* seen = nullptr) {
    WhenModal<TConfirmReplaceDialog>([=](TConfirmReplaceDialog* box) {
      // The text and frame geometry are recorded before the click, while the box still exists.
      if (seen) *seen = {box->lblConfirmation()->text(), box->frameGeometry()};
      // Buttons are found by object name, such as "btnYes" or "btnYesToAll".
      box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
  }

  static std::string Text(TfrmChild* child) { return std::string(child->Editor().Text()); }
  static std::string Selected(TfrmChild* child) { return child->Editor().SelectedText(); }
};

TEST_F(SearchDialogs, ReplacingATextByItselfNeverPrompts) {
  TfrmChild* child = Open("same.txt", "a a a");
  PromptCounter prompts;
  AnswerDialog("a", "a");
  ShowSearchDialog(true, child->Editor());
  // Repeats the last search, which is still a replace while replace mode lasts.
  SearchAgain(false, false, child->Editor());
  // Any prompt would have been counted and rejected. Zero prompts, plus an unmodified editor, show
  // that same-text matches are skipped entirely.
  EXPECT_EQ(prompts.count, 0);
  EXPECT_EQ(Text(child), "a a a");
  EXPECT_FALSE(child->Editor().IsModified());
}

TEST_F(SearchDialogs, YesThenFindNextYesThenNoReplacesTwoOfThree) {
  TfrmChild* child = Open("three.txt", "a-a-a");
  Seen seen;
  // Both answers are queued before ShowSearchDialog, which then runs the dialog and the first
  // prompt in one call.
  AnswerConfirm("btnYes", &seen);
  AnswerDialog("a", "b");
  ShowSearchDialog(true, child->Editor());
  EXPECT_EQ(Text(child), "b-a-a");
  EXPECT_EQ(seen.text.toStdString(), "Replace this occurrence of \"a\"?");
  EXPECT_EQ(ActiveConfirmReplaceDialog(), nullptr) << "freed when the search ends";

  AnswerConfirm("btnYes");
  SearchAgain(false, false, child->Editor());
  EXPECT_EQ(Text(child), "b-b-a");

  AnswerConfirm("btnNo");
  SearchAgain(false, false, child->Editor());
  EXPECT_EQ(Text(child), "b-b-a");
  // Positions are 1-based: in "b-b-a" the third "a" is character 5.
  EXPECT_EQ(child->Editor().SelectionStart(), 5) << "the third match stays selected";

  // The replace mode stays until a Find dialog is used.
  AnswerDialog("b");
  // Without "from cursor" the Find dialog searches from the top and selects the first "b" at 1.
  // SearchAgain then moves to the second "b" at 3 and changes no text.
  ShowSearchDialog(false, child->Editor());
  SearchAgain(false, false, child->Editor());
  EXPECT_EQ(Text(child), "b-b-a");
  EXPECT_EQ(child->Editor().SelectionStart(), 3);
}

TEST_F(SearchDialogs, YesToAllReplacesTheRestWithoutAsking) {
  TfrmChild* child = Open("all.txt", "x a a a");
  // The first "a" at 3 is declined. The next SearchAgain answers Yes to all, so the remaining two
  // are replaced without another box.
  AnswerConfirm("btnNo");
  AnswerDialog("a", "bb");
  ShowSearchDialog(true, child->Editor());
  AnswerConfirm("btnYesToAll");
  SearchAgain(false, false, child->Editor());
  EXPECT_EQ(Text(child), "x a bb bb");
  // Undoing once restores all three replacements together, so Yes to all must group its
  // replacements into a single undo step.
  child->SynEdit1()->undo();
  EXPECT_EQ(Text(child), "x a a a") << "one undo step";
}

TEST_F(SearchDialogs, YesBackwardsLeavesTheCaretBeforeTheReplacement) {
  TfrmChild* child = Open("back.txt", "a a");
  // Position 4 is just past the end of the 3-character text.
  child->Editor().SetCaret(4);
  AnswerConfirm("btnYes");
  AnswerDialog("a", "aa", [](TTextSearchDialog* dialog) {
    // The test expects opt2 to select a backwards search (state.backwards in the history test).
    // Searching backwards from the caret finds the last "a" at 3 and makes "a aa".
    dialog->opt2()->setChecked(true);
    dialog->chkFromCursor()->setChecked(true);
  });
  ShowSearchDialog(true, child->Editor());
  EXPECT_EQ(Text(child), "a aa");
  // Find previous offers the first "a", not the "a" inside the replacement.
  AnswerConfirm("btnYes");
  // The first argument asks for the previous match. The caret must stay before "aa", otherwise the
  // "a" inside it would be offered instead of the first one.
  SearchAgain(true, false, child->Editor());
  EXPECT_EQ(Text(child), "aa aa");
}

TEST_F(SearchDialogs, WithoutFromCursorTheFirstSearchCoversTheWholeText) {
  TfrmChild* child = Open("whole.txt", "ab ab ab");
  // The caret sits at the end, but without "from cursor" the first search still starts at
  // character 1.
  child->Editor().SetCaret(9);
  AnswerDialog("ab");
  ShowSearchDialog(false, child->Editor());
  EXPECT_EQ(child->Editor().SelectionStart(), 1);
  SearchAgain(false, false, child->Editor());
  EXPECT_EQ(child->Editor().SelectionStart(), 4);

  // Caret 5 is inside the second "ab" (a=4, b=5), so a search from the cursor skips it and finds
  // the third at 7.
  child->Editor().SetCaret(5);
  AnswerDialog("ab", {}, [](TTextSearchDialog* dialog) { dialog->chkFromCursor()->setChecked(true); });
  ShowSearchDialog(false, child->Editor());
  EXPECT_EQ(child->Editor().SelectionStart(), 7);
}

TEST_F(SearchDialogs, DialogStartsWithTheSelectionOnOneLineElseTheWordAtTheCaret) {
  TfrmChild* child = Open("prefill.txt", "one two\r\nthree");
  struct Case {
    int anchor;
    int caret;
    const char* expected;
  };
  // Positions are 1-based: 5..8 covers "two" on line one. 5..13 spans the line break, so the word
  // at caret 13 ("three") is used. An empty selection at 2 gives the word "one".
  for (const Case& c : {Case{5, 8, "two"}, Case{5, 13, "three"}, Case{2, 2, "one"}}) {
    child->Editor().SetSelection(c.anchor, c.caret);
    QString shown;
    WhenModal<TTextSearchDialog>([&](TTextSearchDialog* dialog) {
      shown = dialog->cmbSearchText()->currentText();
      // Rejected, so nothing is searched and the next case starts from the same text.
      dialog->reject();
    });
    ShowSearchDialog(false, child->Editor());
    EXPECT_EQ(shown.toStdString(), c.expected);
  }
}

TEST_F(SearchDialogs, DialogsKeepTheOptionsAndHistories) {
  TfrmChild* child = Open("history.txt", "x");
  // The stored history is a comma list where a quoted entry may contain commas. It reads as "old"
  // and "a, b".
  WriteIniString(MainSettingsFile(), "SearchRep", "SearchText", "old,\"a, b\"");
  WriteIniBool(MainSettingsFile(), "SearchRep", "WholeWord", true);
  std::vector<std::string> shownHistory;
  bool wholeWordShown = false;
  AnswerDialog("a, b", "r", [&](TTextSearchDialog* dialog) {
    shownHistory = dialog->cmbSearchText()->Items();
    wholeWordShown = dialog->chkWholeWord()->isChecked();
    dialog->chkCase()->setChecked(true);
    dialog->opt2()->setChecked(true);
  });
  ShowSearchDialog(true, child->Editor());
  EXPECT_EQ(shownHistory, (std::vector<std::string>{"old", "a, b"}));
  EXPECT_TRUE(wholeWordShown);
  const TSearchState& state = SearchState();
  // Accepting moves the used text to the front of the history.
  EXPECT_EQ(state.searchHistory, (std::vector<std::string>{"a, b", "old"}));
  EXPECT_EQ(state.replaceHistory, std::vector<std::string>{"r"});
  EXPECT_TRUE(state.matchCase && state.backwards && state.replaceMode);
  EXPECT_EQ(state.searchText, "a, b");

  // A cancelled dialog still keeps its boxes' entries, but moves nothing.
  WhenModal<TTextSearchDialog>([](TTextSearchDialog* dialog) {
    dialog->cmbSearchText()->setEditText("new");
    // After the accepted search, index 1 is "old". Deleting it is kept although the dialog is
    // rejected, while the typed "new" is neither added nor made the search text.
    dialog->cmbSearchText()->setCurrentIndex(1);
    dialog->cmbSearchText()->DeleteSelected();
    dialog->reject();
  });
  ShowSearchDialog(false, child->Editor());
  EXPECT_EQ(state.searchHistory, std::vector<std::string>{"a, b"});
  EXPECT_EQ(state.searchText, "a, b");

  SaveSearchSettings();
  // An entry containing a comma is written back quoted.
  EXPECT_EQ(ReadIniString(MainSettingsFile(), "SearchRep", "SearchText", ""), "\"a, b\"");
  EXPECT_TRUE(ReadIniBool(MainSettingsFile(), "SearchRep", "Case", false));
}

TEST_F(SearchDialogs, ConfirmationBoxGoesAboveAMatchInTheLowerThird) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line\r\n";
  text += "match\r\n";
  for (int i = 0; i < 100; ++i) text += "line\r\n";
  TfrmChild* child = Open("long.txt", text);
  QWidget* area = child->SynEdit1()->parentWidget();
  const QRect areaOnScreen(area->mapToGlobal(QPoint(0, 0)), area->size());
  const int lineHeight = static_cast<int>(child->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
  const int visibleLines = static_cast<int>(child->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
  // There must be enough rows on screen for row 1 and row visibleLines-2 to lie in different
  // thirds of the area.
  ASSERT_GT(visibleLines, 6);

  struct Case {
    const char* name;
    int lineFromTop;  // 0-based line on the screen where the match shows
    bool above;
  };
  for (const Case& c : {Case{"upper part", 1, false}, Case{"lower third", visibleLines - 2, true}}) {
    // Scroll so that the match line shows at the wanted row, and ask.
    child->Editor().SetSelection(child->Editor().LineStart(201), child->Editor().LineStart(201) + 5);
    // The first visible line is 0-based, so 200 minus the row puts the match line at that row.
    child->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                                     static_cast<unsigned long>(200 - c.lineFromTop));
    Pump();
    Seen seen;
    AnswerConfirm("btnNo", &seen);
    EXPECT_EQ(ConfirmReplace(child->Editor(), "match", "x", 1, 201, false), TReplaceAction::Cancel);
    // SelectionStart is 1-based and Scintilla positions are 0-based, hence the -1. The y value is
    // relative to the viewport.
    const long matchY = child->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                                         static_cast<long>(child->Editor().SelectionStart() - 1));
    // Mapped to global coordinates, because the box's frameGeometry is in screen coordinates.
    const int matchTop = child->SynEdit1()->viewport()->mapToGlobal(QPoint(0, static_cast<int>(matchY))).y();
    ASSERT_GT(seen.geometry.height(), 0) << c.name;
    if (c.above) {
      // Checks that the case really puts the match's bottom below two thirds of the area.
      EXPECT_GT(matchTop + lineHeight, areaOnScreen.top() + areaOnScreen.height() * 2 / 3) << c.name;
      EXPECT_EQ(seen.text.toStdString(), "Replace this occurrence of \"match\"?");
      // QRect::bottom() is top+height-1, hence the +1. The box ends 4 pixels above the match.
      EXPECT_EQ(seen.geometry.bottom() + 1, matchTop - 4) << c.name;
    } else {
      // A match higher up gets the box 4 pixels below the match line.
      EXPECT_EQ(seen.geometry.top(), matchTop + lineHeight + 4) << c.name;
    }
  }
}

TEST(ConfirmBoxPlacement, FollowsTheMatchInsideTheArea) {
  // 100 + 300*2/3 = 300.
  const QRect area(100, 100, 600, 300);  // the lower third starts below y 300
  const QSize box(200, 50);
  struct Case {
    const char* name;
    QRect match;
    QRect area;
    QPoint expected;
  };
  for (const Case& c : {
           // Below: y = 120+14+4 = 138. Above, since 290+14 passes 300: y = 290-4-50 = 236. At the
           // edge, 650+200 passes 700, so x = 700-200 = 500. The narrow area of width 150 centres
           // the box: 100+(150-200)/2 = 75.
           Case{"below a match high up", {150, 120, 1, 14}, area, {150, 138}},
           Case{"above a match low down", {150, 290, 1, 14}, area, {150, 236}},
           Case{"moved left at the right edge", {650, 120, 1, 14}, area, {500, 138}},
           Case{"centred over a narrow area", {150, 120, 1, 14}, {100, 100, 150, 300}, {75, 138}},
       }) {
    EXPECT_EQ(ConfirmBoxPosition(c.match, c.area, box), c.expected) << c.name;
  }
}

}  // namespace
