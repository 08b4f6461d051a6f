// The page scan (links, ids, names, forms, script and style blocks, include
// files), the style-sheet scan, tag matching and the selector name rule.
#include "language/page_scan.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "editor/document_bytes.h"
#include "editor/text_editor.h"
#include "foundation/app_paths.h"
#include "foundation/file_utils.h"
#include "foundation/text_utils.h"
#include "language/dm_html.h"
#include "language/langs_var_inf.h"
#include "language/text_buffer_editor.h"

namespace quarn {

namespace {

// Only ASCII letters change. Tag and attribute names are compared against upper-case literals
// after this.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The tags whose link attributes make outline entries.
bool IsLinkBearing(std::string_view tag) {
  // Consulted only when the scan flags are 0; with nonzero flags the psLinks bit decides for every
  // tag.
  return IsOneOf(tag, {"A", "AREA", "APPLET", "BASE", "BLOCKQUOTE", "BODY", "DEL", "FORM", "FRAME", "HEAD",
                       "IFRAME", "IMG", "INPUT", "INS", "LINK", "OBJECT", "Q", "SCRIPT"});
}

// The tags whose NAME makes an outline entry.
bool IsNameBearing(std::string_view tag) {
  return IsOneOf(tag, {"A", "AREA", "APPLET", "BUTTON", "FORM", "FRAME", "IFRAME", "INPUT", "MAP", "OBJECT",
                       "SELECT", "TEXTAREA"});
}

// The attributes that make entries or classify files; the scan keeps no others.
bool IsScannedAttribute(std::string_view name) {
  // Attributes outside this set are dropped when collected, so FinishTag and LinkCategory never
  // see them.
  static const std::unordered_set<std::string_view> names = {
      "ID",   "NAME",     "PROGID", "REL",  "LANGUAGE", "TYPE",     "ACTION",  "BACKGROUND", "CODE",
      "CODEBASE", "CITE", "CLASSID", "DATA", "HREF",     "LONGDESC", "PROFILE", "SRC",        "USEMAP"};
  return names.count(name) != 0;
}

bool IsFormField(std::string_view tag) { return IsOneOf(tag, {"BUTTON", "TEXTAREA", "SELECT", "INPUT"}); }

// The outline category of a link attribute (upper-cased name) of a tag; 0
// when the attribute is no link.
int LinkCategory(std::string_view tag, std::string_view attribute) {
  // HREF counts as an anchor link only on A (on LINK it is another link). SRC on SCRIPT is another
  // link, while SRC on IMG or FRAME counts as an image.
  if (attribute == "HREF") return tag == "A" ? pcLinkAnchor : pcLinkOther;
  if (attribute == "BACKGROUND") return pcLinkImage;
  if (attribute == "SRC") return tag == "SCRIPT" ? pcLinkOther : pcLinkImage;
  return IsOneOf(attribute, {"ACTION", "CODE", "CODEBASE", "CITE", "CLASSID", "DATA", "LONGDESC", "PROFILE",
                             "USEMAP"})
             ? pcLinkOther
             : 0;
}

// One attribute of the tag being scanned.
struct TAttribute {
  std::string name;  // upper-cased
  std::string value;
  int start = 0;
  int end = 0;
};

// Which include list a referenced file goes to, by its classification text;
// scripts without one are JScript.
TLangFileExtList* IncludeListFor(TPageLists& lists, std::string_view tag, const std::string* classification) {
  // The classification is trimmed, lower-cased and stripped of "text/", so "text/css" and REL
  // "stylesheet" both reach styleSheets. For SCRIPT, an empty value or one starting "javascript"
  // (such as "JavaScript1.2") gives JScript, and one starting "vbscript" gives VBScript. Without
  // any classification a SCRIPT counts as JScript and a LINK is not listed.
  if (!classification) return tag == "SCRIPT" ? &lists.jScriptFiles : nullptr;
  std::string text = LowerAscii(Trim(*classification));
  if (text.rfind("text/", 0) == 0) text.erase(0, 5);
  if (text == "css" || text == "stylesheet") return &lists.styleSheets;
  if (tag != "SCRIPT") return nullptr;
  if (text.empty() || text.rfind("javascript", 0) == 0) return &lists.jScriptFiles;
  if (text.rfind("vbscript", 0) == 0) return &lists.vbScriptFiles;
  return nullptr;
}

// The state of one page scan: the entries and lists it fills, walking the
// event parse of the page.
class TPageScan {
 public:
  // Holds references to the module, its PageLists and the editor, so it must not outlive them.
  TPageScan(TdmHtml& module, const ITextEditor& editor, int flags)
      : module_(module), lists_(module.PageLists), editor_(editor), flags_(flags) {}

