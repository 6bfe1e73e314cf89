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

class Physics {
 public:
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
