/*
 * Translates between layer numbers and names through one process-wide table that has no lock.
 */
#include "platform/core/Layers.h"

#include <cassert>

namespace spruce {

std::array<std::string, Layers::count>& Layers::names() {
  static std::array<std::string, count> n = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return n;
}

int Layers::nameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& n = names();
  for (int i = 0; i < count; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  assert(layer >= 0 && layer < count);
  // The reference points into the table, so a later setName changes what the caller sees.
  return names()[layer];
}

void Layers::setName(int layer, std::string name) {
  assert(layer >= 8 && layer < count);
  names()[layer] = std::move(name);
}

}  // namespace spruce
