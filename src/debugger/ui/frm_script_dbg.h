// The hidden service window of the debug session controller. One instance
// lives while the editor runs.
#pragma once

#include <QWidget>

namespace quarn {

class TfrmScriptDbg : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmScriptDbg(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmScriptDbg"));
    setAttribute(Qt::WA_DontShowOnScreen);
  }
};

}  // namespace quarn
