// The process-wide state of the window frame: the flags and window handles
// that the main window, the document windows and the options dialog share.
#pragma once

#include <cstdint>

namespace quarn {

struct FrameState {
  bool autoSaveDesk = false;         // save and reopen the desktop ([Common] "AutoSaveDesk")
  bool batchOpening = false;         // several documents are being opened in one go
  bool skipSaveOnExit = false;       // closing asks no save questions
  std::uint64_t browserWindow = 0;   // the companion browser's main window, 0 when none
  std::uint64_t mainWindow = 0;      // this program's main window, 0 before it exists
};

// The one frame state of the process; used on the UI thread only.
FrameState& Frame();

}  // namespace quarn
