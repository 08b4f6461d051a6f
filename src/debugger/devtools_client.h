// The DevTools protocol client: JSON requests with ids and their answers,
// events in arrival order, time limits, over our own WebSocket client.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "debugger/web_socket_client.h"

namespace quarn {

// A protocol event: method name and parameters.
struct DevToolsEvent {
  std::string method;
  nlohmann::json params;
};

// The peer answered a request with an error object.
class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DevToolsClient {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;

  // Connects to a "ws://host:port/path" address (loopback only). Throws
  // ConnectionError.
  void Open(const std::string& webSocketUrl, int timeoutMs = kDefaultTimeoutMs);
  // Sends a request and waits for its answer, keeping the events that
  // arrive meanwhile. Answers the result object. Throws ProtocolError for an
  // error answer and ConnectionError when the connection closes, carries
  // something that is not JSON, or no answer comes in time.
  nlohmann::json Call(const std::string& method, const nlohmann::json& params = nlohmann::json::object(),
                      int timeoutMs = kDefaultTimeoutMs);
  // Sends a request whose answer is not waited for (it is dropped on arrival).
  void Send(const std::string& method, const nlohmann::json& params = nlohmann::json::object());
  // The next event, waiting up to timeoutMs (negative: no limit) while
  // stop() answers false. Nothing on a time-out or stop; throws
  // ConnectionError when the connection has closed and no event is left.
  std::optional<DevToolsEvent> NextEvent(int timeoutMs, const std::function<bool()>& stop = {});
  bool IsOpen() const { return !socket_.IsClosed(); }
  void Close() { socket_.Close(); }

 private:
  int SendRequest(const std::string& method, const nlohmann::json& params);
  // Reads every received message into events_ and answers_.
  void Drain();

  WebSocketClient socket_;
  int nextId_ = 1;
  std::deque<DevToolsEvent> events_;
  std::map<int, nlohmann::json> answers_;
  std::set<int> dropped_;
};

}  // namespace quarn
