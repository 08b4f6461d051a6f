// The colour chooser.
#include "foundation/ui/choose_color.h"

#include <QApplication>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/ui/apply_language.h"

namespace quarn {
namespace {

constexpr int kRowHeight = 16;
// Each list item keeps its colour as a QColor under this role, which both the delegate and
// SelectedColour read back.
constexpr int kColourRole = Qt::UserRole;

QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

// Draws a colour row: the swatch from 1 to 30 pixels from the row's left
// edge, the colour's name from 40 pixels.
class ColourRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The style draws the usual row background and selection with the text removed, so only the name
  // drawn at 40 pixels shows.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    background.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    const QRect row = option.rect;
    // For a row at (0, 0) of height 16 the swatch covers x 1 to 29 and y 1 to 14.
    const QRect swatch(row.left() + 1, row.top() + 1, 29, row.height() - 2);
    painter->save();
    painter->fillRect(swatch, index.data(kColourRole).value<QColor>());
    painter->setPen(option.palette.color(QPalette::WindowText));
    // The outline is one pixel smaller so it stays inside the filled swatch.
    painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    const bool selected = option.state & QStyle::State_Selected;
    // The name switches to the highlighted-text colour on selected rows so it stays readable on
    // the selection background.
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(row.adjusted(40, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The extra 40 pixels leave room for the swatch before the name; every row is kRowHeight high,
    // which is why uniform item sizes can be used.
    return {QStyledItemDelegate::sizeHint(option, index).width() + 40, kRowHeight};
  }
};

QPushButton* AddButton(QWidget* form, const char* name, const char* caption, int tag) {
  auto* button = new QPushButton(QString::fromLatin1(caption), form);
  button->setObjectName(QString::fromLatin1(name));
  button->setProperty("tag", tag);
  return button;
}

// fullOpen is ignored here.
std::optional<Rgb> PickWithColourDialog(Rgb initial, bool /*fullOpen*/) {
  // The toolkit's dialog always shows its custom-colour part.
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), QApplication::activeWindow());
  // An invalid colour is how the dialog reports a cancel.
  if (!chosen.isValid()) return std::nullopt;
  return ToRgb(chosen);
}

}  // namespace

TfrmChooseColor::TfrmChooseColor(QWidget* parent)
    : QDialog(parent),
      colours_(new QListWidget(this)),
      hex_(new QRadioButton(QStringLiteral("Hex"), this)),
      rgb_(new QRadioButton(QStringLiteral("RGB"), this)) {
  setObjectName(QStringLiteral("frmChooseColor"));
  setWindowTitle(QStringLiteral("Select Color"));

  colours_->setObjectName(QStringLiteral("lstColors"));
  colours_->setItemDelegate(new ColourRowDelegate(colours_));
  colours_->setUniformItemSizes(true);
  for (const NamedColour& named : ChooserColours()) {
    auto* item = new QListWidgetItem(
        QString::fromUtf8(named.name.data(), static_cast<qsizetype>(named.name.size())), colours_);
    item->setData(kColourRole, ToQColor(named.colour));
  }
  // A row is always selected, so SelectedColour normally reads a real item; it also turns -1 into
  // row 0.
  colours_->setCurrentRow(0);
  hex_->setObjectName(QStringLiteral("rbtnHex"));
  rgb_->setObjectName(QStringLiteral("rbtnRGB"));

  // With kCommonCtrlsTag, OK and Cancel read the shared [CommonCtrls] texts under "OK" and
  // "Cancel". With tag 0, btnMore reads "btnMorec" from the dialog's own section.
  QPushButton* ok = AddButton(this, "btnOK", "OK", kCommonCtrlsTag);
  QPushButton* cancel = AddButton(this, "btnCancel", "Cancel", kCommonCtrlsTag);
  QPushButton* more = AddButton(this, "btnMore", "More colors...", 0);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The code 2 is neither Accepted nor Rejected, so ChooseColour goes on to the system dialog.
  connect(more, &QPushButton::clicked, this, [this] { done(MoreColours); });
  connect(colours_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* side = new QVBoxLayout;
  side->addWidget(hex_);
  side->addWidget(rgb_);
  side->addStretch();
  side->addWidget(ok);
  side->addWidget(cancel);
  side->addWidget(more);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(colours_);
  layout->addLayout(side);

  // Both radio buttons are children of this dialog and exclusive, so when both settings are true,
  // checking RGB second leaves only RGB checked.
  hex_->setChecked(ReadIniBool(MainSettingsFile(), "Common", "HexColor", false));
  rgb_->setChecked(ReadIniBool(MainSettingsFile(), "Common", "RGBColor", false));
  // This runs last so that every named child exists; the empty section makes the window's name
  // "frmChooseColor" the section.
  ApplyLanguage(this, CommonLanguageFile(), "", 0);
}

TfrmChooseColor::~TfrmChooseColor() {
  // Runs on every close, so the notation is saved even after Cancel.
  WriteIniBool(MainSettingsFile(), "Common", "HexColor", hex_->isChecked());
  WriteIniBool(MainSettingsFile(), "Common", "RGBColor", rgb_->isChecked());
}

Rgb TfrmChooseColor::SelectedColour() const {
  const int row = std::max(colours_->currentRow(), 0);
  return ToRgb(colours_->item(row)->data(kColourRole).value<QColor>());
}

bool TfrmChooseColor::HexChecked() const { return hex_->isChecked(); }

bool TfrmChooseColor::RgbChecked() const { return rgb_->isChecked(); }

ColourPicker& ActiveColourPicker() {
  static ColourPicker picker = PickWithColourDialog;
  return picker;
}

bool ChooseColour(Rgb initial, bool fullOpen, bool systemDialogOnly, std::string& text) {
  // These defaults apply only when the list is skipped.
  bool hex = false;
  bool rgb = true;
  if (!systemDialogOnly) {
    TfrmChooseColor form(QApplication::activeWindow());
    const int result = form.exec();
    // The states are read before the result is checked, so the system-dialog path after "More
    // colors..." keeps the user's notation.
    hex = form.HexChecked();
    rgb = form.RgbChecked();
    if (result == QDialog::Rejected) return false;
    if (result == QDialog::Accepted) {
      text = ColourText(form.SelectedColour(), hex, rgb);
      return true;
    }
  }
  // Reached after "More colors..." or when only the system dialog is wanted; the list form has
  // already been destroyed and has saved its settings.
  const std::optional<Rgb> chosen = ActiveColourPicker()(initial, fullOpen);
  if (!chosen) return false;
  text = ColourText(*chosen, hex, rgb);
  return true;
}

}  // namespace quarn
