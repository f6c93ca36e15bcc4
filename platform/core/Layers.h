#pragma once
// The 32 named layers objects are sorted into (ray-cast masks, UI tests).
#include <array>
#include <cstdint>
#include <string>

namespace spruce {

class Layers {
 public:
  static constexpr int count = 32;
  static constexpr int defaultLayer = 0;
  static constexpr int ignoreRaycast = 2;
  static constexpr int ui = 5;

  // Index of the named layer, or -1.
  static int nameToLayer(const std::string& name);
  static const std::string& layerToName(int layer);
  // Names a user layer (8 to 31).
  static void setName(int layer, std::string name);
  static std::uint32_t mask(int layer) { return 1u << layer; }
  // Every layer but "Ignore Raycast", the default for ray casts.
  static constexpr std::uint32_t defaultRaycastMask = ~(1u << ignoreRaycast);

 private:
  static std::array<std::string, count>& names();
};

}  // namespace spruce
