// TdmHtml: the completion lists of pages and style sheets at the caret and
// the insertion of a chosen item with its surrounding markup.
#include <algorithm>

#include "editor/text_editor.h"
#include "foundation/text_utils.h"
#include "language/dm_html.h"

namespace quarn {

namespace {

// The fixed list BuildCssList offers when the CSS parser reports a pseudo-class context, used as
// is in this order with no table lookup.
constexpr std::string_view kPseudoClasses[] = {"after",  "before", "first-child", "first-letter", "first-line",
                                               "active", "focus",  "hover",       "link",         "visited"};

// Puts '\n' between entries and none at the end, so {"px", "em"} gives "px\nem" and an empty
// vector gives an empty string; this is how the value and unit lists travel to a picker as single
// strings.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// The selection when there is one, otherwise the word at the caret; both list builds store it in
// wordAtCaret_.
std::string SelectionOrWord(const ITextEditor& editor) {
  std::string selected = editor.SelectedText();
  return selected.empty() ? editor.WordAtCaret() : selected;
}

// Selects [start, end) in editor positions and replaces it; the caret ends wherever
// ReplaceSelection leaves it, so callers that need it elsewhere set it afterwards.
void Replace(ITextEditor& editor, int start, int end, std::string_view text) {
  editor.SetSelection(start, end);
  editor.ReplaceSelection(text);
}

// Whether text[start .. end - 1] lies within one line.
bool WithinLine(std::string_view text, int start, int end) {
  // A start below 1 or an end before start answers false. An empty range (end equal to start)
  // answers true. Example: in "a\nb", 1..2 covers "a" and is true, while 1..3 covers "a\n" and is
  // false.
  if (start < 1 || end < start) return false;
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start)).find_first_of("\r\n") ==
         std::string_view::npos;
}

}  // namespace

// Called at the start of every list build so that a build ending in vpNone leaves no picker
// arguments from an earlier build.
void TdmHtml::ClearPickerArguments() {
  pickerValue_.clear();
  pickerExtra_.clear();
  pickerCaption_.clear();
}

