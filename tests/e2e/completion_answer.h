// Reading qntool's completion answers in end-to-end tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quarn::test {

// The names of a completion answer's items as the list shows them: the text
// between the tabs of a formatted item, the whole text of a plain one.
inline std::vector<std::string> ItemNames(const nlohmann::json& answer) {
  std::vector<std::string> names;
  for (const auto& item : answer["items"]) {
    const std::string text = item["text"];
    const size_t tab = text.find('\t');
    names.push_back(tab == std::string::npos ? text : text.substr(tab + 1, text.find('\t', tab + 1) - tab - 1));
  }
  return names;
}

}  // namespace quarn::test
