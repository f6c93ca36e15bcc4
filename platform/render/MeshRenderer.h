#pragma once
// Draws a mesh at its object's pose with its first material. Meshes here are
// a single submesh; further materials are kept for content that lists several.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace spruce {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  void setMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
  // The first material, or null.
  Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
  // Replaces the first material (adds one to an empty list).
  void setMaterial(std::shared_ptr<Material> material);
  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool cast) { castShadows_ = cast; }
  // A see-through paint skin lying right over `lower`, another skin of the
  // same surface (a mesh with the same UVs): when both are drawn, the renderer
  // may draw them in one pass, this one's layer over the lower one's, which
  // looks the same and spares a pass over the surface's triangles and pixels.
  void setLayerBelow(MeshRenderer* lower) { layerBelow_ = lower; }
  MeshRenderer* layerBelow() const { return layerBelow_.get(); }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  bool castShadows_ = true;
  Ref<MeshRenderer> layerBelow_;
};

}  // namespace spruce
