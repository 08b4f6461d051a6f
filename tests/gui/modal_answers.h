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

// Runs answer on the next modal dialog of type Dialog that appears (polling
// the event loop, at most about ten seconds). Answers for two dialogs that
// follow each other are queued one inside the other.
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> answer) {
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [answer, tries, poll] {
    if (auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      answer(modal);
      return;
    }
    if (++*tries < 1000) QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// Clicks the message-dialog button with the given result number.
inline void AnswerMessage(DialogResult result, std::string* seenText = nullptr) {
  WhenModal<QMessageBox>([result, seenText](QMessageBox* box) {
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
  WhenModal<QFileDialog>([path](QFileDialog* dialog) {
    if (path.empty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(QString::fromStdString(path));
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

}  // namespace quarn::test
