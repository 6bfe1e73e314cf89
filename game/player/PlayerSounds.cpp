/*
 * Turns the controller's state into one-shot sounds, once per physics step. Jumps and landings are
 * found by comparing with values kept from the step before, footsteps by adding up ground distance
 * until a stride is full. The order inside the step matters, since the landing test needs the old
 * values before they are overwritten.
 */
#include "game/player/PlayerSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/player/PlayerControllerRigidbody.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlayerSounds)

void PlayerSounds::Reflect(Reflector<PlayerSounds>& r) {
  r.Field("stride", &PlayerSounds::stride)
      .Field("min_speed", &PlayerSounds::min_speed)
      .Field("landing_speed", &PlayerSounds::landing_speed)
      .Field("volume", &PlayerSounds::volume)
      .ReadOnly("steps", &PlayerSounds::steps)
      .ReadOnly("landings", &PlayerSounds::landings);
}

void PlayerSounds::OnStart() {
  controller_ = scene_object()->Get<PlayerControllerRigidbody>();
  body_ = scene_object()->Get<Rigidbody>();
  if (controller_) jumps_seen_ = controller_->jumps();
}

float PlayerSounds::Vary() {
  // The unsigned product wraps, and the top 24 bits give a fraction below 1, so the pitch runs
  // from 0.9 to about 1.1.
  random_ = random_ * 1664525u + 1013904223u;
  return 0.9f + 0.2f * float(random_ >> 8) / float(1u << 24);
}

void PlayerSounds::OnPhysicsStep() {
  // The controller has stepped first (it sits before this on the body): its ground test and jump
  // are this step's.
  if (!controller_ || !body_) return;
  const glm::vec3 v = body_->velocity();
  const bool grounded = controller_->grounded() && !controller_->flying();

  if (controller_->jumps() != jumps_seen_) {
    jumps_seen_ = controller_->jumps();
    SoundSource::PlayFlat("gen:jump", volume * 0.8f, Vary());
  }
  // fall_speed_ still holds the previous step's value here, because contact may already have
  // stopped the body. With landing_speed 3, a 6 m/s fall gives 6 / 12 = 0.5 of the volume.
  if (grounded && !was_grounded_ && fall_speed_ >= landing_speed) {
    const float hard = std::clamp(fall_speed_ / (landing_speed * 4.f), 0.25f, 1.f);
    SoundSource::PlayFlat("gen:land", volume * hard, Vary());
    ++landings_;
    walked_ = 0;
  }
  was_grounded_ = grounded;
  fall_speed_ = grounded ? 0.f : std::max(0.f, -v.y);

  const float speed = std::hypot(v.x, v.z);
  if (!grounded || speed < min_speed) {
    walked_ = stride * 0.5f;  // the first step of a walk comes half a stride in
    return;
  }
  walked_ += speed * Time::step();
  const float pace = std::clamp(speed / 6.f, 0.5f, 1.5f);  // sprinting takes longer strides
  // At 6 m/s a step comes every 1.7 m, at 9 m/s every 1.7 * sqrt(1.5), about 2.08 m.
  if (walked_ < stride * std::sqrt(pace)) return;
  walked_ = 0;
  ++steps_;
  SoundSource::PlayFlat("gen:footstep", volume * std::clamp(0.5f + speed / 12.f, 0.5f, 1.f), Vary());
}

}  // namespace game
