#include "platform/render/MeshBuilders.h"

#include <cassert>
#include <cmath>
#include <string>
#include <vector>

namespace spruce::meshes {

namespace {

constexpr float kTau = 6.28318530718f;

// Vertex and triangle lists under construction.
struct Builder {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }

  // Winds the triangle to face the way its vertex normals point, so every
  // builder can list corners in whatever order is natural for its shape.
  // Zero-area triangles (where a quad closes onto a pole) are dropped.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The cross product is twice the triangle's area long. Its direction is checked against the
    // vertex normals, so these must be final before joining. In plane(), corners (0, 0), (1, 0),
    // (1, 1) on x-z give (0, -1, 0) against normals of +y, so b and c swap.
    const Vec3 n = faceNormal(positions[a], positions[b], positions[c]);
    if (glm::length(n) < 1e-9f) return;
    if (glm::dot(n, normals[a] + normals[b] + normals[c]) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }

  // Splits along the a-c diagonal, so the corners must follow the outline in order, either way
  // round.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

  // Vertices laid out as rows of (columns + 1), joined into quads.
  void joinGrid(std::uint32_t first, int columns, int rows) {
    // A row holds columns + 1 vertices, as the far edge or seam has its own: with 24 columns, row
    // 1 starts at first + 25.
    const auto at = [&](int row, int column) {
      return first + static_cast<std::uint32_t>(row * (columns + 1) + column);
    };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) quad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
  }

  std::shared_ptr<Mesh> finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Positions go first, because a new vertex count makes the mesh drop its other arrays. The
    // moves empty the builder, so it can finish only one mesh.
    mesh->setPositions(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setIndices(std::move(indices));
    return mesh;
  }
};

}  // namespace

