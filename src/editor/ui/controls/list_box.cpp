// TqnListBox: selection reports and deletion of the selected rows.
#include "editor/ui/controls/list_box.h"

#include <algorithm>

namespace quarn {

TqnListBox::TqnListBox(QWidget* parent) : QListWidget(parent) {
  // Row changes made from code, outside a press, update lastReported_ silently, so the next
  // ReportChange finds no difference and fires nothing.
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!inUserInput_) lastReported_ = row;
  });
}

void TqnListBox::DeleteSelected() {
  // Remembered before deleting, so the same index can be selected again afterwards.
  const int index = currentRow();
  std::vector<int> rows;
  for (const QModelIndex& selected : selectionModel()->selectedIndexes()) rows.push_back(selected.row());
  // Taking rows from the highest down keeps the lower row numbers valid; with rows 2 and 5, taking
  // 2 first would move 5 to 4.
  std::sort(rows.rbegin(), rows.rend());
  for (const int row : rows) delete takeItem(row);
  if (count() == 0) return;
  // Example: with 5 rows and row 4 deleted, 4 rows remain, index 4 is out of range, and single
  // selection picks row 3.
  if (index >= 0 && index < count()) setCurrentRow(index);
  else if (index >= count() && selectionMode() == QAbstractItemView::SingleSelection) setCurrentRow(count() - 1);
}

QString TqnListBox::SelectedText() const {
  const QListWidgetItem* item = currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

void TqnListBox::ReportChange() {
  // Cleared before comparing, so later row changes from code are again absorbed by the
  // constructor's handler.
  inUserInput_ = false;
  const int row = currentRow();
  if (row == lastReported_) return;
  lastReported_ = row;
  emit OnChange();
}

void TqnListBox::mousePressEvent(QMouseEvent* event) {
  inUserInput_ = true;
  QListWidget::mousePressEvent(event);
}

void TqnListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  ReportChange();
}

void TqnListBox::keyPressEvent(QKeyEvent* event) {
  inUserInput_ = true;
  QListWidget::keyPressEvent(event);
}

void TqnListBox::keyReleaseEvent(QKeyEvent* event) {
  QListWidget::keyReleaseEvent(event);
  ReportChange();
}

}  // namespace quarn
