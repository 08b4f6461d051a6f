// Search and replace on a text editor: scope, direction, case and whole
// words, the replace prompt's answers, repeated searches, the search
// settings and the comma text of the histories.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/search.h"
#include "foundation/app_paths.h"
#include "foundation/comma_text.h"
#include "foundation/ini_store.h"
#include "test_support.h"

namespace quarn {
namespace {

// An editor over a string: the selection is an anchor and a caret (0-based).
class MemoryEditor : public ITextEditor {
 public:
  // Positions given to or returned by the interface are 1-based; anchor_ and caret_ hold 0-based
  // offsets.
  explicit MemoryEditor(std::string text) : text_(std::move(text)) {}

  std::string_view Text() const override { return text_; }
  int Length() const override { return static_cast<int>(text_.size()); }
  // Counts '\n' only, so "a\r\nb" has 2 lines.
  int LineCount() const override { return static_cast<int>(std::count(text_.begin(), text_.end(), '\n')) + 1; }
  int LineStart(int line) const override {
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = text_.find('\n', at) + 1;
    return static_cast<int>(at) + 1;
  }
  int Caret() const override { return caret_ + 1; }
  // Setting the caret also collapses the selection onto it.
  void SetCaret(int position) override { anchor_ = caret_ = Clamp(position - 1); }
  int SelectionStart() const override { return std::min(anchor_, caret_) + 1; }
  int SelectionEnd() const override { return std::max(anchor_, caret_) + 1; }
  // The start becomes the anchor and the end the caret, so an end before the start makes a
  // backward selection with the caret at its left side.
  void SetSelection(int start, int end) override {
    anchor_ = Clamp(start - 1);
    caret_ = Clamp(end - 1);
  }
  // The substring is taken between the selection's two sides, whatever its direction.
  std::string SelectedText() const override {
    return text_.substr(SelectionStart() - 1, SelectionEnd() - SelectionStart());
  }
  // When changes are refused the text and the selection stay as they were; otherwise the caret
  // lands after the inserted text.
  void ReplaceSelection(std::string_view text) override {
    if (refuseChanges) return;
    const int start = SelectionStart() - 1;
    text_.replace(start, SelectionEnd() - 1 - start, text);
    anchor_ = caret_ = start + static_cast<int>(text.size());
  }
  void InsertText(int position, std::string_view text) override { text_.insert(position - 1, text); }
  void BeginUndoBlock() override {}
  void EndUndoBlock() override {}
  void ClearUndo() override {}
  bool IsModified() const override { return false; }
  void SetModified(bool) override {}
  bool IsReadOnly() const override { return readOnly_; }
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  // Widens from the caret over letters, digits and '_' in both directions. A caret between two
  // separators gives an empty string.
  std::string WordAtCaret() const override {
    auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    int start = caret_;
    int end = caret_;
    while (start > 0 && word(text_[start - 1])) --start;
    while (end < Length() && word(text_[end])) ++end;
    return text_.substr(start, end - start);
  }
  std::string HighlighterAt(int) const override { return {}; }

  // Changes are dropped without the text saying it is read-only (as a
  // locked part of a text would).
  bool refuseChanges = false;

 private:
  // Keeps every offset within 0 to Length(), so out-of-range positions stick to the text's ends.
  int Clamp(int offset) const { return std::clamp(offset, 0, Length()); }

