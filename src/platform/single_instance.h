// The editor's single-instance rule: a lock named "QnScript359Mutex" in the
// user's runtime folder, held by the running editor for its lifetime.
#pragma once
#include <memory>
#include <string>

class QLockFile;

namespace quarn {

class SingleInstanceLock {
 public:
  // The lock file is "<RuntimeFolder()><name>.lock".
  explicit SingleInstanceLock(const std::string& name = "QnScript359Mutex");
  ~SingleInstanceLock();  // releases the lock when held
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this process holds the lock: the first start, also when the
  // lock was abandoned by a process that ended without releasing it. False
  // while another live process holds it. Without a usable runtime folder
  // there is no lock to share, and every start counts as the first.
  bool TryAcquire();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace quarn
