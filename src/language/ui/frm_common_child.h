// The hidden service window of the language services (completion, hints and
// help for the active document). One instance lives while the editor runs.
#pragma once

#include <QWidget>

namespace quarn {

class TfrmCommonChild : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmCommonChild(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmCommonChild"));
    setAttribute(Qt::WA_DontShowOnScreen);
  }
};

}  // namespace quarn