std::shared_ptr<Mesh> box(const Vec3& size) {
  const Vec3 half = size * 0.5f;
  Builder b;
  for (int axisIndex = 0; axisIndex < 3; ++axisIndex) {
    for (float sign : {-1.f, 1.f}) {
      Vec3 n{0.f};
      n[axisIndex] = sign;
      Vec3 u{0.f}, v{0.f};
      u[(axisIndex + 1) % 3] = 1.f;
      v[(axisIndex + 2) % 3] = 1.f;
      // n, u and v lie on three different axes, so their sum is a corner of a cube from -1 to 1.
      // For size (2, 4, 6), corner(-1, 1) of the +x face is (1, -1, 1) * (1, 2, 3) = (1, -2, 3),
      // with UV (0, 1).
      const auto corner = [&](float su, float sv) {
        return b.vertex((n + u * su + v * sv) * half, n, {(su + 1.f) * 0.5f, (sv + 1.f) * 0.5f});
      };
      b.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
  }
  return b.finish("Box");
}

namespace {

// The fewest segments around, and rings (or tube segments), a coarser stand-in
// is built with: below them a round shape stops reading as round.
constexpr int kLeastSegments = 6, kLeastRings = 4;

std::shared_ptr<Mesh> sphereOf(float radius, int segments, int rings) {
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    const float latitude = (static_cast<float>(r) / static_cast<float>(rings) - 0.5f) * kTau * 0.5f;
    // The last column repeats the first one's place with u = 1; shared vertices would run the
    // whole texture backwards across the last strip.
    for (int s = 0; s <= segments; ++s) {
      const float longitude = static_cast<float>(s) / static_cast<float>(segments) * kTau;
      const Vec3 n{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                   -std::cos(latitude) * std::cos(longitude)};
      b.vertex(n * radius, n,
               {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  b.joinGrid(0, segments, rings);
  return b.finish("Sphere");
}

// The side and the caps share no vertices: side normals point outwards and cap normals along y,
// which keeps the rim a hard edge.
std::shared_ptr<Mesh> cylinderOf(float radius, float height, int segments) {
  Builder b;
  const float half = height * 0.5f;
  const auto around = [&](int s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
    return Vec3{std::sin(a), 0.f, -std::cos(a)};
  };
  for (int row = 0; row <= 1; ++row)
    for (int s = 0; s <= segments; ++s) {
      const Vec3 n = around(s);
      b.vertex(n * radius + Vec3{0.f, row ? half : -half, 0.f}, n,
               {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(row)});
    }
  b.joinGrid(0, segments, 1);
  for (float sign : {-1.f, 1.f}) {
    const Vec3 n{0.f, sign, 0.f};
    const std::uint32_t centre = b.vertex(n * half, n, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = around(s), c = around(s + 1);
      // The rim maps to a circle of radius 0.5 about the UV centre: s = 0 lies at -z and gets
      // (0.5, 1).
      const std::uint32_t ia = b.vertex(a * radius + n * half, n, {0.5f + a.x * 0.5f, 0.5f - a.z * 0.5f});
      const std::uint32_t ic = b.vertex(c * radius + n * half, n, {0.5f + c.x * 0.5f, 0.5f - c.z * 0.5f});
      b.triangle(centre, ia, ic);
    }
  }
  return b.finish("Cylinder");
}

std::shared_ptr<Mesh> torusOf(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  Builder b;
  for (int i = 0; i <= majorSegments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(majorSegments) * kTau;
    const Vec3 out{std::sin(u), 0.f, -std::cos(u)};
    for (int j = 0; j <= minorSegments; ++j) {
      const float v = static_cast<float>(j) / static_cast<float>(minorSegments) * kTau;
      const Vec3 n = out * std::cos(v) + axis::up * std::sin(v);
      b.vertex(out * majorRadius + n * minorRadius, n,
               {static_cast<float>(i) / static_cast<float>(majorSegments),
                static_cast<float>(j) / static_cast<float>(minorSegments)});
    }
  }
  b.joinGrid(0, minorSegments, majorSegments);
  return b.finish("Torus");
}

// How far inside a circle the middle of each chord lies when it is cut into `segments` chords.
float chordGap(float radius, int segments) {
  // Half a chord spans an angle of pi / segments: radius 0.5 in 12 segments gives 0.5 * (1 - cos
  // 15 degrees), about 0.017.
  return radius * (1.f - std::cos(kTau * 0.5f / static_cast<float>(segments)));
}

}  // namespace

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
  assert(radius > 0.f && segments >= 3 && rings >= 2);
  auto mesh = sphereOf(radius, segments, rings);
  for (int s = segments / 2, r = rings / 2; s >= kLeastSegments && r >= kLeastRings; s /= 2, r /= 2)
    // A face sinks below the sphere by at most the gaps across and along it together.
    mesh->addCoarser(sphereOf(radius, s, r), chordGap(radius, s) + chordGap(radius, 2 * r));
  return mesh;
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
  assert(radius > 0.f && height > 0.f && segments >= 3);
  auto mesh = cylinderOf(radius, height, segments);
  for (int s = segments / 2; s >= kLeastSegments; s /= 2) mesh->addCoarser(cylinderOf(radius, height, s), chordGap(radius, s));
  return mesh;
}

std::shared_ptr<Mesh> plane(const Vec2& size, int subdivisions) {
  assert(size.x > 0.f && size.y > 0.f && subdivisions >= 1);
  Builder b;
  const float cells = static_cast<float>(subdivisions);
  for (int row = 0; row <= subdivisions; ++row)
    for (int column = 0; column <= subdivisions; ++column) {
      const Vec2 uv{static_cast<float>(column) / cells, static_cast<float>(row) / cells};
      b.vertex({(uv.x - 0.5f) * size.x, 0.f, (uv.y - 0.5f) * size.y}, axis::up, uv);
    }
  b.joinGrid(0, subdivisions, subdivisions);
  return b.finish("Plane");
}

std::shared_ptr<Mesh> quad(const Vec2& size) {
  assert(size.x > 0.f && size.y > 0.f);
  Builder b;
  const Vec2 half = size * 0.5f;
  const Vec3 n = -axis::forward;
  // The arguments may be evaluated in any order, but each call returns its own vertex's index, so
  // the corners still follow the outline.
  b.quad(b.vertex({-half.x, -half.y, 0.f}, n, {0.f, 0.f}), b.vertex({half.x, -half.y, 0.f}, n, {1.f, 0.f}),
         b.vertex({half.x, half.y, 0.f}, n, {1.f, 1.f}), b.vertex({-half.x, half.y, 0.f}, n, {0.f, 1.f}));
  return b.finish("Quad");
}

std::shared_ptr<Mesh> torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  assert(majorRadius > minorRadius && minorRadius > 0.f && majorSegments >= 3 && minorSegments >= 3);
  auto mesh = torusOf(majorRadius, minorRadius, majorSegments, minorSegments);
  for (int i = majorSegments / 2, j = minorSegments / 2; i >= kLeastSegments && j >= kLeastRings; i /= 2, j /= 2)
    mesh->addCoarser(torusOf(majorRadius, minorRadius, i, j),
                     chordGap(majorRadius + minorRadius, i) + chordGap(minorRadius, j));
  return mesh;
}

}  // namespace spruce::meshes
