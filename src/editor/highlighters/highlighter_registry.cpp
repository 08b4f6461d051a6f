// The registry of the single-language highlighters: their designed class
// names and a factory that makes one by class name.
#include "editor/highlighters/highlighter_registry.h"

#include <array>

#include "editor/highlighters/highlight_scan.h"
#include "editor/highlighters/syn_asm_syn.h"
#include "editor/highlighters/syn_bat_syn.h"
#include "editor/highlighters/syn_css_syn.h"
#include "editor/highlighters/syn_dfm_syn.h"
#include "editor/highlighters/syn_html_syn.h"
#include "editor/highlighters/syn_ini_syn.h"
#include "editor/highlighters/syn_jscript_syn.h"
#include "editor/highlighters/syn_pas_syn.h"
#include "editor/highlighters/syn_php_syn.h"
#include "editor/highlighters/syn_vbscript_syn.h"
#include "editor/highlighters/syn_xml_syn.h"

namespace quarn {
namespace {

// Pairs a class name with the function that makes that class.
struct Entry {
  std::string_view className;
  std::unique_ptr<TSynHighlighter> (*create)();
};

// One creation function is instantiated per class, so each table entry can hold a plain function
// pointer.
template <typename T>
std::unique_ptr<TSynHighlighter> Make() {
  return std::make_unique<T>();
}

// The order of this table is both the order lookups try and the order HighlighterClassNames
// reports.
constexpr std::array<Entry, 11> kEntries{{
    {"TSynHTMLSyn", Make<TSynHTMLSyn>},
    {"TSynCssSyn", Make<TSynCssSyn>},
    {"TSynVBScriptSyn", Make<TSynVBScriptSyn>},
    {"TSynJScriptSyn", Make<TSynJScriptSyn>},
    {"TSynPHPSyn", Make<TSynPHPSyn>},
    {"TSynIniSyn", Make<TSynIniSyn>},
    {"TSynXMLSyn", Make<TSynXMLSyn>},
    {"TSynAsmSyn", Make<TSynAsmSyn>},
    {"TSynPasSyn", Make<TSynPasSyn>},
    {"TSynDfmSyn", Make<TSynDfmSyn>},
    {"TSynBatSyn", Make<TSynBatSyn>},
}};

}  // namespace

std::unique_ptr<TSynHighlighter> CreateHighlighter(std::string_view className) {
  // A linear search ignoring ASCII case. The first matching entry makes the highlighter, and
  // nullptr is returned when no name matches.
  for (const Entry& entry : kEntries)
    if (EqualsIgnoreCase(entry.className, className)) return entry.create();
  return nullptr;
}

const std::vector<std::string>& HighlighterClassNames() {
  // Built once, on the first call. It is a function-local static, so initialisation is thread-safe
  // in C++11 and later, and every call returns the same vector.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> result;
    for (const Entry& entry : kEntries) result.emplace_back(entry.className);
    return result;
  }();
  return names;
}

}  // namespace quarn
