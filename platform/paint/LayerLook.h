#pragma once
// What a paint layer looks like where it covers the surface. Every look has a
// generated texture that repeats seamlessly across UV space.
#include <memory>

#include "platform/render/Texture.h"

namespace spruce {

enum class LayerLook { Dirt, Dust, Foam, Slime, Rust, BlueCleaner };

const char* layerLookName(LayerLook look);

// Made once per look and process and shared by every layer with that look;
// nothing writes to it afterwards.
std::shared_ptr<Texture> layerLookTexture(LayerLook look);

}  // namespace spruce