  std::string text_;
  bool readOnly_ = false;
  int anchor_ = 0;
  int caret_ = 0;
};

// A 1-based start and an end-exclusive end, as SelectionStart and SelectionEnd report them.
struct Found {
  int start;
  int end;
  bool operator==(const Found&) const = default;
};

// For "forwards from the caret", "ab ab ab" from 2 skips the match at 1 because it starts before
// the caret and selects 4..6. "from" is the 1-based start position of the search.
TEST(Search, FindsByScopeDirectionCaseAndWholeWord) {
  struct Case {
    const char* name;
    const char* text;
    const char* search;
    TSearchOptions options;
    int from;
    Found expected;  // {0, 0}: not found
  };
  TSearchOptions backwards;
  backwards.backwards = true;
  TSearchOptions entire;
  entire.entireScope = true;
  TSearchOptions entireBackwards = entire;
  entireBackwards.backwards = true;
  TSearchOptions matchCase;
  matchCase.matchCase = true;
  TSearchOptions wholeWord;
  wholeWord.wholeWord = true;
  for (const Case& c : {
           Case{"forwards from the caret", "ab ab ab", "ab", {}, 2, {4, 6}},
           Case{"a match starting at the caret", "ab ab", "ab", {}, 4, {4, 6}},
           Case{"nothing after the caret", "ab ab", "ab", {}, 5, {0, 0}},
           Case{"backwards ending at the caret", "ab ab ab", "ab", backwards, 6, {4, 6}},
           Case{"backwards never past the caret", "ab ab", "ab", backwards, 5, {1, 3}},
           Case{"whole text ignores the caret", "ab ab", "ab", entire, 6, {1, 3}},
           Case{"whole text backwards starts at the end", "ab ab", "ab", entireBackwards, 1, {4, 6}},
           Case{"case ignored by default", "x FOO", "foo", {}, 1, {3, 6}},
           Case{"matching case", "Foo foo", "foo", matchCase, 1, {5, 8}},
           Case{"whole words skip parts of words", "catalog _cat cat", "cat", wholeWord, 1, {14, 17}},
           Case{"a byte above 127 is part of a word", "\xc3\xa9" "cat cat", "cat", wholeWord, 1, {7, 10}},
           Case{"whole word at the text's ends", "cat", "cat", wholeWord, 1, {1, 4}},
           Case{"across a line break", "a\r\nb", "\r\nb", {}, 1, {2, 5}},
           Case{"empty search text", "abc", "", entire, 1, {0, 0}},
       }) {
    MemoryEditor editor(c.text);
    // No replace option is set, so the call only selects the match and returns 1 or 0.
    const int found = SearchReplace(editor, c.search, "", c.options, c.from);
    const Found selection{editor.SelectionStart(), editor.SelectionEnd()};
    if (c.expected == Found{0, 0}) {
      EXPECT_EQ(found, 0) << c.name;
    } else {
      EXPECT_EQ(found, 1) << c.name;
      EXPECT_EQ(selection, c.expected) << c.name;
      // The caret sits at the far side of the match in the search direction.
      EXPECT_EQ(editor.Caret(), c.options.backwards ? c.expected.start : c.expected.end) << c.name;
    }
  }
}

// Selection 4..11 covers "[ab ab]", so only the two matches inside are replaced, and the call
// returns 2.
TEST(Search, SelectedOnlyStaysInsideTheSelection) {
  MemoryEditor editor("ab [ab ab] ab");
  editor.SetSelection(4, 11);
  TSearchOptions options;
  options.selectedOnly = options.entireScope = options.replace = options.replaceAll = true;
  EXPECT_EQ(SearchReplace(editor, "ab", "X", options, 1), 2);
  EXPECT_EQ(editor.Text(), "ab [X X] ab");
}

TEST(Search, ReplaceAnswersDecideWhatIsReplaced) {
  struct Case {
    const char* name;
    std::vector<TReplaceAction> answers;
    const char* text;
    int found;
  };
  for (const Case& c : {
           Case{"skip, replace, skip", {TReplaceAction::Skip, TReplaceAction::Replace, TReplaceAction::Skip},
                "a-B-a", 1},
           Case{"cancel stops at once", {TReplaceAction::Cancel}, "a-a-a", 1},
           Case{"replace all stops asking", {TReplaceAction::Skip, TReplaceAction::ReplaceAll}, "a-B-B", 2},
       }) {
    MemoryEditor editor("a-a-a");
    TSearchOptions options;
    options.entireScope = options.replace = options.replaceAll = options.prompt = true;
    size_t asked = 0;
    std::vector<std::pair<int, int>> places;
    // Each prompt receives the search and replace texts plus the match's 1-based line and column,
    // and returns the action to take.
    const int found = SearchReplace(editor, "a", "B", options, 1,
                                    [&](const std::string& search, const std::string& replace, int line, int column) {
                                      EXPECT_EQ(search, "a");
                                      EXPECT_EQ(replace, "B");
                                      places.emplace_back(line, column);
                                      // at() throws if there are more prompts than answers, so an
                                      // extra prompt fails the case.
                                      return c.answers.at(asked++);
                                    });
    // Cancel ends after one prompt and ReplaceAll ends prompting. Every case still asks once per
    // answer it lists.
    EXPECT_EQ(asked, c.answers.size()) << c.name;
    EXPECT_EQ(editor.Text(), c.text) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
    EXPECT_EQ(places.front(), std::make_pair(1, 1)) << c.name;
  }
}

TEST(Search, ReplaceAllNeverSearchesItsOwnReplacements) {
  TSearchOptions options;
  options.entireScope = options.replace = options.replaceAll = true;
  MemoryEditor forwards("a\r\na a");
  // Searching resumes after each inserted "aa", so the 3 original matches give exactly 3
  // replacements and no endless loop.
  EXPECT_EQ(SearchReplace(forwards, "a", "aa", options, 1), 3);
  EXPECT_EQ(forwards.Text(), "aa\r\naa aa");

  options.backwards = true;
  MemoryEditor backwards("xa xa");
  // Going backwards, the search resumes before each replacement, so "xaxa" is not found again.
  EXPECT_EQ(SearchReplace(backwards, "xa", "xaxa", options, 1), 2);
  EXPECT_EQ(backwards.Text(), "xaxa xaxa");
}

// Whether the editor reports read-only or drops edits silently, the matches stay, and replace-all
// must still return.
TEST(Search, ATextThatKeepsItsMatchesEndsReplaceAll) {
  TSearchOptions options;
  options.entireScope = options.replace = options.replaceAll = true;
  for (const bool readOnly : {true, false}) {
    MemoryEditor editor("aa aa");
    editor.SetReadOnly(readOnly);
    editor.refuseChanges = true;
    SearchReplace(editor, "aa", "", options, 1);
    EXPECT_EQ(editor.Text(), "aa aa") << readOnly;
  }
}

TEST(Search, PromptReportsLineAndColumnOfTheMatch) {
  MemoryEditor editor("one\r\ntwo three");
  TSearchOptions options;
  options.entireScope = options.replace = options.replaceAll = options.prompt = true;
  std::pair<int, int> place;
  SearchReplace(editor, "three", "3", options, 1, [&](const std::string&, const std::string&, int line, int column) {
    place = {line, column};
    return TReplaceAction::Cancel;
  });
  EXPECT_EQ(place, std::make_pair(2, 5));
  EXPECT_EQ(editor.SelectedText(), "three");
}

class SearchStateTest : public ::testing::Test {
 protected:
  // Resets the global search state and points the settings file into a temporary folder, so saves
  // never touch real settings.
  void SetUp() override {
    SearchState() = TSearchState{};
    Paths().mainSettingsFile = (test::MakeTempDir("search") / "qnscript.ini").string();
  }
};

TEST_F(SearchStateTest, WholeTextFirstThenFromTheCaret) {
  MemoryEditor editor("ab ab ab");
  editor.SetCaret(9);
  SearchState().searchText = "ab";
  // The true argument makes this first search cover the whole text, so the caret at the end still
  // finds 1.
  ASSERT_EQ(SearchAgainIn(editor, false, true, {}), 1);
  EXPECT_EQ(editor.SelectionStart(), 1);
  SearchState().continueFromCaret = true;
  ASSERT_EQ(SearchAgainIn(editor, false, false, {}), 1);
  EXPECT_EQ(editor.SelectionStart(), 4);
  // A repeated backward search starts before the current match at 4..6, so it reaches 1.
  ASSERT_EQ(SearchAgainIn(editor, true, false, {}), 1);
  EXPECT_EQ(editor.SelectionStart(), 1);
}

TEST_F(SearchStateTest, FirstSearchFindsTheSelectedTextItself) {
  SearchState().continueFromCaret = true;
  SearchState().searchText = "ab";
  for (const bool backwards : {false, true}) {
    MemoryEditor editor("ab ab ab");
    editor.SetSelection(4, 6);
    // On a first search the selected text itself counts as the match, in both directions.
    ASSERT_EQ(SearchAgainIn(editor, backwards, true, {}), 1) << backwards;
    EXPECT_EQ(editor.SelectionStart(), 4) << backwards;
  }
}

TEST_F(SearchStateTest, NothingFoundCollapsesTheSelectionInTheDirection) {
  SearchState().continueFromCaret = true;
  for (const char* search : {"zz", ""}) {
    SearchState().searchText = search;
    for (const bool backwards : {false, true}) {
      MemoryEditor editor("ab cd");
      editor.SetSelection(1, 3);
      EXPECT_EQ(SearchAgainIn(editor, backwards, false, {}), 0);
      EXPECT_EQ(editor.SelectionStart(), editor.SelectionEnd());
      // An empty search text fails the same way: the caret goes to the selection's end going
      // forwards (3) or its start going backwards (1).
      EXPECT_EQ(editor.Caret(), backwards ? 1 : 3) << search << backwards;
    }
  }
}

TEST_F(SearchStateTest, ReplaceModePromptsAndAnIdenticalAnswerSkipsAll) {
  SearchState().replaceMode = true;
  SearchState().searchText = "a";
  SearchState().replaceText = "a";
  MemoryEditor editor("a a");
  int asked = 0;
  // Replace mode prompts for each of the two matches. Both are skipped, so the call returns 0 and
  // the text is unchanged.
  EXPECT_EQ(SearchAgainIn(editor, false, true,
                          [&](const std::string&, const std::string&, int, int) {
                            ++asked;
                            return TReplaceAction::Skip;
                          }),
            0);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(editor.Text(), "a a");
}

TEST_F(SearchStateTest, InitialTextIsASingleLineSelectionElseTheWordAtTheCaret) {
  MemoryEditor editor("first line\r\nsecond");
  editor.SetSelection(7, 11);
  EXPECT_EQ(InitialSearchText(editor), "line");
  // A selection across the line break is not used; the caret at 3 gives the word "first" instead.
  editor.SetSelection(14, 3);
  EXPECT_EQ(InitialSearchText(editor), "first");
  editor.SetCaret(15);
  EXPECT_EQ(InitialSearchText(editor), "second");
}

// History entries with commas, quotes, outer spaces and an empty string must survive the comma
// text unchanged.
TEST_F(SearchStateTest, SettingsRoundTripWithAwkwardHistoryEntries) {
  const std::vector<std::string> history = {"a, b", "say \"hi\"", " padded ", "plain text", ""};
  // Loading first marks the settings as loaded, which lets the save below write them.
  LoadSearchSettings();
  TSearchState& state = SearchState();
  state.matchCase = state.wholeWord = state.selectedOnly = state.fromCursor = state.backwards = true;
  state.searchHistory = history;
  state.replaceHistory = {"\"quoted\""};
  SaveSearchSettings();

  state = TSearchState{};
  LoadSearchSettings();
  EXPECT_TRUE(state.settingsLoaded);
  EXPECT_TRUE(state.matchCase && state.wholeWord && state.selectedOnly && state.fromCursor && state.backwards);
  EXPECT_EQ(state.searchHistory, history);
  EXPECT_EQ(state.replaceHistory, std::vector<std::string>{"\"quoted\""});
}

// SetUp reset the state, so the settings are unloaded and the save must leave the stored "kept"
// alone.
TEST_F(SearchStateTest, UnloadedSettingsAreNeverWritten) {
  WriteIniString(MainSettingsFile(), "SearchRep", "SearchText", "kept");
  SearchState().searchHistory = {};
  SaveSearchSettings();
  EXPECT_EQ(ReadIniString(MainSettingsFile(), "SearchRep", "SearchText", ""), "kept");
}

// An existing entry moves to the top, a new one is inserted at the top, and an empty text leaves
// the history unchanged.
TEST(SearchHistory, MovesATextToTheTop) {
  std::vector<std::string> history = {"a", "b", "c"};
  MoveToTopOfHistory(history, "c");
  EXPECT_EQ(history, (std::vector<std::string>{"c", "a", "b"}));
  MoveToTopOfHistory(history, "d");
  MoveToTopOfHistory(history, "");
  EXPECT_EQ(history, (std::vector<std::string>{"d", "c", "a", "b"}));
}

}  // namespace
}  // namespace quarn
