#pragma once
// How long frames took, kept per scene: the wall time of a whole frame's work,
// drawing included (the GPU is waited for), so that slow screens stand out.
#include <map>
#include <string>
#include <vector>

namespace spruce {

class FrameStats {
 public:
  void add(const std::string& scene, double milliseconds);
  // A trivial frame (see platform/gpu/TrivialFrame.h) drawn in the same run, which the scenes are read against.
  void addTrivial(double milliseconds) { trivial_.push_back(milliseconds); }
  // When the first frame was drawn, in milliseconds after the program started.
  void setFirstFrame(double milliseconds) { firstFrame_ = milliseconds; }
  bool empty() const { return frames_.empty(); }
  // When the first frame was drawn, then a line per scene in the order first
  // seen: frames, median, 99th percentile and slowest, in milliseconds; with
  // trivial frames, a line for them and each scene's median over theirs.
  std::string report() const;

  struct Summary {
    std::size_t frames = 0;
    double median = 0, p99 = 0, slowest = 0;
  };
  Summary summary(const std::string& scene) const;
  Summary trivialSummary() const { return summarise(trivial_); }

 private:
  static Summary summarise(std::vector<double> frames);

  std::map<std::string, std::vector<double>> frames_;
  std::vector<std::string> order_;
  std::vector<double> trivial_;
  double firstFrame_ = -1.0;
};

}  // namespace spruce
