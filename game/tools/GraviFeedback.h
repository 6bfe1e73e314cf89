#pragma once
// What the gravity gun shows and sounds like, beside the gun (GraviPushka) on its object: the prop
// under the crosshair that a grab would take glows; while the gun holds a prop a beam bends from
// the muzzle to the point it holds (a chain of glowing sprites, brighter at both ends, that bends
// when the prop lags behind the aim) and a low hum plays, rising as the prop lags; a grab, a drop
// and a freeze each have their sound, and a frozen prop keeps an icy edge while it stays frozen.
// It watches the gun's state each frame and changes nothing of what the gun does.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/ParticleSource.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class SoundSource;
}

namespace game {

class GraviPushka;

class GraviFeedback : public engine::Component, public engine::ParticleSource {
  ENGINE_COMPONENT(GraviFeedback)
 public:
  static void Reflect(engine::Reflector<GraviFeedback>& r);

  /// The gun watched (taken from the same object when unset).
  engine::Ref<GraviPushka> gun;
  /// Where the beam leaves the gun model (the gun's own object when unset).
  engine::Ref<engine::Transform> muzzle;
  /// The looping hum while holding; it also plays the grab, drop and freeze sounds.
  engine::Ref<engine::SoundSource> hum;
  /// The beam's linear colour (additive; above 1 glows), its core's and its width in metres.
  glm::vec4 beam_color{1.f, 0.55f, 0.18f, 0.5f};
  glm::vec4 core_color{1.f, 0.92f, 0.7f, 0.9f};
  float beam_width = 0.05f;

  /// Whether the beam shows (the gun holds a prop).
  bool beam() const { return !points_.empty(); }
  /// The beam's curve as last drawn, muzzle first (world metres).
  const std::vector<glm::vec3>& beam_points() const { return points_; }

  void OnCreate() override;
  /// Frozen props the map starts with (rebuilt from a save) get their look.
  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void CollectSprites(std::vector<engine::ParticleSprite>& out) const override;
  engine::ParticleBlend blend() const override { return engine::ParticleBlend::Additive; }
  engine::ParticleShape shape() const override { return engine::ParticleShape::SoftCircle; }
  int layer() const override;

 private:
  /// Sounds and the frozen look when a hold begins or ends.
  void Follow();
  /// The beam's curve from the muzzle to the held point.
  void BendBeam();
  /// The held point on the prop, world metres.
  glm::vec3 HeldPoint() const;

  bool held_ = false;
  engine::Ref<engine::SceneObject> held_object_;
  std::vector<glm::vec3> points_;
  float clock_ = 0;
};

}  // namespace game
