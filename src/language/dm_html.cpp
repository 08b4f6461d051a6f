// TdmHtml: the table sets by document kind and CSS level, the attribute
// selection and children of a tag, the HTML and CSS value directives, hints,
// help topics and preview samples.
#include "language/dm_html.h"

#include <QLocale>
#include <algorithm>
#include <map>

#include "editor/text_editor.h"
#include "foundation/text_utils.h"

namespace quarn {

namespace {

// Empty until SetInstalledFontsProvider installs one; InstalledFonts tests it before calling.
std::function<std::vector<std::string>()>& FontsProvider() {
  static std::function<std::vector<std::string>()> provider;
  return provider;
}

// Empty until SetProgIdProvider; the ?progid directive then yields no identifiers.
std::function<std::vector<std::string>()>& ProgIdProvider() {
  static std::function<std::vector<std::string>()> provider;
  return provider;
}

// Language names of the locale data, each with its code.
const std::map<std::string, std::string>& LanguageCodes() {
  // Built once on first use from every language after QLocale::C that has both a name and a code,
  // keeping the code's first two letters; as a std::map it yields names sorted, and emplace keeps
  // the first code of a repeated name.
  static const std::map<std::string, std::string> codes = [] {
    std::map<std::string, std::string> map;
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
      const auto language = static_cast<QLocale::Language>(l);
      const QString name = QLocale::languageToString(language);
      const QString code = QLocale::languageToCode(language);
      if (!name.isEmpty() && !code.isEmpty()) map.emplace(name.toStdString(), code.left(2).toStdString());
    }
    return map;
  }();
  return codes;
}

// The units the flags of a "?clpn" line add, flag by flag.
const std::vector<std::string>& UnitsOfFlag(size_t flag) {
  // Index f matches the f-th flag character after "?clpn"; the caller keeps f below 5.
  static const std::vector<std::vector<std::string>> units = {
      {"em", "ex", "px", "in", "cm", "mm", "pt", "pc"}, {"%"}, {"deg", "grad", "rad"}, {"ms", "s"}, {"Hz", "kHz"}};
  return units[flag];
}

void AddUnits(std::vector<std::string>& units, const std::vector<std::string>& more) {
  // Appends only units not yet present, keeping first-seen order.
  for (const std::string& unit : more)
    if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
}

// Puts values in front of list.
void Prepend(std::vector<std::string>& list, std::vector<std::string> values) {
  // Each directive that prepends puts its values before those of earlier directives.
  values.insert(values.end(), list.begin(), list.end());
  list = std::move(values);
}

std::vector<std::string> ToStrings(const std::vector<std::string_view>& lines) {
  return {lines.begin(), lines.end()};
}

// A type line's type name: without "<" (or "</") and a closing ">".
std::string TypeNameOf(std::string_view line) {
  // Expects a line starting with '<'. Example: "<length>" gives "length", "</x>" gives "x".
  line.remove_prefix(line.size() > 1 && line[1] == '/' ? 2 : 1);
  if (!line.empty() && line.back() == '>') line.remove_suffix(1);
  return std::string(line);
}

// Nested value types deeper than this are not followed (a type naming itself
// through others).
constexpr int kMaxTypeDepth = 8;

}  // namespace

void SetInstalledFontsProvider(std::function<std::vector<std::string>()> provider) {
  FontsProvider() = std::move(provider);
}

std::vector<std::string> InstalledFonts() { return FontsProvider() ? FontsProvider()() : std::vector<std::string>(); }

std::vector<std::string> KnownLanguageNames() {
  std::vector<std::string> names;
  for (const auto& [name, code] : LanguageCodes()) names.push_back(name);
  return names;
}

// Exact, case-sensitive lookup of the full name.
std::string LanguageCodeOf(std::string_view languageName) {
  const auto& codes = LanguageCodes();
  const auto found = codes.find(std::string(languageName));
  return found == codes.end() ? std::string() : found->second;
}

void SetProgIdProvider(std::function<std::vector<std::string>()> provider) { ProgIdProvider() = std::move(provider); }

// Example: name "BR" and hint "Line break" give "\tBR\t Line break", which HtmlItemName turns back
// into "BR".
std::string FormatHtmlItem(std::string_view name, std::string_view hint) {
  std::string item = "\t";
  item += name;
  item += "\t ";
  item += hint;
  return item;
}

