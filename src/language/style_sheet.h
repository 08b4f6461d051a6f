// The style-sheet functions of the CSS designer and code explorer: the
// selector and rule at a position, rule ends, declarations, collapsed text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class ITextEditor;

// Positions below 1 mean the caret of the editor.
// The selector at the position (inside a declaration block: the selector
// before its "{"); false when there is none (a pseudo-class name counts as none).
bool SelectorAt(int position, const ITextEditor& editor, std::string& selector);
// The rule block "{ ... }" at a selector position (the next block) or inside
// a block; false when there is none.
bool RuleTextAt(int position, const ITextEditor& editor, std::string& ruleText);
// The end (just past the first "}" after the position) of the rule starting
// at the position; true when exactly one "{" comes before that "}" (or, without
// a "}", when no "{" comes at all; end then stays at the position).
bool RuleEndAfter(int position, const ITextEditor& editor, int& end);

// One declaration of a rule body; positions are 1-based in the rule text.
struct TCssDeclaration {
  std::string Name;
  std::string Value;
  int StartPos = 0;    // the name's first character
  int ValueStart = 0;  // the value's first character
  int EndPos = 0;      // just past the ";" (at the closing "}" for the last one)
};
// The declarations of a rule text, scanned from its first "{".
std::vector<TCssDeclaration> ParseDeclarations(std::string_view ruleText);

// Every run of blanks, tabs, CR and LF becomes one blank; with lineBreaks,
// a CR LF follows every ";".
std::string CollapseStyleText(std::string_view text, bool lineBreaks);

}  // namespace quarn
