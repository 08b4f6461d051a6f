// TCustomAboutForm, the about window base with the program's identity and
// its web and mail links, and the editor's TfrmAbout.
#pragma once

#include <QDialog>
#include <QUrl>
#include <string>

class QLabel;

namespace quarn {

// Centred on the screen; Esc closes it; a click on the web or mail address
// opens it with the desktop's handler (the mail address as a mailto: link).
class TCustomAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TCustomAboutForm(QWidget* parent = nullptr);

  QLabel* lblProduct() const { return lblProduct_; }
  QLabel* lblVersion() const { return lblVersion_; }
  QLabel* lblCompany() const { return lblCompany_; }
  QLabel* lblWeb() const { return lblWeb_; }
  QLabel* lblMail() const { return lblMail_; }
  QLabel* lblDescription() const { return lblDescription_; }

  // The address a link label opens (the mail address as mailto:).
  static QUrl LinkOf(const QLabel* label);

 protected:
  // The maker's line and the two addresses.
  void SetMaker(const std::string& makerLine, const std::string& web, const std::string& mail);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLabel* icon_;
  QLabel* lblProduct_;
  QLabel* lblVersion_;
  QLabel* lblCompany_;
  QLabel* lblWeb_;
  QLabel* lblMail_;
  QLabel* lblDescription_;
};

// The editor's about window, with the maker "Quarn Software".
class TfrmAbout : public TCustomAboutForm {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* parent = nullptr);
};

}  // namespace quarn
