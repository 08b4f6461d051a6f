// The companion browser's engines without windows: its command line, the
// address forms it accepts (local paths, compiled help, the developer
// library's help namespace) and the remote-debugging setting of its debug
// start.
#include "browser/browser_address.h"

#include <QDir>
#include <algorithm>
#include <filesystem>

#include "foundation/text_utils.h"

namespace quarn {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Window handles are 64-bit numbers; anything else names no window.
WindowHandle HandleOf(const std::string& text) {
  // Any 64-bit value has at most 20 digits; a 20-digit text above the 64-bit maximum makes stoull
  // throw, which gives 0 too.
  if (!AllDigits(text) || text.size() > 20) return 0;
  try {
    return static_cast<WindowHandle>(std::stoull(text));
  } catch (...) {
    return 0;
  }
}

// ASCII lowering keeps the length, so a position found in the lowered copy is the same position in
// text.
size_t FindIgnoringCase(std::string_view text, std::string_view what) {
  const std::string lower = LowerAscii(text);
  return lower.find(LowerAscii(what));
}

}  // namespace

// Zero or one parameter gives Plain mode, with the first one as the address; exactly three choose
// a mode by the first switch; two, more than three or an unknown switch return a default
// BrowserStart. "/help" need only start the switch, so "/HelpFile" counts.
BrowserStart ParseBrowserCommandLine(const std::vector<std::string>& params) {
  BrowserStart start;
  if (params.size() < 2) {
    start.mode = BrowserMode::Plain;
    if (!params.empty()) start.address = params[0];
    return start;
  }
  if (params.size() != 3) return start;
  if (SameTextIgnoringCase(params[0], "/dbg")) {
    start.mode = BrowserMode::Debug;
    start.debugPage = params[1];
    start.peer = HandleOf(params[2]);
  } else if (StartsWithIgnoringCase("/help", params[0])) {
    start.mode = BrowserMode::Help;
    start.peer = HandleOf(params[1]);
    start.title = params[2];
  } else if (SameTextIgnoringCase(params[0], "/test")) {
    start.mode = BrowserMode::Test;
    start.contentsFile = params[1];
    start.contentsBase = params[2];
  }
  return start;
}

std::string RemoteDebuggingAddress(BrowserMode mode, const char* portText) {
  if (mode != BrowserMode::Debug || !portText) return {};
  const std::string text(Trim(portText));
  if (!AllDigits(text) || text.size() > 5) return {};
  const int port = std::stoi(text);
  return port >= 1 && port <= 65535 ? "127.0.0.1:" + std::to_string(port) : std::string();
}

// The file keeps ".chm" (marker + 4) and the topic starts after "::" (marker + 6):
// "ms-its:c:/h.chm::/a.htm" gives file "c:/h.chm" and topic "/a.htm".
std::optional<ChmAddress> ParseChmAddress(std::string_view address) {
  const size_t marker = FindIgnoringCase(address, ".chm::");
  if (marker == std::string_view::npos) return std::nullopt;
  std::string_view file = address.substr(0, marker + 4);
  for (const std::string_view prefix : {std::string_view("ms-its:"), std::string_view("chm:")})
    if (StartsWithIgnoringCase(prefix, file)) file.remove_prefix(prefix.size());
  // The scheme's URL text may carry an empty authority.
  if (file.substr(0, 3) == "///") file.remove_prefix(2);
  if (file.empty()) return std::nullopt;
  ChmAddress result{std::string(file), std::string(address.substr(marker + 6))};
  // A topic "a.htm" becomes "/a.htm"; an empty topic becomes "/".
  if (result.topic.empty() || result.topic[0] != '/') result.topic.insert(0, "/");
  return result;
}

std::string TranslateDoubleEncodedBlanks(std::string_view address) {
  std::string result(address);
  // Each "%2520" becomes one blank; stepping past the blank lets the scan go on after it.
  for (size_t at = 0; (at = result.find("%2520", at)) != std::string::npos; ++at) result.replace(at, 5, " ");
  return result;
}

std::optional<std::string> DevLibraryRewrite(std::string_view address) {
  const std::string prefix = std::string("http://") + kDevLibraryNamespace;
  if (!StartsWithIgnoringCase(prefix, address)) return std::nullopt;
  return "ms-help://" + std::string(address.substr(7));
}

// Checked in order: empty gives about:blank, then help-file addresses, then paths starting with a
// slash or backslash, then Qt's guess from the current folder, with bare names taken as local
// files.
QUrl AddressToUrl(const std::string& address) {
  if (address.empty()) return QUrl(QStringLiteral("about:blank"));
  if (const std::optional<ChmAddress> chm = ParseChmAddress(address)) {
    std::error_code error;
    const std::string file = std::filesystem::absolute(chm->file, error).lexically_normal().string();
    const size_t hash = chm->topic.find('#');
    QUrl url;
    url.setScheme(QString::fromLatin1(kChmScheme));
    url.setPath(QString::fromStdString(file + "::" + chm->topic.substr(0, hash)));
    if (hash != std::string::npos) url.setFragment(QString::fromStdString(chm->topic.substr(hash + 1)));
    return url;
  }
  if (address[0] == '/' || address[0] == '\\') {
    std::string path = address;
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t hash = path.find('#');
    std::error_code error;
    // A '#' belongs to the file name only when no file ends before it.
    const bool fragment = hash != std::string::npos && !std::filesystem::exists(path, error);
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(fragment ? path.substr(0, hash) : path));
    if (fragment) url.setFragment(QString::fromStdString(path.substr(hash + 1)));
    return url;
  }
  return QUrl::fromUserInput(QString::fromStdString(address), QDir::currentPath(), QUrl::AssumeLocalFile);
}

std::string UrlToAddress(const QUrl& url) {
  if (url.scheme() == QLatin1String(kChmScheme)) {
    std::string address = url.path(QUrl::FullyDecoded).toStdString();
    if (url.hasFragment()) address += "#" + url.fragment(QUrl::FullyDecoded).toStdString();
    return address;
  }
  return url.toString(QUrl::FullyDecoded).toStdString();
}

}  // namespace quarn
