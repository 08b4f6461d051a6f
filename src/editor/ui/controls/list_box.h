// TqnListBox: a list box that reports each change of its selected row made
// by the user, and deletes its selected rows keeping a row selected.
#pragma once

#include <QListWidget>

namespace quarn {

class TqnListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TqnListBox(QWidget* parent = nullptr);

  // Deletes the selected rows, then selects the row at the index of the
  // current row, or, in single-selection mode when that was the last row,
  // the row before it.
  void DeleteSelected();
  // The current row's text; empty when no row is selected.
  QString SelectedText() const;

 signals:
  // The user selected another row (mouse or keyboard); rows set from code
  // never fire it.
  void OnChange();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // After a click or a key: OnChange when the current row is not the one
  // reported last.
  void ReportChange();

  int lastReported_ = -1;
  // A mouse button or key is down: row changes are the user's.
  bool inUserInput_ = false;
};

}  // namespace quarn
