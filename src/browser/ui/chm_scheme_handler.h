// The URL scheme that serves the topics of compiled help files to the
// browser engine, and the set-up the engine needs before the application
// object exists.
#pragma once

#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace quarn::browser {

// Registers the compiled-help scheme with the engine; call it before the
// application object exists.
void RegisterBrowserSchemes();

// Installs the compiled-help handler on profile, once.
void InstallChmHandler(QWebEngineProfile* profile);

// Answers chm:///path/book.chm::/topic with the topic's bytes, or with an
// error page when the file or topic cannot be read.
class TChmSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace quarn::browser
