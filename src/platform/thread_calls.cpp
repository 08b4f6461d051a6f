// Blocking calls into the thread of another object.
#include "platform/thread_calls.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace quarn {

// One blocking call, shared by the queue and the thread waiting for it. done and result are
// written by Finish and read by WaitForCall, both under the queue's mutex.
struct QueuedCall {
  std::function<std::intptr_t()> fn;
  QThread* thread = nullptr;
  std::uint32_t tag = 0;
  bool done = false;
  std::intptr_t result = 0;
};

namespace {

struct CallQueue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<QueuedCall>> calls;  // not yet started
};

// One queue for the whole process and every thread; each thread takes only the entries whose
// thread is its own.
CallQueue& Queue() {
  static CallQueue queue;
  return queue;
}

// Removes and answers the first call queued for the calling thread, or null.
std::shared_ptr<QueuedCall> TakeCallForThisThread(CallQueue& queue) {
  const auto it = std::find_if(queue.calls.begin(), queue.calls.end(),
                               [](const auto& call) { return call->thread == QThread::currentThread(); });
  if (it == queue.calls.end()) return nullptr;
  auto call = *it;
  queue.calls.erase(it);
  return call;
}

// The caller holds the queue's lock. notify_all wakes every waiter because all of them share one
// condition variable, and each rechecks its own call.
void Finish(CallQueue& queue, QueuedCall& call, std::intptr_t result) {
  call.result = result;
  call.done = true;
  queue.changed.notify_all();
}

// Runs call without holding the queue's lock and records its result.
void Run(CallQueue& queue, std::unique_lock<std::mutex>& lock, QueuedCall& call) {
  // Unlocking while fn runs lets fn queue calls or wait for calls itself, and lets other threads
  // queue meanwhile. Relocking before Finish keeps done and result under the mutex.
  lock.unlock();
  const std::intptr_t result = call.fn();
  lock.lock();
  Finish(queue, call, result);
}

}  // namespace

std::shared_ptr<QueuedCall> QueueCall(QObject* context, std::uint32_t tag, std::function<std::intptr_t()> fn) {
  auto call = std::make_shared<QueuedCall>();
  call->fn = std::move(fn);
  call->thread = context->thread();
  call->tag = tag;
  CallQueue& queue = Queue();
  {
    std::lock_guard lock(queue.mutex);
    queue.calls.push_back(call);
    queue.changed.notify_all();  // the thread may be waiting in a call of its own
  }
  // This only wakes the event loop. If the thread already took the call while waiting in
  // WaitForCall, ServeQueuedCalls finds nothing and returns.
  QMetaObject::invokeMethod(context, [] { ServeQueuedCalls(); }, Qt::QueuedConnection);
  return call;
}

std::intptr_t WaitForCall(const std::shared_ptr<QueuedCall>& call) {
  CallQueue& queue = Queue();
  std::unique_lock lock(queue.mutex);
  // Example: thread A waits for a call to B while B waits for a call to A. Each wakes on the
  // other's push_back and runs that call inside its own wait, so both finish.
  while (!call->done) {
    if (auto mine = TakeCallForThisThread(queue))
      Run(queue, lock, *mine);
    else
      queue.changed.wait(lock);
  }
  return call->result;
}

void ServeQueuedCalls() {
  CallQueue& queue = Queue();
  std::unique_lock lock(queue.mutex);
  while (auto call = TakeCallForThisThread(queue)) Run(queue, lock, *call);
}

void CancelQueuedCalls(std::uint32_t tag) {
  CallQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  // Only calls still queued are answered, with 0, so their waiters return. A call that Run already
  // took finishes with its real result.
  std::erase_if(queue.calls, [&](const auto& call) {
    if (call->tag != tag) return false;
    Finish(queue, *call, 0);
    return true;
  });
}

}  // namespace quarn
