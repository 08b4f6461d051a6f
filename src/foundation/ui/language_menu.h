// The main window's language menu and the choice of the program's language,
// which re-localises the main window.
#pragma once

#include <string>

class QMainWindow;

namespace quarn {

// Adds a checkable item for every language file of ProgramFolder +
// "Language/" whose [Info] "Language" is not empty to the menu named
// "mnuLanguage"; clicking an item selects its language.
void BuildLanguageMenu(QMainWindow* mainWindow);

// Chooses the language files of a display name (empty: by the user's
// locale), stores the choice, re-localises the main window ("MainForm",
// action threshold 2999), completes the caption of "actHelpAbout" with the
// program title and marks the current language in the menu.
void SelectLanguage(QMainWindow* mainWindow, const std::string& name);

// Checks exactly the language items whose caption without '&' equals the
// stored language name.
void MarkCurrentLanguage(QMainWindow* mainWindow);

}  // namespace quarn
