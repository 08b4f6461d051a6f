#include "debugger/page_targets.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "debugger/event_wait.h"
#include "debugger/web_socket_client.h"

namespace quarn {

namespace {

// The body of a complete HTTP answer: as long as its Content-Length says, or
// all the rest once the server has closed; nothing while more is to come.
std::optional<QByteArray> BodyOf(const QByteArray& reply, bool closed) {
  const qsizetype headerEnd = reply.indexOf("\r\n\r\n");
  if (!reply.startsWith("HTTP/1.") || headerEnd < 0) return std::nullopt;
  static const QRegularExpression length(QStringLiteral("\r\ncontent-length:\\s*(\\d+)"),
                                         QRegularExpression::CaseInsensitiveOption);
  // Only the head, up to and including its last line break, is searched, so text in the body
  // cannot match; the leading \r\n in the pattern keeps the status line from matching.
  const auto match = length.match(QString::fromLatin1(reply.left(headerEnd + 2)));
  // Without a length the body runs to the end of the connection, so it counts as complete only
  // once the server has closed.
  if (!match.hasMatch()) return closed ? std::optional(reply.mid(headerEnd + 4)) : std::nullopt;
  const qsizetype size = match.captured(1).toLongLong();
  // Example: if the blank line starts at 40, the body starts at 44, and with Content-Length 100
  // the reply needs at least 144 bytes.
  if (reply.size() - headerEnd - 4 < size) return std::nullopt;
  return reply.mid(headerEnd + 4, size);
}

}  // namespace

std::vector<PageTarget> ReadPageTargets(int port, int timeoutMs) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
  // The wait ends on either the connected state or a fall back to unconnected, as when the
  // connection is refused; a time-out and the unconnected state are both reported as no server.
  if (!WaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState; },
               timeoutMs) ||
      socket.state() != QAbstractSocket::ConnectedState)
    throw ConnectionError("no debugging server on 127.0.0.1:" + std::to_string(port));
  // Connection: close lets a reply without Content-Length end when the server drops the
  // connection.
  socket.write("GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
               "\r\nConnection: close\r\n\r\n");
  QByteArray reply;
  const auto closed = [&] { return socket.state() == QAbstractSocket::UnconnectedState; };
  WaitFor([&] {
    reply += socket.readAll();
    return BodyOf(reply, closed()).has_value() || closed();
  }, timeoutMs);
  // Bytes that came after the last check are read once more before the final decision.
  reply += socket.readAll();
  const std::optional<QByteArray> body = BodyOf(reply, closed());
  if (!body) throw ConnectionError("no target list from 127.0.0.1:" + std::to_string(port));
  const auto list = nlohmann::json::parse(body->toStdString(), nullptr, false);
  if (!list.is_array()) throw ConnectionError("the target list is not a list");
  std::vector<PageTarget> targets;
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    // Missing fields become empty strings.
    targets.push_back({entry.value("type", ""), entry.value("url", ""), entry.value("webSocketDebuggerUrl", "")});
  }
  return targets;
}

std::string LoopbackDebuggerUrl(const std::string& webSocketUrl, int port) {
  const QUrl url(QString::fromStdString(webSocketUrl), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("ws") || url.host() != QLatin1String("127.0.0.1") ||
      url.port() != port || !url.userInfo().isEmpty())
    return {};
  return webSocketUrl;
}

std::string FindPageDebuggerUrl(int port, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  std::string lastError = "no page in the browser";
  for (;;) {
    std::vector<PageTarget> targets;
    try {
      // Each read gets the time still left, with a minimum of 1 ms, so an expired deadline still
      // allows one more attempt.
      targets = ReadPageTargets(port, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    } catch (const ConnectionError& e) {
      // A failed read is kept as the reason to report later, and polling goes on.
      lastError = e.what();
    }
    for (const PageTarget& target : targets) {
      if (target.Type != "page") continue;
      const std::string url = LoopbackDebuggerUrl(target.WebSocketUrl, port);
      // The first page target decides: a non-loopback address ends the search instead of trying
      // later pages.
      if (url.empty()) throw ConnectionError("refused the page's debugger address " + target.WebSocketUrl);
      return url;
    }
    // The browser may still be starting its server or its first page.
    if (deadline.hasExpired()) throw ConnectionError(lastError);
    // Pauses 200 ms while still serving Qt events, because this condition never turns true.
    WaitFor([] { return false; }, 200);
  }
}

}  // namespace quarn
