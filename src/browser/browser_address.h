// The companion browser's engines without windows: its command line, the
// address forms it accepts (local paths, compiled help, the developer
// library's help namespace) and the remote-debugging setting of its debug
// start.
#pragma once

#include <QUrl>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_messages.h"

namespace quarn {

// ---------------------------------------------------------------- command line

enum class BrowserMode { Plain, Debug, Help, Test, Empty };

struct BrowserStart {
  BrowserMode mode = BrowserMode::Empty;
  std::string address;       // plain: the address or file to open (empty: about:blank)
  std::string debugPage;     // debug: the page to open once the debugger is attached
  WindowHandle peer = 0;     // debug and help: the peer's window when the parameter is a number
  std::string title;         // help: the window and application title
  std::string contentsFile;  // test: the contents file
  std::string contentsBase;  // test: the base folder of its pages
};

// Reads the parameters (without the program name): none or one is a plain
// start; three starting with "/dbg", "/help..." or "/test" (without regard
// to case) the matching mode; anything else opens an empty window.
BrowserStart ParseBrowserCommandLine(const std::vector<std::string>& params);

// The environment variable through which the editor gives a debug start the
// loopback port for remote debugging.
inline constexpr const char* kDebugPortVariable = "QUARN_DEBUG_PORT";
// The engine's remote-debugging setting for a start: "127.0.0.1:<port>" for
// a debug start with a port from 1 to 65535, else empty (no server).
std::string RemoteDebuggingAddress(BrowserMode mode, const char* portText);

// ---------------------------------------------------------------- addresses

// The URL scheme that serves the topics of compiled help files:
// chm:///path/book.chm::/topic.htm (relative links resolve inside the file).
inline constexpr const char* kChmScheme = "chm";

// The help-collection namespace of the developer library, whose "http://"
// addresses simple views rewrite to "ms-help://".
inline constexpr const char* kDevLibraryNamespace = "quarn.devlibrary";

struct ChmAddress {
  std::string file;   // the compiled help file
  std::string topic;  // the object inside it, starting with '/'
};

// "FILE.chm::/topic", "ms-its:FILE.chm::/topic" and the scheme's own URL
// text; empty for any other address.
std::optional<ChmAddress> ParseChmAddress(std::string_view address);

// Each "%2520" (a blank encoded twice) becomes a blank.
std::string TranslateDoubleEncodedBlanks(std::string_view address);
// "http://<namespace>..." becomes "ms-help://<namespace>..."; empty for any
// other address.
std::optional<std::string> DevLibraryRewrite(std::string_view address);

// The URL an address opens: empty → about:blank; compiled help → the chm
// scheme; an absolute local path (with '\' read as '/' and a "#part" kept
// as the fragment) → a file URL; anything else as the user would type it.
QUrl AddressToUrl(const std::string& address);
// The address form of a URL that the contents tree compares with: compiled
// help as "FILE.chm::/topic", everything else fully decoded.
std::string UrlToAddress(const QUrl& url);

}  // namespace quarn
