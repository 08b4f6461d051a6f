// Answering the modal dialogs a command opens, from inside the test: each
// queued answer waits for the next modal dialog and acts on it.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "foundation/ui/message_dialog.h"

namespace quarn::test {

// Runs answer on the next modal dialog that appears (polling the event
// loop, at most about ten seconds).
inline void WhenModal(std::function<void(QWidget*)> answer) {
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [answer, tries, poll] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answer(modal);
      return;
    }
    if (++*tries < 1000) QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// Clicks the message-dialog button with the given result number.
inline void AnswerMessage(DialogResult result, std::string* seenText = nullptr) {
  WhenModal([result, seenText](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    if (seenText) *seenText = box->text().toStdString();
    for (QAbstractButton* button : box->buttons())
      if (button->property("modalResult").toInt() == static_cast<int>(result)) {
        button->click();
        return;
      }
    box->reject();
  });
}

// Accepts a file dialog with the given full path, or cancels it (empty).
inline void AnswerFileDialog(const std::string& path) {
  WhenModal([path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) return;
    if (path.empty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(QString::fromStdString(path));
    dialog->accept();
  });
}

}  // namespace quarn::test
