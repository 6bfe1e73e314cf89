/*
 * Builds simple meshes in code and shares one copy per name. PrimitiveMeshes::Get looks the name
 * up in a locked cache and, on a miss, runs the generator that the name table gives. A generator
 * fills a local Builder with vertices and triangles, directly or through Quad, Revolve and Cap,
 * and ends with Done, which finishes the mesh and hands it out as const. Generators need not keep
 * a consistent triangle direction, because Done calls FixWinding over the whole mesh.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

  // Returns the new vertex's index for use in Tri. The normal may have any length except zero,
  // since it is normalised here.
  uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    mesh->vertices.push_back({p, glm::normalize(n), uv});
    return uint32_t(mesh->vertices.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { mesh->indices.insert(mesh->indices.end(), {a, b, c}); }
  /// A flat quad a-b-c-d going round its edge.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // The four corners get their own vertices, so neighbouring faces share none and keep hard
    // edges. Their indices run on from i, which the two triangles below rely on.
    uint32_t i = Vertex(a, n, {0, 0});
    Vertex(b, n, {1, 0});
    Vertex(c, n, {1, 1});
    Vertex(d, n, {0, 1});
    Tri(i, i + 1, i + 2);
    Tri(i, i + 2, i + 3);
  }
  // Call this last: winding and bounds are worked out from the vertices and indices present at
  // this moment.
  std::shared_ptr<const Mesh> Done(const char* name) {
    mesh->name = name;
    mesh->FixWinding();
    mesh->RecalculateBounds();
    return mesh;
  }
};

std::shared_ptr<const Mesh> Cube() {
  Builder b;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      // For axis 0 and sign 1, n is +x, u is +y and v is +z, so the face centre is (0.5, 0, 0) and
      // the first corner (0.5, -0.5, -0.5). The corner order is the same for both signs, so
      // opposite faces turn opposite ways around their normals until Done.
      glm::vec3 n(0.f);
      n[axis] = float(sign);
      glm::vec3 u(0.f), v(0.f);
      u[(axis + 1) % 3] = 1.f;
      v[(axis + 2) % 3] = 1.f;
      glm::vec3 c = n * h;
      b.Quad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
    }
  }
  return b.Done("cube");
}

/// A ring of smooth-shaded bands around y between two profile points (radius, y) lists.
void Revolve(Builder& b, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments,
             float v0, float v1) {
  // Indices are offset by what the builder already holds, so a surface can be added to a mesh that
  // has other parts.
  const uint32_t base = uint32_t(b.mesh->vertices.size());
  const size_t rows = profile.size();
  for (size_t r = 0; r < rows; ++r) {
    float v = rows > 1 ? v0 + (v1 - v0) * float(r) / float(rows - 1) : v0;
    // The last column repeats the first one's position with u = 1 instead of 0; sharing the
    // vertices would squeeze the whole texture backwards into the last segment. With 24 segments a
    // row has 25 vertices.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * kPi * float(s) / float(segments);
      glm::vec3 dir(std::sin(a), 0.f, std::cos(a));
      glm::vec3 p = dir * profile[r].x + glm::vec3(0, profile[r].y, 0);
      glm::vec3 n = dir * normals[r].x + glm::vec3(0, normals[r].y, 0);
      // A profile normal of zero length cannot be normalised, so it is replaced by straight up or
      // down, depending on the side of y = 0.
      if (glm::length(n) < 1e-6f) n = {0, profile[r].y >= 0 ? 1.f : -1.f, 0};
      b.Vertex(p, n, {float(s) / float(segments), v});
    }
  }
  const uint32_t stride = uint32_t(segments + 1);
  for (size_t r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      uint32_t i0 = base + uint32_t(r) * stride + uint32_t(s);
      uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      // At a pole a row's points fall together, so the triangle with two corners on that row would
      // have no area and is left out. The threshold is above zero because the cosine of a rounded
      // quarter turn is not exactly 0.
      if (profile[r].x > 1e-6f) b.Tri(i0, i1, i3);
      if (profile[r + 1].x > 1e-6f) b.Tri(i0, i3, i2);
    }
  }
}

// The rim has its own vertices rather than those of the side wall, since the cap needs a flat
// normal there. The texture is laid on as a disc around (0.5, 0.5).
void Cap(Builder& b, float y, float radius, bool up, int segments) {
  glm::vec3 n(0, up ? 1.f : -1.f, 0);
  uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = 2.f * kPi * float(s) / float(segments);
    b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  // Rim vertices start at centre + 1 and include a repeated closing one, so with 24 segments the
  // last triangle uses centre + 24 and centre + 25.
  for (int s = 0; s < segments; ++s) b.Tri(centre, centre + 1 + uint32_t(s), centre + 2 + uint32_t(s));
}

/// Profile of a hemisphere-ended tube: radius r, straight part from -half to +half.
void CapsuleProfile(float r, float half, int rings, std::vector<glm::vec2>& p, std::vector<glm::vec2>& n) {
  for (int i = 0; i <= rings; ++i) {  // bottom pole up to the equator
    float a = -kPi / 2 + (kPi / 2) * float(i) / float(rings);
    p.push_back({r * std::cos(a), -half + r * std::sin(a)});
    n.push_back({std::cos(a), std::sin(a)});
  }
  // The equator is added a second time at +half. The band between the two equator rows is the
  // straight part of the tube; with half = 0 the rows coincide.
  for (int i = 0; i <= rings; ++i) {  // equator up to the top pole
    float a = (kPi / 2) * float(i) / float(rings);
    p.push_back({r * std::cos(a), half + r * std::sin(a)});
    n.push_back({std::cos(a), std::sin(a)});
  }
}

std::shared_ptr<const Mesh> Sphere() {
  Builder b;
  std::vector<glm::vec2> p, n;
  CapsuleProfile(0.5f, 0.f, 6, p, n);
  Revolve(b, p, n, 24, 0.f, 1.f);
  return b.Done("sphere");
}

std::shared_ptr<const Mesh> Capsule() {
  Builder b;
  std::vector<glm::vec2> p, n;
  // The straight part runs from -0.5 to 0.5 and the round ends add 0.5 each, giving y from -1 to
  // 1. Texture v advances evenly by row, not by height: with 14 rows the straight part takes 1/13
  // of it.
  CapsuleProfile(0.5f, 0.5f, 6, p, n);
  Revolve(b, p, n, 24, 0.f, 1.f);
  return b.Done("capsule");
}

std::shared_ptr<const Mesh> Cylinder() {
  Builder b;
  Revolve(b, {{0.5f, -1.f}, {0.5f, 1.f}}, {{1, 0}, {1, 0}}, 24, 0.f, 1.f);
  Cap(b, 1.f, 0.5f, true, 24);
  Cap(b, -1.f, 0.5f, false, 24);
  return b.Done("cylinder");
}

std::shared_ptr<const Mesh> Cone() {
  Builder b;
  // The side normal leans up by the slope: the cone is 1 high with radius 0.5.
  glm::vec2 side = glm::normalize(glm::vec2(1.f, 0.5f));
  const int segments = 24;
  const uint32_t base = uint32_t(b.mesh->vertices.size());
  // Each segment has its own tip vertex with the normal of the segment's middle angle. One shared
  // tip could hold just one normal and would shade wrongly around the cone.
  for (int s = 0; s < segments; ++s) {
    float a0 = 2.f * kPi * float(s) / float(segments), a1 = 2.f * kPi * float(s + 1) / float(segments);
    float am = 0.5f * (a0 + a1);
    glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1)), dm(std::sin(am), 0, std::cos(am));
    b.Vertex(d0 * 0.5f + glm::vec3(0, -0.5f, 0), d0 * side.x + glm::vec3(0, side.y, 0), {float(s) / segments, 0});
    b.Vertex(d1 * 0.5f + glm::vec3(0, -0.5f, 0), d1 * side.x + glm::vec3(0, side.y, 0), {float(s + 1) / segments, 0});
    b.Vertex({0, 0.5f, 0}, dm * side.x + glm::vec3(0, side.y, 0), {(s + 0.5f) / segments, 1});
    uint32_t i = base + uint32_t(s) * 3;
    b.Tri(i, i + 1, i + 2);
  }
  Cap(b, -0.5f, 0.5f, false, segments);
  return b.Done("cone");
}

std::shared_ptr<const Mesh> Plane() {
  Builder b;
  const int cells = 10;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.Vertex({-5.f + float(x), 0, -5.f + float(z)}, {0, 1, 0}, {float(x) / cells, float(z) / cells});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // Rows hold cells + 1 = 11 vertices. For x = 2, z = 1 this is 13, and the opposite corner of
      // the cell, i + 12 = 25, is x = 3, z = 2.
      uint32_t i = uint32_t(z * (cells + 1) + x);
      b.Tri(i, i + 1, i + cells + 2);
      b.Tri(i, i + cells + 2, i + cells + 1);
    }
  return b.Done("plane");
}

std::shared_ptr<const Mesh> Quad() {
  Builder b;
  b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  return b.Done("quad");
}

std::shared_ptr<const Mesh> Ramp() {
  Builder b;
  const float h = 0.5f;
  b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});                       // bottom
  b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});                            // back wall
  b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, glm::normalize(glm::vec3(0, 1, -1)));  // slope
  // Both triangular sides use the same corner order, so they turn opposite ways around their
  // normals until Done.
  for (float x : {-h, h}) {
    glm::vec3 n(x > 0 ? 1.f : -1.f, 0, 0);
    uint32_t i = b.Vertex({x, -h, -h}, n, {0, 0});
    b.Vertex({x, -h, h}, n, {1, 0});
    b.Vertex({x, h, h}, n, {1, 1});
    b.Tri(i, i + 1, i + 2);
  }
  return b.Done("ramp");
}

using Generator = std::shared_ptr<const Mesh> (*)();
// The keys are views of string literals, so they stay valid for the whole run. The map's order
// makes Names() alphabetical.
const std::map<std::string_view, Generator>& Generators() {
  static const std::map<std::string_view, Generator> g = {
      {"cube", Cube}, {"sphere", Sphere}, {"capsule", Capsule}, {"cylinder", Cylinder},
      {"plane", Plane}, {"quad", Quad}, {"cone", Cone}, {"ramp", Ramp}};
  return g;
}

}  // namespace

std::shared_ptr<const Mesh> PrimitiveMeshes::Get(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
  // The lock is held while a mesh is generated, so two threads asking for the same new name get
  // the same mesh. Unknown names are not cached.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto g = Generators().find(name);
  if (g == Generators().end()) return nullptr;
  auto mesh = g->second();
  // The key is copied into a string because the caller's view may not outlive the call.
  cache.emplace(std::string(name), mesh);
  return mesh;
}

const std::vector<std::string_view>& PrimitiveMeshes::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (auto& [n, g] : Generators()) v.push_back(n);
    return v;
  }();
  return names;
}

}  // namespace engine
