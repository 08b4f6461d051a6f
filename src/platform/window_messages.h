// Window handles and the private window messages: message targets, posted
// and sent codes, copy-data, inside this process and between processes.
#pragma once
#include <cstdint>
#include <string>

class QObject;

namespace quarn {

// The id of a message target: the high 32 bits are the process id, the low
// 32 bits a target id unique in that process. 0 is no window.
using WindowHandle = std::uint64_t;

// Anything that receives private messages (WM_USER: code and argument) and
// copy-data. Its handlers run on the thread of the context it was
// registered with.
class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  virtual std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) = 0;
  // bytes belong to the receiver only during the call.
  virtual std::intptr_t OnCopyData(WindowHandle /*sender*/, std::uint64_t /*dwData*/, const std::string& /*bytes*/) {
    return 0;
  }
  // False while the window is minimised or hidden (a second start of the
  // editor then posts the restore code).
  virtual bool IsShownNormally() { return true; }
};

// Registers target; its messages are handled on context's thread, and the
// registration ends when context is destroyed (or on
// UnregisterMessageTarget). A non-empty className also publishes the target
// for FindMainWindowOf. The first registration made while a
// QCoreApplication exists starts this process's endpoint, through which
// other processes reach its targets.
WindowHandle RegisterMessageTarget(MessageTarget* target, QObject* context, const std::string& className);
// Ends the registration; call it on the target's thread. Blocked senders
// waiting for this target get 0.
void UnregisterMessageTarget(WindowHandle handle);

// Queues (code, arg) for the target, from any thread; false when the target
// is not registered or its process cannot be reached. Between processes
// arg travels as an integer; pointers are meaningful only inside a process.
bool PostPrivateMessage(WindowHandle handle, int code, std::intptr_t arg);
// Calls the target's handler and answers its result: directly on the
// target's own thread, otherwise blocking until the target's thread has
// handled it. Another process answers within 10 s or the result is 0; 0 too
// for an unknown target.
std::intptr_t SendPrivateMessage(WindowHandle handle, int code, std::intptr_t arg);
// Hands bytes (any content) to target's OnCopyData, like SendPrivateMessage.
std::intptr_t SendCopyData(WindowHandle target, WindowHandle sender, std::uint64_t dwData, const std::string& bytes);

// Whether handle names a registered target (with className when given): in
// this process by the registry, in another by asking that process's endpoint.
bool IsWindowLive(WindowHandle handle, const std::string& className = {});
// The target's IsShownNormally; false when it is not live.
bool QueryWindowVisible(WindowHandle handle);
std::int64_t ProcessIdOf(WindowHandle handle);
// True inside a target's handler while it handles a message from another
// process: its argument is then a plain integer, never a pointer.
bool MessageCameFromAnotherProcess();

}  // namespace quarn