// Answers vpNone with list filled, or a picker kind with list left empty and the picker arguments
// in pickerValue_ and pickerExtra_. parentTag_ set here is read later by BuildCssList.
int TdmHtml::BuildHtmlList(const ITextEditor& editor, std::vector<std::string>& list) {
  list.clear();
  ClearPickerArguments();
  wordAtCaret_ = SelectionOrWord(editor);
  const std::string_view text = editor.Text();
  const int caret = editor.Caret();
  htmlParser_.GetContextAt(text, caret);
  const THtmlTokenKind kind = htmlParser_.Kind();
  const std::string tagName = htmlParser_.TagName();
  // An end tag (name starting with '/') gets no list.
  if (kind == htmTag && !tagName.empty() && tagName[0] == '/') return vpNone;
  if (kind == htmNone || kind == htmTag) {
    parentTag_ = htmlParser_.GetParentTag(text, caret);
    // Between tags the "__always" entries come first. In a tag name only the children of the
    // enclosing element are offered.
    if (kind == htmNone) list = TagChildren("__always");
    // A declaration before the caret ("!DOCTYPE") encloses nothing.
    const bool enclosed = !parentTag_.empty() && parentTag_[0] != '!';
    const std::vector<std::string> children = TagChildren(enclosed ? std::string_view(parentTag_) : "EMPTY");
    list.insert(list.end(), children.begin(), children.end());
    return vpNone;
  }
  // A tag missing from the tag table gets neither attributes nor values.
  const int tagRow = cdsTags.FindName(tagName);
  if (tagRow < 0) return vpNone;
  if (kind == htmParam) {
    const std::vector<int> rows = TagAttributes(tagRow);
    const int nameField = cdsParams.NameField();
    // A first attribute row named "?" stands for free values: the raw "Values" lines of its value
    // row are listed in place of attribute names.
    if (!rows.empty() && cdsParams.Text(rows[0], nameField) == "?") {
      const int valueRow = ValueRowOf(rows[0]);
      for (const std::string_view line : cdsValues.Lines(valueRow, "Values")) list.emplace_back(line);
      return vpNone;
    }
    const int hintField = cdsParams.FieldIndex("Hint");
    for (const int row : rows) list.push_back(FormatHtmlItem(cdsParams.Text(row, nameField), cdsParams.Text(row, hintField)));
    return vpNone;
  }
  // Any other kind is an attribute value. An unknown attribute, or one without a value row, gets
  // no list.
  const int attributeRow = FindTagAttribute(tagName, htmlParser_.ParamName());
  if (attributeRow < 0 || ValueRowOf(attributeRow) < 0) return vpNone;
  std::vector<std::string> context = {tagName};
  const std::string paramValue = htmlParser_.ParamValue();
  // Only the class and id lists read the enclosing element (a walk back
  // through the page).
  const std::vector<std::string_view> directives = cdsValues.Lines(ValueRowOf(attributeRow), "Values");
  const bool selectorNames = std::any_of(directives.begin(), directives.end(), [](std::string_view line) {
    return SameTextIgnoringCase(Trim(line), "?cssc") || SameTextIgnoringCase(Trim(line), "?cssi");
  });
  if (selectorNames) {
    const std::string enclosing = htmlParser_.GetParentTag(text, caret);
    if (!enclosing.empty()) context.push_back(enclosing);
  }
  TValueChoices choices =
      HtmlValuesFor(cdsParams.Integer(attributeRow, cdsParams.IdField()), true, context);
  if (choices.picker == vpNone) {
    list = std::move(choices.values);
    return vpNone;
  }
  // Each picker gets its own arguments: a style picker gets the tag name and current value, a
  // length picker gets the value and unit lists, and any other picker gets only the current value.
  if (choices.picker == vpStyle) {
    pickerValue_ = tagName;
    pickerExtra_ = paramValue;
  } else if (choices.picker == vpLength) {
    pickerValue_ = JoinLines(choices.values);
    pickerExtra_ = JoinLines(choices.units);
  } else {
    pickerValue_ = paramValue;
  }
  return choices.picker;
}

// Every edit here sits in one undo block. name is the item without its display decoration, as
// HtmlItemName returns it.
void TdmHtml::InsertHtmlItem(ITextEditor& editor, std::string_view item) {
  std::string name = HtmlItemName(item);
  const std::string_view text = editor.Text();
  const int caret = editor.Caret();
  editor.BeginUndoBlock();
  // Wraps the selection in a comment. "-->" goes in first at the end, so the start position stays
  // valid. Example: selection 10..15 gives "<!--" at 10, and the caret at 10 + 4 + 5 = 19, just
  // before "-->".
  if (name == "!--") {
    const int start = editor.SelectionStart();
    const int end = editor.SelectionEnd();
    editor.InsertText(end, "-->");
    editor.InsertText(start, "<!--");
    editor.SetCaret(start + 4 + (end - start));
    editor.EndUndoBlock();
    return;
  }
  htmlParser_.GetContextAt(text, caret);
  const THtmlTokenKind kind = htmlParser_.Kind();
  const int tagRow = cdsTags.FindName(name);
  // Only tags whose Closed field is above 0 get an end tag written.
  const bool closed = tagRow >= 0 && cdsTags.Integer(tagRow, "Closed") > 0;
  if (kind == htmNone) {
    const std::string selected = editor.SelectedText();
    const std::string endTag = closed ? "</" + name + ">" : std::string();
    const int start = editor.SelectionStart();
    editor.ReplaceSelection("<" + name + ">" + selected + endTag);
    // Puts the caret after the selected text, before the end tag. Example: "B" with "xy" at 10
    // gives "<B>xy</B>" and the caret at 10 + 1 + 2 + 2 = 15.
    editor.SetCaret(start + static_cast<int>(name.size()) + 2 + static_cast<int>(selected.size()));
  } else if (kind == htmTag) {
    InsertInTagName(editor, name);
  } else if (kind == htmParam) {
    InsertAttributeName(editor, name);
  } else if (kind == htmValue) {
    const int attributeRow = FindTagAttribute(htmlParser_.TagName(), htmlParser_.ParamName());
    const int valueRow = attributeRow < 0 ? -1 : ValueRowOf(attributeRow);
    const std::vector<std::string_view> lines = cdsValues.Lines(valueRow, "Values");
    // Only an exact "?lang" line, with no trimming or case folding, turns the chosen name into its
    // language code. An empty code keeps the name.
    if (std::find(lines.begin(), lines.end(), "?lang") != lines.end()) {
      const std::string code = LanguageCodeOf(name);
      if (!code.empty()) name = code;
    }
    Replace(editor, htmlParser_.TokenStart(), htmlParser_.TokenEnd(), "\"" + name + "\"");
  }
  editor.EndUndoBlock();
}

