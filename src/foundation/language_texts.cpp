// Language files: numbered message texts, program texts and the choice of
// the language file pair by display name or by the user's locale.
#include "foundation/language_texts.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "foundation/app_paths.h"
#include "foundation/ini_store.h"
#include "foundation/text_utils.h"

namespace quarn {
namespace {

// Three-letter language abbreviations as the desktop systems the language
// files come from name them: language plus country where it matters, else
// the language alone.
constexpr std::pair<const char*, const char*> kLocaleCodes[] = {
    {"en_GB", "ENG"}, {"en_AU", "ENA"}, {"en_CA", "ENC"}, {"en_NZ", "ENZ"}, {"en_IE", "ENI"},
    {"en", "ENU"},    {"de_CH", "DES"}, {"de_AT", "DEA"}, {"de", "DEU"},    {"fr_CA", "FRC"},
    {"fr_BE", "FRB"}, {"fr_CH", "FRS"}, {"fr", "FRA"},    {"es_MX", "ESM"}, {"es", "ESP"},
    {"it", "ITA"},    {"nl_BE", "NLB"}, {"nl", "NLD"},    {"pt_BR", "PTB"}, {"pt", "PTG"},
    {"ru", "RUS"},    {"uk", "UKR"},    {"be", "BEL"},    {"pl", "PLK"},    {"cs", "CSY"},
    {"sk", "SKY"},    {"sl", "SLV"},    {"hr", "HRV"},    {"sr", "SRL"},    {"bg", "BGR"},
    {"ro", "ROM"},    {"hu", "HUN"},    {"el", "ELL"},    {"tr", "TRK"},    {"da", "DAN"},
    {"sv", "SVE"},    {"nb", "NOR"},    {"no", "NOR"},    {"nn", "NON"},    {"fi", "FIN"},
    {"is", "ISL"},    {"et", "ETI"},    {"lv", "LVI"},    {"lt", "LTH"},    {"ja", "JPN"},
    {"ko", "KOR"},    {"zh_TW", "CHT"}, {"zh_HK", "ZHH"}, {"zh", "CHS"},    {"he", "HEB"},
    {"ar", "ARA"},    {"fa", "FAR"},    {"hi", "HIN"},    {"th", "THA"},    {"vi", "VIT"},
    {"id", "IND"},    {"ms", "MSL"},    {"ca", "CAT"},    {"eu", "EUQ"},    {"gl", "GLC"},
};

std::string LocaleName() {
  // The first non-empty variable wins in the order LC_ALL, LC_MESSAGES, LANG. With none set the
  // answer is empty, which LocaleLanguageCode maps to "ENU".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

std::string GetMessageText(int number, std::string_view section) {
  // The key is the number in decimal, so message 12 is looked up under key "12" of the given
  // section.
  return ReadIniString(CommonLanguageFile(), section, std::to_string(number), "");
}

std::string GetProgramText(int number, std::string_view section) {
  return ReadIniString(ProgramLanguageFile(), section, std::to_string(number), "");
}

// Example: with the format "File %s: 100%%" and the arguments {"a.txt"}, the result is "File
// a.txt: 100%". A "%s" with no argument left becomes nothing, while other sequences such as "%d"
// and a trailing lone '%' are copied as they are.
std::string FormatMessage(int number, const std::vector<std::string>& args) {
  const std::string format = GetMessageText(number);
  std::string text;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == '%')) {
      if (format[i + 1] == '%') text += '%';
      else if (next < args.size()) text += args[next++];
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

std::string LocaleLanguageCode() {
  std::string locale = LocaleName();
  // The encoding and modifier are cut off, so "de_DE.UTF-8" becomes "de_DE" and "sr_RS@latin"
  // becomes "sr_RS".
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::string language = locale.substr(0, locale.find('_'));
  // Whole language_country keys are tried before language-only ones, whatever their place in the
  // table. For example, "pt_BR" gives "PTB", while "pt_PT" finds no full key and falls back to
  // "pt", giving "PTG".
  for (const auto& [key, code] : kLocaleCodes)
    if (locale == key) return code;
  for (const auto& [key, code] : kLocaleCodes)
    if (language == key) return code;
  return "ENU";
}

std::string FindLanguageFile(std::string& name, const std::string& folder, bool byLocale) {
  const std::string wanted = byLocale ? LocaleLanguageCode() + ".ini" : std::string();
  // When the folder cannot be opened, dir is null, the loop is skipped and the "eng.ini" fallback
  // is answered.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
  while (dir) {
    const dirent* entry = readdir(dir.get());
    if (!entry) break;
    const std::string file = entry->d_name;
    // Only names ending in ".ini", in any case, are considered. Entries are taken in readdir
    // order, so the first listed match wins.
    if (file.size() < 4 || !SameTextIgnoringCase(std::string_view(file).substr(file.size() - 4), ".ini")) continue;
    const std::string path = folder + file;
    if (byLocale) {
      if (!SameTextIgnoringCase(file, wanted)) continue;
      // The display name falls back to the file name when the file has no [Info] "Language".
      name = ReadIniString(path, "Info", "Language", file);
      return path;
    }
    // In by-name mode every .ini file is opened and its [Info] "Language" is compared with name,
    // ignoring case. name itself is left unchanged.
    if (SameTextIgnoringCase(ReadIniString(path, "Info", "Language", ""), name)) return path;
  }
  return folder + "eng.ini";
}

std::string ChooseLanguageFiles(std::string name) {
  // Strips every '&', so "&English" becomes "English". An empty name afterwards switches both
  // searches to the locale.
  name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
  const bool byLocale = name.empty();
  AppPaths& paths = Paths();
  paths.programLanguageFile = FindLanguageFile(name, paths.programFolder + "Language/", byLocale);
  // The common-folder search works on a copy, so the name written to the settings is the one set
  // by the program-folder search.
  std::string commonName = name;
  paths.commonLanguageFile = FindLanguageFile(commonName, paths.commonFolder + "Language/", byLocale);
  WriteIniString(paths.mainSettingsFile, "Common", "Language", name);
  return name;
}

std::string CurrentLanguageName() { return ReadIniString(MainSettingsFile(), "Common", "Language", "English"); }

}  // namespace quarn
