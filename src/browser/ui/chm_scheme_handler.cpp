// The URL scheme that serves the topics of compiled help files to the
// browser engine, and the set-up the engine needs before the application
// object exists.
#include "browser/ui/chm_scheme_handler.h"

#include <QBuffer>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "browser/browser_address.h"
#include "browser/chm_reader.h"
#include "foundation/language_texts.h"

namespace quarn::browser {
namespace {

constexpr int kMsgChmUnreadable = 5220;  // "%s cannot be shown from the compiled help file %s."

QByteArray ErrorPage(const ChmAddress& address) {
  std::string text = FormatMessage(kMsgChmUnreadable, {address.topic, address.file});
  if (text.empty()) text = address.topic + " cannot be shown from " + address.file + ".";
  const QString escaped = QString::fromStdString(text).toHtmlEscaped();
  return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>%1</p></body></html>")
      .arg(escaped)
      .toUtf8();
}

void Reply(QWebEngineUrlRequestJob* job, const QByteArray& mime, QByteArray bytes) {
  // The buffer belongs to the job, which the engine frees when done.
  auto* buffer = new QBuffer(job);
  buffer->setData(std::move(bytes));
  job->reply(mime, buffer);
}

}  // namespace

void RegisterBrowserSchemes() {
  QWebEngineUrlScheme scheme(kChmScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Local like files: pages from the web cannot reach into help files.
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void InstallChmHandler(QWebEngineProfile* profile) {
  if (profile->urlSchemeHandler(kChmScheme)) return;
  profile->installUrlSchemeHandler(kChmScheme, new TChmSchemeHandler(profile));
}

void TChmSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const std::optional<ChmAddress> address = ParseChmAddress(job->requestUrl().path(QUrl::FullyDecoded).toStdString());
  if (!address) {
    job->fail(QWebEngineUrlRequestJob::UrlInvalid);
    return;
  }
  const std::unique_ptr<TChmReader> reader = TChmReader::Open(address->file);
  std::optional<std::string> bytes = reader ? reader->Read(address->topic) : std::nullopt;
  if (!bytes) {
    Reply(job, "text/html", ErrorPage(*address));
    return;
  }
  const QString mime = QMimeDatabase().mimeTypeForFile(QString::fromStdString(address->topic),
                                                       QMimeDatabase::MatchExtension).name();
  Reply(job, mime.toUtf8(), QByteArray::fromStdString(*bytes));
}

}  // namespace quarn::browser

// Compiled here rather than in the library's shared moc unit, so that programs
// without browser windows do not take in the browser's code.
#include "moc_chm_scheme_handler.cpp"
