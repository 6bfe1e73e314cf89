#pragma once
// A thruster fixed onto a weld group: while its push number is held it pushes the group's body
// along its own forward axis, at its own position (so an off-centre thruster also turns the
// group), showing its flame and playing its sound; while its pull number is held it pulls the
// other way with the sound only. It has no body of its own and acts on its root's body. The
// numbers are held per drawn frame, the force acts in every physics step while they are, so a
// second's hold gives a second's impulse whatever the frame rate.
#include "engine/scene/SceneObject.h"

namespace engine {
class SoundSource;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class Thruster : public engine::Component {
  ENGINE_COMPONENT(Thruster)
 public:
  static void Reflect(engine::Reflector<Thruster>& r);

  /// Number (0..9) of the button that pushes; any other number never fires.
  int push_button = 0;
  /// Number (0..9) of the button that pulls.
  int pull_button = 0;
  /// Strength of the push and the pull, newtons.
  float force = 0;
  /// The body the thruster acts on (its weld group's root body).
  engine::Ref<engine::Rigidbody> rig;
  /// The flame, part of the template.
  engine::Ref<engine::ParticleSystem> fire;
  /// The thruster's sound, found on its own object.
  engine::Ref<engine::SoundSource> audio_source;

  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;

  /// Takes the body of the topmost ancestor of its parent (after a weld or its undo).
  void ResetRigdbodyParent();
  /// Held-event handlers: while `n` is the push or pull number, the force acts in the physics
  /// steps up to the next frame.
  void Push(int n);
  void Pull(int n);
  /// Released-event handlers: stop the flame and sound of a push, the sound of a pull.
  void NotPush(int n);
  void NotPull(int n);

  /// The factor on the force: 100 on bodies of mass 1000 (and 500 when pushing), else 1.
  static float HeavyFactor(float mass, bool pushing);

 private:
  /// The body to push, or null after looking up the new one when the body had gone.
  engine::Rigidbody* Body();
  /// Adds ±force × forward (with the heavy-body factor) at the thruster's position for this step.
  void Apply(engine::Rigidbody& body, bool pushing);
  /// Starts (or stops) the flame and the systems beneath it, unless it already is (or is not) burning.
  void ShowFlame(bool shown);
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
  bool inert_ = false;  // no body when it started: never reacts
  /// The frame in which the push (pull) number was last held; -1 once released.
  long push_frame_ = -1, pull_frame_ = -1;
};

}  // namespace game
