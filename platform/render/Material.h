#pragma once
// How a surface looks: a colour, optionally multiplied by a texture, and the
// flags the renderer needs to pick its pass. Shared by every renderer using it.
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace spruce {

struct Material {
  std::string name;
  Vec4 color{1.f};  // RGBA, 0..1
  std::shared_ptr<Texture> texture;
  bool transparent = false;  // drawn after opaque surfaces, blended by alpha
  bool unlit = false;        // ignores the lights
  bool doubleSided = false;  // back faces are drawn too
  // Paint layers: the layer's look (layerTexture times layerColor) is drawn
  // over the surface with the mask's value as alpha. Every channel of a mask
  // texel holds the same coverage. No mask: no layer.
  std::shared_ptr<Texture> maskTexture;
  std::shared_ptr<Texture> layerTexture;
  Vec4 layerColor{1.f};

  static std::shared_ptr<Material> make(std::string name, const Vec4& color = Vec4{1.f},
                                        std::shared_ptr<Texture> texture = nullptr) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->texture = std::move(texture);
    return m;
  }
};

}  // namespace spruce
