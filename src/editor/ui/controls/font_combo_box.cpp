// TqnFontComboBox and TqnFontSizeComboBox.
#include "editor/ui/controls/font_combo_box.h"

#include <QFontDatabase>

#include "foundation/text_utils.h"

namespace quarn {

// The box starts with no row selected, so FontName answers empty until a name is chosen or set.
TqnFontComboBox::TqnFontComboBox(QWidget* parent) : QComboBox(parent) {
  addItems(QFontDatabase::families());
  setCurrentIndex(-1);
}

std::string TqnFontComboBox::FontName() const {
  return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

void TqnFontComboBox::SetFontName(const std::string& name) {
  // findText answers -1 for a name that is not listed, and setCurrentIndex(-1) then clears the
  // selection.
  setCurrentIndex(findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

TqnFontSizeComboBox::TqnFontSizeComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // NoInsert keeps typed sizes out of the list; a typed size exists only as the edit text.
  setInsertPolicy(QComboBox::NoInsert);
  for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    addItem(QString::number(size));
  setCurrentIndex(-1);
}

int TqnFontSizeComboBox::FontSize() const {
  const std::string text = currentText().toStdString();
  // Empty or non-numeric text such as "abc" falls back to 10; typed "13" gives 13.
  return IsInteger(text) ? std::stoi(text) : 10;
}

void TqnFontSizeComboBox::SetFontSize(int size) {
  setCurrentIndex(findText(QString::number(size), Qt::MatchExactly));
}

}  // namespace quarn
