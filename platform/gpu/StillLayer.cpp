#include "platform/gpu/StillLayer.h"

#include <algorithm>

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

StillPlan StillLayer::endFrame() {
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.frame != frame_; });
  if (stillNow_.empty()) return StillPlan::DrawAll;
  if (!keptValid_ || keptView_ != view_) return StillPlan::Capture;
  // The copy holds while every mesh it shows is still; meshes that stood
  // still since are drawn over it until one of them has waited long enough.
  std::size_t shown = 0;
  bool joins = false;
  for (const void* renderer : stillNow_) {
    if (inCopy(renderer))
      ++shown;
    else
      joins = joins || tracks_.at(renderer).steadyFrames >= kJoinFrames;
  }
  return shown == keptStill_.size() && !joins ? StillPlan::Restore : StillPlan::Capture;
}

bool StillLayer::inCopy(const void* renderer) const {
  return std::binary_search(keptStill_.begin(), keptStill_.end(), renderer);
}

void StillLayer::kept() {
  keptStill_ = stillNow_;
  std::sort(keptStill_.begin(), keptStill_.end());
  keptView_ = view_;
  keptValid_ = true;
}

}  // namespace spruce
