// TCssParser: the caret context of style sheets (selector, pseudo-class,
// property name or property value at the caret) and its token kinds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "language/custom_parser.h"

namespace quarn {

// Token kinds of TCssParser; the values are part of the interface.
enum TCssTokenKind : std::uint8_t {
  cssNone = 0,
  cssSelector = 1,
  cssProperty = 2,
  cssValue = 3,
  cssPseudoClass = 4,
};

// Scans style-sheet text in place; positions are 1-based and the caret is
// the index of the character after it. It knows neither comments nor
// strings.
class TCssParser : public TCustomParser {
 public:
  using TCustomParser::TCustomParser;

  // Style sheets have no event parse: nothing is delivered.
  void Execute() override {}

  // The token at the caret: true inside a declaration block (Kind
  // cssProperty or cssValue), false in a selector (Kind cssSelector or
  // cssPseudoClass) or for an empty text.
  bool GetContextAt(std::string_view text, int caret);

  const std::string& Selector() const { return selector_; }
  // The selector text before the last whitespace of the selector; a comma
  // clears it.
  const std::string& ParentSelector() const { return parentSelector_; }
  const std::string& PropertyName() const { return propertyName_; }
  // The word of the value that the caret is in.
  const std::string& PropertyValue() const { return propertyValue_; }
  TCssTokenKind Kind() const { return kind_; }
  int TokenStart() const { return tokenStart_; }
  int TokenEnd() const { return tokenEnd_; }

 private:
  void ScanSelector(int start, int caret);
  void ScanBlock(int start, int caret);
  // Reads one property name from position; false when the scan ends in it.
  bool ReadProperty(int& position, int caret);
  // Reads one value word from position; false when the scan ends in it.
  bool ReadValue(int& position, int caret);
  void StartToken(TCssTokenKind kind, int position);

  std::string selector_;
  std::string parentSelector_;
  std::string propertyName_;
  std::string propertyValue_;
  TCssTokenKind kind_ = cssNone;
  int tokenStart_ = 0;
  int tokenEnd_ = 0;
};

}  // namespace quarn
