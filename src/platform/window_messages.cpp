// The registry of message targets, local delivery of posted and sent
// messages, and their forwarding to other processes' endpoints.
#include "platform/window_messages.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/main_window_finder.h"
#include "platform/message_endpoint.h"
#include "platform/thread_calls.h"

namespace quarn {

namespace {

// Milliseconds that every remote request waits for its Reply.
constexpr int kRemoteTimeoutMs = 10000;

// contextWatch is the connection to the context's destroyed signal. Unregistering disconnects it,
// so the lambda does not run again for a registration that has already ended.
struct TargetEntry {
  MessageTarget* target = nullptr;
  QObject* context = nullptr;
  std::string className;
  QMetaObject::Connection contextWatch;
};

// nextId starts at 1, so the low 32 bits of a registered handle are never 0.
struct Registry {
  std::mutex mutex;
  std::map<std::uint32_t, TargetEntry> targets;
  std::uint32_t nextId = 1;
};

Registry& Targets() {
  static Registry registry;
  return registry;
}

std::uint32_t TargetIdOf(WindowHandle handle) { return static_cast<std::uint32_t>(handle); }

// The cast comes before the shift, so the pid is not shifted out. Example: pid 4242 and id 7 give
// (4242 << 32) | 7, and TargetIdOf gives 7 back.
WindowHandle HandleOf(std::uint32_t id) { return static_cast<WindowHandle>(::getpid()) << 32 | id; }

// Handle 0 is never in this process. The check compares only the pid part.
bool IsInThisProcess(WindowHandle handle) { return handle && ProcessIdOf(handle) == ::getpid(); }

// Set on a target's thread while it handles a message that came from
// another process, whose pointer-sized arguments are plain integers.
thread_local bool t_fromAnotherProcess = false;

// Calls a target's handler with the origin of the message made known.
template <typename Call>
auto CallWithOrigin(bool remote, Call&& call) {
  // The outer value is kept and restored by Reset's destructor, also when call throws. A handler
  // that sends to a local target on its own thread thus gets its flag back afterwards.
  const bool outer = t_fromAnotherProcess;
  t_fromAnotherProcess = remote;
  struct Reset {
    bool value;
    ~Reset() { t_fromAnotherProcess = value; }
  } reset{outer};
  return call();
}

// Answers the target registered under id, or null once the id has been unregistered.
MessageTarget* FindTarget(std::uint32_t id) {
  Registry& registry = Targets();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.targets.find(id);
  return it == registry.targets.end() ? nullptr : it->second.target;
}

using TargetCall = std::function<std::intptr_t(MessageTarget&)>;

// Runs call on target id's thread and answers its result (0 when the target
// is not registered or goes away before its turn).
std::intptr_t CallLocalTarget(std::uint32_t id, bool remote, const TargetCall& call) {
  // Queued calls carry id as their tag, so UnregisterMessageTarget can answer their waiters with
  // 0.
  Registry& registry = Targets();
  std::shared_ptr<QueuedCall> queued;
  MessageTarget* target = nullptr;
  {
    std::lock_guard lock(registry.mutex);
    const auto it = registry.targets.find(id);
    if (it == registry.targets.end()) return 0;
    // On the target's own thread, the handler runs directly after the lock is released, so it may
    // register, unregister or send. Queuing would deadlock here: no other thread would ever run
    // the call.
    if (it->second.context->thread() == QThread::currentThread())
      target = it->second.target;
    else
      queued = QueueCall(it->second.context, id, [id, remote, &call]() -> std::intptr_t {
        // The id is looked up again when the call runs, because the target may have been
        // unregistered while it waited.
        MessageTarget* current = FindTarget(id);
        return current ? CallWithOrigin(remote, [&] { return call(*current); }) : 0;
      });
  }
  // call is captured by reference. This holds because WaitForCall returns only after the lambda
  // has run or was cancelled before starting.
  return target ? CallWithOrigin(remote, [&] { return call(*target); }) : WaitForCall(queued);
}

bool PostLocal(std::uint32_t id, bool remote, int code, std::intptr_t arg) {
  Registry& registry = Targets();
  std::lock_guard lock(registry.mutex);  // keeps the context alive while posting
  const auto it = registry.targets.find(id);
  if (it == registry.targets.end()) return false;
  // The delivery looks up id again when it runs. A post whose target was unregistered in between
  // is dropped silently: true only means the message was queued.
  QMetaObject::invokeMethod(
      it->second.context,
      [id, remote, code, arg] {
        if (MessageTarget* target = FindTarget(id))
          CallWithOrigin(remote, [&] { return target->OnPrivateMessage(code, arg); });
      },
      Qt::QueuedConnection);
  return true;
}

bool IsLocalTargetLive(std::uint32_t id, const std::string& className) {
  Registry& registry = Targets();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.targets.find(id);
  // An empty className matches a target of any class.
  return it != registry.targets.end() && (className.empty() || it->second.className == className);
}

std::intptr_t SendLocal(std::uint32_t id, bool remote, int code, std::intptr_t arg) {
  return CallLocalTarget(id, remote, [&](MessageTarget& target) { return target.OnPrivateMessage(code, arg); });
}

std::intptr_t CopyDataLocal(std::uint32_t id, bool remote, WindowHandle sender, std::uint64_t dwData,
                            const std::string& bytes) {
  return CallLocalTarget(id, remote, [&](MessageTarget& target) { return target.OnCopyData(sender, dwData, bytes); });
}

bool IsLocalTargetVisible(std::uint32_t id) {
  // The query goes through CallLocalTarget, so an unknown target answers 0, which is false.
  return CallLocalTarget(id, false, [](MessageTarget& target) -> std::intptr_t { return target.IsShownNormally(); });
}

// Answers a request frame from another process on the endpoint's thread.
std::int64_t AnswerFrame(const Frame& frame) {
  // The 64-bit wire argument becomes a pointer-sized integer. Handlers learn through
  // MessageCameFromAnotherProcess that it is not a pointer.
  const auto arg = static_cast<std::intptr_t>(frame.arg);
  switch (frame.kind) {
    case FrameKind::Post:
      return PostLocal(frame.target, true, frame.code, arg);
    case FrameKind::Send:
      return SendLocal(frame.target, true, frame.code, arg);
    case FrameKind::CopyData:
      return CopyDataLocal(frame.target, true, frame.sender, frame.dwData, frame.bytes);
    case FrameKind::QueryLive:
      return IsLocalTargetLive(frame.target, frame.bytes);
    case FrameKind::QueryVisible:
      return IsLocalTargetVisible(frame.target);
    // Kinds that are not requests, such as Reply, answer 0.
    default:
      return 0;
  }
}

// Sends a request of kind to handle's target in another process; fill sets
// the fields of the kind.
std::optional<std::int64_t> AskRemote(WindowHandle handle, FrameKind kind, const std::function<void(Frame&)>& fill) {
  Frame frame;
  frame.kind = kind;
  frame.target = TargetIdOf(handle);
  fill(frame);
  // A reply is awaited for every kind but Post. PostPrivateMessage treats an empty answer as
  // failure; the other callers turn it into 0.
  return ExchangeFrame(ProcessIdOf(handle), frame, kind != FrameKind::Post, kRemoteTimeoutMs);
}

// At application exit: every registration ends (answering blocked senders)
// before the endpoint stops, so that its thread is not left waiting.
void CloseMessaging() {
  // The ids are copied first because UnregisterMessageTarget takes the registry lock itself and
  // erases entries.
  std::vector<std::uint32_t> ids;
  {
    Registry& registry = Targets();
    std::lock_guard lock(registry.mutex);
    for (const auto& [id, entry] : registry.targets) ids.push_back(id);
  }
  for (const std::uint32_t id : ids) UnregisterMessageTarget(HandleOf(id));
  StopEndpoint();
}

// The endpoint needs the application object, which also stops it on exit;
// without one, messages still reach the targets of this process.
void StartEndpointOnce() {
  static std::once_flag started;
  // The check comes before call_once, so registrations made before the application object exists
  // do not use up the once flag. A later registration still starts the endpoint.
  if (!QCoreApplication::instance()) return;
  std::call_once(started, [] {
    StartEndpoint(AnswerFrame);
    qAddPostRoutine(CloseMessaging);
  });
}

}  // namespace

WindowHandle RegisterMessageTarget(MessageTarget* target, QObject* context, const std::string& className) {
  StartEndpointOnce();
  Registry& registry = Targets();
  WindowHandle handle = 0;
  {
    std::lock_guard lock(registry.mutex);
    // The handle is built before the connect, so the destroyed lambda can capture it.
    const std::uint32_t id = registry.nextId++;
    handle = HandleOf(id);
    // The connection has no receiver object, so the lambda runs on the thread that destroys
    // context.
    auto watch = QObject::connect(context, &QObject::destroyed, [handle] { UnregisterMessageTarget(handle); });
    registry.targets[id] = {target, context, className, watch};
  }
  // Publishing happens outside the registry lock.
  if (!className.empty()) PublishMainWindow(className, handle);
  return handle;
}

void UnregisterMessageTarget(WindowHandle handle) {
  // Handle 0 and handles of other processes are ignored.
  if (!IsInThisProcess(handle)) return;
  const std::uint32_t id = TargetIdOf(handle);
  TargetEntry entry;
  {
    Registry& registry = Targets();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.targets.find(id);
    if (it == registry.targets.end()) return;
    // The entry is moved out and erased under the lock, and the rest runs unlocked. A second call
    // for the same handle returns at the find.
    entry = std::move(it->second);
    registry.targets.erase(it);
  }
  QObject::disconnect(entry.contextWatch);
  // Waiters on calls for this target that have not started get 0.
  CancelQueuedCalls(id);
  if (!entry.className.empty()) WithdrawMainWindow(entry.className, handle);
}

bool PostPrivateMessage(WindowHandle handle, int code, std::intptr_t arg) {
  if (IsInThisProcess(handle)) return PostLocal(TargetIdOf(handle), false, code, arg);
  return AskRemote(handle, FrameKind::Post, [&](Frame& frame) {
           frame.code = code;
           frame.arg = arg;
         }).has_value();
}

std::intptr_t SendPrivateMessage(WindowHandle handle, int code, std::intptr_t arg) {
  if (IsInThisProcess(handle)) return SendLocal(TargetIdOf(handle), false, code, arg);
  const auto result = AskRemote(handle, FrameKind::Send, [&](Frame& frame) {
    frame.code = code;
    frame.arg = arg;
  });
  // A failed or timed-out exchange answers 0, like an unknown target.
  return static_cast<std::intptr_t>(result.value_or(0));
}

std::intptr_t SendCopyData(WindowHandle target, WindowHandle sender, std::uint64_t dwData, const std::string& bytes) {
  if (IsInThisProcess(target)) return CopyDataLocal(TargetIdOf(target), false, sender, dwData, bytes);
  const auto result = AskRemote(target, FrameKind::CopyData, [&](Frame& frame) {
    frame.sender = sender;
    frame.dwData = dwData;
    frame.bytes = bytes;
  });
  return static_cast<std::intptr_t>(result.value_or(0));
}

bool IsWindowLive(WindowHandle handle, const std::string& className) {
  if (IsInThisProcess(handle)) return IsLocalTargetLive(TargetIdOf(handle), className);
  // An empty className travels as empty bytes, which the receiving process matches against any
  // class.
  return AskRemote(handle, FrameKind::QueryLive, [&](Frame& frame) { frame.bytes = className; }).value_or(0) != 0;
}

bool QueryWindowVisible(WindowHandle handle) {
  if (IsInThisProcess(handle)) return IsLocalTargetVisible(TargetIdOf(handle));
  return AskRemote(handle, FrameKind::QueryVisible, [](Frame&) {}).value_or(0) != 0;
}

bool MessageCameFromAnotherProcess() { return t_fromAnotherProcess; }

// The pid is the high 32 bits; for handle 0 this is 0.
std::int64_t ProcessIdOf(WindowHandle handle) { return static_cast<std::int64_t>(handle >> 32); }

}  // namespace quarn