  void Run() {
    // The parser calls the callback for each token, passing itself as its base class; the callback
    // casts it back to read tag and parameter data.
    THtmlParser parser([this](TCustomParser& base) { OnToken(static_cast<const THtmlParser&>(base)); });
    parser.ParseText(editor_.Text());
  }

 private:
  void OnToken(const THtmlParser& p) {
    switch (p.Kind()) {
      case htmTag:
        // The previous tag's attributes are complete once the next tag starts, so its entries are
        // made before tag_ and attributes_ are replaced.
        FinishTag();
        tag_ = p.TagName();
        attributes_.clear();
        // A closing form tag ends grouping, so later named fields go to pcNameElse rather than the
        // last form's group.
        if (tag_ == "/FORM") formGroup_ = 0, inForm_ = false;
        break;
      case htmParam:
      case htmValue: {
        // A valueless attribute is stored with empty text, which makes no link, id or name entry,
        // since each of those needs a non-empty value.
        std::string name = UpperAscii(p.ParamName());
        if (IsScannedAttribute(name))
          attributes_.push_back({std::move(name), p.Kind() == htmValue ? p.ParamValue() : std::string(),
                                 p.TokenStart(), p.TokenEnd()});
        break;
      }
      case htmServerScript:
        FinishTag();
        // The block handed to the scanner ends two characters before the server-script token's
        // end.
        ScanScript(p.TokenStart(), p.TokenEnd() - 2);
        break;
      case htmScript:
        FinishTag();
        ScanScript(p.TokenStart(), p.TokenEnd());
        break;
      case htmStyle:
        FinishTag();
        if (!(flags_ & psScriptsOnly))
          module_.ScanStyleBlock(editor_.Text(), p.TokenStart(), p.TokenEnd(), false, pcStyleBase);
        break;
      default:
        // FinishTag on an empty tag_ only clears it, so calling it here and again at the next
        // token does no harm.
        if (p.Phase() == hppEnd) FinishTag();
        break;
    }
  }

  void ScanScript(int from, int to) {
    // Nothing is scanned when the module has no script scanner installed or the block is empty.
    if (!module_.ScriptBlockScanner || to <= from) return;
    // The block's language is that of its first character that is no blank
    // (a line break right after the start tag still belongs to the markup).
    const std::string_view text = editor_.Text();
    int first = from;
    while (first < to - 1 && IsParserSpace(text[static_cast<size_t>(first - 1)])) ++first;
    const std::string language = editor_.HighlighterAt(first);
    const bool scriptsOnly = flags_ & psScriptsOnly;
    // In scripts-only mode each language needs its own flag bit; otherwise both named languages
    // are scanned. Any other highlighter name leaves the block unscanned.
    if (language == "MS VBScript" && (!scriptsOnly || (flags_ & psVbScript)))
      module_.ScriptBlockScanner(language, editor_.Text(), from, to, pcVbScriptBase);
    else if (language == "Javascript" && (!scriptsOnly || (flags_ & psJScript)))
      module_.ScriptBlockScanner(language, editor_.Text(), from, to, pcJScriptBase);
  }

