// Language files: numbered message texts, program texts and the choice of
// the language file pair by display name or by the user's locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// Key = number in decimal from the given section of the common language
// file (GetMessageText) or of the program language file (GetProgramText);
// empty when missing.
std::string GetMessageText(int number, std::string_view section = "Msg");
std::string GetProgramText(int number, std::string_view section);

// Message number of [Msg] with each "%s" replaced by the next argument
// ("%%" stands for "%"); arguments are inserted as they are, never read as
// formats themselves.
std::string FormatMessage(int number, const std::vector<std::string>& args);

// The user's locale language as a three-letter code in upper case (from
// LC_ALL, LC_MESSAGES or LANG: "de_DE.UTF-8" gives "DEU"; "C", "POSIX" and
// unknown languages give "ENU").
std::string LocaleLanguageCode();

// Finds the language file of a display name in folder (which ends with '/').
// In by-locale mode the wanted file is LocaleLanguageCode() + ".ini" and, on a
// match, name is set to the file's [Info] "Language". With no match the
// answer is folder + "eng.ini".
std::string FindLanguageFile(std::string& name, const std::string& folder, bool byLocale);

// Steps of the language choice that need no window: strips '&', finds both
// files, stores them as the process-wide language files and writes the name
// to [Common] "Language" of the main settings file. Answers the name as
// written.
std::string ChooseLanguageFiles(std::string name);

// [Common] "Language" of the main settings file, default "English".
std::string CurrentLanguageName();

}  // namespace quarn
