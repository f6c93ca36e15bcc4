/*
 * Counts how many frames in a row the view and each mesh's look have gone unchanged, and plans
 * from that how a frame uses the kept copy. A frame calls beginFrame, then still for the meshes it
 * draws, then endFrame for the plan. kept comes after endFrame, since it records this frame's
 * still meshes and view as the copy's.
 */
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
  // The renderer must also have been noted in the previous frame. First noted in frame 5 and
  // unchanged since, it reaches 10 steady frames in frame 15.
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
  left_.clear();
  if (stillNow_.empty()) return StillPlan::DrawAll;
  if (!keptValid_ || keptView_ != view_) return StillPlan::Capture;
  for (const auto& [renderer, look] : kept_) {
    const auto track = tracks_.find(renderer);
    // Still now (the view is, or nothing would be), and as it was kept.
    const bool stays = track != tracks_.end() && track->second.frame == frame_ &&
                       track->second.steadyFrames >= kSteadyFrames && track->second.look == look;
    if (!stays) left_.push_back(look);
  }
  return StillPlan::Restore;
}

bool StillLayer::inCopy(const void* renderer) const {
  const auto kept = kept_.find(renderer);
  if (kept == kept_.end()) return false;
  const auto track = tracks_.find(renderer);
  return track != tracks_.end() && track->second.look == kept->second;
}

void StillLayer::kept() {
  kept_.clear();
  for (const void* renderer : stillNow_) kept_.emplace(renderer, tracks_.at(renderer).look);
  keptView_ = view_;
  keptValid_ = true;
}

}  // namespace spruce
