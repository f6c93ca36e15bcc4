#pragma once
// A painted surface cut into pieces by where its triangles lie in UV space.
// A stroke changes a little of a paint layer's mask at a time; with the
// surface in pieces, only those under the stroke change their look, so the
// rest stays in the still copy instead of the whole surface being drawn again
// every frame of scrubbing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace spruce {

class LayerTiles {
 public:
  // Pieces along each side of the UV square, and the fewest triangles a mesh
  // needs for cutting to pay for the extra draws.
  static constexpr int kPiecesAcross = 4;
  static constexpr std::size_t kLeastTriangles = 256;

  struct Tile {
    std::shared_ptr<Mesh> mesh;
    Vec2 uvLow{0.f}, uvHigh{0.f};  // what its triangles span
    // Changes to the layers' masks within the piece's part of them: stands
    // for the masks' versions in the piece's look.
    std::uint64_t changes = 0;
    std::uint64_t seen[2] = {};  // each mask's version when last looked at
  };

  // The pieces of `mesh`, as drawn for `owner`, made on first use and after the mesh changes.
  std::vector<Tile>& tilesOf(const void* owner, const std::shared_ptr<Mesh>& mesh);
  // Counts a change of the tile when a mask changed where the tile reads it
  // (its dirty rectangle says where; an empty one, anywhere).
  static void noteMasks(Tile& tile, const Texture* upper, const Texture* lower);
  // Drops the pieces of meshes no owner asked for since the last call.
  void collect();

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    std::vector<Tile> tiles;
    bool used = true;
  };
  static std::vector<Tile> cut(const Mesh& mesh);
  std::unordered_map<const void*, Entry> entries_;
};

}  // namespace spruce
