// A second process for the window-message tests. "msg_peer serve <class>"
// registers a target and prints its handle; "msg_peer lock" takes the
// single-instance lock and prints "acquired" or "refused". Both keep running
// until they are killed (a refused lock ends at once). "msg_peer copy
// <handle> <text>" sends text as copy-data, like a second start of the
// editor: without an application object or event loop, and prints the result.
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "helpers/msg_peer_protocol.h"
#include "platform/single_instance.h"
#include "platform/window_messages.h"

namespace {

using namespace quarn::test::peer;

class PeerTarget : public quarn::MessageTarget {
 public:
  std::intptr_t OnPrivateMessage(int code, std::intptr_t arg) override {
    switch (code) {
      case kAddToSum:
        sum_ += arg;
        return 0;
      case kReadSum:
        return sum_;
      case kSetShown:
        shown_ = arg != 0;
        return 0;
      default:
        return code * 1000 + arg;
    }
  }
  std::intptr_t OnCopyData(quarn::WindowHandle sender, std::uint64_t dwData, const std::string& bytes) override {
    if (dwData == kEcho) return quarn::SendCopyData(sender, handle_, kEchoed, bytes);
    return ContentHash(bytes);
  }
  bool IsShownNormally() override { return shown_; }

  quarn::WindowHandle handle_ = 0;

 private:
  std::intptr_t sum_ = 0;
  bool shown_ = true;
};

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "copy") == 0) {
    Say(std::to_string(quarn::SendCopyData(std::stoull(argv[2]), 0, 0, argv[3])));
    return 0;
  }
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "serve") == 0) {
    PeerTarget target;
    QObject context;
    target.handle_ = quarn::RegisterMessageTarget(&target, &context, argv[2]);
    Say(std::to_string(target.handle_));
    return app.exec();
  }
  if (argc == 2 && std::strcmp(argv[1], "lock") == 0) {
    quarn::SingleInstanceLock lock;
    const bool acquired = lock.TryAcquire();
    Say(acquired ? "acquired" : "refused");
    return acquired ? app.exec() : 1;
  }
  std::fprintf(stderr, "usage: msg_peer serve <class> | msg_peer lock | msg_peer copy <handle> <text>\n");
  return 2;
}
