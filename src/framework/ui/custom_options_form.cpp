// The base of the options dialogs.
#include "framework/ui/custom_options_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <string>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/ui/apply_language.h"
#include "framework/frame_state.h"

namespace quarn {
namespace {

// The dialog's object name, and the language-file section that its control texts and the "c" page
// captions are read from.
constexpr const char* kSection = "frmOpts";

// Each common button is named and given kCommonCtrlsTag; a tag at or below kCommonCtrlsTag is what
// PageCaption sends to the "CommonCtrls" section.
QPushButton* CommonButton(const char* name, const char* caption, QWidget* parent) {
  return Named(new QPushButton(QString::fromLatin1(caption), parent), name, kCommonCtrlsTag);
}

// A page's caption from the language files, by its tag as for any control:
// the program file under name + "c" for tags of 0 and above, the common file
// under the name without its three-letter prefix for negative ones.
QString PageCaption(const QWidget* page, const std::string& programFile) {
  // A page with no "tag" property reads as 0 and so falls in the program-file branch.
  const int tag = page->property("tag").toInt();
  const std::string name = page->objectName().toStdString();
  // For example, a page "tsCommon" with tag 0 is looked up under key "tsCommonc" in [frmOpts].
  if (tag >= 0) return QString::fromStdString(ReadIniString(programFile, kSection, name + "c", ""));
  // Dropping the prefix turns "tsCommon" into "Common"; a name of three characters or fewer gives
  // an empty key.
  const std::string shortName = name.size() > 3 ? name.substr(3) : std::string();
  // Negative tags above kCommonCtrlsTag still read [frmOpts], but from the common language file.
  const char* section = tag <= kCommonCtrlsTag ? "CommonCtrls" : kSection;
  return QString::fromStdString(ReadIniString(CommonLanguageFile(), section, shortName, ""));
}

}  // namespace

TCustomOptionsForm::TCustomOptionsForm(QWidget* parent) : QDialog(parent) {
  Named(this, kSection, -1);
  setWindowTitle(QStringLiteral("Options"));

  pageControl_ = Named(new QTabWidget(this), "PageControl1");
  auto* tsCommon = Named(new QWidget(pageControl_), "tsCommon");
  chkSaveDesk_ = Named(new QCheckBox(QStringLiteral("Autosave Desktop"), tsCommon), "chkSaveDesk");
  chkNewOnStart_ = Named(new QCheckBox(QStringLiteral("Create new on start"), tsCommon), "chkNewOnStart");
  auto* pageLayout = new QVBoxLayout(tsCommon);
  pageLayout->addWidget(chkSaveDesk_);
  pageLayout->addWidget(chkNewOnStart_);
  pageLayout->addStretch();
  // "Common" is only the fallback caption; Localise replaces it when the language file holds a
  // caption for the page.
  pageControl_->addTab(tsCommon, QStringLiteral("Common"));

  auto* btnOK = CommonButton("btnOK", "OK", this);
  auto* btnCancel = CommonButton("btnCancel", "Cancel", this);
  auto* btnApply = CommonButton("btnApply", "Apply", this);
  btnOK->setDefault(true);
  // OK writes and closes, Apply writes and stays open, and Cancel closes without writing. Anything
  // Apply already wrote stays written after Cancel.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    ApplyOptions();
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnApply, &QPushButton::clicked, this, [this] { ApplyOptions(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnApply);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageControl_);
  layout->addLayout(buttons);

  const std::string& settings = MainSettingsFile();
  // NewOnStart defaults to false and lives only in the settings file.
  chkNewOnStart_->setChecked(ReadIniBool(settings, "Common", "NewOnStart", false));
  // The shared frame flag is its own default, so a missing key keeps whatever value Frame()
  // already held.
  Frame().autoSaveDesk = ReadIniBool(settings, "Common", "AutoSaveDesk", Frame().autoSaveDesk);
  chkSaveDesk_->setChecked(Frame().autoSaveDesk);

  // This runs last so that every control of the base exists. Pages added later by a derived dialog
  // need a second call.
  Localise();
}

void TCustomOptionsForm::ApplyOptions() {
  const std::string& settings = MainSettingsFile();
  // The frame flag changes at once, not only in the file.
  Frame().autoSaveDesk = chkSaveDesk_->isChecked();
  WriteIniBool(settings, "Common", "AutoSaveDesk", Frame().autoSaveDesk);
  WriteIniBool(settings, "Common", "NewOnStart", chkNewOnStart_->isChecked());
}

void TCustomOptionsForm::Localise() {
  const std::string& languageFile = ProgramLanguageFile();
  ApplyLanguage(this, languageFile, kSection, 0);
  std::error_code error;
  // The error_code overload turns a filesystem failure into "missing" instead of an exception.
  // Without the file, the built-in tab texts stay.
  if (!std::filesystem::exists(languageFile, error)) return;
  for (int i = 0; i < pageControl_->count(); ++i) {
    const QString caption = PageCaption(pageControl_->widget(i), languageFile);
    // An empty caption leaves the tab's current text.
    if (!caption.isEmpty()) pageControl_->setTabText(i, caption);
  }
}

}  // namespace quarn
