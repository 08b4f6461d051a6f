// RunValuePicker over the colour chooser, the length editor, a text editor
// and the dialogs registered by other windows; the font list of the system.
#include "language/ui/value_pickers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputDialog>
#include <map>

#include "foundation/colour.h"
#include "foundation/text_utils.h"
#include "foundation/ui/choose_color.h"
#include "editor/file_types.h"
#include "editor/text_editor.h"
#include "language/dm_html.h"
#include "language/html_services_link.h"
#include "language/ui/frm_common_child.h"
#include "language/ui/two_cmb_editor_form.h"

namespace quarn {

namespace {

// The registry of dialogs by picker kind is built on first use. SetValuePickerDialog fills it, and
// RunDialog reads it.
std::map<int, TValuePickerDialog>& Dialogs() {
  static std::map<int, TValuePickerDialog> dialogs;
  return dialogs;
}

// An unregistered kind or an empty function gives an empty string, the same answer as a cancelled
// dialog.
std::string RunDialog(int kind, const std::string& value, const std::string& extra) {
  const auto found = Dialogs().find(kind);
  return found == Dialogs().end() || !found->second ? std::string() : found->second(value, extra);
}

// The keyword and unit lists arrive as text with one entry per line; each line is trimmed and
// blank lines are dropped.
std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string& line : SplitLines(text))
    if (!Trim(line).empty()) lines.emplace_back(Trim(line));
  return lines;
}

// The colour a value names ("#RRGGBB", a colour name), black otherwise.
Rgb InitialColour(const std::string& value) {
  // The value is passed through HexToDecimalList and split at commas; only a result of exactly
  // three parts is read, as red, green and blue.
  const std::vector<std::string> parts = SplitText(HexToDecimalList(Trim(value)), ',');
  if (parts.size() == 3)
    return {static_cast<std::uint8_t>(std::stoi(parts[0])), static_cast<std::uint8_t>(std::stoi(parts[1])),
            static_cast<std::uint8_t>(std::stoi(parts[2]))};
  // Otherwise the trimmed value is looked up among the named colours, ignoring case.
  for (const NamedColour& named : NamedColours())
    if (SameTextIgnoringCase(named.name, Trim(value))) return named.colour;
  return {};
}

std::string ChooseRgbColour(const std::string& value) {
  std::string text;
  // The chooser fills text with the chosen colour; a cancelled choice gives an empty string.
  return ChooseColour(InitialColour(value), true, true, text) ? text : std::string();
}

std::string EditLength(const std::string& keywords, const std::string& units, const std::string& caption) {
  // caption carries both the window caption and the initial value as "caption=value": "Width=12px"
  // gives the caption "Width" and the text "12px". Without '=', the whole string is the caption
  // and the initial text is empty.
  const size_t equals = caption.find('=');
  TTwoCmbEditorForm form(NonEmptyLines(keywords), NonEmptyLines(units), caption.substr(0, equals),
                         equals == std::string::npos ? std::string() : caption.substr(equals + 1),
                         QApplication::activeWindow());
  return form.exec() == QDialog::Accepted ? form.Result() : std::string();
}

std::string EditText(const std::string& value) {
  bool ok = false;
  const QString text = QInputDialog::getMultiLineText(QApplication::activeWindow(), QString(), QString(),
                                                      QString::fromStdString(value), &ok);
  // The result is trimmed, so text made only of blanks gives the same empty answer as Cancel.
  return ok ? std::string(Trim(text.toStdString())) : std::string();
}

// An empty choice stays empty instead of becoming "url()"; "a.png" becomes "url(a.png)".
std::string AsUrl(const std::string& chosen) { return chosen.empty() ? chosen : "url(" + chosen + ")"; }

}  // namespace

void SetValuePickerDialog(int kind, TValuePickerDialog dialog) { Dialogs()[kind] = std::move(dialog); }

std::string RunValuePicker(int kind, const std::string& value, const std::string& extra, const std::string& caption) {
  switch (kind) {
    case vpColour:
    case vpColourRgb: return ChooseRgbColour(value);
    // For a length, value holds the keyword lines and extra holds the unit lines.
    case vpLength: return EditLength(value, extra, caption);
    case vpText: return EditText(value);
    case vpFile:
    case vpPicture:
    case vpStyle:
    case vpActiveX: return RunDialog(kind, value, extra);
    case vpFileUrl: return AsUrl(RunDialog(vpFile, value, extra));
    case vpPictureUrl: return AsUrl(RunDialog(vpPicture, value, extra));
    default: return {};
  }
}

void InstallValuePickerServices(TdmHtml& dm) {
  SetInstalledFontsProvider([] {
    std::vector<std::string> fonts;
    for (const QString& family : QFontDatabase::families()) fonts.push_back(family.toStdString());
    return fonts;
  });
  dm.ValuePicker = RunValuePicker;
}

void InstallHtmlServices(TfrmCommonChild& window, TdmHtml& dm) {
  InstallValuePickerServices(dm);
  // The lambdas hold window by reference, so the window must outlive the services. The editor's
  // text is read at each call, and is an empty view when no editor is attached.
  ConnectHtmlServices(
      *window.Routines(), dm,
      [&window] { return window.AttachedEditor() ? window.AttachedEditor()->Text() : std::string_view(); },
      [&window] { return window.DocumentFolder(); });
  // The page lists (selectors, include files) follow a changed page on the
  // idle tick, as the outline does, so script lists see its include files.
  QObject::connect(&window, &TfrmCommonChild::outlineRefreshRequested, &window, [&window, &dm] {
    const int kind = window.FileKind();
    if (window.AttachedEditor() && (kind == kKindHtml || kind == kKindWsf || kind == kKindWsc))
      RefreshPageLists(*window.Routines(), dm, window.AttachedEditor()->Text());
  });
  // The picker arguments are read from dm when the list asks for a picker, not when the hook is
  // installed.
  window.RunPicker = [&dm](int picker) {
    return RunValuePicker(picker, dm.PickerValue(), dm.PickerExtra(), dm.PickerCaption());
  };
  window.InsertMarkupItem = [&dm](ITextEditor& editor, const std::string& highlighter, const TCompletionItem& item,
                                  std::vector<TCompletionItem>& refill) {
    // Outside CSS, the item goes to InsertHtmlItem and the true answer closes the list. In CSS, a
    // false answer from InsertCssItem leaves its values in list, and each becomes a refill item
    // with 3 as its second field.
    if (highlighter != "Cascading style sheets") {
      dm.InsertHtmlItem(editor, item.Text);
      return true;
    }
    std::vector<std::string> list;
    if (dm.InsertCssItem(editor, item.Text, list)) return true;
    for (std::string& value : list) refill.push_back({std::move(value), 3});
    return false;
  };
}

}  // namespace quarn
