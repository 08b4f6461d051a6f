// What the browser engine needs before the application object exists: its
// sandbox rule, its remote-debugging setting and the help URL scheme.
#include "browser/ui/web_engine_setup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>

#include "browser/ui/chm_scheme_handler.h"

namespace quarn::browser {

void DisableSandboxWhenRoot() {
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

void PrepareWebEngine(const std::string& remoteDebugging) {
  DisableSandboxWhenRoot();
  // Only a loopback address chosen by the program may open the server.
  if (remoteDebugging.empty()) unsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
  else setenv("QTWEBENGINE_REMOTE_DEBUGGING", remoteDebugging.c_str(), 1);
  RegisterBrowserSchemes();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace quarn::browser