// With no tab, or nothing between the first two tabs, the item itself is the name.
std::string HtmlItemName(std::string_view item) {
  const size_t first = item.find('\t');
  if (first != std::string_view::npos) {
    const size_t second = item.find('\t', first + 1);
    const std::string_view name =
        item.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    if (!name.empty()) return std::string(name);
  }
  return std::string(item);
}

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

namespace {
// Only the first TdmHtml made is recorded; once it is destroyed, Instance gives nullptr until
// another is made, even while others live.
TdmHtml* instance = nullptr;
}  // namespace

TdmHtml::TdmHtml(std::string appFolder) : dataFolder_(appFolder + "Data/") {
  if (!instance) instance = this;
  // documentKind_ and cssLevel_ start at -1, so both calls load tables instead of returning early.
  SetCssLevel(2);
  SetDocumentKind(2);
}

TdmHtml::~TdmHtml() {
  if (instance == this) instance = nullptr;
}

TdmHtml* TdmHtml::Instance() { return instance; }

void TdmHtml::SetDocumentKind(int kind) {
  if (kind == documentKind_) return;
  const auto files = HtmlTableFiles(kind);
  // An unknown kind returns here, leaving the current tables and kind in force.
  if (!files) return;
  documentKind_ = kind;
  // Same order as the file array: tags, attributes, values.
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
  // Row numbers of the previous table no longer apply after reloading.
  lastPropertyRow_ = -1;
}

void TdmHtml::CloseAllTables() {
  for (TLangTable* table : {&cdsTags, &cdsParams, &cdsValues, &cdsProp}) table->Close();
}

std::vector<int> TdmHtml::TagAttributes(int tagRow) const {
  std::vector<int> rows;
  // An out-of-range row, such as -1 from a failed FindName, gives no attributes.
  if (tagRow < 0 || tagRow >= cdsTags.RecordCount()) return rows;
  const std::int64_t tagId = cdsTags.Integer(tagRow, cdsTags.IdField());
  const bool core = cdsTags.Boolean(tagRow, "CoreParam");
  const bool inter = cdsTags.Boolean(tagRow, "InterParam");
  const bool events = cdsTags.Boolean(tagRow, "CommEvent");
  const int idTagField = cdsParams.FieldIndex("IdTag");
  for (int row = 0; row < cdsParams.RecordCount(); ++row) {
    const std::int64_t idTag = cdsParams.Integer(row, idTagField);
    // Example: a tag with Id 5 and CoreParam set takes every row whose IdTag is 5 or
    // kCoreParamTag.
    if (idTag == tagId || (idTag == kCoreParamTag && core) || (idTag == kInterParamTag && inter) ||
        (idTag == kCommEventTag && events))
      rows.push_back(row);
  }
  return rows;
}

int TdmHtml::FindTagAttribute(std::string_view tagName, std::string_view attributeName) const {
  if (tagName.empty() || attributeName.empty()) return -1;
  for (const int row : TagAttributes(cdsTags.FindName(tagName)))
    if (SameTextIgnoringCase(cdsParams.Text(row, cdsParams.NameField()), attributeName)) return row;
  return -1;
}

int TdmHtml::ValueRowOf(int attributeRow) const {
  // attributeRow must be a valid row; a ValueID of 0 means the attribute has no value row.
  const std::int64_t valueId = cdsParams.Integer(attributeRow, "ValueID");
  return valueId == 0 ? -1 : cdsValues.FindId(valueId);
}

