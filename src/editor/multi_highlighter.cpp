// The composite highlighter TSynMultiSyn: a default highlighter and schemes
// whose start and end expressions mark blocks that another highlighter colours.
#include "editor/multi_highlighter.h"

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace quarn {

namespace {

// The open scheme + 1 sits in the top 4 bits, so a state shifted right by 60 gives it directly.
constexpr int kSchemeShift = 60;
// The scheme highlighter's state inside a block, in bits 0-39.
constexpr int kInnerBits = 40;
// The saved default highlighter's state inside a block, in bits 40-59, just above the inner field.
constexpr int kSavedBits = 20;
// Example: Mask(20) is 0xFFFFF, the low 20 bits.
constexpr HighlightState Mask(int bits) { return (HighlightState{1} << bits) - 1; }

// The schemes of the HTML set, by their designed order.
constexpr int kHtmlVBScriptScheme = 0;
// These are indexes into the schemes that MakeHtmlMultiSyn builds, in its order: 0 VBScript, 1
// JScript, 3 "<%" server blocks.
constexpr int kHtmlJScriptScheme = 1;
constexpr int kHtmlServerScheme = 3;

// Byte offsets into the searched line; end is exclusive.
struct Span {
  size_t begin;
  size_t end;
};

// The first non-empty match at or after from (an empty match would open or
// close a block without moving on).
std::optional<Span> FindNonEmpty(const Regex& regex, std::string_view text, size_t from) {
  // An empty match moves the search one byte on, so an expression that can match nothing never
  // returns an empty span and never loops in place. from may equal the size, which allows a match
  // at the line's end.
  while (from <= text.size()) {
    const auto match = regex.Search(text, from);
    if (!match) return std::nullopt;
    if (match->End(0) > match->Start(0)) return Span{match->Start(0), match->End(0)};
    from = match->Start(0) + 1;
  }
  return std::nullopt;
}

// The first start tag at or after from that ends at or before its own '>'
// (see the class comment).
std::optional<Span> FindStartTag(const Regex& regex, std::string_view line, size_t from) {
  while (from <= line.size()) {
    const auto match = FindNonEmpty(regex, line, from);
    if (!match) return std::nullopt;
    // This is the first '>' at or after where the match begins.
    const size_t tagEnd = line.find('>', match->begin);
    if (tagEnd == std::string_view::npos || match->end <= tagEnd + 1) return match;
    // Example: "<SCRIPT.*VBScript.*>" on `<script><b x="VBScript">` matches past the '>' at 7.
    // "<script>" alone does not match, so the search goes on from 8 and finds nothing, and the
    // JScript scheme takes "<script>".
    if (const auto inTag = FindNonEmpty(regex, line.substr(0, tagEnd + 1), match->begin)) return inTag;
    from = tagEnd + 1;
  }
  return std::nullopt;
}

}  // namespace

// A line state taken apart: the open scheme (-1 outside every block), the
// default highlighter's state (current outside, saved inside) and the
// scheme highlighter's state.
struct TSynMultiSyn::LineState {
  int scheme = -1;
  HighlightState outer = 0;
  HighlightState inner = 0;
};

// Pack and Unpack are const but change and read this shared table, hence the mutex. states maps an
// index to its value, and indexes maps a value back, so the same wide value always gets the same
// index. The table only grows.
struct TSynMultiSyn::WideStates {
  std::mutex mutex;
  std::vector<HighlightState> states;
  std::map<HighlightState, HighlightState> indexes;
};

// Values below the field's top bit are stored as they are. A wide value gets a table index with
// that bit set. Example with 20 bits: the first wide value gets index 0, stored as 0x80000. Once
// the index itself needs the top bit, the field is 0.
HighlightState TSynMultiSyn::Pack(HighlightState value, int bits) const {
  const HighlightState wide = HighlightState{1} << (bits - 1);
  if (value < wide) return value;
  std::lock_guard lock(wide_->mutex);
  const auto [found, added] = wide_->indexes.try_emplace(value, wide_->states.size());
  if (added) wide_->states.push_back(value);
  return found->second < wide ? wide | found->second : 0;
}

// The top bit is cleared to recover the table index. An index the table does not hold, such as one
// from another composite's state, unpacks to 0.
HighlightState TSynMultiSyn::Unpack(HighlightState field, int bits) const {
  const HighlightState wide = HighlightState{1} << (bits - 1);
  if (field < wide) return field;
  std::lock_guard lock(wide_->mutex);
  const HighlightState index = field & ~wide;
  return index < wide_->states.size() ? wide_->states[index] : 0;
}

TSynMultiSyn::LineState TSynMultiSyn::Decode(HighlightState state) const {
  LineState s;
  // A top field of 0 gives -1, outside every block.
  s.scheme = static_cast<int>(state >> kSchemeShift) - 1;
  // A scheme number this composite does not have is read as outside, so all 60 low bits become the
  // default highlighter's state.
  if (s.scheme >= SchemeCount()) s.scheme = -1;  // a state of another scheme set
  if (s.scheme < 0) {
    s.outer = Unpack(state & Mask(kSchemeShift), kSchemeShift);
  } else {
    s.outer = Unpack((state >> kInnerBits) & Mask(kSavedBits), kSavedBits);
    s.inner = Unpack(state & Mask(kInnerBits), kInnerBits);
  }
  return s;
}

HighlightState TSynMultiSyn::Encode(const LineState& s) const {
  // Example: scheme 2 with outer 7 and inner 3 encodes as (3 << 60) | (7 << 40) | 3. Outside a
  // block the top bits are 0.
  if (s.scheme < 0) return Pack(s.outer, kSchemeShift);
  return (HighlightState(s.scheme + 1) << kSchemeShift) | (Pack(s.outer, kSavedBits) << kInnerBits) |
         Pack(s.inner, kInnerBits);
}

// The base class is built before the members, so highlighters is still intact there. The checks
// have not run yet, which is why the filter lookup guards against an empty list or a null first
// entry.
TSynMultiSyn::TSynMultiSyn(std::vector<std::unique_ptr<TSynHighlighter>> highlighters, std::vector<Scheme> schemes,
                           SchemeSet set)
    : TSynHighlighter({}, highlighters.empty() || !highlighters.front() ? "" : highlighters.front()->Filter()),
      highlighters_(std::move(highlighters)),
      set_(set),
      wide_(std::make_unique<WideStates>()) {
  if (highlighters_.empty()) throw std::invalid_argument("a composite highlighter needs a default highlighter");
  for (const auto& h : highlighters_)
    if (!h) throw std::invalid_argument("a composite highlighter cannot own a missing highlighter");
  if (schemes.size() > kMaxSchemes) throw std::invalid_argument("too many schemes");
  for (Scheme& scheme : schemes) {
    if (scheme.highlighter < 0 || scheme.highlighter >= HighlighterCount())
      throw std::invalid_argument("a scheme names a highlighter the composite does not own");
    constexpr unsigned kFlags = Regex::IgnoreCase | Regex::Lazy;
    // The regexes are built from the scheme's strings before the scheme is moved into schemes_.
    Regex start(scheme.startExpression, kFlags);
    Regex end(scheme.endExpression, kFlags);
    schemes_.push_back({std::move(scheme), std::move(start), std::move(end)});
  }
  // Prefix sums: with 10, 8 and 8 attributes the bases are 0, 10 and 18, and markerBase_ becomes
  // 26, so scheme i's marker is attribute 26 + i.
  for (const auto& h : highlighters_) {
    attributeBase_.push_back(markerBase_);
    markerBase_ += static_cast<int>(h->Attributes().size());
  }
  RefreshAttributes();
}

TSynMultiSyn::~TSynMultiSyn() = default;

std::string TSynMultiSyn::SampleSource() const { return DefaultHighlighter().SampleSource(); }

HighlightState TSynMultiSyn::HighlightPart(int h, std::string_view line, size_t begin, size_t end,
                                           HighlightState state, std::vector<HighlightToken>& tokens) const {
  std::vector<HighlightToken> part;
  // The owned highlighter sees only the substring, so its token starts are relative to begin and
  // are shifted after the call.
  state = highlighters_[static_cast<size_t>(h)]->HighlightLine(line.substr(begin, end - begin), state, part);
  const int base = attributeBase_[static_cast<size_t>(h)];
  for (HighlightToken token : part) {
    // Empty tokens are dropped.
    if (token.length <= 0) continue;
    token.start += static_cast<int>(begin);
    token.attribute += base;
    tokens.push_back(token);
  }
  return state;
}

HighlightState TSynMultiSyn::HighlightLine(std::string_view line, HighlightState start,
                                           std::vector<HighlightToken>& tokens) const {
  // Each pass either breaks or moves pos past a non-empty tag, so the loop ends. Example:
  // `a<%b%>c` from outside gives "a" by default, a marker, "b" by the server scheme, a marker,
  // then "c" from the saved default state.
  LineState s = Decode(start);
  size_t pos = 0;
  const auto addMarker = [&](const Span& tag, int scheme) {
    tokens.push_back({static_cast<int>(tag.begin), static_cast<int>(tag.end - tag.begin), MarkerAttribute(scheme)});
    pos = tag.end;
  };
  for (;;) {
    if (s.scheme < 0) {
      std::optional<Span> first;
      int opened = -1;
      for (int i = 0; i < SchemeCount(); ++i) {
        const auto tag = FindStartTag(schemes_[static_cast<size_t>(i)].start, line, pos);
        // The comparison is strict, so on equal starts the earlier scheme keeps the block.
        if (tag && (!first || tag->begin < first->begin)) {
          first = tag;
          opened = i;
        }
      }
      if (!first) {
        s.outer = HighlightPart(0, line, pos, line.size(), s.outer, tokens);
        break;
      }
      if (first->begin > pos) s.outer = HighlightPart(0, line, pos, first->begin, s.outer, tokens);
      addMarker(*first, opened);
      s.scheme = opened;
      // Each block's highlighter starts from state 0. s.outer is kept, so the default highlighter
      // resumes from it when the block closes.
      s.inner = 0;
    } else {
      const CompiledScheme& scheme = schemes_[static_cast<size_t>(s.scheme)];
      // End expressions are searched plainly, with no cut at '>'.
      const auto tag = FindNonEmpty(scheme.end, line, pos);
      if (!tag) {
        // No end on this line, so the block stays open and its scheme travels in the encoded state
        // to the next line.
        s.inner = HighlightPart(scheme.scheme.highlighter, line, pos, line.size(), s.inner, tokens);
        break;
      }
      if (tag->begin > pos) s.inner = HighlightPart(scheme.scheme.highlighter, line, pos, tag->begin, s.inner, tokens);
      addMarker(*tag, s.scheme);
      s.scheme = -1;
    }
  }
  return Encode(s);
}

void TSynMultiSyn::SetSchemeHighlighter(int scheme, int highlighter) {
  if (highlighter < 0 || highlighter >= HighlighterCount())
    throw std::invalid_argument("a scheme names a highlighter the composite does not own");
  // An unknown scheme index makes at() throw std::out_of_range.
  schemes_.at(static_cast<size_t>(scheme)).scheme.highlighter = highlighter;
  // Only the scheme's marker background can change; the marker count and positions stay the same.
  RefreshAttributes();
}

void TSynMultiSyn::SetServerBlocksJScript(bool jscript) {
  if (set_ != SchemeSet::Html) return;
  // The server scheme takes the highlighter index that the VBScript or JScript scheme uses at the
  // time of the call.
  SetSchemeHighlighter(kHtmlServerScheme, SchemeAt(jscript ? kHtmlJScriptScheme : kHtmlVBScriptScheme).highlighter);
}

bool TSynMultiSyn::ServerBlocksJScript() const {
  // The highlighter indexes are compared, not the languages.
  return set_ == SchemeSet::Html &&
         SchemeAt(kHtmlServerScheme).highlighter == SchemeAt(kHtmlJScriptScheme).highlighter;
}

void TSynMultiSyn::RefreshAttributes() {
  std::vector<HighlighterAttribute>& all = Attributes();
  // The attributes are rebuilt from scratch, so a repeated call never appends duplicates.
  all.clear();
  for (const auto& h : highlighters_) all.insert(all.end(), h->Attributes().begin(), h->Attributes().end());
  for (const CompiledScheme& scheme : schemes_) {
    const auto& inner = highlighters_[static_cast<size_t>(scheme.scheme.highlighter)]->Attributes();
    HighlighterAttribute marker{kMarkerAttribute};
    // A scheme highlighter with no attributes leaves its marker with a default-constructed
    // background.
    if (!inner.empty()) marker.background = inner.front().background;
    all.push_back(marker);
  }
}

TSynMultiSyn::AttributeSource TSynMultiSyn::SourceOfAttribute(int attribute) const {
  if (attribute >= markerBase_) return {DefaultHighlighter().LanguageName(), kMarkerAttribute};
  // Searches back from the last owned highlighter for the last base at or below attribute. With
  // bases 0, 10 and 18, attribute 12 belongs to highlighter 1 as its attribute 2.
  int h = HighlighterCount() - 1;
  while (h > 0 && attributeBase_[static_cast<size_t>(h)] > attribute) --h;
  const TSynHighlighter& owner = *highlighters_[static_cast<size_t>(h)];
  return {owner.LanguageName(), owner.Attributes().at(static_cast<size_t>(attribute - attributeBase_[h])).name};
}

std::string TSynMultiSyn::LanguageAtInLine(std::string_view line, HighlightState start, size_t offset) const {
  std::vector<HighlightToken> tokens;
  // The whole line is highlighted from start. Its end state is kept for offsets that no token
  // covers.
  const LineState end = Decode(HighlightLine(line, start, tokens));
  for (const HighlightToken& token : tokens)
    if (offset >= static_cast<size_t>(token.start) && offset < static_cast<size_t>(token.start + token.length))
      return SourceOfAttribute(token.attribute).language;
  // An offset in a gap between tokens or past the line's end answers the language in effect at the
  // line's end.
  const int h = end.scheme < 0 ? 0 : SchemeAt(end.scheme).highlighter;
  return highlighters_[static_cast<size_t>(h)]->LanguageName();
}

std::string TSynMultiSyn::HighlighterAt(std::string_view text, int position) const {
  // A position of 1 or less maps to offset 0.
  const size_t offset = position > 1 ? static_cast<size_t>(position - 1) : 0;
  HighlightState state = 0;
  std::string language = DefaultHighlighter().LanguageName();
  std::vector<HighlightToken> tokens;
  ForEachTextLine(text, [&](std::string_view line, size_t lineStart) {
    size_t nextStart = lineStart + line.size();
    // nextStart skips a CR LF pair or a single break byte, so it is where the next line begins.
    if (nextStart < text.size()) nextStart += text.compare(nextStart, 2, "\r\n") == 0 ? 2 : 1;
    // The line holding the offset includes its break. On the last line the search stops whatever
    // the offset, and an offset past the line falls to LanguageAtInLine's end case.
    if (offset < nextStart || nextStart >= text.size()) {
      language = LanguageAtInLine(line, state, offset - lineStart);
      return false;
    }
    // Earlier lines are highlighted only to carry their end state forward; their tokens are thrown
    // away.
    state = HighlightLine(line, state, tokens);
    tokens.clear();
    return true;
  });
  return language;
}

std::unique_ptr<TSynMultiSyn> MakeHtmlMultiSyn(std::unique_ptr<TSynHighlighter> html,
                                               std::unique_ptr<TSynHighlighter> vbscript,
                                               std::unique_ptr<TSynHighlighter> jscript,
                                               std::unique_ptr<TSynHighlighter> php,
                                               std::unique_ptr<TSynHighlighter> css, bool jscriptServerBlocks) {
  std::vector<std::unique_ptr<TSynHighlighter>> owned;
  // Owned order: 0 HTML, 1 VBScript, 2 JScript, 3 PHP, 4 CSS, matching the constants below.
  for (auto* h : {&html, &vbscript, &jscript, &php, &css}) owned.push_back(std::move(*h));
  constexpr int kVBScript = 1, kJScript = 2, kPhp = 3, kCss = 4;
  // The VBScript tag comes before the general SCRIPT tag, so a VBScript script, which both can
  // match at the same place, goes to VBScript by the tie rule. The STYLE end expression has no
  // '>', so that '>' is coloured by the default highlighter.
  std::vector<TSynMultiSyn::Scheme> schemes{
      {"<SCRIPT.*VBScript.*>", "</SCRIPT>", kVBScript},
      {"<SCRIPT.*>", "</SCRIPT>", kJScript},
      {"<\\?", "\\?>", kPhp},
      {"<%", "%>", jscriptServerBlocks ? kJScript : kVBScript},
      {"<STYLE.*>", "</STYLE", kCss}};
  return std::make_unique<TSynMultiSyn>(std::move(owned), std::move(schemes), TSynMultiSyn::SchemeSet::Html);
}

std::unique_ptr<TSynMultiSyn> MakeScriptHostMultiSyn(std::unique_ptr<TSynHighlighter> html,
                                                     std::unique_ptr<TSynHighlighter> jscript,
                                                     std::unique_ptr<TSynHighlighter> vbscript) {
  std::vector<std::unique_ptr<TSynHighlighter>> owned;
  for (auto* h : {&html, &jscript, &vbscript}) owned.push_back(std::move(*h));
  constexpr int kJScript = 1, kVBScript = 2;
  // JScript comes first, so on equal starts a JScript tag opens JScript and any other SCRIPT tag
  // opens VBScript.
  std::vector<TSynMultiSyn::Scheme> schemes{{"<SCRIPT.*JScript[^/]*>", "</SCRIPT>", kJScript},
                                            {"<SCRIPT[^/]*>", "</SCRIPT>", kVBScript}};
  return std::make_unique<TSynMultiSyn>(std::move(owned), std::move(schemes), TSynMultiSyn::SchemeSet::ScriptHost);
}

}  // namespace quarn
