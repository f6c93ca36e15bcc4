/*
 * Keeps the drawn material at the front of the list; a null constructor argument leaves the list
 * empty, whereas setMaterial stores even null.
 */
#include "platform/render/MeshRenderer.h"

namespace spruce {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
  if (material) materials_.push_back(std::move(material));
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

}  // namespace spruce
