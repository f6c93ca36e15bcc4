#pragma once
// The floor any drawn frame of a given size stands on: a clear and one
// full-screen textured image, drawn as the UI draws an image. Frame times are
// read against it, measured on the same machine in the same run, so that the
// machine's speed and load fall on both.
#include <memory>

#include "platform/render/Texture.h"

namespace spruce {

// The image the trivial frame shows: a 256x256 gradient, so that the texture is really read.
std::shared_ptr<Texture> trivialFrameImage();

}  // namespace spruce
