// Blocking calls into the thread of another object: queued for that thread,
// run by its event loop or by the thread itself while it waits in a call.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace quarn {

struct QueuedCall;

// Queues fn for the thread of context and wakes that thread's event loop.
// The caller keeps context alive during this call. tag groups the calls of
// one receiver so that CancelQueuedCalls can answer them when it goes away.
std::shared_ptr<QueuedCall> QueueCall(QObject* context, std::uint32_t tag, std::function<std::intptr_t()> fn);
// Waits until call has run and answers its result (0 when it was
// cancelled). While waiting, the calling thread runs the calls queued for
// it, so two threads calling into each other do not deadlock.
std::intptr_t WaitForCall(const std::shared_ptr<QueuedCall>& call);
// Runs the calls queued for the calling thread.
void ServeQueuedCalls();
// Answers 0 to the calls with tag that have not started.
void CancelQueuedCalls(std::uint32_t tag);

}  // namespace quarn
