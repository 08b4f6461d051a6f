// The page targets of a browser's remote-debugging server on a loopback
// port: the target list read over HTTP and the checked WebSocket address.
#pragma once

#include <string>
#include <vector>

namespace quarn {

// One entry of the server's target list.
struct PageTarget {
  std::string Type;
  std::string Url;
  std::string WebSocketUrl;
};

// Reads http://127.0.0.1:port/json/list. Throws ConnectionError when the
// server does not answer in time or answers something that is not a list.
std::vector<PageTarget> ReadPageTargets(int port, int timeoutMs);

// The WebSocket address of the first page target, waiting up to timeoutMs
// for the server and a page to appear. Throws ConnectionError when none
// comes or the page's address is not the browser's own loopback server.
std::string FindPageDebuggerUrl(int port, int timeoutMs);

// The target's WebSocket address when it is ws://127.0.0.1 on the given port
// (the browser's own server); empty for any other address.
std::string LoopbackDebuggerUrl(const std::string& webSocketUrl, int port);

}  // namespace quarn
