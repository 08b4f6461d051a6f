// Search and replace on an ITextEditor and the process-wide search state.
#include "editor/search.h"

#include <algorithm>

#include "foundation/app_paths.h"
#include "foundation/comma_text.h"
#include "foundation/ini_store.h"
#include "foundation/text_utils.h"

namespace quarn {
namespace {

// The settings file section that holds every search setting.
constexpr std::string_view kSection = "SearchRep";

bool IsWordByte(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  // Bytes of 0x80 and above count as word bytes, so UTF-8 letters never end a whole word.
  return byte >= 0x80 || byte == '_' || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
         (byte >= 'A' && byte <= 'Z');
}

// The matches of one search text inside [scopeStart, scopeEnd) of the text
// (0-based offsets).
class Matcher {
 public:
  Matcher(std::string_view pattern, const TSearchOptions& options)
      : pattern_(options.matchCase ? std::string(pattern) : LowerAscii(pattern)), options_(options) {}

  size_t Size() const { return pattern_.size(); }

  // The first match starting at or after from, or npos.
  size_t Next(std::string_view text, size_t from, size_t scopeEnd) const {
    // A match must end at or before scopeEnd; from past that gives npos.
    for (size_t at = from; at + pattern_.size() <= scopeEnd; ++at)
      if (MatchesAt(text, at)) return at;
    return std::string_view::npos;
  }

  // The last match ending at or before to and starting at or after
  // scopeStart, or npos.
  size_t Previous(std::string_view text, size_t to, size_t scopeStart) const {
    if (to < pattern_.size()) return std::string_view::npos;
    // The post-decrement tries starts from to - size down to scopeStart. Example: with to 10 and
    // size 3, it tries 7, 6 and so on, so every match ends at or before 10.
    for (size_t at = to - pattern_.size() + 1; at-- > scopeStart;)
      if (MatchesAt(text, at)) return at;
    return std::string_view::npos;
  }

 private:
  bool MatchesAt(std::string_view text, size_t at) const {
    for (size_t i = 0; i < pattern_.size(); ++i) {
      const char ch = options_.matchCase ? text[at + i] : LowerAscii(text[at + i]);
      if (ch != pattern_[i]) return false;
    }
    if (!options_.wholeWord) return true;
    const size_t end = at + pattern_.size();
    // The neighbours are checked in the whole text, so a word running past the scope's edges does
    // not match.
    return (at == 0 || !IsWordByte(text[at - 1])) && (end >= text.size() || !IsWordByte(text[end]));
  }

