// Search and replace on an ITextEditor: the search run with its options and
// replace prompt, and the process-wide search state with its settings.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/text_editor.h"

namespace quarn {

struct TSearchOptions {
  bool matchCase = false;
  bool wholeWord = false;
  bool backwards = false;
  bool entireScope = false;   // the whole scope, not from the start position on
  bool selectedOnly = false;  // the scope is the selection (when there is one)
  bool replace = false;
  bool replaceAll = false;
  bool prompt = false;        // every match is offered to the replace event
};

// The answer of the replace event for one match.
enum class TReplaceAction { Replace, Skip, ReplaceAll, Cancel };

// Called while prompting, with the match selected in the editor; line and
// column (bytes) are 1-based and give the match's start.
using TReplaceTextEvent = std::function<TReplaceAction(const std::string& searchText,
                                                       const std::string& replaceText, int line, int column)>;

// Finds searchText in the editor from position from (1-based; forwards the
// first match starting at or after it, backwards the last one ending at or
// before it) or, with entireScope, from the scope's start (end when
// backwards). A found match is selected, the caret at its end (at its start
// when backwards). Without replace the search stops at the first match.
// With replace, each match is replaced (after the event's answer when
// prompting: Skip leaves it, ReplaceAll replaces it and every later one
// without asking, Cancel stops); without replaceAll it stops after the
// first match. A read-only text is only searched. The replacements of one
// run are one undo step. Answers the number of matches found and not skipped; 0 for
// an empty searchText. ASCII letters compare without case unless matchCase;
// a whole word has no letter, digit, '_' or byte above 127 on either side.
int SearchReplace(ITextEditor& editor, std::string_view searchText, std::string_view replaceText,
                  const TSearchOptions& options, int from, const TReplaceTextEvent& onReplaceText = {});

// The search state shared by every document for the whole run.
struct TSearchState {
  bool matchCase = false;
  bool wholeWord = false;
  bool selectedOnly = false;
  bool fromCursor = false;
  bool backwards = false;
  bool replaceMode = false;
  std::string searchText;
  std::string replaceText;
  std::vector<std::string> searchHistory;
  std::vector<std::string> replaceHistory;
  bool continueFromCaret = false;
  bool settingsLoaded = false;
};

TSearchState& SearchState();

// Reads the options and histories from [SearchRep] of the main settings file
// and marks them loaded.
void LoadSearchSettings();
// Writes them back; does nothing when they were never loaded in this run
// (writing the defaults would wipe the stored histories).
void SaveSearchSettings();

// The steps of a repeated search that need no window: with first and a
// selection, the search starts at the selection's start (its end when
// backwards) so that the selected text itself is found; a repeat starts at
// the selection's far side in its direction (so Find previous after Find
// next does not find the same match again); the options come
// from the state (replace, replace all and prompt in replace mode). When
// nothing was found, the selection collapses to its end (start when
// backwards). Answers the result of SearchReplace.
int SearchAgainIn(ITextEditor& editor, bool backwards, bool first, const TReplaceTextEvent& onReplaceText);

// The text a search dialog starts with: the selection when it lies on one
// line, else the word at the caret.
std::string InitialSearchText(const ITextEditor& editor);

// Puts text at the top of history (moving it there when present, compared
// exactly); an empty text changes nothing.
void MoveToTopOfHistory(std::vector<std::string>& history, const std::string& text);



}  // namespace quarn