std::vector<std::string> TdmHtml::TagChildren(int tagRow) const {
  std::vector<std::string> items;
  if (tagRow < 0 || tagRow >= cdsTags.RecordCount()) return items;
  const int nameField = cdsTags.NameField();
  const int hintField = cdsTags.FieldIndex("Hint");
  const std::vector<std::string_view> out = cdsTags.Lines(tagRow, "OutChild");
  const bool inlineChild = cdsTags.Boolean(tagRow, "InlineChild");
  const bool blockChild = cdsTags.Boolean(tagRow, "BlockChild");
  std::vector<std::string_view> listed;
  const auto isOut = [&out](std::string_view name) {
    // OutChild lines are trimmed and compared without case; they filter only the flag pass, not
    // the InChild names.
    return std::any_of(out.begin(), out.end(), [name](std::string_view o) { return SameTextIgnoringCase(Trim(o), name); });
  };
  // Two passes: the InlineChild and BlockChild flags admit every tag marked Inline or Block unless
  // OutChild names it; then each InChild name found in the table is added unless already listed.
  if (inlineChild || blockChild) {
    const int inlineField = cdsTags.FieldIndex("Inline");
    const int blockField = cdsTags.FieldIndex("Block");
    for (int row = 0; row < cdsTags.RecordCount(); ++row) {
      const std::string_view name = cdsTags.Text(row, nameField);
      if (isOut(name)) continue;
      if ((inlineChild && cdsTags.Boolean(row, inlineField)) || (blockChild && cdsTags.Boolean(row, blockField))) {
        items.push_back(FormatHtmlItem(name, cdsTags.Text(row, hintField)));
        listed.push_back(name);
      }
    }
  }
  for (const std::string_view line : cdsTags.Lines(tagRow, "InChild")) {
    const int row = cdsTags.FindName(Trim(line));
    // InChild names missing from the table are skipped; the item shows the table's spelling of the
    // name.
    if (row < 0) continue;
    const std::string_view name = cdsTags.Text(row, nameField);
    // listed holds table names, so no tag is listed twice across both passes.
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
    items.push_back(FormatHtmlItem(name, cdsTags.Text(row, hintField)));
    listed.push_back(name);
  }
  return items;
}

std::vector<std::string> TdmHtml::TagChildren(std::string_view tagName) const {
  return TagChildren(cdsTags.FindName(tagName));
}

TValueChoices TdmHtml::HtmlValuesFor(std::int64_t attributeId, bool completionMode,
                                     const std::vector<std::string>& context) {
  TValueChoices result;
  const int attributeRow = cdsParams.FindId(attributeId);
  if (attributeRow < 0) return result;
  const int valueRow = ValueRowOf(attributeRow);
  if (valueRow < 0) return result;
  const std::vector<std::string_view> lines = cdsValues.Lines(valueRow, "Values");
  std::vector<std::string> collected;
  size_t first = 0;
  // Leading lines starting with '?' are directives, read in order until the first line that is
  // empty or lacks '?'; the remaining lines are literal values.
  for (; first < lines.size() && !lines[first].empty() && lines[first][0] == '?'; ++first) {
    // Directives compare trimmed and lowercased, so "?FONT " matches "?font".
    const std::string directive = LowerAscii(Trim(lines[first]));
    if (directive == "?font") Prepend(collected, InstalledFonts());
    else if (directive == "?col") result.picker = vpColour;
    else if (directive == "?len") result.picker = vpLength, result.units = {"%"};
    else if (directive == "?uri") result.picker = vpFile;
    else if (directive == "?text") result.picker = vpText;
    else if (directive == "?img") result.picker = vpPicture;
    else if (directive == "?style") result.picker = vpStyle;
    else if (directive == "?#a") Prepend(collected, PageLists.anchors);
    else if (directive == "?#id") Prepend(collected, PageLists.ids);
    else if (directive == "?id") {
      std::vector<std::string> ids;
      // ?id offers the entries of PageLists.ids without their first character.
      for (const std::string& id : PageLists.ids) ids.push_back(id.substr(1));
      Prepend(collected, std::move(ids));
    } else if (directive == "?progid") {
      // ?progid, ?lang, ?cssc and ?cssi replace what earlier directives collected rather than
      // prepending to it.
      collected = ProgIdProvider() ? ProgIdProvider()() : std::vector<std::string>();
      // In completion mode ".." heads the identifiers instead of the ActiveX picker being set.
      if (completionMode) collected.insert(collected.begin(), "..");
      else result.picker = vpActiveX;
    } else if (directive == "?lang") {
      collected = KnownLanguageNames();
    } else if (directive == "?cssc" || directive == "?cssi") {
      // ?cssc lists class selectors ('.'), ?cssi id selectors ('#').
      collected = SelectorNamesFor(directive == "?cssc" ? '.' : '#', context);
    }
  }
  // Literal values come first, then the collected ones; a row of directives only gives just the
  // collected list.
  result.values = ToStrings({lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()});
  result.values.insert(result.values.end(), collected.begin(), collected.end());
  return result;
}

