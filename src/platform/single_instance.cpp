// The single-instance lock over QLockFile.
#include "platform/single_instance.h"

#include <QLockFile>

#include "platform/runtime_folder.h"

namespace quarn {

SingleInstanceLock::SingleInstanceLock(const std::string& name) {
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return;
  lock_ = std::make_unique<QLockFile>(QString::fromStdString(folder + name + ".lock"));
  // Only a dead owner makes the lock stale, never its age: the editor holds
  // it for as long as it runs.
  lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::TryAcquire() { return !lock_ || lock_->isLocked() || lock_->tryLock(0); }

}  // namespace quarn
