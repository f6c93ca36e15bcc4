/*
 * Stores raw frame times per scene and works out the figures only when a summary or the report
 * asks for them. The report lists scenes in the order they first appeared and, when trivial frames
 * were timed, sets each scene's median against theirs.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace spruce {

void FrameStats::add(const std::string& scene, double milliseconds) {
  auto [entry, added] = frames_.try_emplace(scene);
  // The map sorts by name, so the order of first appearance is kept separately; each scene enters
  // it once.
  if (added) order_.push_back(scene);
  entry->second.push_back(milliseconds);
}

FrameStats::Summary FrameStats::summary(const std::string& scene) const {
  const auto found = frames_.find(scene);
  return found == frames_.end() ? Summary{} : summarise(found->second);
}

// Takes a copy because it sorts, leaving the stored times in order of arrival.
FrameStats::Summary FrameStats::summarise(std::vector<double> frames) {
  if (frames.empty()) return {};
  std::sort(frames.begin(), frames.end());
  // Nearest rank: the smallest time that at least p of the frames do not exceed.
  const auto rank = [&](double p) {
    const auto n = static_cast<double>(frames.size());
    // Ranks count from 1, hence the final minus 1. With 10 frames, 0.5 gives rank 5, index 4, and
    // 0.99 gives rank 10, the slowest.
    const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(p * n))) - 1;
    return frames[std::min(index, frames.size() - 1)];
  };
  return {frames.size(), rank(0.5), rank(0.99), frames.back()};
}

std::string FrameStats::report() const {
  std::string out;
  // Negative means the time was never set, and the line is left out.
  if (firstFrame_ >= 0.0) {
    char line[96];
    std::snprintf(line, sizeof line, "first frame drawn %.1f ms after the program started\n", firstFrame_);
    out += line;
  }
  out += "frame times (ms, drawing included):\n";
  const auto summaryLine = [&out](const std::string& name, const Summary& s) {
    char line[256];
    std::snprintf(line, sizeof line, "  %s: %zu frames, median %.2f, 99th percentile %.2f, slowest %.2f\n",
                  name.c_str(), s.frames, s.median, s.p99, s.slowest);
    out += line;
  };
  for (const std::string& scene : order_) summaryLine(scene, summary(scene));
  const Summary floor = trivialSummary();
  // Without a positive trivial median there is nothing to divide by, so the report ends before the
  // ratios.
  if (floor.frames == 0 || !(floor.median > 0.0)) return out;
  summaryLine("trivial frame (a clear and one full-screen textured image)", floor);
  out += "medians over the trivial frame's:";
  for (const std::string& scene : order_) {
    char ratio[160];
    std::snprintf(ratio, sizeof ratio, " %s %.2fx", scene.c_str(), summary(scene).median / floor.median);
    out += ratio;
  }
  return out + "\n";
}

}  // namespace spruce
