// The common base of the single-language highlighters: class name, language
// name, built-in filter and sample source fixed by each derived class.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "editor/highlighter.h"

namespace quarn {

struct HighlighterDescription {
  std::string_view className;
  std::string_view languageName;
  std::string_view filter;
  std::string_view sampleSource;
};

// Attributes of the names given, in that order, with the built-in look the
// highlighters share for each name (comments green italic, reserved words
// navy bold, strings blue…, readable on white); an entry of overrides
// replaces the shared look of its name.
std::vector<HighlighterAttribute> AttributeLooks(std::initializer_list<std::string_view> names,
                                                 std::initializer_list<HighlighterAttribute> overrides = {});

class SingleLanguageHighlighter : public TSynHighlighter {
 public:
  std::string ClassName() const override { return std::string(description_.className); }
  std::string LanguageName() const override { return std::string(description_.languageName); }
  std::string SampleSource() const override { return std::string(description_.sampleSource); }

 protected:
  SingleLanguageHighlighter(const HighlighterDescription& description, std::vector<HighlighterAttribute> attributes)
      : TSynHighlighter(std::move(attributes), std::string(description.filter)), description_(description) {}

 private:
  HighlighterDescription description_;
};

}  // namespace quarn
