// The data module TdmHtml: the HTML and CSS tables of the current document kind
// and CSS level, their value directives, completion lists, insertion, hints and help topics.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/app_paths.h"
#include "language/css_parser.h"
#include "language/html_parser.h"
#include "language/lang_table.h"
#include "language/page_scan.h"

namespace quarn {

class ITextEditor;

// Attribute rows with these IdTag values belong to every tag whose CoreParam,
// InterParam or CommEvent flag is set.
inline constexpr int kCoreParamTag = 10000;
inline constexpr int kInterParamTag = 10001;
inline constexpr int kCommEventTag = 10002;

// Attribute value types (ValueID) of files and addresses: Ctrl+click makes
// their values links; the values of the address and page-link types name
// files the editor opens, those of the picture type are only shown as links.
inline constexpr int kAddressValueType = 1;
inline constexpr int kPictureValueType = 52;
inline constexpr int kPageLinkValueType = 53;

// CSS property rows with an Id from here on name value types, not properties.
inline constexpr int kFirstCssTypeId = 1000;
// A "??" row with an Id from here on is edited with picker (Id - this).
inline constexpr int kCssPickerIdBase = 10000;

// Value picker kinds.
enum TValuePickerKind : int {
  vpNone = 0,
  vpColour = 1,
  vpFile = 2,
  vpLength = 4,
  vpFileUrl = 5,
  vpColourRgb = 6,
  vpText = 7,
  vpPicture = 8,
  vpStyle = 9,
  vpPictureUrl = 10,
  vpActiveX = 11,
};

// The tag, attribute and value files of a document kind (0, 1, 2, 1000,
// 1010, 1110); nullopt for any other kind.
std::optional<std::array<std::string, 3>> HtmlTableFiles(int documentKind);
// The CSS property file of a level (0, 1, 2); empty for any other level.
std::string CssTableFile(int cssLevel);

// The result of a value computation: values (in list order), the picker
// that edits the value (vpNone when none) and the units of the length picker.
struct TValueChoices {
  std::vector<std::string> values;
  int picker = vpNone;
  std::vector<std::string> units;
};

// Runs a value picker: kind, value, extra, caption → the chosen value,
// empty when cancelled (the windowed program installs RunValuePicker).
using TValuePickerRunner = std::function<std::string(int kind, const std::string& value,
                                                     const std::string& extra, const std::string& caption)>;

// The names of the screen fonts installed on this system, from the
// windowed program (none in programs without a display).
void SetInstalledFontsProvider(std::function<std::vector<std::string>()> provider);
std::vector<std::string> InstalledFonts();
// The names of the languages the system knows, sorted.
std::vector<std::string> KnownLanguageNames();
// The two-letter code of a language name; empty when the name is unknown.
std::string LanguageCodeOf(std::string_view languageName);
// The program identifiers of the ActiveX list, from the type-library
// services when they exist (none until then).
void SetProgIdProvider(std::function<std::vector<std::string>()> provider);

// A completion item of a tag, attribute or property: "\t" + name + "\t " + hint.
std::string FormatHtmlItem(std::string_view name, std::string_view hint);
// The name an item stands for: the text between its first and second tab
// (to the end without a second tab); the whole item when that is empty.
std::string HtmlItemName(std::string_view item);

class TdmHtml {
 public:
  // appFolder: the application folder ('/' at the end) whose "Data/" holds the tables.
  explicit TdmHtml(std::string appFolder = ProgramFolder());
  TdmHtml(const TdmHtml&) = delete;
  TdmHtml& operator=(const TdmHtml&) = delete;
  ~TdmHtml();

  // The module of the process (the first one made that still lives);
  // nullptr when none exists.
  static TdmHtml* Instance();

  TLangTable cdsTags;
  TLangTable cdsParams;
  TLangTable cdsValues;
  TLangTable cdsProp;

  // The page lists and include lists filled by the scans.
  TPageLists PageLists;
  // The scanners of script blocks inside pages (set by the script services).
  TScriptBlockScanner ScriptBlockScanner;
  // Runs the pickers that InsertCssItem opens itself.
  TValuePickerRunner ValuePicker;

  int DocumentKind() const { return documentKind_; }
  bool ScriptHostTables() const { return documentKind_ == 1010 || documentKind_ == 1110; }
  int CssLevel() const { return cssLevel_; }
  const std::string& ParentTag() const { return parentTag_; }
  const std::string& WordAtCaret() const { return wordAtCaret_; }
  const std::string& PickerValue() const { return pickerValue_; }
  const std::string& PickerExtra() const { return pickerExtra_; }
  const std::string& PickerCaption() const { return pickerCaption_; }
  // The property whose values the last CSS list offered.
  const std::string& PropertyName() const { return propertyName_; }

