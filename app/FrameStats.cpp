#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace spruce {

void FrameStats::add(const std::string& scene, double milliseconds) {
  auto [entry, added] = frames_.try_emplace(scene);
  if (added) order_.push_back(scene);
  entry->second.push_back(milliseconds);
}

FrameStats::Summary FrameStats::summary(const std::string& scene) const {
  const auto found = frames_.find(scene);
  if (found == frames_.end() || found->second.empty()) return {};
  std::vector<double> sorted = found->second;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest time that at least p of the frames do not exceed.
  const auto rank = [&](double p) {
    const auto n = static_cast<double>(sorted.size());
    const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(p * n))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
  };
  return {sorted.size(), rank(0.5), rank(0.99), sorted.back()};
}

std::string FrameStats::report() const {
  std::string out;
  if (firstFrame_ >= 0.0) {
    char line[96];
    std::snprintf(line, sizeof line, "first frame drawn %.1f ms after the program started\n", firstFrame_);
    out += line;
  }
  out += "frame times (ms, drawing included):\n";
  for (const std::string& scene : order_) {
    const Summary s = summary(scene);
    char line[256];
    std::snprintf(line, sizeof line, "  %s: %zu frames, median %.2f, 99th percentile %.2f, slowest %.2f\n",
                  scene.c_str(), s.frames, s.median, s.p99, s.slowest);
    out += line;
  }
  return out;
}

}  // namespace spruce
