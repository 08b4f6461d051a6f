// TTwoCmbEditorForm: the small modal length editor, a value box with keyword
// values and a unit box with the units (hidden when there are none).
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;

namespace quarn {

// The initial text split into a value and a known unit at its end (the
// longest unit that ends it); no unit when none does.
struct TValueWithUnit {
  std::string value;
  std::string unit;
};
TValueWithUnit SplitValueUnit(const std::string& text, const std::vector<std::string>& units);

class TTwoCmbEditorForm : public QDialog {
  Q_OBJECT
 public:
  // keywords and units: the lists of the two boxes; caption: the window
  // caption; text: the initial value, split into value and unit.
  TTwoCmbEditorForm(const std::vector<std::string>& keywords, const std::vector<std::string>& units,
                    const std::string& caption, const std::string& text, QWidget* parent = nullptr);

  // The value text followed by the unit, or the value alone when it is
  // one of the keywords.
  std::string Result() const;

  QComboBox* cmbValue;
  QComboBox* cmbUnit;

 private:
  std::vector<std::string> keywords_;
};

}  // namespace quarn
