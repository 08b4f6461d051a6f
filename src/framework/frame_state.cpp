// The process-wide state of the window frame.
#include "framework/frame_state.h"

namespace quarn {

FrameState& Frame() {
  static FrameState state;
  return state;
}

}  // namespace quarn
