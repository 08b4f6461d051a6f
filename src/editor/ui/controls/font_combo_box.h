// TqnFontComboBox and TqnFontSizeComboBox: the font-name list of the
// screen's fonts and the font-size box of the usual point sizes.
#pragma once

#include <QComboBox>
#include <string>

namespace quarn {

// A drop-down list (no free text) of the screen's font families.
class TqnFontComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TqnFontComboBox(QWidget* parent = nullptr);

  // The selected name; empty when no row is selected.
  std::string FontName() const;
  // Selects the row with exactly that text; no row when it is missing.
  void SetFontName(const std::string& name);
};

// The sizes 8 … 72; a size that is not listed may be typed.
class TqnFontSizeComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TqnFontSizeComboBox(QWidget* parent = nullptr);

  // The text as an integer; 10 when it is not one.
  int FontSize() const;
  // Selects the row of that number; no row (and no text) when not listed.
  void SetFontSize(int size);
};

}  // namespace quarn
