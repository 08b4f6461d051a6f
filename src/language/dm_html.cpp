// TdmHtml: the table sets by document kind and CSS level, and the attribute
// selection of a tag.
#include "language/dm_html.h"

#include "language/html_parser.h"

namespace quarn {

std::optional<std::array<std::string, 3>> HtmlTableFiles(int documentKind) {
  switch (documentKind) {
    case 0: return std::array<std::string, 3>{"Tst401.d", "Pst401.d", "Vfr401.d"};
    case 1: return std::array<std::string, 3>{"Ttr401.d", "Ptr401.d", "Vfr401.d"};
    case 2: return std::array<std::string, 3>{"Tfr401.d", "Pfr401.d", "Vfr401.d"};
    case 1000: return std::array<std::string, 3>{"TfrA401.d", "PfrA401.d", "VfrA401.d"};
    case 1010: return std::array<std::string, 3>{"TWsf10.d", "PWsf10.d", "VWsf10.d"};
    case 1110: return std::array<std::string, 3>{"TWsc10.d", "PWsc10.d", "VWsc10.d"};
    default: return std::nullopt;
  }
}

std::string CssTableFile(int cssLevel) {
  switch (cssLevel) {
    case 0: return "Pcss1.d";
    case 1: return "Pcss2.d";
    case 2: return "Pcss21.d";
    default: return {};
  }
}

TdmHtml::TdmHtml(std::string appFolder) : dataFolder_(appFolder + "Data/") {
  SetCssLevel(2);
  SetDocumentKind(2);
}

void TdmHtml::SetDocumentKind(int kind) {
  if (kind == documentKind_) return;
  const auto files = HtmlTableFiles(kind);
  if (!files) return;
  documentKind_ = kind;
  TLangTable* tables[] = {&cdsTags, &cdsParams, &cdsValues};
  for (size_t i = 0; i < 3; ++i) {
    tables[i]->SetFileName(dataFolder_ + (*files)[i]);
    tables[i]->Open();
  }
  SetElementSets(kind);
}

void TdmHtml::SetCssLevel(int level) {
  if (level == cssLevel_) return;
  const std::string file = CssTableFile(level);
  if (file.empty()) return;
  cssLevel_ = level;
  cdsProp.SetFileName(dataFolder_ + file);
  cdsProp.Open();
}

void TdmHtml::CloseAllTables() {
  for (TLangTable* table : {&cdsTags, &cdsParams, &cdsValues, &cdsProp}) table->Close();
}

std::vector<int> TdmHtml::TagAttributes(int tagRow) const {
  std::vector<int> rows;
  if (tagRow < 0 || tagRow >= cdsTags.RecordCount()) return rows;
  const std::int64_t tagId = cdsTags.Integer(tagRow, cdsTags.IdField());
  const bool core = cdsTags.Boolean(tagRow, "CoreParam");
  const bool inter = cdsTags.Boolean(tagRow, "InterParam");
  const bool events = cdsTags.Boolean(tagRow, "CommEvent");
  const int idTagField = cdsParams.FieldIndex("IdTag");
  for (int row = 0; row < cdsParams.RecordCount(); ++row) {
    const std::int64_t idTag = cdsParams.Integer(row, idTagField);
    if (idTag == tagId || (idTag == kCoreParamTag && core) || (idTag == kInterParamTag && inter) ||
        (idTag == kCommEventTag && events))
      rows.push_back(row);
  }
  return rows;
}

}  // namespace quarn
