// TCheckHowAppEndThread: the editor's background check after start-up, and
// the search for the script reference help book it runs.
#pragma once

#include <QThread>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarn {

// The size of the one script reference book that is taken.
inline constexpr std::uintmax_t kScriptReferenceSize = 1351013;

// Whether a stored script reference location still serves: an "ms-help:" or
// "http:" address, or an existing file.
bool ScriptReferenceUsable(const std::string& location);
// The first file named "script56.chm" (ignoring case) of exactly the
// reference size below the folders, in their order, searched recursively
// without following links; empty when none. stop is asked between entries.
std::string FindScriptReference(const std::vector<std::string>& folders, const std::function<bool()>& stop);
// The folders searched on this platform: the system's help and
// documentation folders, then the installation prefix.
std::vector<std::string> ScriptReferenceFolders();

// Runs once per start after the main window is first shown and touches no
// window: when [Help] "Script56" of the product settings does not serve, it
// looks for the script reference and reports a find through
// scriptReferenceFound (the main window stores it and tells the browser).
class TCheckHowAppEndThread : public QThread {
  Q_OBJECT
 public:
  explicit TCheckHowAppEndThread(std::vector<std::string> folders, QObject* parent = nullptr);

 signals:
  void scriptReferenceFound(const QString& location);

 protected:
  void run() override;

 private:
  std::vector<std::string> folders_;
};

}  // namespace quarn
