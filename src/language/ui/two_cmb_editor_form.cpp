// TTwoCmbEditorForm: layout, the initial split of value and unit, and the result.
#include "language/ui/two_cmb_editor_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/text_utils.h"

namespace quarn {

// Picks the longest unit that ends the trimmed text, comparing case-sensitively. With units {"m",
// "em"} and text " 12em ", both match and "em" wins, giving value "12" and unit "em". Empty units
// are skipped, and on equal lengths the first listed unit is kept.
TValueWithUnit SplitValueUnit(const std::string& text, const std::vector<std::string>& units) {
  const std::string trimmed(Trim(text));
  const std::string* best = nullptr;
  for (const std::string& unit : units)
    if (!unit.empty() && unit.size() <= trimmed.size() &&
        trimmed.compare(trimmed.size() - unit.size(), unit.size(), unit) == 0 && (!best || unit.size() > best->size()))
      best = &unit;
  if (!best) return {trimmed, ""};
  // The value part is trimmed again, so "12 px" splits into "12" and "px".
  return {std::string(Trim(std::string_view(trimmed).substr(0, trimmed.size() - best->size()))), *best};
}

TTwoCmbEditorForm::TTwoCmbEditorForm(const std::vector<std::string>& keywords, const std::vector<std::string>& units,
                                     const std::string& caption, const std::string& text, QWidget* parent)
    : QDialog(parent), keywords_(keywords) {
  setObjectName(QStringLiteral("TwoCmbEditorForm"));
  setWindowTitle(QString::fromStdString(caption));
  cmbValue = new QComboBox(this);
  cmbValue->setObjectName(QStringLiteral("cmbValue"));
  cmbValue->setEditable(true);
  // NoInsert keeps typed values out of the keyword list.
  cmbValue->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& k : keywords) cmbValue->addItem(QString::fromStdString(k));
  cmbUnit = new QComboBox(this);
  cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
  for (const std::string& u : units) cmbUnit->addItem(QString::fromStdString(u));
  cmbUnit->setVisible(!units.empty());
  const TValueWithUnit initial = SplitValueUnit(text, units);
  cmbValue->setCurrentText(QString::fromStdString(initial.value));
  // With no recognised unit the unit box keeps its first entry, so Result appends it: text "12"
  // with units {"px", "em"} gives "12px".
  if (!initial.unit.empty()) cmbUnit->setCurrentText(QString::fromStdString(initial.unit));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(cmbValue, 1);
  boxes->addWidget(cmbUnit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addWidget(buttons);
  cmbValue->setFocus();
}

std::string TTwoCmbEditorForm::Result() const {
  const std::string value(Trim(cmbValue->currentText().toStdString()));
  // isVisibleTo is asked instead of isVisible because Result is read after exec returns, when the
  // dialog itself is hidden. A keyword value such as "auto" is returned without a unit.
  if (std::find(keywords_.begin(), keywords_.end(), value) != keywords_.end() || !cmbUnit->isVisibleTo(this))
    return value;
  return value + cmbUnit->currentText().toStdString();
}

}  // namespace quarn
