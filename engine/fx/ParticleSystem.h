#pragma once
// Emits, moves and ages particles and hands them to the renderer as camera-facing sprites.
// Simulated in OnFrame with scaled game time (time scale 0 freezes it); each system draws its
// random numbers from its own seeded generator, so a run replays identically.
//
// Emission is along the object's +z inside a cone; ranges are written [min, max]:
//   "ParticleSystem": { "looping": false, "duration": 0.2, "emissionRate": 0,
//     "bursts": [[0, 60], [0.05, 20]],            // [seconds into the cycle, particle count]
//     "startLifetime": [0.6, 1.2], "startSpeed": [2, 9], "startSize": [0.4, 1.0],
//     "coneAngle": 180, "emitRadius": 0.2, "gravityModifier": -0.1, "drag": 2,
//     "sizeOverLife": [0.5, 1.4, 2.0],            // factors spread evenly over the life
//     "colorOverLife": [[1,1,0.8,1], [1,0.5,0.1,0.8], [0.2,0.2,0.2,0]],
//     "simulationSpace": "World", "blendMode": "Additive", "spriteShape": "Smoke",
//     "stopAction": "Destroy" }
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <vector>

#include "engine/render/ParticleSource.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where particles live once emitted: moving with the object, or left behind in the world.
enum class ParticleSimulationSpace { Local, World };
/// What happens to the object when a system has finished (stopped and every particle gone).
enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Component, public ParticleSource {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  static void Reflect(Reflector<ParticleSystem>& r);

  /// Starts playing when the component is enabled.
  bool playOnCreate = true;
  /// Emission repeats every `duration`; otherwise it ends after one cycle.
  bool looping = true;
  /// Seconds in one emission cycle (bursts repeat each cycle).
  float duration = 5.f;
  /// Particles per second emitted continuously.
  float emissionRate = 10.f;
  /// Bursts as [seconds into the cycle, particle count].
  std::vector<glm::vec2> bursts;
  /// Seconds a particle lives, [min, max].
  glm::vec2 startLifetime{1.f, 1.f};
  /// Metres per second at birth, [min, max].
  glm::vec2 startSpeed{5.f, 5.f};
  /// Sprite edge in metres at birth, [min, max].
  glm::vec2 startSize{1.f, 1.f};
  /// Sprite turn at birth in degrees, [min, max].
  glm::vec2 startRotation{0.f, 0.f};
  /// Sprite turn rate in degrees per second, [min, max].
  glm::vec2 rotationSpeed{0.f, 0.f};
  /// Linear RGBA at birth, multiplied by colorOverLife.
  glm::vec4 startColor{1.f};
  /// Half-angle in degrees of the emission cone about +z (180 emits in every direction).
  float coneAngle = 25.f;
  /// Metres from the centre particles are born within: a disc across the cone, or a ball when
  /// the cone is 90 degrees or wider.
  float emitRadius = 0.f;
  /// Multiple of world gravity (9.81 m/s² down) acting on particles; negative rises.
  float gravityModifier = 0.f;
  /// Fraction of velocity lost per second.
  float drag = 0.f;
  /// Size factors spread evenly from birth (first) to death (last); empty means 1.
  std::vector<float> sizeOverLife;
  /// RGBA factors spread evenly from birth to death; empty means white.
  std::vector<glm::vec4> colorOverLife;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleBlend blendMode = ParticleBlend::Additive;
  ParticleShape spriteShape = ParticleShape::SoftCircle;
  ParticleStopAction stopAction = ParticleStopAction::None;
  /// Live particles are capped at this count (and at kParticleLimit).
  int maxParticles = 1000;
  /// No system holds more live particles than this, whatever its settings.
  static constexpr int kParticleLimit = 100000;
  /// Seed of the system's random numbers; 0 takes one from the object's identity.
  int seed = 0;

  /// Starts emitting from the start of a cycle (no effect while emitting).
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Stops emitting and removes every particle.
  void StopAndClear();
  /// Removes every particle.
  void Clear();
  /// Emits `count` particles at once.
  void Emit(int count);
  /// True while emitting or while any particle lives.
  bool isPlaying() const { return playing_; }
  /// True while emitting.
  bool isEmitting() const { return emitting_; }
  /// Live particles.
  int particleCount() const { return int(particles_.size()); }
  /// Seconds into the current emission cycle.
  float time() const { return cycle_time_; }

  void CollectSprites(std::vector<ParticleSprite>& out) const override;
  ParticleBlend blend() const override { return blendMode; }
  ParticleShape shape() const override { return spriteShape; }
  int layer() const override;

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

  /// Advances the simulation by `seconds` of game time (OnFrame calls it with the frame's time).
  void Simulate(float seconds);

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;
    float spin;
  };
  float Random();
  float Range(const glm::vec2& r) { return r.x + (r.y - r.x) * Random(); }
  void Spawn(float age);
  int Room() const;                       // particles that may still be born
  int SpawnCount(float count) const;      // `count` rounded and cut to the room left
  void EmitSpan(float from, float to, float after);
  void Finish();

  std::vector<Particle> particles_;
  uint64_t rng_ = 0;
  bool emitting_ = false;
  bool playing_ = false;
  float cycle_time_ = 0.f;
  float emit_credit_ = 0.f;
  float frame_dt_ = 0.f;
  glm::vec3 last_position_{0.f};
  glm::vec3 frame_position_{0.f};
  glm::quat frame_rotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleSimulationSpace, "Local", "World")
ENGINE_ENUM_NAMES(engine::ParticleStopAction, "None", "Disable", "Destroy")
ENGINE_ENUM_NAMES(engine::ParticleBlend, "Alpha", "Additive")
ENGINE_ENUM_NAMES(engine::ParticleShape, "SoftCircle", "Smoke", "Spark", "Flame")
