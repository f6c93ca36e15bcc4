#pragma once
// Draws the 3D scene for every live camera, lowest depth first: the first
// camera's background gradient, opaque meshes, then transparent meshes back
// to front, sprites (by sorting order, then back to front) and particles.
// Later cameras draw over the earlier ones, clearing only depth. The first
// camera's opaque meshes that stay as they are come from a copy of them the
// frame target keeps, when that camera clears to a solid colour.
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"
#include "platform/gpu/FrameTarget.h"
#include "platform/gpu/LayerTiles.h"
#include "platform/gpu/MeshBuffers.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/ShaderVariants.h"
#include "platform/gpu/StillLayer.h"
#include "platform/gpu/TextureCache.h"

namespace spruce {

class Camera;
class MeshRenderer;
class ParticleEffect;
class SpriteRenderer;
struct Material;

// One directional light plus ambient from the sky and the ground.
struct SceneLight {
  Vec3 direction = glm::normalize(Vec3{0.35f, -0.85f, 0.4f});  // the way the light travels
  Vec3 color{0.7f};
  Vec3 skyAmbient{0.55f};
  Vec3 groundAmbient{0.35f};
};

class SceneRenderer {
 public:
  // With `keepStill`, the first camera's opaque meshes that stay as they are
  // are drawn once into a copy the target keeps (see StillLayer), and later
  // frames start from it.
  SceneRenderer(MeshBuffers& meshes, TextureCache& textures, FrameTarget& target, const SceneLight& light,
                bool keepStill);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Draws into the bound target, which is the screen's size.
  void draw(Engine& engine);
  // This frame draws no 3D view (something covers it all).
  void skip() { meshesDrawn_ = meshDrawCalls_ = trianglesDrawn_ = meshesRestored_ = 0; }
  // Mesh draws issued in the last frame, after culling.
  int meshesDrawn() const { return meshesDrawn_; }
  // Draw calls those meshes took: meshes that share a mesh and a look go in one.
  int meshDrawCalls() const { return meshDrawCalls_; }
  // Triangles those draws sent, before the GPU culls back faces.
  int trianglesDrawn() const { return trianglesDrawn_; }
  // Meshes the last frame took from the kept copy instead of drawing them.
  int meshesRestored() const { return meshesRestored_; }

