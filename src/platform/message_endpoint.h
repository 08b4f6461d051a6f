// The per-process endpoint that receives window-message frames from other
// processes of the same user, and the blocking client that sends them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/message_wire.h"

namespace quarn {

// Endpoint naming: process <pid> listens on the local socket
// "<RuntimeFolder()>ep-<pid>" (a folder of mode 0700 owned by the user).
// Empty when the runtime folder is unusable.
std::string EndpointPathOf(std::int64_t pid);

// Answers one request frame (Post, Send, CopyData, QueryLive, QueryVisible)
// with the result to send back; the result of a Post is not sent.
using FrameHandler = std::function<std::int64_t(const Frame&)>;

// Starts this process's endpoint on a thread of its own, once; later calls
// answer whether it listens. Each accepted connection must come from a
// process of this user (SO_PEERCRED) and is dropped at its first malformed
// frame. handler runs on the endpoint's thread.
bool StartEndpoint(FrameHandler handler);
// Stops the endpoint and removes its socket; the handler must no longer
// block (its receivers are gone) when this is called.
void StopEndpoint();

// Sends request to the endpoint of process pid and, when wantsReply, waits
// for the Reply. Blocks without an event loop (the calling thread runs the
// calls queued for it meanwhile). The endpoint must belong to pid and to
// this user. Empty on any failure, refusal or after timeoutMs.
std::optional<std::int64_t> ExchangeFrame(std::int64_t pid, const Frame& request, bool wantsReply, int timeoutMs);

}  // namespace quarn
