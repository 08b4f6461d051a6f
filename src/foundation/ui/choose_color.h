// The colour chooser: the list of sixteen named colours (TfrmChooseColor)
// with the way to the system colour dialog, and ChooseColour over both.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "foundation/colour.h"

class QListWidget;
class QRadioButton;

namespace quarn {

// The window "Select Color": the sixteen colours (first row selected), the
// notation radio buttons rbtnHex and rbtnRGB, OK, Cancel and btnMore. The
// radio buttons are read from [Common] "HexColor" and "RGBColor" of the main
// settings file when the window is created and written back when it is
// destroyed. exec() answers Accepted, Rejected or MoreColours.
class TfrmChooseColor : public QDialog {
  Q_OBJECT
 public:
  static constexpr int MoreColours = 2;

  explicit TfrmChooseColor(QWidget* parent = nullptr);
  ~TfrmChooseColor() override;

  Rgb SelectedColour() const;
  bool HexChecked() const;
  bool RgbChecked() const;

 private:
  QListWidget* colours_;
  QRadioButton* hex_;
  QRadioButton* rgb_;
};

// Shows the system colour dialog starting at a colour (full open: with its
// custom-colour part) and answers the chosen colour, or nothing on cancel.
using ColourPicker = std::function<std::optional<Rgb>(Rgb initial, bool fullOpen)>;

// The picker ChooseColour uses; by default the toolkit's colour dialog.
ColourPicker& ActiveColourPicker();

// Lets the user choose a colour, first from TfrmChooseColor (unless
// systemDialogOnly) and then, after "More colors..." or directly, from the
// system dialog. On a choice text receives ColourText with the radio states
// (hex off and rgb on when the list was skipped) and the answer is true; on
// cancel text stays as it is.
bool ChooseColour(Rgb initial, bool fullOpen, bool systemDialogOnly, std::string& text);

}  // namespace quarn
