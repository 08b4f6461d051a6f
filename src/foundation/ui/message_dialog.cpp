// The localised message dialog and the timed notice.
#include "foundation/ui/message_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <map>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "platform/process.h"

namespace quarn {
namespace {

constexpr const char* kResultProperty = "modalResult";

// The buttons that close the dialog, in the order they are added.
struct ResultButton {
  DialogButton button;
  const char* name;     // key in [CommonCtrls]
  const char* caption;  // built-in caption
  QMessageBox::ButtonRole role;
  DialogResult result;
};

constexpr ResultButton kResultButtons[] = {
    {DialogButton::Yes, "Yes", "&Yes", QMessageBox::YesRole, DialogResult::Yes},
    {DialogButton::No, "No", "&No", QMessageBox::NoRole, DialogResult::No},
    {DialogButton::OK, "OK", "OK", QMessageBox::AcceptRole, DialogResult::OK},
    {DialogButton::Cancel, "Cancel", "Cancel", QMessageBox::RejectRole, DialogResult::Cancel},
    {DialogButton::Abort, "Abort", "&Abort", QMessageBox::RejectRole, DialogResult::Abort},
    {DialogButton::Retry, "Retry", "&Retry", QMessageBox::AcceptRole, DialogResult::Retry},
    {DialogButton::Ignore, "Ignore", "&Ignore", QMessageBox::AcceptRole, DialogResult::Ignore},
    {DialogButton::All, "All", "&All", QMessageBox::YesRole, DialogResult::All},
    {DialogButton::NoToAll, "NoToAll", "N&o to All", QMessageBox::NoRole, DialogResult::NoToAll},
    {DialogButton::YesToAll, "YesToAll", "Yes to &All", QMessageBox::YesRole, DialogResult::YesToAll},
};

struct KindLook {
  QMessageBox::Icon icon;
  const char* title;  // built-in title; the custom kind uses the program title
};

constexpr KindLook kKindLooks[] = {
    {QMessageBox::Warning, "Warning"},         {QMessageBox::Critical, "Error"},
    {QMessageBox::Information, "Information"}, {QMessageBox::Question, "Confirm"},
    {QMessageBox::NoIcon, nullptr},
};

QString CommonText(const IniFile& file, const char* section, const std::string& key, const QString& def) {
  return QString::fromStdString(file.ReadString(section, key, def.toStdString()));
}

QString DefaultTitle(DialogKind kind) {
  if (const char* title = kKindLooks[static_cast<int>(kind)].title) return QString::fromLatin1(title);
  return ProgramTitle().empty() ? QCoreApplication::applicationName()
                                : QString::fromStdString(ProgramTitle());
}

// The Help button shows help and leaves the dialog open: its click is taken
// away from the dialog's own handling.
void AddHelpButton(QMessageBox& dialog, const QString& caption, int helpContext) {
  QPushButton* help = dialog.addButton(caption, QMessageBox::HelpRole);
  QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
  QObject::connect(help, &QAbstractButton::clicked, &dialog, [helpContext] {
    const std::string page = HelpErrorPage(helpContext);
    if (!page.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
  });
}

// Enter takes OK, else Yes; Escape takes Cancel, else No, else OK.
void ChooseDefaultAndEscape(QMessageBox& dialog, const std::map<DialogButton, QPushButton*>& added) {
  auto find = [&added](DialogButton button) {
    const auto it = added.find(button);
    return it == added.end() ? nullptr : it->second;
  };
  if (QPushButton* button = find(DialogButton::OK) ? find(DialogButton::OK) : find(DialogButton::Yes))
    dialog.setDefaultButton(button);
  for (DialogButton escape : {DialogButton::Cancel, DialogButton::No, DialogButton::OK}) {
    if (QPushButton* button = find(escape)) {
      dialog.setEscapeButton(button);
      break;
    }
  }
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageDialog(const std::string& text, DialogKind kind,
                                                 DialogButtons buttons, int helpContext) {
  const IniFile language(CommonLanguageFile());
  auto dialog = std::make_unique<QMessageBox>();
  dialog->setIcon(kKindLooks[static_cast<int>(kind)].icon);
  dialog->setText(QString::fromStdString(text));
  // [Msg] 5004 is the document windows' save question, so the custom kind
  // keeps its built-in title (the program title).
  dialog->setWindowTitle(kind == DialogKind::Custom
                             ? DefaultTitle(kind)
                             : CommonText(language, "Msg", std::to_string(5000 + static_cast<int>(kind)),
                                          DefaultTitle(kind)));
  std::map<DialogButton, QPushButton*> added;
  for (const ResultButton& spec : kResultButtons) {
    if (!buttons.testFlag(spec.button)) continue;
    QPushButton* button =
        dialog->addButton(CommonText(language, "CommonCtrls", spec.name, spec.caption), spec.role);
    button->setProperty(kResultProperty, static_cast<int>(spec.result));
    added[spec.button] = button;
  }
  if (buttons.testFlag(DialogButton::Help))
    AddHelpButton(*dialog, CommonText(language, "CommonCtrls", "Help", "&Help"), helpContext);
  ChooseDefaultAndEscape(*dialog, added);
  return dialog;
}

DialogResult MessageDialogResult(const QMessageBox& dialog) {
  const QAbstractButton* clicked = dialog.clickedButton();
  const QVariant result = clicked ? clicked->property(kResultProperty) : QVariant();
  return result.isValid() ? static_cast<DialogResult>(result.toInt()) : DialogResult::Cancel;
}

DialogResult ShowMessageDialog(const std::string& text, DialogKind kind, DialogButtons buttons,
                               int helpContext) {
  // Without a parent, Qt places a dialog in the centre of the screen.
  const std::unique_ptr<QMessageBox> dialog = CreateMessageDialog(text, kind, buttons, helpContext);
  dialog->exec();
  return MessageDialogResult(*dialog);
}

void ShowTimedNotice(const std::string& text, int milliseconds) {
  QMessageBox* notice = CreateMessageDialog(text, DialogKind::Information, DialogButton::OK, 0).release();
  notice->setModal(false);
  notice->setWindowFlag(Qt::WindowStaysOnTopHint);
  notice->setAttribute(Qt::WA_DeleteOnClose);
  new TFormClosedTimer(notice, milliseconds);
  notice->show();
}

TFormClosedTimer::TFormClosedTimer(QWidget* form, int milliseconds) : QTimer(form) {
  setSingleShot(true);
  // Closing (rather than only deleting) frees the form and lets the
  // application end when it was the last window open.
  connect(this, &QTimer::timeout, form, [form] {
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->close();
  });
  start(milliseconds);
}

void InstallSystemErrorDialog() {
  SetSystemErrorReporter([](const std::string& title, const std::string& text) {
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
  });
}

}  // namespace quarn
