// The localised message dialog with its designed result numbers, and the
// timed notice that closes itself.
#pragma once

#include <QFlags>
#include <QTimer>

#include <memory>
#include <string>

class QMessageBox;
class QWidget;

namespace quarn {

enum class DialogKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

enum class DialogButton : unsigned {
  Yes = 1u << 0,
  No = 1u << 1,
  OK = 1u << 2,
  Cancel = 1u << 3,
  Abort = 1u << 4,
  Retry = 1u << 5,
  Ignore = 1u << 6,
  All = 1u << 7,
  NoToAll = 1u << 8,
  YesToAll = 1u << 9,
  Help = 1u << 10,
};
using DialogButtons = QFlags<DialogButton>;
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogButtons)

// The modal results as numbered by the design.
enum class DialogResult {
  OK = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
  All = 8,
  NoToAll = 9,
  YesToAll = 10,
};

// Builds the dialog without showing it: button captions from [CommonCtrls]
// of the common language file by button name, the title from [Msg] 5000 +
// kind. The Help button stays in the dialog and, for the help contexts 5001
// to 5003, opens the matching help error page.
std::unique_ptr<QMessageBox> CreateMessageDialog(const std::string& text, DialogKind kind,
                                                 DialogButtons buttons, int helpContext);
// The result of a dialog made by CreateMessageDialog after it was closed:
// the clicked button's number, Cancel when it was closed otherwise.
DialogResult MessageDialogResult(const QMessageBox& dialog);

// Shows the dialog modally, centred on the screen, and answers its result.
DialogResult ShowMessageDialog(const std::string& text, DialogKind kind, DialogButtons buttons,
                               int helpContext = 0);

// Makes system errors (a program that cannot be started, for one) appear
// in a message box without owner, titled as the reporter asks, with the
// error icon.
void InstallSystemErrorDialog();

// Shows a stay-on-top information box with an OK button and returns at once;
// the box is freed after milliseconds, or when the user closes it.
void ShowTimedNotice(const std::string& text, int milliseconds);

// A single-shot timer owned by a window whose only job is to free the
// window when it fires.
class TFormClosedTimer : public QTimer {
  Q_OBJECT
 public:
  TFormClosedTimer(QWidget* form, int milliseconds);
};

}  // namespace quarn