  // Makes the entries of the start tag whose attributes were collected.
  void FinishTag() {
    // Closing tags and "!" constructs (comments, declarations) make no entries, but tag_ is still
    // cleared so they are not finished twice.
    if (tag_.empty() || tag_[0] == '/' || tag_[0] == '!') {
      tag_.clear();
      return;
    }
    // Flags of 0 mean a full page scan that uses the per-tag tables. Nonzero flags apply the
    // psLinks and psNames bits to every tag alike.
    const bool links = flags_ ? (flags_ & psLinks) != 0 : IsLinkBearing(tag_);
    const bool names = flags_ ? (flags_ & psNames) != 0 : IsNameBearing(tag_);
    const TAttribute* id = nullptr;
    const TAttribute* progId = nullptr;
    const TAttribute* name = nullptr;
    const TAttribute* file = nullptr;
    const std::string* classification = nullptr;
    bool classified = false;
    for (const TAttribute& a : attributes_) {
      // A repeated ID, PROGID or NAME replaces the earlier pointer, so the last occurrence wins.
      if (a.name == "ID") id = &a;
      else if (a.name == "PROGID") progId = &a;
      else if (a.name == "NAME") name = &a;
      if ((tag_ == "LINK" && a.name == "HREF") || (tag_ == "SCRIPT" && a.name == "SRC")) file = &a;
      // Whichever comes later wins. With type="x" language="y" the TYPE is skipped because a
      // classifying attribute exists, and y is used. With language="y" type="x", classified is
      // already true, so x replaces y.
      if ((tag_ == "LINK" && a.name == "REL") || (tag_ == "SCRIPT" && a.name == "LANGUAGE")) {
        classification = &a.value;
        classified = true;
      } else if (a.name == "TYPE" && (classified || !HasClassifyingAttribute())) {
        classification = &a.value;
      }
      if (links && !a.value.empty())
        if (const int category = LinkCategory(tag_, a.name)) AddEntry(a.value, "", "", category, a);
    }
    if (id && !id->value.empty()) {
      // An OBJECT with a PROGID shows the PROGID as detail; every other tag shows its own name.
      // The id also goes to the ids list as "#id".
      AddEntry(id->value, progId && tag_ == "OBJECT" ? progId->value : tag_, kIdLabel, pcId, *id);
      lists_.ids.push_back("#" + id->value);
    }
    // FORM always goes through OpenForm even without a NAME, so form counting stays right for
    // "forms(n)" names.
    if (tag_ == "FORM") OpenForm(name);
    else if (names && name && !name->value.empty()) AddName(*name);
    if (file && !file->value.empty())
      if (TLangFileExtList* list = IncludeListFor(lists_, tag_, classification)) list->Add(Trim(file->value));
    tag_.clear();
  }

  bool HasClassifyingAttribute() const {
    // This looks at every attribute of the tag, including ones after the TYPE being judged.
    return std::any_of(attributes_.begin(), attributes_.end(), [this](const TAttribute& a) {
      return (tag_ == "LINK" && a.name == "REL") || (tag_ == "SCRIPT" && a.name == "LANGUAGE");
    });
  }

  void OpenForm(const TAttribute* name) {
    if (inForm_) return;  // a nested FORM stays in the outer form
    inForm_ = true;
    formGroup_ = 0;
    // formIndex_ numbers the page's top-level forms from 0 in order; it names groups of unnamed
    // forms.
    formIndex_ = formCount_++;
    const bool names = flags_ ? (flags_ & psNames) != 0 : true;
    // A named form opens its group at once. An unnamed one gets a group only when its first named
    // field appears (see AddName).
    if (names && name && !name->value.empty()) OpenFormGroup(name->value, name);
  }

  void OpenFormGroup(const std::string& formName, const TAttribute* at) {
    // Group numbers rise from pcFirstFormGroup, and a field entry takes its form's group number as
    // Category, which ties it to the form's group entry.
    formGroup_ = nextGroup_++;
    TLangsVarInfRec rec;
    rec.Name = formName;
    rec.Detail = "FORM";
    rec.KindLabel = kNameLabel;
    rec.Category = pcNames;
    rec.Group = formGroup_;
    rec.IsGroupItem = 1;
    if (at) rec.StartPos = at->start, rec.EndPos = at->end;
    DocumentVariables().push_back(std::move(rec));
  }