TValueChoices TdmHtml::ComputeCssValues(int row, bool resolveTypePickers, int depth) {
  TValueChoices result;
  std::vector<std::string_view> lines = cdsProp.Lines(row, "Values");
  if (lines.size() == 1 && Trim(lines[0]) == "??") {
    const std::int64_t id = cdsProp.Integer(row, cdsProp.IdField());
    result.picker = id >= kCssPickerIdBase ? static_cast<int>(id - kCssPickerIdBase) : vpNone;
    return result;
  }
  // A "?clpn" first line sets the length picker; each '1' among the next five characters adds that
  // flag's units, so "11000" adds em through pc, then "%". The line is then dropped.
  if (!lines.empty() && StartsWithIgnoringCase("?clpn", lines[0])) {
    result.picker = vpLength;
    const std::string_view flags = lines[0].substr(5);
    for (size_t f = 0; f < 5 && f < flags.size(); ++f)
      if (flags[f] == '1') AddUnits(result.units, UnitsOfFlag(f));
    lines.erase(lines.begin());
  }
  std::vector<std::string_view> typeLines;
  // Lines starting with '<' name value types; all others are literal values kept in order.
  for (const std::string_view line : lines) {
    if (!line.empty() && line[0] == '<') typeLines.push_back(line);
    else result.values.emplace_back(line);
  }
  // The type lines, last first, each adding its values after those so far.
  for (auto line = typeLines.rbegin(); line != typeLines.rend(); ++line) {
    // "<family-name" in any case is not looked up but appends the installed fonts.
    if (SameTextIgnoringCase(Trim(*line), "<family-name")) {
      const std::vector<std::string> fonts = InstalledFonts();
      result.values.insert(result.values.end(), fonts.begin(), fonts.end());
      continue;
    }
    const int typeRow = cdsProp.FindName(Trim(*line));
    // A type is followed only when it is found, is not this row and lies less than kMaxTypeDepth
    // deep; otherwise its line is kept as text.
    if (typeRow >= 0 && typeRow != row && depth < kMaxTypeDepth) {
      TValueChoices type = ComputeCssValues(typeRow, resolveTypePickers, depth + 1);
      if (type.picker == vpLength && depth == 0 && (result.picker == vpNone || result.picker == vpLength)) {
        // A length type of the row itself: the row is edited with the length
        // editor, whose keyword list holds its other values.
        result.picker = vpLength;
        AddUnits(result.units, type.units);
      } else if (type.picker != vpNone) {
        // A type edited by a picker (or a length nested in another type)
        // stays in the list as its type line.
        result.values.emplace_back(Trim(*line));
        // The first picker found wins; later types cannot replace it.
        if (resolveTypePickers && result.picker == vpNone) result.picker = type.picker;
      }
      // The type's own values follow whatever its picker.
      result.values.insert(result.values.end(), type.values.begin(), type.values.end());
      continue;
    }
    // An unresolved type line stays in the list as written.
    result.values.emplace_back(Trim(*line));
    if (resolveTypePickers && result.picker == vpNone) {
      const int named = cdsProp.FindName(TypeNameOf(Trim(*line)));
      if (named >= 0 && named != row) {
        const std::vector<std::string_view> namedValues = cdsProp.Lines(named, "Values");
        const std::int64_t id = cdsProp.Integer(named, cdsProp.IdField());
        if (namedValues.size() == 1 && Trim(namedValues[0]) == "??" && id >= kCssPickerIdBase)
          result.picker = static_cast<int>(id - kCssPickerIdBase);
      }
    }
  }
  return result;
}

TValueChoices TdmHtml::CssValuesFor(std::int64_t propertyId, bool withoutInherit, bool resolveTypePickers) {
  const int row = cdsProp.FindId(propertyId);
  if (row < 0) return {};
  lastPropertyRow_ = row;
  TValueChoices result = ComputeCssValues(row, resolveTypePickers, 0);
  // "inherit" heads the list for levels 1 and 2 (the Pcss2.d and Pcss21.d tables), never for level
  // 0.
  if (cssLevel_ > 0 && !withoutInherit) result.values.insert(result.values.begin(), "inherit");
  return result;
}

std::vector<std::string> TdmHtml::SelectorNamesFor(char marker, const std::vector<std::string>& context) {
  // Refreshes the linked style-sheet lists first; the page's own selectors then come before the
  // linked ones, and SelectorNames picks from them by marker and context.
  ScanLinkedStyleSheets(DocumentFolder);
  std::vector<std::string> selectors = marker == '.' ? PageLists.classSelectors : PageLists.idSelectors;
  const std::vector<std::string>& linked = marker == '.' ? PageLists.linkedClassSelectors : PageLists.linkedIdSelectors;
  selectors.insert(selectors.end(), linked.begin(), linked.end());
  return SelectorNames(selectors, marker, context);
}

