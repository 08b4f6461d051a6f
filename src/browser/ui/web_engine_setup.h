// What the browser engine needs before the application object exists: its
// sandbox rule, its remote-debugging setting and the help URL scheme.
#pragma once

#include <string>

namespace quarn::browser {

// Turns the engine's sandbox off when, and only when, the process runs as
// root (the engine refuses to start there otherwise). Call it before the
// first page exists.
void DisableSandboxWhenRoot();

// DisableSandboxWhenRoot; sets the remote
// debugging server to remoteDebugging ("127.0.0.1:<port>") or, when empty,
// makes sure none is inherited; registers the compiled-help scheme and
// shares OpenGL contexts as the engine's widgets require. Call it before the
// application object exists.
void PrepareWebEngine(const std::string& remoteDebugging);

}  // namespace quarn::browser
