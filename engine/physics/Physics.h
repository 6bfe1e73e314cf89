#pragma once
// Scene queries against the physics world, and world gravity.
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  /// The collider hit.
  Collider* collider = nullptr;
  /// Where the ray met the surface, world metres.
  glm::vec3 point{0.f};
  /// Surface normal at the point (unit length).
  glm::vec3 normal{0.f};
  /// From the ray's origin to the point, metres.
  float distance = 0.f;
  /// The body the collider moves with, or null.
  Rigidbody* rigidbody = nullptr;
  /// The body's object if there is a body, else the collider's.
  Transform* transform = nullptr;
};

/// A contact that began in a physics step, with the impulse that stopped it: what collision sounds
/// and dust are made from. Only awake bodies strike; a contact held from an earlier step strikes
/// only when new points of it stop the body hard (a tumbling prop landing on its next face).
struct Impact {
  /// The collider on the striking (awake) body, and what it struck: another body's or a static one.
  Collider* collider = nullptr;
  Collider* other = nullptr;
  /// Their bodies (`other_body` is null for the ground and other static colliders).
  Rigidbody* body = nullptr;
  Rigidbody* other_body = nullptr;
  /// Where the strongest new point of the contact is, world metres, and the contact normal there
  /// (unit length, pointing from `other` towards `collider`).
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  /// The impulse of the new points along the normal, N·s (mass times the speed it took away).
  float impulse = 0.f;
};

class Physics {
 public:
  /// The weakest impulse, N·s, a new contact needs to be listed as an impact (a tap below it is none).
  static constexpr float kImpactImpulse = 0.05f;
  /// In a contact already held, the speed (m/s) new points must take from the body to strike: more
  /// than the weight of a few props resting on it gives in a step.
  static constexpr float kHeldImpactSpeed = 1.f;
  /// At most this many impacts are listed per physics step, the strongest kept.
  static constexpr int kImpactsPerStep = 48;
  /// The impacts of this frame's physics steps (none, one or several), in the order the steps found
  /// them; a collider or body that goes away is nulled in the list.
  static const std::vector<Impact>& impacts();

  /// Every layer but "Ignore Raycast" (layer 2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// Whether queries with UseGlobal report triggers (true unless changed).
  static inline bool queriesHitTriggers = true;

  /// The nearest hit along the ray within max_distance metres on the masked layers.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance = kInfinity,
                      int layer_mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Same, without the hit details.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance = kInfinity,
                      int layer_mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider along the ray (the nearest hit of each), nearest first.
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance = kInfinity,
                                            int layer_mask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider touching or inside the ball.
  static std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius, int layer_mask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// World gravity, m/s² (default (0, −9.81, 0)).
  static glm::vec3 gravity();
  static void SetGravity(glm::vec3 g);
};

}  // namespace engine
