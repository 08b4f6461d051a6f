// The user's private runtime folder, where the message endpoints, the main
// window records and the single-instance lock live.
#pragma once
#include <string>

namespace quarn {

// "$XDG_RUNTIME_DIR/quarn/" when that variable names a folder owned by this
// user, else "/tmp/quarn-<uid>/". The folder is created with mode 0700 when
// missing and is accepted only when it is a real folder (not a link), owned
// by this user, with mode 0700; otherwise the answer is empty and nothing
// that would rely on its privacy is placed anywhere. Ends with "/".
std::string RuntimeFolder();

}  // namespace quarn
