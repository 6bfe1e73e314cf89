#pragma once
// The player's body heard: steps while walking on the ground (quicker and louder the faster the
// body goes), a push-off when a jump leaves the ground, and a landing after a fall, louder the
// harder it lands. Beside the rigid-body controller on the player's body; it only listens.
#include <cstdint>

#include "engine/scene/SceneObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class PlayerControllerRigidbody;

class PlayerSounds : public engine::Component {
  ENGINE_COMPONENT(PlayerSounds)
 public:
  static void Reflect(engine::Reflector<PlayerSounds>& r);

  /// Metres between two steps at walking pace; faster paces take longer strides, up to 1.5 times.
  float stride = 1.7f;
  /// Slowest ground speed, m/s, that makes steps.
  float min_speed = 0.8f;
  /// Falling speed, m/s, from which touching down sounds a landing (full volume at four times it).
  float landing_speed = 3.f;
  /// Loudness of the steps, the jump and the landing.
  float volume = 0.55f;

  /// Steps, jumps and landings sounded so far (for tests and the dump).
  int steps() const { return steps_; }
  int landings() const { return landings_; }

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  /// A pitch a little above or below 1, so no two steps sound alike.
  float Vary();

  engine::Ref<PlayerControllerRigidbody> controller_;
  engine::Ref<engine::Rigidbody> body_;
  float walked_ = 0;
  float fall_speed_ = 0;
  bool was_grounded_ = true;
  int jumps_seen_ = 0;
  int steps_ = 0, landings_ = 0;
  uint32_t random_ = 0x2545f491u;
};

}  // namespace game
