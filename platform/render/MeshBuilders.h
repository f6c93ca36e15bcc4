#pragma once
// Procedural meshes for content: each is centred on its origin, has outward
// normals and UVs in [0, 1], and winds its faces by the mesh winding rule.
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace spruce::meshes {

std::shared_ptr<Mesh> box(const Vec3& size = Vec3{1.f});
// Latitude-longitude sphere; the seam lies at -z.
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Upright along y, with caps.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
// Flat on x-z, facing +y, split into subdivisions x subdivisions cells.
std::shared_ptr<Mesh> plane(const Vec2& size = Vec2{10.f}, int subdivisions = 1);
// Flat on x-y, facing -z: towards a camera that looks along +z.
std::shared_ptr<Mesh> quad(const Vec2& size = Vec2{1.f});
// Ring about the y axis.
std::shared_ptr<Mesh> torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int majorSegments = 24,
                            int minorSegments = 12);

}  // namespace spruce::meshes
