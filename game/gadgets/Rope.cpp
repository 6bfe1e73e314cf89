#include "game/gadgets/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathF.h"
#include "engine/physics/RopeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/scene/World.h"
#include "game/gadgets/RopeSettings.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Rope)

namespace {
constexpr int kPieces = 12;
/// Ropes pass over their constraint more often than contacts: a crate hanging from a balloon keeps
/// its length.
constexpr int kRopeSolverIterations = 20;
const glm::vec4 kRopeColour{0.55f, 0.42f, 0.26f, 1.f};

/// The nearest points of segment [a, b] and the ray origin + s·direction (s ≥ 0): the gap's length and s.
float SegmentToRay(glm::vec3 a, glm::vec3 b, glm::vec3 origin, glm::vec3 direction, float& s) {
  const glm::vec3 d1 = b - a, r = a - origin;
  const float aa = glm::dot(d1, d1), e = glm::dot(d1, direction), f = glm::dot(direction, r), c = glm::dot(d1, r);
  const float denom = aa - e * e;  // |direction| = 1
  float t = denom > 1e-9f ? std::clamp((e * f - c) / denom, 0.f, 1.f) : 0.f;
  s = std::max(0.f, e * t + f);
  // Given s, the best t again (clamped), which settles both when the segment runs along the ray.
  if (aa > 1e-9f) t = std::clamp((glm::dot(origin + direction * s - a, d1)) / aa, 0.f, 1.f);
  return glm::length(a + d1 * t - (origin + direction * s));
}
}  // namespace

void Rope::Reflect(Reflector<Rope>& r) {
  ReflectSettings<RopeSettings>(r);
  r.Field("other", &Rope::other)
      .Field("to_world", &Rope::to_world)
      .Field("own_end", &Rope::own_end)
      .Field("other_end", &Rope::other_end)
      .Field("joint", &Rope::joint);
}

Component* Rope::TieJoint() const { return joint.Get(); }

void Rope::OnStart() {
  if (joint) return;
  joint = scene_object()->Add<RopeJoint>();
  joint->anchor = own_end;
  Rigidbody* body = OtherBody();
  joint->connectedBody = body;
  joint->connectedAnchor = OtherEndOn(body);
  joint->length = std::max(length, 0.01f);
  joint->solverIterations = kRopeSolverIterations;
}

void Rope::OnPhysicsStep() {
  if (OtherEndLost()) {
    Cut();
    return;
  }
  RopeJoint* j = joint.Get();
  if (!j) return;
  Rigidbody* body = OtherBody();
  if (j->connectedBody.Get() != body) j->connectedBody = body;  // a weld or its undo moved the other end
  j->connectedAnchor = OtherEndOn(body);
  j->length = std::max(length, 0.01f);
}

glm::vec3 Rope::OtherEndOn(const Rigidbody* body) const {
  // The joint's other anchor is in the space of the body's object; the rope's in the other prop's own.
  return to_world || !body ? other_end : body->transform()->PointToLocal(OtherEndInWorld());
}

glm::vec3 Rope::OwnEndInWorld() const { return transform()->PointToWorld(own_end); }

glm::vec3 Rope::OtherEndInWorld() const {
  if (to_world) return other_end;
  const Transform* t = other.Get();
  return t ? t->PointToWorld(other_end) : other_end;
}

std::vector<glm::vec3> Rope::LinePoints() const {
  const glm::vec3 a = OwnEndInWorld(), b = OtherEndInWorld();
  const float span = glm::length(b - a);
  // A slack rope hangs by about the depth of a V of its length between the ends.
  const float slack = std::max(0.f, length - span);
  const float sag = 0.5f * std::sqrt(slack * (2.f * span + slack));
  std::vector<glm::vec3> points(kPieces + 1);
  for (int i = 0; i <= kPieces; ++i) {
    const float t = static_cast<float>(i) / kPieces;
    points[i] = a + (b - a) * t - glm::vec3(0.f, sag * 4.f * t * (1.f - t), 0.f);
  }
  return points;
}

float Rope::DistanceToRay(glm::vec3 origin, glm::vec3 direction, float reach, float* along) const {
  const std::vector<glm::vec3> points = LinePoints();
  float best = -1.f, best_s = 0.f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    float s = 0.f;
    const float gap = SegmentToRay(points[i], points[i + 1], origin, direction, s);
    if (s <= 0.f || s > reach) continue;
    if (best < 0.f || gap < best) {
      best = gap;
      best_s = s;
    }
  }
  if (along) *along = best_s;
  return best;
}

void Rope::OnLateFrame() {
  if (pieces_.empty()) {
    for (int i = 0; i < kPieces; ++i) {
      SceneObject* piece = World::Active().CreateObject("Rope piece");
      Model* model = piece->Add<Model>();
      model->SetMeshName("cylinder");
      model->material.color = kRopeColour;
      model->material.smoothness = 0.1f;
      pieces_.emplace_back(piece);
    }
  }
  const std::vector<glm::vec3> points = LinePoints();
  for (int i = 0; i < kPieces; ++i) {
    SceneObject* piece = pieces_[i].Get();
    if (!piece) continue;
    const glm::vec3 a = points[i], b = points[i + 1];
    const float piece_length = glm::length(b - a);
    Transform* t = piece->transform();
    const glm::quat turn = piece_length > 1e-5f ? FromToRotation(glm::vec3(0.f, 1.f, 0.f), (b - a) / piece_length)
                                                : glm::quat(1.f, 0.f, 0.f, 0.f);
    t->SetPositionAndRotation((a + b) * 0.5f, turn);
    t->SetLocalScale({thickness, piece_length + thickness * 0.5f, thickness});
  }
}

void Rope::OnDeactivate() {
  for (const Ref<SceneObject>& piece : pieces_)
    if (piece) World::Destroy(piece.Get());
  pieces_.clear();
}

}  // namespace game