  std::string pattern_;
  TSearchOptions options_;
};

// 1-based line and byte column of a 1-based position.
std::pair<int, int> LineAndColumn(const ITextEditor& editor, int position) {
  int low = 1;
  int high = editor.LineCount();
  while (low < high) {
    // Upper middle, so low always moves when the test passes and the search cannot stall. The
    // answer is the last line starting at or before position.
    const int middle = (low + high + 1) / 2;
    if (editor.LineStart(middle) <= position) low = middle;
    else high = middle - 1;
  }
  return {low, position - editor.LineStart(low) + 1};
}

}  // namespace

int SearchReplace(ITextEditor& editor, std::string_view searchText, std::string_view replaceText,
                  const TSearchOptions& options, int from, const TReplaceTextEvent& onReplaceText) {
  // An empty search answers 0 without opening an undo block.
  if (searchText.empty()) return 0;
  const Matcher matcher(searchText, options);
  // Selected-only applies only when something is selected.
  const bool inSelection = options.selectedOnly && editor.SelectionStart() != editor.SelectionEnd();
  size_t scopeStart = inSelection ? static_cast<size_t>(editor.SelectionStart() - 1) : 0;
  size_t scopeEnd = inSelection ? static_cast<size_t>(editor.SelectionEnd() - 1)
                                : static_cast<size_t>(editor.Length());
  size_t current = options.backwards ? scopeEnd : scopeStart;
  // The 1-based from becomes a 0-based offset held inside the scope.
  if (!options.entireScope) current = std::clamp(static_cast<size_t>(std::max(from - 1, 0)), scopeStart, scopeEnd);

  // A read-only text is searched, never changed.
  const bool replace = options.replace && !editor.IsReadOnly();
  // A ReplaceAll answer from the prompt can still turn this on.
  bool replaceAll = options.replaceAll && !editor.IsReadOnly();
  // Prompting needs a callback.
  bool prompt = options.prompt && onReplaceText;
  const std::string search(searchText);
  const std::string replacement(replaceText);
  int found = 0;
  editor.BeginUndoBlock();
  while (true) {
    // Read again on each pass, because every replacement changes the text.
    const std::string_view text = editor.Text();
    const size_t at = options.backwards ? matcher.Previous(text, current, scopeStart)
                                        : matcher.Next(text, current, scopeEnd);
    if (at == std::string_view::npos) break;
    const int start = static_cast<int>(at) + 1;
    const int end = start + static_cast<int>(matcher.Size());
    // The anchor goes first, so the caret ends up at the far side.
    if (options.backwards) editor.SetSelection(end, start);
    else editor.SetSelection(start, end);
    ++found;
    // A plain search stops at its first match.
    if (!replace && !replaceAll) break;

    TReplaceAction action = TReplaceAction::Replace;
    if (prompt) {
      const auto [line, column] = LineAndColumn(editor, start);
      action = onReplaceText(search, replacement, line, column);
      if (action == TReplaceAction::Cancel) break;
    }
    size_t after = at + matcher.Size();
    if (action == TReplaceAction::Skip) {
      // A skipped match is not counted.
      --found;
    } else {
      if (action == TReplaceAction::ReplaceAll) {
        replaceAll = true;
        // After ReplaceAll, the remaining matches are replaced without asking.
        prompt = false;
      }
      // The change in length, not the replacement's size, moves the scope:
      // a text that refused the change must not be searched at the same
      // place again.
      const int lengthBefore = editor.Length();
      editor.ReplaceSelection(replacement);
      const int grown = editor.Length() - lengthBefore;
      after += grown;
      scopeEnd += grown;
    }
    // A single replace or a skip ends the search after one match.
    if (!replaceAll) break;
    // Forward, the search resumes after the replaced text, so it is never searched again.
    // Backward, it resumes at the match's start, which the replacement after it does not move.
    current = options.backwards ? at : after;
  }
  // Every replacement of one call is undone as one step.
  editor.EndUndoBlock();
  return found;
}

TSearchState& SearchState() {
  // One state, made on first use, shared by every caller in the process.
  static TSearchState state;
  return state;
}

void LoadSearchSettings() {
  TSearchState& state = SearchState();
  const IniFile ini(MainSettingsFile());
  state.matchCase = ini.ReadBool(kSection, "Case", false);
  state.wholeWord = ini.ReadBool(kSection, "WholeWord", false);
  state.selectedOnly = ini.ReadBool(kSection, "Selected", false);
  state.fromCursor = ini.ReadBool(kSection, "FromCursor", false);
  state.backwards = ini.ReadBool(kSection, "Backwards", false);
  state.searchHistory = ParseCommaText(ini.ReadString(kSection, "SearchText", ""));
  state.replaceHistory = ParseCommaText(ini.ReadString(kSection, "RepText", ""));
  // SaveSearchSettings writes only after this flag is set.
  state.settingsLoaded = true;
}

void SaveSearchSettings() {
  const TSearchState& state = SearchState();
  // Saving before loading would write the defaults over the stored settings, so nothing is written
  // until they were read.
  if (!state.settingsLoaded) return;
  IniFile ini(MainSettingsFile());
  ini.WriteBool(kSection, "Case", state.matchCase);
  ini.WriteBool(kSection, "WholeWord", state.wholeWord);
  ini.WriteBool(kSection, "Selected", state.selectedOnly);
  ini.WriteBool(kSection, "FromCursor", state.fromCursor);
  ini.WriteBool(kSection, "Backwards", state.backwards);
  ini.WriteString(kSection, "SearchText", CommaTextOf(state.searchHistory));
  ini.WriteString(kSection, "RepText", CommaTextOf(state.replaceHistory));
}

int SearchAgainIn(ITextEditor& editor, bool backwards, bool first, const TReplaceTextEvent& onReplaceText) {
  const TSearchState& state = SearchState();
  const int selectionStart = editor.SelectionStart();
  const int selectionEnd = editor.SelectionEnd();
  int from = editor.Caret();
  // A first search includes the selected text; a repeat starts beyond the
  // match it selected, whichever way it goes.
  if (selectionStart != selectionEnd) from = (backwards == first) ? selectionEnd : selectionStart;

  TSearchOptions options;
  options.matchCase = state.matchCase;
  options.wholeWord = state.wholeWord;
  options.backwards = backwards;
  options.entireScope = !state.continueFromCaret;
  options.selectedOnly = state.selectedOnly;
  // Replace mode turns on replacing, replacing all and prompting together, so each match is
  // offered to the callback in turn.
  options.replace = options.replaceAll = options.prompt = state.replaceMode;
  const int found = SearchReplace(editor, state.searchText, state.replaceText, options, from, onReplaceText);
  if (found == 0) {
    const int to = backwards ? editor.SelectionStart() : editor.SelectionEnd();
    // With no match, the selection shrinks to its edge in the search direction.
    editor.SetSelection(to, to);
  }
  return found;
}

std::string InitialSearchText(const ITextEditor& editor) {
  const std::string selected = editor.SelectedText();
  // A selection is used only when it holds no line break; otherwise the word at the caret is used.
  if (!selected.empty() && selected.find_first_of("\r\n") == std::string::npos) return selected;
  return editor.WordAtCaret();
}

void MoveToTopOfHistory(std::vector<std::string>& history, const std::string& text) {
  if (text.empty()) return;
  // Every equal entry is removed first, so the text appears once, at the front.
  std::erase(history, text);
  history.insert(history.begin(), text);
}


}  // namespace quarn