  void AddName(const TAttribute& name) {
    int category = pcNameElse;
    if (tag_ == "A") {
      category = pcNameAnchor;
      lists_.anchors.push_back("#" + name.value);
    } else if (inForm_ && IsFormField(tag_)) {
      // An unnamed form's group is created on demand. For the second form on the page it is named
      // "forms(1)" and has no position.
      if (!formGroup_) OpenFormGroup("forms(" + std::to_string(formIndex_) + ")", nullptr);
      category = formGroup_;
    }
    AddEntry(name.value, tag_, kNameLabel, category, name);
  }

  void AddEntry(const std::string& text, const std::string& detail, std::string_view label, int category,
                const TAttribute& at) {
    TLangsVarInfRec rec;
    rec.Name = text;
    rec.Detail = detail;
    rec.KindLabel = label;
    rec.Category = category;
    rec.StartPos = at.start;
    rec.EndPos = at.end;
    DocumentVariables().push_back(std::move(rec));
  }

  TdmHtml& module_;
  TPageLists& lists_;
  const ITextEditor& editor_;
  int flags_;
  std::string tag_;
  std::vector<TAttribute> attributes_;
  bool inForm_ = false;
  // 0 means no group is open for the current form.
  int formGroup_ = 0;
  int formIndex_ = 0;
  int formCount_ = 0;
  int nextGroup_ = pcFirstFormGroup;
};

// A file's text as an editor holds it (CR LF breaks); nullopt when it
// cannot be read or holds NUL bytes (not a text).
std::optional<std::string> ReadTextFile(const std::string& path) {
  const auto bytes = TryReadFileBytes(path);
  // A NUL byte marks the file as binary and it is refused.
  if (!bytes || bytes->find('\0') != std::string::npos) return std::nullopt;
  return WithCrLfLineBreaks(*bytes);
}

// The file a page refers to: as written when it exists, else against folder.
std::string ResolveLinkedFile(const std::string& name, const std::string& folder) {
  std::error_code error;
  // A name that already names an existing file (absolute or relative to the working directory) is
  // used as written. A name starting with '/' is never joined to folder.
  if (std::filesystem::is_regular_file(name, error)) return name;
  if (folder.empty() || name.empty() || name[0] == '/') return {};
  // A '/' is inserted only when folder does not already end with one.
  const std::string joined = folder + (folder.back() == '/' ? "" : "/") + name;
  return std::filesystem::is_regular_file(joined, error) ? joined : std::string();
}

}  // namespace

std::vector<std::string> TLangFileExtList::Names() const {
  std::vector<std::string> names;
  for (const TEntry& e : entries_) names.push_back(e.name);
  return names;
}

void TLangFileExtList::Add(std::string_view name) {
  // Names compare exactly, so a name differing only in case is a new entry. A repeat only marks
  // the entry seen and leaves changed_ alone.
  for (TEntry& e : entries_)
    if (e.name == name) {
      e.seen = true;
      return;
    }
  entries_.push_back({std::string(name), true});
  changed_ = true;
}

void TLangFileExtList::ClearSeen() {
  // ScanPage calls this before a scan and RemoveUnseen after it. Together they drop files the page
  // no longer references.
  for (TEntry& e : entries_) e.seen = false;
}

void TLangFileExtList::RemoveUnseen() {
  const auto removed = std::remove_if(entries_.begin(), entries_.end(), [](const TEntry& e) { return !e.seen; });
  // changed_ is set only when something was actually removed, so an unchanged page leaves the flag
  // as it was.
  if (removed == entries_.end()) return;
  entries_.erase(removed, entries_.end());
  changed_ = true;
}

void TLangFileExtList::Clear() {
  // Clearing an already empty list does not mark it changed.
  if (!entries_.empty()) changed_ = true;
  entries_.clear();
}

int SelectorKind(std::string_view selector) {
  // Only the text before the first comma is judged. The result is 1 for a class, 2 for an id, 0
  // otherwise, and a class wins when both markers occur.
  selector = selector.substr(0, selector.find(','));
  bool cls = false;
  bool id = false;
  bool afterMarker = false;
  for (size_t i = 0; i < selector.size(); ++i) {
    const char c = selector[i];
    if (c == '.' || c == '#') {
      (c == '.' ? cls : id) = true;
      afterMarker = true;
    } else if (afterMarker && c == ' ' && i + 1 < selector.size() && selector[i + 1] != ' ') {
      return 0;  // the marker belongs to an ancestor
    }
  }
  return cls ? 1 : id ? 2 : 0;
}

namespace {

// Walks the "<" ... ">" pairs of text from start forwards or backwards and
// finds the partner of a tag: tags of the name open a level, tags of the
// partner's form close one; the partner met at level 0 is the result.
bool FindPartnerTag(std::string_view text, int start, std::string_view tagName, bool forward, TTagRange& range) {
  // A leading '/' is stripped, so either form of the tag name finds the same partner. Positions
  // are 1-based and start is clamped to 1..length+1.
  const std::string name = UpperAscii(tagName[0] == '/' ? tagName.substr(1) : tagName);
  if (name.empty()) return false;
  const std::string endName = "/" + name;
  THtmlParser reader;
  const int length = static_cast<int>(text.size());
  int level = 0;
  int at = std::clamp(start, 1, length + 1);
  while (true) {
    int open;
    int close;
    if (forward) {
      // Forward: each round takes the next '<' at or after position at and its following '>', then
      // continues after that '>'.
      const size_t lt = text.find('<', static_cast<size_t>(at - 1));
      if (lt == std::string_view::npos) return false;
      const size_t gt = text.find('>', lt + 1);
      if (gt == std::string_view::npos) return false;
      open = static_cast<int>(lt) + 1;
      close = static_cast<int>(gt) + 1;
      at = close + 1;
    } else {
      if (at <= 1) return false;
      // Backward: each round takes the last '>' strictly before position at and the '<' before it,
      // then continues before that '<'.
      const size_t gt = text.rfind('>', static_cast<size_t>(at - 2));
      if (gt == std::string_view::npos) return false;
      const size_t lt = text.rfind('<', gt);
      if (lt == std::string_view::npos) return false;
      open = static_cast<int>(lt) + 1;
      close = static_cast<int>(gt) + 1;
      at = open;
    }
    int position = open + 1;
    // The tag name is read from just after '<' within text cut at the '>' and upper-cased for
    // comparison.
    const std::string tag = UpperAscii(reader.ReadTagName(position, text.substr(0, static_cast<size_t>(close)), close));
    // Going forward, another start tag of the name nests a level and end tags close one; going
    // backward the roles swap.
    const std::string& opens = forward ? name : endName;
    const std::string& closes = forward ? endName : name;
    if (tag == opens) {
      ++level;
    } else if (tag == closes) {
      if (level == 0) {
        // The range runs from '<' to one past '>'. In "<b>x</b>", searching forward from 4 for "b"
        // finds '<' at 5 and '>' at 8, giving {5, 9}.
        range = {open, close + 1};
        return true;
      }
      --level;
    }
  }
}

}  // namespace

bool FindClosingTag(std::string_view text, int start, std::string_view tagName, TTagRange& range) {
  return FindPartnerTag(text, start, tagName, true, range);
}

bool FindOpeningTag(std::string_view text, int start, std::string_view tagName, TTagRange& range) {
  return FindPartnerTag(text, start, tagName, false, range);
}

std::vector<std::string> SelectorNames(const std::vector<std::string>& selectors, char marker,
                                       const std::vector<std::string>& context) {
  std::vector<std::string> names;
  std::unordered_set<std::string> listed;
  for (const std::string& selector : selectors) {
    for (const std::string& rawPart : SplitText(selector, ',')) {
      const std::string_view part = Trim(rawPart);
      // A part without the marker is listed whole. With it, the name is the text after the marker;
      // a ':' suffix is cut only when the marker is not at the start.
      const size_t at = part.find(marker);
      std::string_view name = part;
      if (at != std::string_view::npos) {
        name = part.substr(at + 1);
        if (at > 0) name = name.substr(0, name.find(':'));
        std::string_view own = Trim(part.substr(0, at));
        // A "*" before the marker counts as no context.
        if (own == "*") own = {};
        // Compare the simple selectors of the part's own context from the
        // last one on with the caller's context from the first one on.
        std::vector<std::string> simple;
        for (const std::string& s : SplitText(own, ' '))
          if (!s.empty()) simple.push_back(s);
        bool fits = true;
        // Comparison stops at the shorter list, so an empty context accepts every part. For "div
        // p.note" with context {"p", "div"}, "p" and then "div" match and "note" is listed; with
        // context {"span"} the part is skipped.
        for (size_t k = 0; k < simple.size() && k < context.size() && fits; ++k)
          fits = SameTextIgnoringCase(simple[simple.size() - 1 - k], context[k]);
        if (!fits) continue;
      }
      const std::string key(Trim(name));
      // Duplicates are dropped by exact text, keeping the first occurrence's order.
      if (!key.empty() && listed.insert(key).second) names.push_back(key);
    }
  }
  return names;
}

void TdmHtml::ScanPage(const ITextEditor& editor, bool keepVariables, int flags) {
  // Anchor, id and page selector lists are rebuilt from scratch on each scan. Linked selectors are
  // left alone.
  PageLists.anchors.clear();
  PageLists.ids.clear();
  PageLists.classSelectors.clear();
  PageLists.idSelectors.clear();
  TLangFileExtList* includes[] = {&PageLists.styleSheets, &PageLists.vbScriptFiles, &PageLists.jScriptFiles};
  // Include lists are not cleared. Their entries are unmarked so the scan can re-mark the ones
  // still referenced. In scripts-only mode the lists stay exactly as they were.
  if (!(flags & psScriptsOnly))
    for (TLangFileExtList* list : includes) list->ClearSeen();
  // With keepVariables true the scan appends to the current document variables.
  if (!keepVariables) DocumentVariables().clear();
  TPageScan(*this, editor, flags).Run();
  if (!(flags & psScriptsOnly))
    for (TLangFileExtList* list : includes) list->RemoveUnseen();
}

void TdmHtml::ScanStyleText(std::string_view text, bool keepVariables, int from, bool fromInclude, int base, int to) {
  // An include scan keeps the page's selector lists, since its selectors go to the linked lists.
  if (!fromInclude) {
    PageLists.classSelectors.clear();
    PageLists.idSelectors.clear();
  }
  if (!keepVariables) DocumentVariables().clear();
  ScanStyleBlock(text, from, to, fromInclude, base);
}

void TdmHtml::ScanStyleBlock(std::string_view text, int from, int to, bool fromInclude, int base) {
  // Results go to the linked lists for included sheets and to the page lists otherwise.
  std::vector<std::string>& classes = fromInclude ? PageLists.linkedClassSelectors : PageLists.classSelectors;
  std::vector<std::string>& ids = fromInclude ? PageLists.linkedIdSelectors : PageLists.idSelectors;
  const int length = static_cast<int>(text.size());
  to = std::min(to, length + 1);
  from = std::max(from, 1);
  std::string collected;
  // start is the 1-based position where the selector now collected begins. collected holds
  // selector text outside rules, with line breaks turned into spaces.
  int start = from;
  bool inRule = false;
  const auto makeEntry = [&](int end) {
    if (Trim(collected).empty()) {
      collected.clear();
      return;
    }
    int s = start;
    int e = end;
    // Only one leading and one trailing space is trimmed from the position range. For "p.a {" at
    // position 1 the '{' is at 5, so the entry "p.a" spans 1 to 4, its kind 1 adds it to classes
    // and its Category becomes base + 1.
    if (collected.front() == ' ') ++s;
    if (collected.back() == ' ') --e;
    TLangsVarInfRec rec;
    rec.Name = std::string(Trim(collected));
    const int kind = SelectorKind(rec.Name);
    rec.Category = base + kind;
    rec.StartPos = s;
    rec.EndPos = e;
    if (kind == 1) classes.push_back(rec.Name);
    else if (kind == 2) ids.push_back(rec.Name);
    DocumentVariables().push_back(std::move(rec));
    collected.clear();
    start = end + 1;
  };
  for (int i = from; i < to; ++i) {
    const char c = text[static_cast<size_t>(i - 1)];
    // Outside a rule, text before a comment is first made an entry.
    if (c == '/' && i + 1 < to && text[static_cast<size_t>(i)] == '*') {
      if (!inRule) makeEntry(i);
      const size_t close = text.find("*/", static_cast<size_t>(i + 1));
      i = close == std::string_view::npos ? to : static_cast<int>(close) + 2;
      if (!inRule && collected.empty()) start = i + 1;
      continue;
    }
    // Inside a rule everything is skipped up to the first '}'.
    if (inRule) {
      if (c == '}') {
        inRule = false;
        collected.clear();
        start = i + 1;
      }
      continue;
    }
    if (c == '{') {
      makeEntry(i);
      collected.clear();
      inRule = true;
    } else if (c == '}') {
      // A '}' outside a rule discards the pending text.
      collected.clear();
      start = i + 1;
    } else if (c == ';') {
      // Only an @import statement ends at ';' and becomes an entry including the ';'. Otherwise
      // the ';' is dropped and collecting goes on.
      if (StartsWithIgnoringCase("@import", TrimLeft(collected))) {
        collected += ';';
        makeEntry(i + 1);
      }
    } else if (c == '\n') {
      // A break before any selector text moves start past it. CR is ignored, so CR LF counts as
      // one break.
      if (collected.empty()) start = i + 1;
      else collected += ' ';
    } else if (c != '\r') {
      collected += c;
    }
  }
}

void TdmHtml::ScanLinkedPage(const std::string& fileName) {
  const auto text = ReadTextFile(fileName);
  if (!text) return;
  TTextBufferEditor hidden(*text);
  // ScanScript picks a block's scanner by the highlighter language at its position, so the hidden
  // editor needs highlighting loaded.
  hidden.SetHighlighting(SharedSettingsFolder() + "hl.ini", 1);
  // keepVariables is true here, so the linked page's entries are appended to the current list.
  ScanPage(hidden, true, 12);
}

void TdmHtml::ScanLinkedStyleSheets(const std::string& folder) {
  // Linked sheets are rescanned only when the style sheet list has changed since the last rescan.
  if (!PageLists.styleSheets.Changed()) return;
  PageLists.linkedClassSelectors.clear();
  PageLists.linkedIdSelectors.clear();
  // The current entries are moved aside. Whatever ScanStyleBlock appends is thrown away when they
  // are copied back, so only the linked selector lists keep the results.
  const TLangsVarInfArray saved = std::move(DocumentVariables());
  for (const std::string& name : PageLists.styleSheets.Names()) {
    const std::string path = ResolveLinkedFile(std::string(Trim(name)), folder);
    if (path.empty()) continue;
    // Unresolvable, unreadable or binary files are skipped without error.
    if (const auto text = ReadTextFile(path)) ScanStyleBlock(*text, 1, static_cast<int>(text->size()) + 1, true, 0);
  }
  DocumentVariables() = saved;
  // Clearing the flag makes the next call a no-op until a page scan adds or drops a sheet.
  PageLists.styleSheets.SetChanged(false);
}

}  // namespace quarn
