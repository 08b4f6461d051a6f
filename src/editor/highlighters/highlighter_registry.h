// The registry of the single-language highlighters: their designed class
// names and a factory that makes one by class name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/highlighter.h"

namespace quarn {

// A new highlighter of the class named (compared ignoring case, for example
// "TSynHTMLSyn" or "tsynhtmlsyn"); nullptr for a name no highlighter has.
std::unique_ptr<TSynHighlighter> CreateHighlighter(std::string_view className);

// The class names of every highlighter CreateHighlighter makes, in the
// designed order (TSynHTMLSyn, TSynCssSyn, … TSynBatSyn).
const std::vector<std::string>& HighlighterClassNames();

}  // namespace quarn
