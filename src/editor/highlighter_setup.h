// Setting up the highlighter of a language kind with its stored settings,
// and highlighting a whole text into named runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/highlighter.h"

namespace quarn {

// Makes a highlighter by its class name; nullptr for a class it cannot make.
using HighlighterFactory = std::function<std::unique_ptr<TSynHighlighter>(std::string_view className)>;

// Whether highlighter is what kind asks for: the composite of the HTML set
// for kind 1, the composite of the script host set for 13 and 14 (so a
// page's composite does not serve a ".wsf" file), the single highlighter of
// the kind's class otherwise, and none for kinds without a highlighter.
bool IsHighlighterOfKind(const TSynHighlighter* highlighter, int kind);

// The highlighter after setting up kind: current itself when it already is
// what kind asks for; otherwise current is freed and the kind's highlighter
// made (none for kinds 0, 7 and 12, or when create cannot make every part)
// and given its settings from hlIniPath. text is the document's text; it
// decides the language of the server blocks of a new HTML composite.
std::unique_ptr<TSynHighlighter> SetupHighlighter(std::unique_ptr<TSynHighlighter> current,
                                                  const std::string& hlIniPath, int kind, std::string_view text,
                                                  const HighlighterFactory& create);
// The same with the highlighters of the registry.
std::unique_ptr<TSynHighlighter> SetupHighlighter(std::unique_ptr<TSynHighlighter> current,
                                                  const std::string& hlIniPath, int kind, std::string_view text);

// Loads the stored settings of a highlighter: of a composite, those of each
// highlighter it owns, then the markers' backgrounds (and, in the script
// host set, the default highlighter's "Unknown word" takes the look of its
// "Reserved word"). True when every attribute had its section.
bool ReloadHighlighterSettings(TSynHighlighter& highlighter, const std::string& hlIniPath);

// One coloured run of a text: 1-based positions, end exclusive, with the
// language name of the highlighter that coloured it and the attribute name.
struct HighlightRun {
  int start = 0;
  int end = 0;
  std::string highlighter;
  std::string attribute;
};

// Highlights text (CR LF, LF or CR breaks) from its first line; positions
// count over text as given. Adjacent runs of one attribute merge; runs end
// at line breaks. Nothing without a highlighter.
std::vector<HighlightRun> HighlightText(const TSynHighlighter* highlighter, std::string_view text);

// The language name in effect at a 1-based position of text: the
// composite's answer, a single highlighter's language name, or empty
// without a highlighter.
std::string HighlighterNameAt(const TSynHighlighter* highlighter, std::string_view text, int position);

}  // namespace quarn
