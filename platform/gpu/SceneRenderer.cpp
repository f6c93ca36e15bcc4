#include "platform/gpu/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/gpu/Shaders.h"

namespace spruce {

namespace {
constexpr int kTextureUnit = 0, kMaskUnit = 1, kLowerMaskUnit = 2;

// Mesh program features, by bit (see the mesh shader).
enum MeshFeature : unsigned {
  kTextured = 1,
  kMasked = 2,
  kLayerTextured = 4,
  kUnlit = 8,
  kFlat = 16,
  kDoubleSided = 32,
  kInstanced = 64,
  kVertexLit = 128,
  kLowerLayer = 256,
  kLowerLayerTextured = 512,
  kFrontLayers = 1024
};
// The first attribute location of the per-instance data (see the mesh shader).
constexpr GLuint kInstanceModel = 4, kInstanceNormalMatrix = 8, kInstanceColor = 11;
// The most a coarser stand-in may move a mesh's surface on screen, in pixels:
// the edges of small round shapes move by a pixel at most, and tiny triangles
// cost a software rasterizer far more than their pixels.
constexpr float kMostErrorPixels = 1.f;
// The widest turn of the normals across a face (20 degrees) at which lighting
// at the vertices still comes within two levels in 255 of lighting per pixel;
// on a mesh at most kSmallPixels across, twice that (within seven levels, on
// faces of a few pixels each).
constexpr float kMostVertexLitTurn = 0.35f, kSmallPixels = 64.f;

// The program bits of a paint layer through `layer`'s mask, as the upper layer of a pass or the lower one.
unsigned layerFeatures(const Material& layer) { return layer.layerTexture ? kMasked | kLayerTextured : kMasked; }
unsigned lowerLayerFeatures(const Material& layer) {
  return layer.layerTexture ? kLowerLayer | kLowerLayerTextured : kLowerLayer;
}

unsigned meshFeatures(const Material& m, const Mesh& mesh, bool small) {
  unsigned features = 0;
  if (m.texture) features |= kTextured;
  if (m.maskTexture) features |= layerFeatures(m);
  if (m.unlit) features |= kUnlit;
  if (mesh.normals().size() != mesh.positions().size()) features |= kFlat;
  if (m.doubleSided) features |= kDoubleSided;
  // Which side faces the viewer is known only per pixel; blend shapes bend the normals.
  if (!(features & (kUnlit | kFlat | kDoubleSided)) && mesh.blendShapeCount() == 0 &&
      mesh.normalTurn() <= kMostVertexLitTurn * (small ? 2.f : 1.f))
    features |= kVertexLit;
  return features;
}

// The particle look of each style (see the billboard shader's shapes).
int shapeOf(ParticleStyle style) {
  switch (style) {
    case ParticleStyle::Confetti: return 2;
    case ParticleStyle::Stars:
    case ParticleStyle::Sparkle: return 3;
    case ParticleStyle::Bubbles: return 4;
    case ParticleStyle::Spray:
    case ParticleStyle::Dust: return 1;
  }
  return 1;
}

// Whether a box, moved by `model`, lies wholly outside one side of the view.
bool outsideView(const Bounds& bounds, const Mat4& clipFromLocal) {
  int outside[6] = {};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                 corner & 4 ? bounds.max.z : bounds.min.z};
    const Vec4 c = clipFromLocal * Vec4(p, 1.f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// The pixels a box, moved by `clipFromLocal`, may cover on a screen of this
// size, with a pixel to spare; all of the screen when it reaches behind the eye.
PixelRect screenArea(const Bounds& bounds, const Mat4& clipFromLocal, int width, int height) {
  Vec2 low{1e30f}, high{-1e30f};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                 corner & 4 ? bounds.max.z : bounds.min.z};
    const Vec4 c = clipFromLocal * Vec4(p, 1.f);
    if (c.w <= 1e-6f) return {0, 0, width, height};
    const Vec2 pixel = (Vec2(c) / c.w * 0.5f + 0.5f) * Vec2(static_cast<float>(width), static_cast<float>(height));
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  const int x0 = std::clamp(static_cast<int>(std::floor(low.x)) - 1, 0, width);
  const int y0 = std::clamp(static_cast<int>(std::floor(low.y)) - 1, 0, height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(high.x)) + 1, 0, width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(high.y)) + 1, 0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Colour and depth, within the scissor when it is on.
void clearTo(const Vec4& color) {
  gl::ClearColor(color.x, color.y, color.z, color.w);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A see-through surface whose base has no alpha: a skin that shows only its
// paint layer, and that only where its mask covers.
bool bareSkin(const Material& m) { return m.transparent && m.color.w <= 0.f; }

// With nothing on its mask, drawing a bare skin would change no pixel.
bool showsNothing(const Material& m) { return bareSkin(m) && (!m.maskTexture || m.maskTexture->coversNothing()); }

// A mesh's program with the layers of skins drawn in its pass: `layer` over
// its own look, `lower` under that.
unsigned stackedFeatures(const Material& m, const Material* layer, const Material* lower, const Mesh& mesh,
                         bool small) {
  unsigned features = meshFeatures(m, mesh, small);
  if (layer) features |= layerFeatures(*layer);
  if (lower) features |= lowerLayerFeatures(*lower);
  // A skin is drawn over the front of its surface only.
  if (layer && m.doubleSided && !layer->doubleSided) features |= kFrontLayers;
  return features;
}

// A skin that is nothing but a paint layer.
bool layersOnly(const Material& m) { return bareSkin(m) && m.maskTexture && !m.texture; }
// Two such skins of one surface share a pass when they are lit alike.
bool canShareAPass(const Material& upper, const Material& lower) {
  return layersOnly(upper) && layersOnly(lower) && upper.unlit == lower.unlit && upper.doubleSided == lower.doubleSided;
}
// Skins go into their surface's pass when it has no layer of its own, they are
// lit as it is, and they show on no side it does not.
bool canCarry(const Material& surface, const Material& skin) {
  return !bareSkin(surface) && !surface.maskTexture && surface.unlit == skin.unlit &&
         (surface.doubleSided || !skin.doubleSided);
}

StillLook::Layer stillLayerOf(const Material* m) {
  if (!m) return {};
  auto version = [](const std::shared_ptr<Texture>& t) { return t ? t->version() : 0; };
  return {.color = m->layerColor,
          .mask = m->maskTexture,
          .look = m->layerTexture,
          .maskVersion = version(m->maskTexture),
          .lookVersion = version(m->layerTexture)};
}

const Material& fallbackMaterial() {
  static const Material grey = [] {
    Material m;
    m.name = "Default";
    m.color = Vec4{0.8f, 0.8f, 0.8f, 1.f};
    return m;
  }();
  return grey;
}

const Material& materialOf(const MeshRenderer& renderer) {
  return renderer.material() ? *renderer.material() : fallbackMaterial();
}

StillLook stillLook(const Material& m, const Material* layer, const Material* lower,
                    const std::shared_ptr<Mesh>& mesh, const Mat4& model, unsigned features) {
  return {.mesh = mesh,
          .meshVersion = mesh->version(),
          .bounds = mesh->bounds(),
          .model = model,
          .features = features,
          .color = m.color,
          .texture = m.texture,
          .textureVersion = m.texture ? m.texture->version() : 0,
          .layer = stillLayerOf(layer ? layer : m.maskTexture ? &m : nullptr),
          .lowerLayer = stillLayerOf(lower),
          .doubleSided = m.doubleSided};
}

GLuint makeSampler(GLint wrap) {
  GLuint sampler = 0;
  gl::GenSamplers(1, &sampler);
  gl::SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
  gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
  return sampler;
}
}  // namespace

SceneRenderer::SceneRenderer(MeshBuffers& meshes, TextureCache& textures, FrameTarget& target,
                             const SceneLight& light, bool keepStill)
    : meshes_(meshes),
      textures_(textures),
      target_(target),
      keepStill_(keepStill),
      meshPrograms_("mesh", shaders::meshVertex, shaders::meshFragment,
                    {"TEXTURED", "MASKED", "LAYER_TEXTURED", "UNLIT", "FLAT", "DOUBLE_SIDED", "INSTANCED", "VERTEX_LIT",
                     "LOWER_LAYER", "LOWER_LAYER_TEXTURED", "FRONT_LAYERS"},
                    [light](ShaderProgram& program) {
                      program.set("uTexture", kTextureUnit);
                      program.set("uMask", kMaskUnit);
                      program.set("uLowerMask", kLowerMaskUnit);
                      program.set("uToLight", -glm::normalize(light.direction));
                      program.set("uLightColor", light.color);
                      program.set("uSkyAmbient", light.skyAmbient);
                      program.set("uGroundAmbient", light.groundAmbient);
                    }),
      billboardProgram_("billboard", shaders::billboardVertex, shaders::billboardFragment),
      backgroundProgram_("background", shaders::backgroundVertex, shaders::backgroundFragment) {
  if (!meshPrograms_.ok()) error_ += meshPrograms_.error();
  for (const ShaderProgram* p : {&billboardProgram_, &backgroundProgram_})
    if (!p->ok()) error_ += p->error() + "\n";
  repeatSampler_ = makeSampler(GL_REPEAT);
  clampSampler_ = makeSampler(GL_CLAMP_TO_EDGE);
  gl::GenVertexArrays(1, &emptyArray_);
  gl::GenVertexArrays(1, &billboardArray_);
  gl::GenBuffers(1, &billboardBuffer_);
  gl::GenBuffers(1, &instanceBuffer_);
  gl::BindVertexArray(billboardArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
  gl::BindVertexArray(0);
  billboardProgram_.use();
  billboardProgram_.set("uTexture", kTextureUnit);
}

SceneRenderer::~SceneRenderer() {
  const GLuint samplers[] = {repeatSampler_, clampSampler_};
  gl::DeleteSamplers(2, samplers);
  const GLuint arrays[] = {emptyArray_, billboardArray_};
  gl::DeleteVertexArrays(2, arrays);
  const GLuint buffers[] = {billboardBuffer_, instanceBuffer_};
  gl::DeleteBuffers(2, buffers);
}

void SceneRenderer::collect(Engine& engine) {
  meshRenderers_.clear();
  sprites_.clear();
  particles_.clear();
  for (Scene* scene : engine.scenes().loadedScenes())
    for (const auto& object : scene->objects()) {
      if (object->isDestroyed() || !object->activeInHierarchy()) continue;
      for (const auto& component : object->components()) {
        if (!component->isActiveAndEnabled()) continue;
        const Component* c = component.get();
        if (const auto* m = dynamic_cast<const MeshRenderer*>(c)) {
          if (m->mesh() && m->mesh()->triangleCount() > 0) meshRenderers_.push_back(m);
        } else if (const auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
          if (s->sprite() && s->color().w > 0.f) sprites_.push_back(s);
        } else if (const auto* p = dynamic_cast<const ParticleEffect*>(c)) {
          if (!p->particles().empty()) particles_.push_back(p);
        }
      }
    }
}

void SceneRenderer::draw(Engine& engine) {
  meshesDrawn_ = meshDrawCalls_ = trianglesDrawn_ = meshesRestored_ = 0;
  collect(engine);
  bool first = true;
  for (const Camera* camera : Camera::all()) {
    drawCamera(*camera, first);
    first = false;
  }
  gl::BindVertexArray(0);
  // Pieces of meshes out of sight for a second are made again when next seen.
  if (++frames_ % 60 == 0) tiles_.collect();
}

void SceneRenderer::bindTexture(int unit, const std::shared_ptr<Texture>& texture, GLuint sampler) {
  // Select the unit first: bringing the texture up to date binds it on the active unit.
  gl::ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  gl::BindTexture(GL_TEXTURE_2D, texture ? textures_.get(texture) : textures_.white());
  gl::BindSampler(static_cast<GLuint>(unit), sampler);
}

void SceneRenderer::bindLayer(int unit, const Material& layer) {
  if (!layer.layerTexture) return bindTexture(unit, layer.maskTexture, clampSampler_);
  gl::ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  gl::BindTexture(GL_TEXTURE_2D, textures_.layer(layer.maskTexture, layer.layerTexture));
  gl::BindSampler(static_cast<GLuint>(unit), clampSampler_);
}

void SceneRenderer::drawBackground(const Camera& camera) {
  const Vec4 base = camera.backgroundColor();
  // A gentle fall from a lighter top to a deeper bottom of the same colour.
  const Vec4 top{glm::min(Vec3(base) * 1.12f + Vec3(0.04f), Vec3(1.f)), base.w};
  const Vec4 bottom{Vec3(base) * 0.78f, base.w};
  // Drawn at the far plane after the opaque meshes, so it shades only the pixels they left uncovered.
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  backgroundProgram_.use();
  backgroundProgram_.set("uTop", top);
  backgroundProgram_.set("uBottom", bottom);
  gl::BindVertexArray(emptyArray_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::DepthFunc(GL_LESS);
}

void SceneRenderer::startView(const Camera& camera, const Mat4& viewProjection, const Vec3& cameraPosition) {
  gl::DepthMask(GL_TRUE);
  still_.clear();
  restored_ = false;
  if (keepStill_) {
    stillLayer_.beginFrame({viewProjection, cameraPosition, camera.backgroundColor(), target_.width(), target_.height()});
    live_.clear();
    for (const MeshItem& item : opaque_) {
      const Material& m = materialOf(*item.renderer);
      if (!cutIntoPieces(item)) {
        StillLook look = stillLook(m, item.layer, item.lowerLayer, *item.mesh, item.model, featuresOf(item));
        // A skinned mesh (cloth, a sticker) looks as its blend shapes bend it.
        if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer)) {
          look.blendVersion = skinned->blendVersion();
          look.bounds = skinned->blendedBounds();
        }
        track(item, std::move(look));
        continue;
      }
      const Material* upper = item.layer ? item.layer : &m;
      for (LayerTiles::Tile& tile : tiles_.tilesOf(item.renderer, *item.mesh)) {
        MeshItem piece = item;
        piece.mesh = &tile.mesh;
        piece.tile = &tile;
        piece.whole = item.mesh->get();
        LayerTiles::noteMasks(tile, upper->maskTexture.get(),
                              item.lowerLayer ? item.lowerLayer->maskTexture.get() : nullptr);
        StillLook look = stillLook(m, item.layer, item.lowerLayer, tile.mesh, item.model, featuresOf(piece));
        // A piece's look changes with its masks where it reads them, not wherever a stroke lands.
        look.layer.maskVersion = look.lowerLayer.maskVersion = tile.changes;
        track(piece, std::move(look));
      }
    }
    opaque_.swap(live_);
    StillPlan plan = stillLayer_.endFrame();
    if (plan == StillPlan::Restore) {
      mend_ = {};
      for (const StillLook& left : stillLayer_.left())
        mend_ = mend_.united(screenArea(left.bounds, viewProjection * left.model, target_.width(),
                                        target_.height()));
      // Mending most of the screen costs about what making the copy again does.
      if (2L * mend_.width * mend_.height > static_cast<long>(target_.width()) * target_.height())
        plan = StillPlan::Capture;
    }
    if (plan == StillPlan::Restore && target_.restoreCopy()) {
      // The copy's meshes are drawn again only where it is mended; the rest of still_ goes into it.
      shown_.clear();
      std::erase_if(still_, [this](const MeshItem& item) {
        if (!stillLayer_.inCopy(stillKey(item))) return false;
        shown_.push_back(item);
        return true;
      });
      meshesRestored_ = static_cast<int>(shown_.size());
      restored_ = true;
      return;
    }
  }
  // Nothing is drawn yet, so the rasterizer takes this clear in place of the frame's.
  clearTo(camera.backgroundColor());
}

bool SceneRenderer::cutIntoPieces(const MeshItem& item) const {
  const Material& m = materialOf(*item.renderer);
  const Mesh& mesh = **item.mesh;
  // A skinned renderer draws vertices of its own, which pieces of its mesh would not follow.
  return stillLayer_.viewSteady() && (item.layer || m.maskTexture) && item.mesh == &item.renderer->mesh() &&
         mesh.triangleCount() >= LayerTiles::kLeastTriangles && !mesh.uvs().empty() &&
         !dynamic_cast<const SkinnedMeshRenderer*>(item.renderer);
}

void SceneRenderer::track(const MeshItem& item, StillLook look) {
  (stillLayer_.still(stillKey(item), std::move(look)) ? still_ : live_).push_back(item);
}

void SceneRenderer::mendCopy(const Camera& camera) {
  // Where meshes left the copy, it is cleared and what stays in it drawn again.
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(mend_.x, mend_.y, mend_.width, mend_.height);
  clearTo(camera.backgroundColor());
  drawOpaque(shown_);
  gl::Disable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawCamera(const Camera& camera, bool first) {
  const Mat4 view = camera.viewMatrix();
  const Mat4 projection = camera.projectionMatrix();
  const Mat4 viewProjection = projection * view;
  const Vec3 cameraPosition = camera.transform().position();
  const bool perspective = projection[3][3] == 0.f;
  const float pixelsPerUnit = projection[1][1] * 0.5f * static_cast<float>(Screen::height());

  opaque_.clear();
  transparent_.clear();
  skins_.clear();
  for (const MeshRenderer* r : meshRenderers_) {
    const Mat4& model = r->transform().localToWorld();
    const Mat4 clipFromLocal = viewProjection * model;
    if (outsideView(r->mesh()->bounds(), clipFromLocal)) continue;
    const float depth = (view * model * Vec4(r->mesh()->bounds().centre(), 1.f)).z;
    const Material* m = r->material();
    MeshItem item{r, nullptr, false, model, depth};
    item.mesh = &detailFor(*r, model, clipFromLocal, pixelsPerUnit, perspective, item.small);
    // Bare skins are stacked too, for their passes to be ready before the first stroke on them.
    if (m && layersOnly(*m)) skins_.push_back(r);
    if (m && showsNothing(*m)) continue;
    (m && m->transparent ? transparent_ : opaque_).push_back(item);
  }
  // Near to far for the opaque pass, so hidden surfaces fail the depth test before shading.
  std::sort(opaque_.begin(), opaque_.end(), nearerFirst);
  std::sort(transparent_.begin(), transparent_.end(),
            [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
  stackSkins();
  // The still copy holds the first camera's clear, so only a solid backdrop's.
  if (first && camera.backdrop() == Backdrop::SolidColor) {
    startView(camera, viewProjection, cameraPosition);
  } else {
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  // Front faces wind clockwise in the game's left-handed space, and the
  // projection keeps that winding on screen.
  gl::FrontFace(GL_CW);
  gl::CullFace(GL_BACK);
  viewProjection_ = viewProjection;
  cameraPosition_ = cameraPosition;
  ++cameraPass_;

  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  const bool mending = restored_ && !mend_.empty();
  if (mending) mendCopy(camera);
  if (mending || !still_.empty()) {
    drawOpaque(still_);
    if (target_.keepCopy())
      stillLayer_.kept();
    else
      stillLayer_.forget();
  }
  drawOpaque(opaque_);
  if (first && camera.backdrop() == Backdrop::Gradient) drawBackground(camera);

  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  for (const MeshItem& item : transparent_)
    if (!item.drawnAbove) drawMesh(item, *item.renderer->material());

  gl::Disable(GL_CULL_FACE);
  drawSprites(camera, viewProjection);
  drawParticles(camera, viewProjection);
  gl::DepthMask(GL_TRUE);
}

unsigned SceneRenderer::featuresOf(const MeshItem& item) {
  return stackedFeatures(materialOf(*item.renderer), item.layer, item.lowerLayer, item.whole ? *item.whole : **item.mesh,
                         item.small);
}

void SceneRenderer::stackSkins() {
  itemOf_.clear();
  for (std::vector<MeshItem>* list : {&opaque_, &transparent_})
    for (MeshItem& item : *list) itemOf_[item.renderer] = &item;
  const auto isSkin = [](const MeshRenderer* r) { return r && r->material() && layersOnly(*r->material()); };
  // A pass holds two layers; walks stop a skin later, so that skins naming each other in a ring end too.
  constexpr std::size_t kLongestWalk = 3;
  // A stack starts at a skin that no other skin in view lies on.
  covered_.clear();
  for (const MeshRenderer* skin : skins_) {
    std::size_t steps = 0;
    for (const MeshRenderer* r = skin->layerBelow(); isSkin(r) && steps < kLongestWalk; r = r->layerBelow(), ++steps)
      covered_.push_back(r);
  }
  for (const MeshRenderer* top : skins_) {
    if (std::find(covered_.begin(), covered_.end(), top) != covered_.end()) continue;
    // The stack's skins from the top, and those of them drawn this frame; then what they lie on.
    std::vector<const MeshRenderer*> all;
    std::vector<MeshItem*> drawn;
    const MeshRenderer* r = top;
    for (; isSkin(r) && all.size() < kLongestWalk; r = r->layerBelow()) {
      all.push_back(r);
      if (const auto found = itemOf_.find(r); found != itemOf_.end()) drawn.push_back(found->second);
    }
    const auto found = r ? itemOf_.find(r) : itemOf_.end();
    MeshItem* surface = found != itemOf_.end() ? found->second : nullptr;
    const Material* surfaceLook = surface ? surface->renderer->material() : nullptr;
    // A surface carries up to two skins that share its UVs, which only its full mesh is known to.
    const auto carries = [&](const std::vector<const MeshRenderer*>& skins) {
      if (!surfaceLook || surface->layer || skins.empty() || skins.size() > 2 ||
          dynamic_cast<const SkinnedMeshRenderer*>(surface->renderer))
        return false;
      const std::size_t uvs = surface->renderer->mesh()->uvs().size();
      return uvs > 0 && std::all_of(skins.begin(), skins.end(), [&](const MeshRenderer* skin) {
               return canCarry(*surfaceLook, *skin->material()) && skin->mesh()->uvs().size() == uvs;
             });
    };
    const auto lookOf = [](const std::vector<const MeshRenderer*>& skins, std::size_t i) {
      return i < skins.size() ? skins[i]->material() : nullptr;
    };
    if (carries(all)) {
      // Built while skins are still bare, so that the first stroke on one does not wait for a shader to compile.
      meshPrograms_.get(stackedFeatures(*surfaceLook, lookOf(all, 0), lookOf(all, 1), *surface->renderer->mesh(),
                                        surface->small));
    } else if (all.size() == 2 && canShareAPass(*lookOf(all, 0), *lookOf(all, 1))) {
      meshPrograms_.get(stackedFeatures(*lookOf(all, 0), nullptr, lookOf(all, 1), *top->mesh(), false));
    }
    std::vector<const MeshRenderer*> drawnSkins;
    for (const MeshItem* item : drawn) drawnSkins.push_back(item->renderer);
    if (carries(drawnSkins)) {
      surface->mesh = &surface->renderer->mesh();
      surface->layer = lookOf(drawnSkins, 0);
      surface->lowerLayer = lookOf(drawnSkins, 1);
      for (MeshItem* item : drawn) item->drawnAbove = true;
    } else if (drawn.size() == 2 && canShareAPass(*lookOf(drawnSkins, 0), *lookOf(drawnSkins, 1)) &&
               drawn[0]->mesh == &drawn[0]->renderer->mesh() && drawn[1]->mesh == &drawn[1]->renderer->mesh()) {
      // Two skins that no surface carries share the upper one's pass.
      drawn[0]->lowerLayer = lookOf(drawnSkins, 1);
      drawn[1]->drawnAbove = true;
    }
  }
}

const std::shared_ptr<Mesh>& SceneRenderer::detailFor(const MeshRenderer& renderer, const Mat4& model,
                                                      const Mat4& clipFromLocal, float pixelsPerUnit,
                                                      bool perspective, bool& small) {
  const std::shared_ptr<Mesh>& mesh = renderer.mesh();
  small = false;
  // A skinned renderer draws vertices of its own, which only the full mesh matches.
  if (dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return mesh;
  const Mat3 axes(model);
  const float scale = std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
  const Bounds& bounds = mesh->bounds();
  // The clip w of the mesh's nearest point: its depth in a perspective view, 1 in an orthographic one.
  const float nearest = perspective ? (clipFromLocal * Vec4(bounds.centre(), 1.f)).w -
                                          0.5f * glm::length(bounds.size()) * scale
                                    : 1.f;
  if (nearest <= 0.f) return mesh;
  const float pixelsPerMeshUnit = pixelsPerUnit * scale / nearest;
  small = glm::length(bounds.size()) * pixelsPerMeshUnit <= kSmallPixels;
  const std::shared_ptr<Mesh>* chosen = &mesh;
  for (const CoarserMesh& coarser : mesh->coarser()) {
    if (coarser.error * pixelsPerMeshUnit > kMostErrorPixels) break;
    chosen = &coarser.mesh;
  }
  return *chosen;
}

ShaderProgram* SceneRenderer::useMeshProgram(unsigned features) {
  ShaderProgram* program = meshPrograms_.get(features);
  if (!program) return nullptr;
  program->use();
  unsigned& pass = programPass_[program];
  if (pass != cameraPass_) {
    pass = cameraPass_;
    program->set("uViewProjection", viewProjection_);
    program->set("uCameraPosition", cameraPosition_);
  }
  return program;
}

void SceneRenderer::drawOpaque(const std::vector<MeshItem>& items) {
  // One draw per mesh costs more than its pixels when meshes are many and
  // small, so meshes that differ only in placement and colour go out as one
  // instanced draw. A batch sits where its nearest member would, which keeps
  // the near-to-far order that lets hidden surfaces skip shading.
  batchOf_.clear();
  batches_.clear();
  for (const MeshItem& item : items) {
    const Material& m = materialOf(*item.renderer);
    const unsigned features = featuresOf(item);
    // Skinned meshes have vertices of their own; paint layers a mask each.
    const bool shareable =
        !m.maskTexture && !item.layer && !dynamic_cast<const SkinnedMeshRenderer*>(item.renderer);
    if (!shareable) {
      batches_.push_back({features, {&item}});
      continue;
    }
    const auto [found, added] =
        batchOf_.try_emplace(BatchKey{item.mesh->get(), m.texture.get(), features}, batches_.size());
    if (added) batches_.push_back({features, {}});
    batches_[found->second].members.push_back(&item);
  }
  for (const Batch& batch : batches_) {
    if (batch.members.size() == 1)
      drawMesh(*batch.members.front(), materialOf(*batch.members.front()->renderer));
    else
      drawInstanced(batch);
  }
}

void SceneRenderer::drawInstanced(const Batch& batch) {
  ShaderProgram* program = useMeshProgram(batch.features | kInstanced);
  if (!program) return;
  instances_.clear();
  for (const MeshItem* item : batch.members)
    instances_.push_back({item->model, glm::transpose(glm::inverse(Mat3(item->model))),
                          materialOf(*item->renderer).color});
  const MeshItem& first = *batch.members.front();
  const Material& m = materialOf(*first.renderer);
  if (m.texture) bindTexture(kTextureUnit, m.texture, repeatSampler_);
  if (m.doubleSided)
    gl::Disable(GL_CULL_FACE);
  else
    gl::Enable(GL_CULL_FACE);

  const GpuDrawable drawable = meshes_.mesh(*first.mesh);
  gl::BindVertexArray(drawable.vertexArray);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  auto attribute = [](GLuint location, GLint size, std::size_t offset) {
    gl::EnableVertexAttribArray(location);
    gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    gl::VertexAttribDivisor(location, 1);
  };
  for (GLuint column = 0; column < 4; ++column)
    attribute(kInstanceModel + column, 4, offsetof(InstanceData, model) + column * sizeof(Vec4));
  for (GLuint column = 0; column < 3; ++column)
    attribute(kInstanceNormalMatrix + column, 3, offsetof(InstanceData, normalMatrix) + column * sizeof(Vec3));
  attribute(kInstanceColor, 4, offsetof(InstanceData, color));
  gl::DrawElementsInstanced(GL_TRIANGLES, drawable.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances_.size()));
  meshesDrawn_ += static_cast<int>(instances_.size());
  ++meshDrawCalls_;
  trianglesDrawn_ += drawable.indexCount / 3 * static_cast<int>(instances_.size());
}

void SceneRenderer::drawMesh(const MeshItem& item, const Material& m) {
  ShaderProgram* program = useMeshProgram(featuresOf(item));
  if (!program) return;
  const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer);
  const GpuDrawable drawable = skinned ? meshes_.skinned(*skinned) : meshes_.mesh(*item.mesh);
  program->set("uModel", item.model);
  if (!m.unlit) program->set("uNormalMatrix", glm::transpose(glm::inverse(Mat3(item.model))));
  program->set("uColor", m.color);
  if (m.texture) bindTexture(kTextureUnit, m.texture, repeatSampler_);
  // The upper layer is the item's own, or a skin's drawn in this pass.
  if (const Material* layer = item.layer ? item.layer : m.maskTexture ? &m : nullptr) {
    bindLayer(kMaskUnit, *layer);
    program->set("uLayerColor", layer->layerColor);
  }
  if (const Material* lower = item.lowerLayer) {
    bindLayer(kLowerMaskUnit, *lower);
    program->set("uLowerLayerColor", lower->layerColor);
  }
  meshesDrawn_ += (item.layer ? 1 : 0) + (item.lowerLayer ? 1 : 0);
  if (m.doubleSided)
    gl::Disable(GL_CULL_FACE);
  else
    gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(drawable.vertexArray);
  gl::DrawElements(GL_TRIANGLES, drawable.indexCount, GL_UNSIGNED_INT, nullptr);
  ++meshesDrawn_;
  ++meshDrawCalls_;
  trianglesDrawn_ += drawable.indexCount / 3;
}

void SceneRenderer::drawBillboards(const std::vector<BillboardVertex>& vertices, int shape,
                                   const std::shared_ptr<Texture>& texture) {
  if (vertices.empty()) return;
  billboardProgram_.set("uShape", shape);
  bindTexture(kTextureUnit, texture, clampSampler_);
  gl::BindVertexArray(billboardArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex)),
                 vertices.data(), GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void SceneRenderer::drawSprites(const Camera& camera, const Mat4& viewProjection) {
  if (sprites_.empty()) return;
  const Mat4 view = camera.viewMatrix();
  std::vector<std::pair<const SpriteRenderer*, float>> order;
  for (const SpriteRenderer* s : sprites_) order.emplace_back(s, (view * Vec4(s->transform().position(), 1.f)).z);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() < b.first->sortingOrder();
    return a.second > b.second;
  });
  billboardProgram_.use();
  billboardProgram_.set("uViewProjection", viewProjection);
  for (const auto& [s, depth] : order) {
    const Sprite& sprite = *s->sprite();
    const Vec2 size = sprite.size();
    const Vec2 low = -sprite.pivot() * size, high = (Vec2(1.f) - sprite.pivot()) * size;
    Vec4 uv = sprite.uvRect();
    if (s->flipX()) std::swap(uv.x, uv.z);
    if (s->flipY()) std::swap(uv.y, uv.w);
    const Vec4 color = sprite.color() * s->color();
    const Mat4& model = s->transform().localToWorld();
    auto corner = [&](float x, float y, float u, float v) {
      return BillboardVertex{Vec3(model * Vec4(x, y, 0.f, 1.f)), {u, v}, color};
    };
    const BillboardVertex bl = corner(low.x, low.y, uv.x, uv.y), br = corner(high.x, low.y, uv.z, uv.y);
    const BillboardVertex tr = corner(high.x, high.y, uv.z, uv.w), tl = corner(low.x, high.y, uv.x, uv.w);
    scratch_.assign({bl, br, tr, bl, tr, tl});
    drawBillboards(scratch_, 0, sprite.texture());
  }
}

void SceneRenderer::drawParticles(const Camera& camera, const Mat4& viewProjection) {
  if (particles_.empty()) return;
  const Mat4 view = camera.viewMatrix();
  std::vector<std::pair<const ParticleEffect*, float>> order;
  for (const ParticleEffect* p : particles_) order.emplace_back(p, (view * Vec4(p->transform().position(), 1.f)).z);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  const Quat facing = camera.transform().rotation();
  const Vec3 right = facing * axis::right, up = facing * axis::up;
  billboardProgram_.use();
  billboardProgram_.set("uViewProjection", viewProjection);
  for (const auto& [effect, depth] : order) {
    scratch_.clear();
    for (const Particle& p : effect->particles()) {
      const float angle = glm::radians(p.rotation);
      const float half = p.size * 0.5f;
      const Vec3 r = (std::cos(angle) * right + std::sin(angle) * up) * half;
      const Vec3 u = (-std::sin(angle) * right + std::cos(angle) * up) * half;
      const BillboardVertex bl{p.position - r - u, {0.f, 0.f}, p.color}, br{p.position + r - u, {1.f, 0.f}, p.color};
      const BillboardVertex tr{p.position + r + u, {1.f, 1.f}, p.color}, tl{p.position - r + u, {0.f, 1.f}, p.color};
      scratch_.insert(scratch_.end(), {bl, br, tr, bl, tr, tl});
    }
    drawBillboards(scratch_, shapeOf(effect->settings().style), nullptr);
  }
}

}  // namespace spruce