 private:
  struct MeshItem {
    const MeshRenderer* renderer;
    const std::shared_ptr<Mesh>* mesh;  // the renderer's, or a coarser stand-in for it
    bool small;                         // a few dozen pixels across on screen at most
    Mat4 model;
    float depth;  // along the camera's forward, for sorting
    // Paint layers of skins drawn in this pass: `layer` over the item's own
    // look (when the item's material has no mask of its own), `lowerLayer`
    // under that one.
    const Material* layer = nullptr;
    const Material* lowerLayer = nullptr;
    bool drawnAbove = false;  // a skin drawn in the pass of the item under it
    // A piece of the renderer's painted mesh (see LayerTiles), lit as the whole mesh is.
    LayerTiles::Tile* tile = nullptr;
    const Mesh* whole = nullptr;
  };
  // What the still layer knows an item by: its renderer, or the piece of it.
  static const void* stillKey(const MeshItem& item) {
    return item.tile ? static_cast<const void*>(item.tile) : static_cast<const void*>(item.renderer);
  }
  static bool nearerFirst(const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; }
  // The mesh program an item is drawn with, its stacked layers included.
  static unsigned featuresOf(const MeshItem& item);
  // What the mesh shader's instance attributes read, per instance.
  struct InstanceData {
    Mat4 model;
    Mat3 normalMatrix;
    Vec4 color;
  };
  // Opaque meshes drawn together: several only when they share a mesh and
  // all of their material but the colour.
  struct Batch {
    unsigned features;
    std::vector<const MeshItem*> members;  // nearest first
  };
  // What members of one batch share.
  struct BatchKey {
    const Mesh* mesh;
    const Texture* texture;
    unsigned features;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
      return std::hash<const void*>()(k.mesh) ^ (std::hash<const void*>()(k.texture) << 1) ^ k.features;
    }
  };
  struct BillboardVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };

  void collect(Engine& engine);
  void drawCamera(const Camera& camera, bool first);
  // The coarsest stand-in for a renderer's mesh whose error stays under a pixel, `pixelsPerUnit`
  // being the pixels a unit at clip w = 1 covers; `small` tells whether the mesh is small on screen.
  static const std::shared_ptr<Mesh>& detailFor(const MeshRenderer& renderer, const Mat4& model,
                                                const Mat4& clipFromLocal, float pixelsPerUnit, bool perspective,
                                                bool& small);
  void drawBackground(const Camera& camera);
  // Clears the first camera's view, or starts it from the kept copy. Leaves in
  // still_ the meshes to add to the copy (all of the still ones, for a new
  // copy), in opaque_ those to draw live; with a restored copy, in shown_ the
  // meshes it shows and in mend_ where it must be mended.
  void startView(const Camera& camera, const Mat4& viewProjection, const Vec3& cameraPosition);
  // Whether an opaque item goes to the still layer in pieces: a painted mesh big enough, under a view that held.
  bool cutIntoPieces(const MeshItem& item) const;
  // Notes a still candidate with the still layer; into still_ or live_.
  void track(const MeshItem& item, StillLook look);
  void drawOpaque(const std::vector<MeshItem>& items);
  // Redraws the restored copy in mend_ without the meshes that left it.
  void mendCopy(const Camera& camera);
  void drawMesh(const MeshItem& item, const Material& material);
  // Draws the skins of a surface in the surface's own pass, or two skins of
  // one surface in one pass, where they look the same that way (see SkinStack).
  void stackSkins();
  void drawInstanced(const Batch& batch);
  // The mesh program for a material on a mesh, in use, with this camera's uniforms set.
  ShaderProgram* useMeshProgram(unsigned features);
  void drawSprites(const Camera& camera, const Mat4& viewProjection);
  void drawParticles(const Camera& camera, const Mat4& viewProjection);
  void drawBillboards(const std::vector<BillboardVertex>& vertices, int shape, const std::shared_ptr<Texture>& texture);
  // Null binds plain white.
  void bindTexture(int unit, const std::shared_ptr<Texture>& texture, GLuint sampler);
  // A paint layer's mask, with its look in the same texture when it has one (see TextureCache::layer).
  void bindLayer(int unit, const Material& layer);

  MeshBuffers& meshes_;
  TextureCache& textures_;
  FrameTarget& target_;
  bool keepStill_;
  StillLayer stillLayer_;
  LayerTiles tiles_;
  ShaderVariants meshPrograms_;
  ShaderProgram billboardProgram_;
  ShaderProgram backgroundProgram_;
  std::string error_;
  GLuint repeatSampler_ = 0, clampSampler_ = 0;
  GLuint billboardArray_ = 0, billboardBuffer_ = 0, emptyArray_ = 0;

  std::vector<const MeshRenderer*> meshRenderers_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<const ParticleEffect*> particles_;
  std::vector<MeshItem> opaque_, transparent_, still_, live_, shown_;
  // For stacking skins: this camera's items by renderer, its skins in view
  // (bare ones too), and those of them another skin lies on.
  std::unordered_map<const MeshRenderer*, MeshItem*> itemOf_;
  std::vector<const MeshRenderer*> skins_, covered_;
  bool restored_ = false;
  PixelRect mend_;
  std::vector<Batch> batches_;
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchOf_;  // into batches_, kept to reuse its buckets
  std::vector<InstanceData> instances_;
  GLuint instanceBuffer_ = 0;
  std::vector<BillboardVertex> scratch_;
  // The camera being drawn, for mesh programs first used during its pass.
  Mat4 viewProjection_{1.f};
  Vec3 cameraPosition_{0.f};
  unsigned cameraPass_ = 0;
  std::unordered_map<const ShaderProgram*, unsigned> programPass_;
  int meshesDrawn_ = 0, meshDrawCalls_ = 0, trianglesDrawn_ = 0, meshesRestored_ = 0;
  unsigned frames_ = 0;
};

}  // namespace spruce
