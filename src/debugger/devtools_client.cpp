/*
 * Speaks the DevTools request and answer protocol over a WebSocketClient. SendRequest numbers each
 * outgoing JSON request, and Drain sorts every received message into answers_ keyed by id or the
 * events_ queue. Call and NextEvent drain before and after waiting through WaitFor, so nothing
 * received meanwhile is lost. Ids of requests sent with Send, or whose Call timed out, go into
 * dropped_ so their late answers are discarded.
 */
#include "debugger/devtools_client.h"

#include <regex>

#include "debugger/event_wait.h"

namespace quarn {

void DevToolsClient::Open(const std::string& webSocketUrl, int timeoutMs) {
  static const std::regex form(R"(^ws://(\[[^\]]+\]|[^:/]+):(\d{1,5})(/.*)?$)");
  std::smatch m;
  if (!std::regex_match(webSocketUrl, m, form)) throw ConnectionError("not a debugger address: " + webSocketUrl);
  socket_.Open(m[1].str(), std::stoi(m[2].str()), m[3].matched ? m[3].str() : "/", timeoutMs);
}

int DevToolsClient::SendRequest(const std::string& method, const nlohmann::json& params) {
  const int id = nextId_++;
  socket_.SendText(nlohmann::json{{"id", id}, {"method", method}, {"params", params}}.dump());
  return id;
}

void DevToolsClient::Send(const std::string& method, const nlohmann::json& params) {
  dropped_.insert(SendRequest(method, params));
}

void DevToolsClient::Drain() {
  while (auto text = socket_.TakeMessage()) {
    nlohmann::json message = nlohmann::json::parse(*text, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
      socket_.Close();
      throw ConnectionError("the debugger sent a message that is not JSON");
    }
    if (message.contains("id") && message["id"].is_number_integer()) {
      const int id = message["id"].get<int>();
      // An answer whose id is in dropped_ is removed from that set and thrown away; any other
      // answer waits in answers_ for its Call.
      if (!dropped_.erase(id)) answers_[id] = std::move(message);
    } else if (message.contains("method") && message["method"].is_string()) {
      events_.push_back({message["method"].get<std::string>(), message.value("params", nlohmann::json::object())});
    }
  }
}

nlohmann::json DevToolsClient::Call(const std::string& method, const nlohmann::json& params, int timeoutMs) {
  const int id = SendRequest(method, params);
  // The condition drains only when a message is queued, and it ends early once this id's answer
  // has arrived or the socket has closed.
  WaitFor([&] { return socket_.IsClosed() || (socket_.HasMessage() && (Drain(), answers_.count(id) > 0)); }, timeoutMs);
  Drain();
  const auto answer = answers_.find(id);
  if (answer == answers_.end()) {
    // Any late answer to this id will then be discarded by Drain.
    dropped_.insert(id);
    throw ConnectionError(socket_.IsClosed() ? socket_.CloseReason() : "no answer to " + method + " in time");
  }
  nlohmann::json message = std::move(answer->second);
  answers_.erase(answer);
  if (message.contains("error")) {
    const auto& error = message["error"];
    throw ProtocolError(method + ": " + (error.is_object() ? error.value("message", error.dump()) : error.dump()));
  }
  return message.value("result", nlohmann::json::object());
}

std::optional<DevToolsEvent> DevToolsClient::NextEvent(int timeoutMs, const std::function<bool()>& stop) {
  Drain();
  WaitFor([&] { return !events_.empty() || socket_.IsClosed() || (stop && stop()) || (socket_.HasMessage() && (Drain(), !events_.empty())); },
          timeoutMs);
  Drain();
  if (events_.empty()) {
    if (socket_.IsClosed()) throw ConnectionError(socket_.CloseReason());
    return std::nullopt;
  }
  DevToolsEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

}  // namespace quarn