  // Loads the three HTML tables of the kind and installs its element sets
  // in the tokenizers; nothing when the kind is in force or unknown.
  void SetDocumentKind(int kind);
  // Loads the CSS property table of the level; nothing when it is in force or unknown.
  void SetCssLevel(int level);
  void CloseAllTables();

  // The tokenizers of the caret operations.
  THtmlParser& HtmlParser() { return htmlParser_; }
  TCssParser& CssParser() { return cssParser_; }
  bool GetHtmlContext(const ITextEditor& editor);
  bool GetCssContext(const ITextEditor& editor);

  // The attribute rows of a tag row, in table order: its own and those of
  // the groups its flags name.
  std::vector<int> TagAttributes(int tagRow) const;
  // The attribute row named name among the attributes of the tag; -1 when none.
  int FindTagAttribute(std::string_view tagName, std::string_view attributeName) const;
  // The value row of an attribute row; -1 when it has none.
  int ValueRowOf(int attributeRow) const;
  // The items of the tags allowed inside the tag row (see TagChildren rule).
  std::vector<std::string> TagChildren(int tagRow) const;
  std::vector<std::string> TagChildren(std::string_view tagName) const;

  // The values of the attribute with this Id by the HTML value directives.
  // context: the element being edited, then its enclosing element.
  TValueChoices HtmlValuesFor(std::int64_t attributeId, bool completionMode,
                              const std::vector<std::string>& context);
  // The values of the property with this Id by the CSS value directives.
  TValueChoices CssValuesFor(std::int64_t propertyId, bool withoutInherit, bool resolveTypePickers);
  // The class names ('.') or ids ('#') of the page's and the linked style
  // sheets' selectors that fit the element context.
  std::vector<std::string> SelectorNamesFor(char marker, const std::vector<std::string>& context);

  // The completion list at the editor's caret; the picker kind to run
  // instead (vpNone when the list is to be shown).
  int BuildHtmlList(const ITextEditor& editor, std::vector<std::string>& list);
  int BuildCssList(const ITextEditor& editor, std::vector<std::string>& list, bool withInherit = true);
  // Inserts the chosen item with its surrounding markup.
  void InsertHtmlItem(ITextEditor& editor, std::string_view item);
  // false when the list was refilled in place and must stay open.
  bool InsertCssItem(ITextEditor& editor, std::string_view item, std::vector<std::string>& list);

  // The hint of the tag or attribute at the caret; empty when none.
  std::string GetHtmlHint(std::string_view text, int caret);
  // The help topic of a tag; empty when none.
  std::string TagHelpTopic(std::string_view tagName) const;
  // The help topic of a property, by name or Id.
  std::string CssHelpTopic(std::string_view propertyName) const;
  std::string CssHelpTopic(std::int64_t propertyId) const;
  bool IsMultiValued(std::string_view propertyName) const;
  // The sample markup of the CSS designer's preview for an element.
  std::string PreviewHtmlFor(std::string_view tagName) const;

  // The page scan over text (see page_scan.h for the flags).
  void ScanPage(const ITextEditor& editor, bool keepVariables, int flags);
  // The style-sheet scan of text[from .. to - 1].
  void ScanStyleText(std::string_view text, bool keepVariables, int from, bool fromInclude, int base, int to);
  // The style-sheet scan of text[from .. to - 1] adding to the lists and the
  // document variables without clearing any (a page's STYLE block).
  void ScanStyleBlock(std::string_view text, int from, int to, bool fromInclude, int base);
  // Scans a page file as a page with flags 12 (its anchors and ids).
  void ScanLinkedPage(const std::string& fileName);
  // Scans the page's linked style sheets (resolved against folder) when
  // their list changed since the last scan.
  void ScanLinkedStyleSheets(const std::string& folder);
  // The folder the linked files of the current page are resolved against.
  std::string DocumentFolder;

 private:
  TValueChoices ComputeCssValues(int row, bool resolveTypePickers, int depth);
  void ClearPickerArguments();
  int ListCssValues(int propertyRow, std::vector<std::string>& list, bool withInherit);
  void InsertInTagName(ITextEditor& editor, const std::string& name);
  void InsertAttributeName(ITextEditor& editor, const std::string& name);
  void InsertCssText(ITextEditor& editor, std::string name, bool atCaret);

  std::string dataFolder_;
  int documentKind_ = -1;
  int cssLevel_ = -1;
  THtmlParser htmlParser_;
  TCssParser cssParser_;
  std::string parentTag_;
  std::string wordAtCaret_;
  std::string pickerValue_;
  std::string pickerExtra_;
  std::string pickerCaption_;
  std::string propertyName_;
  // The property row of the last CSS value lookup.
  int lastPropertyRow_ = -1;
};

}  // namespace quarn
