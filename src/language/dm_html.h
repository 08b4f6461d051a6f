// The data module TdmHtml (its table part): the HTML tag, attribute and value
// tables of the current document kind and the CSS property table of the current level.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app_paths.h"
#include "language/lang_table.h"

namespace quarn {

// Attribute rows with these IdTag values belong to every tag whose CoreParam,
// InterParam or CommEvent flag is set.
inline constexpr int kCoreParamTag = 10000;
inline constexpr int kInterParamTag = 10001;
inline constexpr int kCommEventTag = 10002;

// The tag, attribute and value files of a document kind (0, 1, 2, 1000,
// 1010, 1110); nullopt for any other kind.
std::optional<std::array<std::string, 3>> HtmlTableFiles(int documentKind);
// The CSS property file of a level (0, 1, 2); empty for any other level.
std::string CssTableFile(int cssLevel);

class TdmHtml {
 public:
  // appFolder: the application folder ('/' at the end) whose "Data/" holds the tables.
  explicit TdmHtml(std::string appFolder = ProgramFolder());
  TdmHtml(const TdmHtml&) = delete;
  TdmHtml& operator=(const TdmHtml&) = delete;

  TLangTable cdsTags;
  TLangTable cdsParams;
  TLangTable cdsValues;
  TLangTable cdsProp;

  int DocumentKind() const { return documentKind_; }
  bool ScriptHostTables() const { return documentKind_ == 1010 || documentKind_ == 1110; }
  int CssLevel() const { return cssLevel_; }

  // Loads the three HTML tables of the kind and installs its element sets
  // in the tokenizers; nothing when the kind is in force or unknown.
  void SetDocumentKind(int kind);
  // Loads the CSS property table of the level; nothing when it is in force or unknown.
  void SetCssLevel(int level);
  void CloseAllTables();

  // The attribute rows of a tag row, in table order: its own and those of
  // the groups its flags name.
  std::vector<int> TagAttributes(int tagRow) const;

 private:
  std::string dataFolder_;
  int documentKind_ = -1;
  int cssLevel_ = -1;
};

}  // namespace quarn
