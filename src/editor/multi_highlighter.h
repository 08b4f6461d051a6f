// The composite highlighter TSynMultiSyn: a default highlighter and schemes
// whose start and end expressions mark blocks that another highlighter colours.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/file_types.h"
#include "editor/highlighter.h"
#include "foundation/regex.h"

namespace quarn {

// A highlighter that switches language inside blocks. Outside a block, the
// earliest match of any scheme's start expression (ties: scheme order)
// opens that scheme's block; inside, the first match of its end expression
// closes it. Both tags are marker tokens; the text between is coloured by
// the scheme's highlighter, the text outside by the default highlighter.
// Expressions are case-insensitive and matched within one line.
//
// A start tag ends at its own '>': the designed start expressions are
// greedy ("<SCRIPT.*>"), but on "<script>a</script><b>" a user means the
// tag "<script>", not the whole line. So start expressions run lazily, and
// a start match that runs past the first '>' after its start is searched
// again in the line cut after that '>' (a tag that names a language only
// in a later tag is not that language's tag).
//
// Attributes: those of every owned highlighter in order (the default one
// first), then one marker attribute per scheme, whose background is that of
// the first attribute of the scheme's highlighter. They are copies:
// RefreshAttributes() takes them again after the owned highlighters changed.
//
// Line states (64 bits): bits 60-63 hold the open scheme + 1 (0: outside
// every block, so at most 15 schemes). Outside a block, bits 0-59 hold the
// default highlighter's state. Inside a block, bits 0-39 hold the scheme
// highlighter's state and bits 40-59 the default highlighter's state from
// where the block opened, resumed when it closes (a "<%" block inside an
// attribute value returns into the value). A state too wide for its field
// (a field's top bit set or more bits) is kept in a table of the composite
// and the field holds its index with the top bit set, so states of any
// width survive; such line states mean something only to their composite.
class TSynMultiSyn : public TSynHighlighter {
 public:
  // The designed scheme sets; SetupHighlighter tells them apart.
  enum class SchemeSet { Custom, Html, ScriptHost };

  struct Scheme {
    std::string startExpression;
    std::string endExpression;
    int highlighter = 0;  // index into the owned highlighters
  };

  // What a token's attribute stands for: the language name of the
  // highlighter that owns it and its attribute name. Markers belong to the
  // text around the block (they are its tags): the default highlighter's
  // language with the attribute name "Marker".
  struct AttributeSource {
    std::string language;
    std::string attribute;
  };

  static constexpr const char* kMarkerAttribute = "Marker";
  static constexpr int kMaxSchemes = 15;

  // highlighters[0] is the default highlighter; every scheme names one of
  // them. Throws std::invalid_argument for no highlighter, a bad index or
  // more than kMaxSchemes schemes.
  TSynMultiSyn(std::vector<std::unique_ptr<TSynHighlighter>> highlighters, std::vector<Scheme> schemes,
               SchemeSet set = SchemeSet::Custom);
  ~TSynMultiSyn() override;

  std::string ClassName() const override { return "TSynMultiSyn"; }
  std::string LanguageName() const override { return "Multiple highlighters"; }
  std::string SampleSource() const override;
  HighlightState HighlightLine(std::string_view line, HighlightState start,
                               std::vector<HighlightToken>& tokens) const override;

  SchemeSet Set() const { return set_; }
  int HighlighterCount() const { return static_cast<int>(highlighters_.size()); }
  TSynHighlighter& Highlighter(int index) { return *highlighters_.at(static_cast<size_t>(index)); }
  const TSynHighlighter& Highlighter(int index) const { return *highlighters_.at(static_cast<size_t>(index)); }
  const TSynHighlighter& DefaultHighlighter() const { return Highlighter(0); }
  int SchemeCount() const { return static_cast<int>(schemes_.size()); }
  const Scheme& SchemeAt(int index) const { return schemes_.at(static_cast<size_t>(index)).scheme; }

  // Colours a scheme's blocks with another owned highlighter from the next
  // highlighting on; the attribute layout stays the same.
  void SetSchemeHighlighter(int scheme, int highlighter);
  // The server blocks ("<%" .. "%>") of the HTML set: JScript (true) or
  // VBScript (false); other sets have none and ignore it.
  void SetServerBlocksJScript(bool jscript);
  bool ServerBlocksJScript() const;

  // Takes the attribute looks again from the owned highlighters.
  void RefreshAttributes();
  AttributeSource SourceOfAttribute(int attribute) const;

  // The language name in effect at a 0-based offset of one line that
  // starts in state start; past the line's end, the language of its end.
  std::string LanguageAtInLine(std::string_view line, HighlightState start, size_t offset) const;
  // The language name in effect at a 1-based position of a text (any line
  // breaks; a position on a line break or past the end counts as the end of
  // its line).
  std::string HighlighterAt(std::string_view text, int position) const;

 private:
  struct CompiledScheme {
    Scheme scheme;
    Regex start;
    Regex end;
  };

  // Highlights line[begin, end) with owned highlighter index h from state,
  // appending its tokens shifted into the line; answers the end state.
  HighlightState HighlightPart(int h, std::string_view line, size_t begin, size_t end, HighlightState state,
                               std::vector<HighlightToken>& tokens) const;
  int MarkerAttribute(int scheme) const { return markerBase_ + scheme; }

  struct LineState;
  LineState Decode(HighlightState state) const;
  HighlightState Encode(const LineState& s) const;
  // A field of bits bits for value, and back.
  HighlightState Pack(HighlightState value, int bits) const;
  HighlightState Unpack(HighlightState field, int bits) const;

  std::vector<std::unique_ptr<TSynHighlighter>> highlighters_;
  std::vector<CompiledScheme> schemes_;
  std::vector<int> attributeBase_;  // first attribute of each owned highlighter
  int markerBase_ = 0;
  SchemeSet set_;
  struct WideStates;
  std::unique_ptr<WideStates> wide_;  // states too wide for their field
};

// The composite of HTML pages: default HTML; schemes 1 VBScript
// ("<SCRIPT.*VBScript.*>" .. "</SCRIPT>"), 2 JScript ("<SCRIPT.*>" ..
// "</SCRIPT>"), 3 PHP ("<\?" .. "\?>"), 4 server blocks ("<%" .. "%>", with
// the JScript or the VBScript highlighter), 5 CSS ("<STYLE.*>" .. "</STYLE").
std::unique_ptr<TSynMultiSyn> MakeHtmlMultiSyn(std::unique_ptr<TSynHighlighter> html,
                                               std::unique_ptr<TSynHighlighter> vbscript,
                                               std::unique_ptr<TSynHighlighter> jscript,
                                               std::unique_ptr<TSynHighlighter> php,
                                               std::unique_ptr<TSynHighlighter> css, bool jscriptServerBlocks);

// The composite of script host files: default HTML; schemes 1 JScript
// ("<SCRIPT.*JScript[^/]*>" .. "</SCRIPT>"), 2 VBScript ("<SCRIPT[^/]*>" ..
// "</SCRIPT>"); a start tag holding "/" (a self-closing reference) opens
// no block.
std::unique_ptr<TSynMultiSyn> MakeScriptHostMultiSyn(std::unique_ptr<TSynHighlighter> html,
                                                     std::unique_ptr<TSynHighlighter> jscript,
                                                     std::unique_ptr<TSynHighlighter> vbscript);

}  // namespace quarn
