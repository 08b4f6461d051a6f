// The main window's language menu and the choice of the program's language.
#include "foundation/ui/language_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/language_texts.h"
#include "foundation/text_utils.h"
#include "foundation/ui/apply_language.h"

namespace quarn {
namespace {

QMenu* LanguageMenuOf(const QMainWindow* mainWindow) {
  return mainWindow->findChild<QMenu*>(QStringLiteral("mnuLanguage"));
}

// The "*.ini" files of a folder, sorted by name so that the menu keeps one
// order (the order of a Linux directory listing is arbitrary).
std::vector<std::string> LanguageFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && SameTextIgnoringCase(std::string_view(name).substr(name.size() - 4), ".ini"))
      files.push_back(folder + name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Appends " <program title>..." to the About caption unless a caption
// kept from an earlier choice already carries it.
void CompleteAboutCaption(QMainWindow* mainWindow) {
  QAction* about = mainWindow->findChild<QAction*>(QStringLiteral("actHelpAbout"));
  if (!about) return;
  const QString suffix = QStringLiteral(" %1...").arg(QString::fromStdString(ProgramTitle()));
  if (!about->text().endsWith(suffix)) about->setText(about->text() + suffix);
}

}  // namespace

void BuildLanguageMenu(QMainWindow* mainWindow) {
  QMenu* menu = LanguageMenuOf(mainWindow);
  if (!menu) return;
  for (const std::string& file : LanguageFilesIn(ProgramFolder() + "Language/")) {
    const std::string language = ReadIniString(file, "Info", "Language", "");
    if (language.empty()) continue;
    QAction* item = menu->addAction(QString::fromStdString(language));
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, mainWindow, [mainWindow, item] {
      SelectLanguage(mainWindow, item->text().toStdString());
    });
  }
}

void SelectLanguage(QMainWindow* mainWindow, const std::string& name) {
  ChooseLanguageFiles(name);
  ApplyLanguage(mainWindow, ProgramLanguageFile(), "MainForm", 2999);
  CompleteAboutCaption(mainWindow);
  MarkCurrentLanguage(mainWindow);
}

void MarkCurrentLanguage(QMainWindow* mainWindow) {
  QMenu* menu = LanguageMenuOf(mainWindow);
  if (!menu) return;
  const QString current = QString::fromStdString(CurrentLanguageName());
  for (QAction* item : menu->actions()) {
    if (item->isSeparator() || item->menu()) continue;
    item->setChecked(QString(item->text()).remove(QLatin1Char('&')) == current);
  }
}

}  // namespace quarn
