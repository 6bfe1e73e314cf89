#pragma once
// A free-standing stick of dynamite: its number starts a countdown in game time; at its end the
// explosion effect appears, every body with a collider in the blast radius (a welded group's too,
// through any of its parts) is thrown away from the stick with one impulse, and the stick is
// removed. Removing the stick earlier cancels the blast.
#include <string>

#include "engine/scene/SceneObject.h"

namespace game {

class Dynamite : public engine::Component {
  ENGINE_COMPONENT(Dynamite)
 public:
  static void Reflect(engine::Reflector<Dynamite>& r);

  /// Number (0..9) of the button that sets it off; any other number never fires.
  int butNum = 0;
  /// Seconds of game time between the press and the blast.
  float time = 0;
  /// Strength of the explosion impulse at the centre, newton seconds.
  float force = 0;
  /// Blast radius, metres.
  float radius = 0;
  /// Set once the stick has exploded.
  bool destroy = false;
  /// Name of the explosion effect's template in the resource library.
  std::string explosion_particle;

  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;

  /// Held-event handler: starts one more countdown while `n` is the stick's number.
  void ExplodeEvent(int n);
  /// Countdowns running now.
  int countdowns() const { return countdowns_; }

 private:
  engine::Routine Explode();
  /// Shows the effect, throws the bodies in range and removes the stick.
  void Blast();
  void Subscribe();
  bool subscribed_ = false;
  int countdowns_ = 0;
};

}  // namespace game