// The same name in another letter case only rewrites the spelling. Otherwise the start tag and its
// end tag are both made to match the new name.
void TdmHtml::InsertInTagName(ITextEditor& editor, const std::string& name) {
  const std::string oldName = htmlParser_.TagName();
  const int nameStart = htmlParser_.TokenStart();
  const int nameEnd = htmlParser_.TokenEnd();
  const int tagEnd = htmlParser_.TagEnd();
  // hasClose: the start tag already has its closing '>', so TagEnd lies past TagStart.
  const bool hasClose = tagEnd > htmlParser_.TagStart();
  if (SameTextIgnoringCase(oldName, name)) {
    Replace(editor, nameStart, nameEnd, name);
    editor.SetCaret(nameStart + static_cast<int>(name.size()));
    return;
  }
  const int tagRow = cdsTags.FindName(name);
  const bool closed = tagRow >= 0 && cdsTags.Integer(tagRow, "Closed") > 0;
  const std::string endTag = closed ? "</" + name + ">" : std::string();
  // The end tag first: it lies after the start tag, whose edit shifts it.
  TTagRange partner;
  const int after = hasClose ? tagEnd : nameEnd;
  // A matching end tag is replaced by the new one. It is removed when the new tag takes none. With
  // no end tag found, a closed tag gets one after the start tag; when the start tag lacks its '>',
  // ">" is inserted before it too.
  if (!oldName.empty() && FindClosingTag(editor.Text(), after, oldName, partner)) Replace(editor, partner.start, partner.end, endTag);
  else if (closed) editor.InsertText(hasClose ? tagEnd : nameEnd, hasClose ? endTag : ">" + endTag);
  // The start tag's name is replaced last. It gets its own ">" only when neither the tag nor the
  // inserted end tag supplied one.
  if (hasClose || closed) Replace(editor, nameStart, nameEnd, name);
  else Replace(editor, nameStart, nameEnd, name + ">");
  editor.SetCaret(nameStart + static_cast<int>(name.size()));
}

