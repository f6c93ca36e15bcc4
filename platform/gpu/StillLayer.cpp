#include "platform/gpu/StillLayer.h"

namespace spruce {

void StillLayer::beginFrame(const StillView& view) {
  ++frame_;
  viewSteadyFrames_ = view == view_ ? viewSteadyFrames_ + 1 : 0;
  view_ = view;
  stillNow_.clear();
}

bool StillLayer::still(const void* renderer, StillLook look) {
  Track& track = tracks_[renderer];
  if (track.frame + 1 == frame_ && track.look == look) {
    ++track.steadyFrames;
  } else {
    track.look = std::move(look);
    track.steadyFrames = 0;
  }
  track.frame = frame_;
  const bool still = track.steadyFrames >= kSteadyFrames && viewSteadyFrames_ >= kSteadyFrames;
  if (still) stillNow_.push_back(renderer);
  return still;
}

bool StillLayer::endFrame() {
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.frame != frame_; });
  return keptValid_ && keptView_ == view_ && keptStill_ == stillNow_;
}

void StillLayer::kept() {
  keptStill_ = stillNow_;
  keptView_ = view_;
  keptValid_ = true;
}

}  // namespace spruce
