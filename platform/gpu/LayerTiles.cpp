/*
 * Cuts a mesh into a grid of smaller meshes by UV and counts, for each piece, the mask changes
 * that reach it. tilesOf() caches the pieces per owner and runs cut() again when the mesh or its
 * version differs; noteMasks() then checks the masks' dirty rectangles against a piece's UV
 * bounds. collect() sweeps by the flag tilesOf() sets, so an owner must ask again between two
 * sweeps to keep its pieces.
 */
#include "platform/gpu/LayerTiles.h"

#include <algorithm>
#include <cmath>

namespace spruce {

// Needs a UV for every vertex the indices name. Cells without triangles yield no tile, so at most
// 16 come back.
std::vector<LayerTiles::Tile> LayerTiles::cut(const Mesh& mesh) {
  const std::vector<Vec2>& uvs = mesh.uvs();
  Vec2 low{1e30f}, high{-1e30f};
  for (const Vec2& uv : uvs) {
    low = glm::min(low, uv);
    high = glm::max(high, uv);
  }
  // The floor keeps the division below from dividing by zero when the UVs are flat along an axis.
  const Vec2 span = glm::max(high - low, Vec2(1e-6f));
  // Each triangle goes to the piece its centre lies in.
  std::vector<std::vector<std::uint32_t>> pieces(kPiecesAcross * kPiecesAcross);
  const std::vector<std::uint32_t>& indices = mesh.indices();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 centre = (uvs[indices[i]] + uvs[indices[i + 1]] + uvs[indices[i + 2]]) / 3.f;
    const Vec2 at = (centre - low) / span * static_cast<float>(kPiecesAcross);
    // With UVs spanning 0 to 1, a centre at (0.6, 0.3) scales to (2.4, 1.2) and lands in piece 1 *
    // 4 + 2 = 6. One on the high edge scales to 4, which the clamp brings back to 3.
    const int x = std::clamp(static_cast<int>(at.x), 0, kPiecesAcross - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, kPiecesAcross - 1);
    auto& piece = pieces[static_cast<std::size_t>(y * kPiecesAcross + x)];
    piece.insert(piece.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                 indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  std::vector<Tile> tiles;
  for (const std::vector<std::uint32_t>& piece : pieces) {
    if (piece.empty()) continue;
    // The piece's own vertices, in the order its triangles first use them.
    std::unordered_map<std::uint32_t, std::uint32_t> local;
    std::vector<std::uint32_t> order, remapped;
    for (std::uint32_t index : piece) {
      // Indices 7, 9, 7 give order {7, 9} and remapped {0, 1, 0}.
      const auto [found, added] = local.try_emplace(index, static_cast<std::uint32_t>(order.size()));
      if (added) order.push_back(index);
      remapped.push_back(found->second);
    }
    const auto pick = [&order](const auto& all) {
      std::remove_cvref_t<decltype(all)> some;
      if (all.empty()) return some;
      some.reserve(order.size());
      for (std::uint32_t index : order) some.push_back(all[index]);
      return some;
    };
    Tile tile;
    tile.mesh = std::make_shared<Mesh>(mesh.name() + " piece");
    tile.mesh->setPositions(pick(mesh.positions()));
    tile.mesh->setNormals(pick(mesh.normals()));
    tile.mesh->setUvs(pick(uvs));
    tile.mesh->setColors(pick(mesh.colors()));
    tile.mesh->setIndices(std::move(remapped));
    // Measured from the vertices, since triangles can reach past the grid cell their centre fell
    // in.
    tile.uvLow = Vec2(1e30f);
    tile.uvHigh = Vec2(-1e30f);
    for (const Vec2& uv : tile.mesh->uvs()) {
      tile.uvLow = glm::min(tile.uvLow, uv);
      tile.uvHigh = glm::max(tile.uvHigh, uv);
    }
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

std::vector<LayerTiles::Tile>& LayerTiles::tilesOf(const void* owner, const std::shared_ptr<Mesh>& mesh) {
  Entry& e = entries_[owner];
  e.used = true;
  // Comparing the locked pointer also catches a new mesh at a freed one's address.
  if (e.mesh.lock() != mesh || e.version != mesh->version() || e.tiles.empty()) {
    e.mesh = mesh;
    e.version = mesh->version();
    e.tiles = cut(*mesh);
  }
  return e.tiles;
}

void LayerTiles::noteMasks(Tile& tile, const Texture* upper, const Texture* lower) {
  const Texture* masks[2] = {upper, lower};
  for (int i = 0; i < 2; ++i) {
    const Texture* mask = masks[i];
    if (!mask || mask->version() == tile.seen[i]) continue;
    tile.seen[i] = mask->version();
    // The texels the piece reads, with one to spare for filtering.
    const Vec2 size(static_cast<float>(mask->width()), static_cast<float>(mask->height()));
    // On a mask 256 wide, u from 0.25 to 0.5 gives x0 = 63 and x1 = 129: a change starting at 128
    // touches the piece, one starting at 129 does not.
    const int x0 = static_cast<int>(std::floor(tile.uvLow.x * size.x)) - 1;
    const int y0 = static_cast<int>(std::floor(tile.uvLow.y * size.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(tile.uvHigh.x * size.x)) + 1;
    const int y1 = static_cast<int>(std::ceil(tile.uvHigh.y * size.y)) + 1;
    const PixelRect& dirty = mask->dirtyRect();
    const bool touched = dirty.empty() || (dirty.x < x1 && x0 < dirty.x + dirty.width && dirty.y < y1 &&
                                           y0 < dirty.y + dirty.height);
    if (touched) ++tile.changes;
  }
}

void LayerTiles::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used || it->second.mesh.expired()) {
      it = entries_.erase(it);
      continue;
    }
    it->second.used = false;
    ++it;
  }
}

}  // namespace spruce
