// Setting up the highlighter of a language kind with its stored settings,
// and highlighting a whole text into named runs.
#include "editor/highlighter_setup.h"

#include "editor/file_types.h"
#include "editor/highlighter_settings.h"
#include "editor/highlighters/highlighter_registry.h"
#include "editor/multi_highlighter.h"

namespace quarn {

namespace {

// This gives null both for a single highlighter and for a null pointer, so callers can test one
// result.
const TSynMultiSyn* AsComposite(const TSynHighlighter* highlighter) {
  return dynamic_cast<const TSynMultiSyn*>(highlighter);
}

// Kind 1 maps to the HTML set and kinds 13 and 14 to the script-host set; every other kind is
// Custom, meaning one highlighter or none.
TSynMultiSyn::SchemeSet SchemeSetOfKind(int kind) {
  switch (kind) {
    case kKindHtml: return TSynMultiSyn::SchemeSet::Html;
    case kKindWsf:
    case kKindWsc: return TSynMultiSyn::SchemeSet::ScriptHost;
    default: return TSynMultiSyn::SchemeSet::Custom;
  }
}

// Makes the highlighters of the classes in order; empty when one is missing.
std::vector<std::unique_ptr<TSynHighlighter>> CreateAll(const HighlighterFactory& create,
                                                       std::initializer_list<std::string_view> classNames) {
  // Callers index the result by position, so the order of classNames fixes which part is which. If
  // any part cannot be made, the parts already made are freed and an empty vector is returned.
  std::vector<std::unique_ptr<TSynHighlighter>> made;
  for (std::string_view className : classNames) {
    made.push_back(create(className));
    if (!made.back()) return {};
  }
  return made;
}

std::unique_ptr<TSynHighlighter> CreateOfKind(int kind, std::string_view text, const HighlighterFactory& create) {
  switch (SchemeSetOfKind(kind)) {
    case TSynMultiSyn::SchemeSet::Html: {
      // The order HTML, VBScript, JScript, PHP, CSS matches the argument order of
      // MakeHtmlMultiSyn. The text is checked only here, when a new HTML composite is built.
      auto h = CreateAll(create, {"TSynHTMLSyn", "TSynVBScriptSyn", "TSynJScriptSyn", "TSynPHPSyn", "TSynCssSyn"});
      if (h.empty()) return nullptr;
      return MakeHtmlMultiSyn(std::move(h[0]), std::move(h[1]), std::move(h[2]), std::move(h[3]), std::move(h[4]),
                              IsJScriptServerPage(text));
    }
    case TSynMultiSyn::SchemeSet::ScriptHost: {
      // The script-host order puts HTML first, which is why Highlighter(0) is the HTML part in
      // ReloadHighlighterSettings.
      auto h = CreateAll(create, {"TSynHTMLSyn", "TSynJScriptSyn", "TSynVBScriptSyn"});
      if (h.empty()) return nullptr;
      return MakeScriptHostMultiSyn(std::move(h[0]), std::move(h[1]), std::move(h[2]));
    }
    case TSynMultiSyn::SchemeSet::Custom: break;
  }
  const std::string_view className = HighlighterClassOfKind(kind);
  // Kinds without a class (0, 7, 12 and unlisted numbers) give nullptr without calling create.
  return className.empty() ? nullptr : create(className);
}

// The look of one attribute of a highlighter given to another of its
// attributes; nothing when either is missing.
void CopyLook(TSynHighlighter& highlighter, std::string_view from, std::string_view to) {
  const int source = highlighter.AttributeIndex(from);
  const int target = highlighter.AttributeIndex(to);
  if (source < 0 || target < 0) return;
  auto& attributes = highlighter.Attributes();
  // The whole attribute is copied and then its own name restored, so only the colours and style
  // move across.
  const std::string name = attributes[static_cast<size_t>(target)].name;
  attributes[static_cast<size_t>(target)] = attributes[static_cast<size_t>(source)];
  attributes[static_cast<size_t>(target)].name = name;
}

}  // namespace

bool IsHighlighterOfKind(const TSynHighlighter* highlighter, int kind) {
  const TSynMultiSyn::SchemeSet set = SchemeSetOfKind(kind);
  const TSynMultiSyn* composite = AsComposite(highlighter);
  // For a composite kind, only a composite of that exact set qualifies. An HTML composite
  // therefore does not serve kind 13.
  if (set != TSynMultiSyn::SchemeSet::Custom) return composite && composite->Set() == set;
  const std::string_view className = HighlighterClassOfKind(kind);
  // For a kind without a highlighter, only null counts as a match, so an existing highlighter is
  // replaced by none.
  if (className.empty()) return highlighter == nullptr;
  // A composite never counts as a single highlighter, even though its class name might compare
  // equal.
  return highlighter && !composite && highlighter->ClassName() == className;
}

std::unique_ptr<TSynHighlighter> SetupHighlighter(std::unique_ptr<TSynHighlighter> current,
                                                  const std::string& hlIniPath, int kind, std::string_view text,
                                                  const HighlighterFactory& create) {
  // A reused highlighter keeps its current looks; settings are not reloaded for it.
  if (IsHighlighterOfKind(current.get(), kind)) return current;
  // The old highlighter is freed before the new one is made, so it is gone even when creation
  // fails and nullptr comes back.
  current.reset();
  std::unique_ptr<TSynHighlighter> made = CreateOfKind(kind, text, create);
  if (made) ReloadHighlighterSettings(*made, hlIniPath);
  return made;
}

std::unique_ptr<TSynHighlighter> SetupHighlighter(std::unique_ptr<TSynHighlighter> current,
                                                  const std::string& hlIniPath, int kind, std::string_view text) {
  return SetupHighlighter(std::move(current), hlIniPath, kind, text, CreateHighlighter);
}

bool ReloadHighlighterSettings(TSynHighlighter& highlighter, const std::string& hlIniPath) {
  auto* composite = dynamic_cast<TSynMultiSyn*>(&highlighter);
  // With the load call written first, && never skips a load: every part is loaded even after one
  // reports a missing section.
  if (!composite) return LoadHighlighterSettings(highlighter, hlIniPath);
  bool everySection = true;
  for (int i = 0; i < composite->HighlighterCount(); ++i)
    everySection = LoadHighlighterSettings(composite->Highlighter(i), hlIniPath) && everySection;
  if (composite->Set() == TSynMultiSyn::SchemeSet::ScriptHost)
    CopyLook(composite->Highlighter(0), "Reserved word", "Unknown word");
  // Called last, once every part holds its loaded look.
  composite->RefreshAttributes();
  return everySection;
}

std::vector<HighlightRun> HighlightText(const TSynHighlighter* highlighter, std::string_view text) {
  std::vector<HighlightRun> runs;
  if (!highlighter) return runs;
  const TSynMultiSyn* composite = AsComposite(highlighter);
  // The end state of each line feeds the next line, starting from 0, as HighlightLine expects.
  HighlightState state = 0;
  std::vector<HighlightToken> tokens;
  int lastAttribute = -1;
  ForEachTextLine(text, [&](std::string_view line, size_t lineStart) {
    tokens.clear();
    state = highlighter->HighlightLine(line, state, tokens);
    for (const HighlightToken& token : tokens) {
      // This converts to a 1-based position over the whole text. Example: in "abc\r\nxy" the
      // second line starts at offset 5, so a token at 1 starts at 7.
      const int start = static_cast<int>(lineStart) + token.start + 1;
      const int end = start + token.length;
      // Runs merge only when they touch and have the same attribute index. Line-break bytes are
      // never covered by tokens, so a run ending a line never touches the next line's first run.
      if (!runs.empty() && runs.back().end == start && lastAttribute == token.attribute) {
        runs.back().end = end;
        continue;
      }
      if (composite) {
        auto source = composite->SourceOfAttribute(token.attribute);
        runs.push_back({start, end, std::move(source.language), std::move(source.attribute)});
      } else {
        // at() checks the token's attribute index against the attribute list.
        runs.push_back({start, end, highlighter->LanguageName(),
                        highlighter->Attributes().at(static_cast<size_t>(token.attribute)).name});
      }
      lastAttribute = token.attribute;
    }
    return true;
  });
  return runs;
}

std::string HighlighterNameAt(const TSynHighlighter* highlighter, std::string_view text, int position) {
  if (!highlighter) return {};
  // Only a composite can answer differently by position; a single highlighter gives its language
  // name wherever the position is.
  if (const TSynMultiSyn* composite = AsComposite(highlighter)) return composite->HighlighterAt(text, position);
  return highlighter->LanguageName();
}

}  // namespace quarn
