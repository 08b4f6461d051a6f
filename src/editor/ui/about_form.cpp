// TCustomAboutForm and TfrmAbout: the about window.
#include "editor/ui/about_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/app_paths.h"
#include "foundation/ui/apply_language.h"

namespace quarn {
namespace {

// Makes a label named name with the given style sheet and appends it to the layout. The label is
// returned so the constructor can keep it in a field.
QLabel* AddLabel(QVBoxLayout* layout, const char* name, const QString& style) {
  auto* label = Named(new QLabel, name);
  label->setStyleSheet(style);
  layout->addWidget(label);
  return label;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The window text comes from ProgramTitle() and the shown texts from the program's identity. Those
// three labels are filled before ApplyLanguage and adjustSize; the maker labels are filled later
// by SetMaker from a subclass constructor.
TCustomAboutForm::TCustomAboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("About ") + Text(ProgramTitle()));

  auto* panel = Named(new QFrame, "pnlAbout");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  icon_ = Named(new QLabel, "imgIcon");
  // The application's window icon drawn at 32×32; without a window icon the pixmap is null and the
  // label stays empty.
  icon_->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  auto* texts = new QVBoxLayout;
  lblProduct_ = AddLabel(texts, "lblProduct", QStringLiteral("font-weight: bold; font-size: 16px;"));
  lblVersion_ = AddLabel(texts, "lblVersion", {});
  lblCompany_ = AddLabel(texts, "lblCompany", QStringLiteral("font-weight: bold; color: green;"));
  const QString link = QStringLiteral("font-weight: bold; color: blue; text-decoration: underline;");
  lblWeb_ = AddLabel(texts, "lblWeb", link);
  lblMail_ = AddLabel(texts, "lblMail", link);
  lblDescription_ = AddLabel(texts, "lblDescription", QStringLiteral("color: navy;"));
  lblDescription_->setWordWrap(true);
  // Only these two labels get the hand cursor and this dialog as event filter, and eventFilter
  // acts only on clicks on them.
  for (QLabel* label : {lblWeb_, lblMail_}) {
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
  }
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(icon_, 0, Qt::AlignTop);
  panelLayout->addLayout(texts, 1);

  auto* ok = Named(new QPushButton(QStringLiteral("OK")), "btnOK", kCommonCtrlsTag);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(ok, 0, Qt::AlignHCenter);

  lblProduct_->setText(Text(ProgramTitle()));
  lblVersion_->setText(QStringLiteral("Version ") + Text(Identity().programVersion));
  lblDescription_->setText(Text(Identity().programDescription));
  ApplyLanguage(this, ProgramLanguageFile(), "frmAbout", 0);
  adjustSize();
  // Centres the window on the available area. With a 1920×1040 area at (0,0), whose centre is
  // (959,519), and a 400×300 dialog, whose rect centre is (199,149), the window moves to
  // (760,370). Without a primary screen it stays where Qt places it.
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TCustomAboutForm::SetMaker(const std::string& makerLine, const std::string& web, const std::string& mail) {
  lblCompany_->setText(Text(makerLine));
  lblWeb_->setText(Text(web));
  lblMail_->setText(Text(mail));
}

QUrl TCustomAboutForm::LinkOf(const QLabel* label) {
  // Text with an '@' and no ':' counts as a mail address, so "support@host" becomes
  // "mailto:support@host". Any other text goes through QUrl::fromUserInput, which keeps a full URL
  // and adds a scheme to a bare host name.
  const QString text = label->text().trimmed();
  if (text.contains(QLatin1Char('@')) && !text.contains(QLatin1Char(':'))) return QUrl(QStringLiteral("mailto:") + text);
  return QUrl::fromUserInput(text);
}

bool TCustomAboutForm::eventFilter(QObject* watched, QEvent* event) {
  // Only a release of the left button on one of the two link labels opens the link. Returning true
  // consumes the event; every other event goes to QDialog.
  if (event->type() == QEvent::MouseButtonRelease && (watched == lblWeb_ || watched == lblMail_) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    QDesktopServices::openUrl(LinkOf(static_cast<QLabel*>(watched)));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

TfrmAbout::TfrmAbout(QWidget* parent) : TCustomAboutForm(parent) {
  SetMaker("Quarn Software", "https://quarn.example.org", "support@quarn.example.org");
}

}  // namespace quarn
