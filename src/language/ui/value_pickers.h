// RunValuePicker: the small value pickers of the HTML and CSS services
// (colour, length with unit, text, and the dialogs that later windows add),
// and the installation of the window-side services into TdmHtml.
#pragma once

#include <functional>
#include <string>

namespace quarn {

class TdmHtml;
class TfrmCommonChild;

// Runs the picker of a kind with its three arguments (see TdmHtml's picker
// arguments); the chosen value, empty when cancelled or for a kind without
// picker.
std::string RunValuePicker(int kind, const std::string& value, const std::string& extra, const std::string& caption);

// The dialog of a picker kind that another window provides (file and
// picture choosers, style chooser, ActiveX list editor): value and extra in,
// the chosen value out (empty when cancelled). Kinds 5 and 10 use the
// dialogs of 2 and 8 and wrap the result in "url(...)".
using TValuePickerDialog = std::function<std::string(const std::string& value, const std::string& extra)>;
void SetValuePickerDialog(int kind, TValuePickerDialog dialog);

// Installs the installed-fonts list and RunValuePicker into the services.
void InstallValuePickerServices(TdmHtml& dm);

// Connects the HTML services to the service window: the HTML and CSS lists
// and hints of its engine, the pickers a list asks for, and the insertion of
// chosen markup items (a CSS type item refills the list).
void InstallHtmlServices(TfrmCommonChild& window, TdmHtml& dm);

}  // namespace quarn