std::string TdmHtml::GetHtmlHint(std::string_view text, int caret) {
  // The hint depends on the parser's Kind after it reads the context at the caret.
  htmlParser_.GetContextAt(text, caret);
  switch (htmlParser_.Kind()) {
    case htmTag: {
      std::string_view name = htmlParser_.TagName();
      // A closing tag's leading '/' is dropped, so "/P" finds the hint of P.
      if (!name.empty() && name[0] == '/') name.remove_prefix(1);
      const int row = cdsTags.FindName(name);
      return row < 0 ? std::string() : std::string(cdsTags.Text(row, "Hint"));
    }
    case htmParam:
    // Both an attribute name and its value show the attribute's hint.
    case htmValue: {
      const int row = FindTagAttribute(htmlParser_.TagName(), htmlParser_.ParamName());
      return row < 0 ? std::string() : std::string(cdsParams.Text(row, "Hint"));
    }
    default: return {};
  }
}

std::string TdmHtml::TagHelpTopic(std::string_view tagName) const {
  const int row = cdsTags.FindName(tagName);
  return row < 0 ? std::string() : std::string(cdsTags.Text(row, "HelpFile"));
}

std::string TdmHtml::CssHelpTopic(std::string_view propertyName) const {
  const int row = cdsProp.FindName(propertyName);
  return row < 0 ? std::string() : std::string(cdsProp.Text(row, "Help"));
}

std::string TdmHtml::CssHelpTopic(std::int64_t propertyId) const {
  const int row = cdsProp.FindId(propertyId);
  return row < 0 ? std::string() : std::string(cdsProp.Text(row, "Help"));
}

bool TdmHtml::IsMultiValued(std::string_view propertyName) const {
  const int row = cdsProp.FindName(propertyName);
  return row >= 0 && cdsProp.Boolean(row, "MultiVal");
}

std::string TdmHtml::PreviewHtmlFor(std::string_view tagName) const {
  const int row = cdsTags.FindName(tagName);
  const std::string name = row < 0 ? std::string() : std::string(cdsTags.Text(row, cdsTags.NameField()));
  // An unknown tag or BODY gives the plain text "Element BODY".
  if (name.empty() || SameTextIgnoringCase(name, "BODY")) return "Element BODY";
  const std::string upper = [&name] {
    std::string u = name;
    // ASCII-only upper-casing: 'a'..'z' lose 32; other bytes are kept.
    for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return u;
  }();
  const auto isOneOf = [&upper](std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), upper) != names.end();
  };
  if (upper == "A")
    return "<A class=\"cl293938\" href=\"http://www.example.com/\">Element A</A>";
  if (isOneOf({"TABLE", "CAPTION", "COL", "COLGROUP", "TBODY", "TD", "TFOOT", "TH", "THEAD", "TR"}))
    return "<table><tr><th>Cell 1.1</th><th>Cell 1.2</th></tr><tr><td>Cell 2.1</td><td>Cell 2.2</td></tr></table>";
  if (isOneOf({"DL", "DT", "DD"}))
    return "<DL><DT>Element DT 1<DD>Element DD 1<DT>Element DT 2<DD>Element DD 2</DL>";
  // The list tags share one sample, wrapped in the tag's own name.
  if (isOneOf({"DIR", "OL", "MENU", "UL"}))
    return "<" + upper + "><LI>Item 1</LI><LI>Item 2</LI></" + upper + ">";
  if (upper == "IMG") return "<IMG src=\"" + ProgramFolder() + "Image/image001.gif\" alt=\"Element IMG\">";
  if (upper == "INPUT") return "<INPUT value=\"Element INPUT\">";
  // Other tags get "<X>Element X", closed when the Closed field is above 0; e.g. "em" with Closed
  // 1 gives "<EM>Element EM</EM>". row is valid here, since an unknown tag returned above.
  std::string sample = "<" + upper + ">Element " + upper;
  if (cdsTags.Integer(row, "Closed") > 0) sample += "</" + upper + ">";
  return sample;
}

bool TdmHtml::GetHtmlContext(const ITextEditor& editor) {
  // Uses the editor's whole text and caret; the result is the parser's own.
  return htmlParser_.GetContextAt(editor.Text(), editor.Caret());
}

bool TdmHtml::GetCssContext(const ITextEditor& editor) {
  return cssParser_.GetContextAt(editor.Text(), editor.Caret());
}

}  // namespace quarn