// The caret goes after the name, or between the quotes of a value that the name's ValueID asks
// for. Example: "id" at 20 gives id="" with the caret at 20 + 2 + 2 = 24.
void TdmHtml::InsertAttributeName(ITextEditor& editor, const std::string& name) {
  const std::string_view text = editor.Text();
  const int tagStart = htmlParser_.TagStart();
  // A !DOCTYPE declaration is rewritten whole as "<!DOCTYPE name>", up to its '>' or, without one,
  // to the token end.
  if (SameTextIgnoringCase(htmlParser_.TagName(), "!DOCTYPE")) {
    const int end = htmlParser_.TagEnd() > tagStart ? htmlParser_.TagEnd() : htmlParser_.TokenEnd();
    Replace(editor, tagStart, end, "<!DOCTYPE " + name + ">");
    return;
  }
  const int start = htmlParser_.TokenStart();
  int end = htmlParser_.TokenEnd();
  // An existing "=" value goes with the name.
  int next = end;
  while (next <= static_cast<int>(text.size()) && IsParserSpace(text[static_cast<size_t>(next - 1)])) ++next;
  // A '=' after the name and any spaces extends the replaced range over the old value. A separate
  // parser reads that value, so htmlParser_'s context stays as it was.
  if (next <= static_cast<int>(text.size()) && text[static_cast<size_t>(next - 1)] == '=') {
    int position = next + 1;
    THtmlParser reader;
    reader.ReadParamValue(position, text, static_cast<int>(text.size()) + 1);
    end = reader.TokenEnd();
  }
  const int attributeRow = FindTagAttribute(htmlParser_.TagName(), name);
  const bool takesValue = attributeRow >= 0 && cdsParams.Integer(attributeRow, "ValueID") != 0;
  Replace(editor, start, end, takesValue ? name + "=\"\"" : name);
  editor.SetCaret(start + static_cast<int>(name.size()) + (takesValue ? 2 : 0));
}

// Works like BuildHtmlList. Its selector case reads parentTag_, as left by the last BuildHtmlList.
int TdmHtml::BuildCssList(const ITextEditor& editor, std::vector<std::string>& list, bool withInherit) {
  list.clear();
  ClearPickerArguments();
  wordAtCaret_ = SelectionOrWord(editor);
  cssParser_.GetContextAt(editor.Text(), editor.Caret());
  switch (cssParser_.Kind()) {
    case cssPseudoClass:
      list.assign(std::begin(kPseudoClasses), std::end(kPseudoClasses));
      return vpNone;
    case cssProperty: {
      const int idField = cdsProp.IdField();
      for (int row = 0; row < cdsProp.RecordCount(); ++row)
        if (cdsProp.Integer(row, idField) < kFirstCssTypeId) list.emplace_back(cdsProp.Text(row, cdsProp.NameField()));
      return vpNone;
    }
    case cssValue: {
      // Kept so that ListCssValues can build a length picker's caption and InsertCssItem can name
      // the type it lists.
      propertyName_ = cssParser_.PropertyName();
      const int row = cdsProp.FindName(propertyName_);
      return row < 0 ? vpNone : ListCssValues(row, list, withInherit);
    }
    default: {
      const int parentRow = parentTag_.empty() ? -1 : cdsTags.FindName(parentTag_);
      if (parentRow >= 0) {
        list = TagChildren(parentRow);
      } else {
        const int body = cdsTags.FindName("BODY");
        if (body >= 0) list.push_back(FormatHtmlItem("BODY", cdsTags.Text(body, "Hint")));
        const std::vector<std::string> children = TagChildren(body);
        list.insert(list.end(), children.begin(), children.end());
      }
      return vpNone;
    }
  }
}

// A property whose only value besides "inherit" is a '<' type name takes that type's values
// instead. Example: {"<length>", "inherit"} leads to the "<length>" row. The lookup goes one level
// deep only and skips a row that names itself. lastPropertyRow_ is restored after that second
// lookup, so it still refers to the first one's result.
int TdmHtml::ListCssValues(int propertyRow, std::vector<std::string>& list, bool withInherit) {
  const int idField = cdsProp.IdField();
  TValueChoices choices = CssValuesFor(cdsProp.Integer(propertyRow, idField), !withInherit, false);
  if (choices.picker == vpNone) {
    // A property whose only value is a value type lists that type's values.
    std::vector<std::string> own;
    for (const std::string& v : choices.values)
      if (v != "inherit") own.push_back(v);
    if (own.size() == 1 && own[0].rfind('<', 0) == 0) {
      const int typeRow = cdsProp.FindName(own[0]);
      if (typeRow >= 0 && typeRow != propertyRow) {
        const int keep = lastPropertyRow_;
        choices = CssValuesFor(cdsProp.Integer(typeRow, idField), !withInherit, false);
        lastPropertyRow_ = keep;
      }
    }
  }
  if (choices.picker == vpNone) {
    list = std::move(choices.values);
    return vpNone;
  }
  if (choices.picker == vpLength) {
    pickerValue_ = JoinLines(choices.values);
    pickerExtra_ = JoinLines(choices.units);
    // The caption reads as name=value, as in "width=12px".
    pickerCaption_ = propertyName_ + "=" + cssParser_.PropertyValue();
  } else {
    pickerValue_ = cssParser_.PropertyValue();
  }
  return choices.picker;
}

