// THtmlParser: the caret context, the enclosing element and the event parse
// of HTML-like text; the process-wide sets of elements without end tag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "language/custom_parser.h"

namespace quarn {

// Token kinds of THtmlParser; the values are part of the interface.
enum THtmlTokenKind : std::uint8_t {
  htmNone = 0,
  htmTag = 1,
  htmParam = 2,
  htmValue = 3,
  htmComment = 4,
  htmServerScript = 5,
  htmScript = 7,
  htmStyle = 8,
};

// Phases of the event parse.
enum THtmlParsePhase : std::uint8_t { hppStart = 0, hppTokens = 1, hppEnd = 2 };

// Installs the elements without end tag of a document kind of the HTML
// language service: 1010 (script job files) and 1110 (script component
// files) have their own, every other kind the HTML list. Before the first
// call the HTML list is in force.
void SetElementSets(int documentKind);
// Whether the upper-cased name is in the current list of elements without
// end tag.
bool IsEmptyElement(std::string_view name);

// Scans HTML-like text (pages, server pages, script job and component
// files) in place. Positions are 1-based; the caret is the index of the
// character after it. Every operation overwrites the current-token state
// (except GetParentTag, which leaves it as it was).
class THtmlParser : public TCustomParser {
 public:
  using TCustomParser::TCustomParser;

  // The event parse over Buffer: the callback runs once with Phase 0, once
  // per token with Phase 1 and once with Phase 2, even when a callback
  // throws (which ends the parse with the parser beep).
  void Execute() override;

  // The token at the caret: true only when the caret is inside a tag beyond
  // its name (Kind htmParam or htmValue); false with Kind htmTag in a tag
  // name, false with Kind htmNone outside any tag.
  bool GetContextAt(std::string_view text, int caret);
  // The name, as written, of the nearest start tag before the caret that is
  // not closed before it ("!DOCTYPE" when a document type declaration comes
  // first); empty when there is none.
  std::string GetParentTag(std::string_view text, int caret);

  // The token readers: each reads one token of text from position, stores
  // it and returns it; position becomes the index where the next reader
  // continues, or -1 when the token reached limit or the end of the tag.
  const std::string& ReadTagName(int& position, std::string_view text, int limit);
  // hasValue (when given) tells whether a value follows the name.
  const std::string& ReadParamName(int& position, std::string_view text, int limit, bool* hasValue = nullptr);
  const std::string& ReadParamValue(int& position, std::string_view text, int limit);

  // Buffer[start .. end - 1]; empty when end <= start.
  std::string CopyText(int start, int end) const;

  const std::string& TagName() const { return state_.tagName; }
  const std::string& ParamName() const { return state_.paramName; }
  const std::string& ParamValue() const { return state_.paramValue; }
  THtmlTokenKind Kind() const { return state_.kind; }
  int TokenStart() const { return state_.tokenStart; }
  int TokenEnd() const { return state_.tokenEnd; }
  int TagStart() const { return state_.tagStart; }
  // Just past the tag's ">"; TagStart when a caret operation found none.
  int TagEnd() const { return state_.tagEnd; }
  bool SelfClosed() const { return state_.selfClosed; }
  THtmlParsePhase Phase() const { return phase_; }

 private:
  struct TokenState {
    std::string tagName;
    std::string paramName;
    std::string paramValue;
    THtmlTokenKind kind = htmNone;
    int tokenStart = 0;
    int tokenEnd = 0;
    int tagStart = 0;
    int tagEnd = 0;
    bool selfClosed = false;
  };

  void Reset();
  void StartToken(THtmlTokenKind kind, int position);
  void Deliver(THtmlTokenKind kind, int start, int end);
  // The event parse after the start callback.
  void ParseTokens();
  // Delivers the tag at state_.tagStart (closed at tagEnd) and returns where
  // the scan goes on; 0 ends the parse.
  int ParseTag();
  void ParseAttributes(int position);
  int ParseRawBody(std::string_view endTag, THtmlTokenKind kind);

  TokenState state_;
  THtmlParsePhase phase_ = hppStart;
};

}  // namespace quarn
