// The data module TdmHtml: the HTML and CSS language services. One instance
// lives from the editor's start to its end.
#pragma once

namespace quarn {

class TdmHtml {
 public:
  TdmHtml() = default;
  TdmHtml(const TdmHtml&) = delete;
  TdmHtml& operator=(const TdmHtml&) = delete;
};

}  // namespace quarn