// Answers false when list has been refilled with a value type's values for the caller to show. It
// answers true when something was inserted or nothing applies, including for an empty item.
bool TdmHtml::InsertCssItem(ITextEditor& editor, std::string_view item, std::vector<std::string>& list) {
  if (item.empty()) return true;
  // A '<' item is a value type. A "</" form marks a value that follows a '/'. After the slash is
  // dropped, the name is tried as is and then without its brackets: "<length>" becomes "length".
  if (item[0] == '<') {
    const bool slash = item.size() > 1 && item[1] == '/';
    std::string line(item);
    if (slash) line.erase(1, 1);
    int typeRow = cdsProp.FindName(line);
    if (typeRow < 0) typeRow = cdsProp.FindName(line.substr(1, line.size() - 1 - (line.back() == '>')));
    if (typeRow < 0) return true;
    // "inherit" is offered when no property was listed before, or when that property has no
    // "Child" lines.
    const bool withInherit = lastPropertyRow_ < 0 || cdsProp.Lines(lastPropertyRow_, "Child").empty();
    propertyName_ = std::string(cdsProp.Text(typeRow, cdsProp.NameField()));
    ClearPickerArguments();
    // The context is parsed again so that the picker arguments hold the value at the current
    // caret.
    cssParser_.GetContextAt(editor.Text(), editor.Caret());
    const int picker = ListCssValues(typeRow, list, withInherit);
    if (picker == vpNone) return false;
    list.clear();
    // Without a ValuePicker, or with an empty answer, nothing is inserted, but true is still
    // answered.
    const std::string value = ValuePicker ? ValuePicker(picker, pickerValue_, pickerExtra_, pickerCaption_) : std::string();
    // A value after "/" (as in "12px/1.5") goes on the value before it.
    if (!value.empty()) InsertCssText(editor, (slash ? "/" : "") + value, slash);
    return true;
  }
  std::string name = HtmlItemName(item);
  // Names with a blank are quoted, as in "Times New Roman" for a font family.
  if (name.find(' ') != std::string::npos) name = "\"" + name + "\"";
  InsertCssText(editor, std::move(name), false);
  return true;
}

void TdmHtml::InsertCssText(ITextEditor& editor, std::string name, bool atCaret) {
  const std::string_view text = editor.Text();
  const int caret = editor.Caret();
  const bool selection = editor.SelectionEnd() > editor.SelectionStart();
  cssParser_.GetContextAt(text, caret);
  const int start = cssParser_.TokenStart();
  const int end = cssParser_.TokenEnd();
  // The token at the caret, when there is one around it on the caret's line.
  const bool token = end > start && start <= caret && caret <= end && WithinLine(text, start, end);
  // A multi-valued property with an empty value and no selection gets the new value at the caret
  // instead of in place of a token.
  const bool addAtCaret = cssParser_.Kind() == cssValue && !selection && IsMultiValued(cssParser_.PropertyName()) &&
                          cssParser_.PropertyValue().empty();
  editor.BeginUndoBlock();
  // The selection, or the caret when nothing is selected, takes the text unless a token around the
  // caret on its own line can be replaced.
  if (atCaret || addAtCaret || !token) editor.ReplaceSelection(name);
  else Replace(editor, start, end, name);
  editor.EndUndoBlock();
}

}  // namespace quarn
