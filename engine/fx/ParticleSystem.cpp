/*
 * Simulates particles on the CPU and hands them out as sprites. Each frame Simulate ages and moves
 * the live particles, then emits newborns through EmitSpan and Spawn, and calls Finish once
 * emission has stopped and none are left. Spawn places particles from frame_position_,
 * last_position_, frame_rotation_ and frame_dt_, so these must be current before it runs. Random
 * values come from rng_ in sequence, so adding or reordering draws changes what a given seed
 * produces.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float kPi = 3.14159265358979f;
const glm::vec3 kGravity(0.f, -9.81f, 0.f);

// With three keys and t = 0.75, x is 1.5, giving the midpoint of the second and third keys.
template <class V>
V SampleEven(const std::vector<V>& keys, float t, V none) {
  if (keys.empty()) return none;
  if (keys.size() == 1) return keys[0];
  float x = std::clamp(t, 0.f, 1.f) * float(keys.size() - 1);
  // Capped at the last pair, so t = 1 reaches the final key with f = 1 instead of reading past the
  // end.
  size_t i = std::min(size_t(x), keys.size() - 2);
  float f = x - float(i);
  return keys[i] + (keys[i + 1] - keys[i]) * f;
}
}  // namespace

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
  r.Field("playOnCreate", &ParticleSystem::playOnCreate)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("emitRadius", &ParticleSystem::emitRadius)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag)
      .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
      .Field("colorOverLife", &ParticleSystem::colorOverLife)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("blendMode", &ParticleSystem::blendMode)
      .Field("spriteShape", &ParticleSystem::spriteShape)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("seed", &ParticleSystem::seed)
      .ReadOnly("isPlaying", &ParticleSystem::isPlaying)
      .ReadOnly("particleCount", &ParticleSystem::particleCount)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("StopAndClear", &ParticleSystem::StopAndClear)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", &ParticleSystem::Emit);
}

float ParticleSystem::Random() {
  // SplitMix64: small, fast and well spread from any seed.
  uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, so the result is in [0, 1) and never
  // rounds up to 1.
  return float(z >> 40) / float(1ull << 24);
}

int ParticleSystem::layer() const {
  return scene_object()->layer;
}

void ParticleSystem::OnCreate() {
  // Seeding happens here and not in Play, so playing again continues the sequence. The cast
  // through uint32_t keeps a negative seed from being sign-extended.
  rng_ = seed != 0 ? uint64_t(uint32_t(seed))
                   : (uint64_t(scene_object()->Id().index) << 32 | scene_object()->Id().generation);
}

void ParticleSystem::OnActivate() {
  RegisterSource();
  if (playOnCreate) Play();
}

void ParticleSystem::OnDeactivate() {
  // Particles and emission state are kept, so a system that was emitting resumes where it was when
  // activated again.
  UnregisterSource();
}

void ParticleSystem::Play() {
  if (emitting_) return;
  emitting_ = true;
  playing_ = true;
  cycle_time_ = 0.f;
  emit_credit_ = 0.f;
  // Both positions start at the emitter, so the first newborns are not strewn from wherever it was
  // last simulated. Particles still alive are kept.
  frame_position_ = last_position_ = transform()->position();
  frame_rotation_ = transform()->rotation();
}

void ParticleSystem::Stop() { emitting_ = false; }

// playing_ stays set, so the next Simulate with time to advance finds the system empty and runs
// Finish, stop action included.
void ParticleSystem::StopAndClear() {
  Stop();
  Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  frame_position_ = last_position_ = transform()->position();
  frame_rotation_ = transform()->rotation();
  // With a zero frame time and equal positions, Spawn puts each particle at the emitter's current
  // place.
  frame_dt_ = 0.f;
  count = std::min(count, Room());
  for (int i = 0; i < count; ++i) Spawn(0.f);
  // Lets Finish run after these particles die, even if Play was never called.
  if (!particles_.empty()) playing_ = true;
}

int ParticleSystem::Room() const {
  // The outer max covers maxParticles being negative or lowered below the live count: a limit of
  // 50 with 80 alive gives 0.
  return std::max(0, std::min(maxParticles, kParticleLimit) - int(particles_.size()));
}

// With room for 20, a count of 60 gives 20 and 7.6 gives 8; negative counts and NaN give 0.
int ParticleSystem::SpawnCount(float count) const {
  // Compared as floats first: a count beyond int range (or NaN) is never converted.
  const float room = float(Room());
  const float whole = std::round(count);
  return whole >= room ? int(room) : whole > 0.f ? int(whole) : 0;
}

// `age` is how long the particle has already lived by the end of this frame.
void ParticleSystem::Spawn(float age) {
  if (Room() == 0) return;
  Particle p;
  p.lifetime = std::max(0.f, Range(startLifetime));
  // A particle that would be born and die within the frame is not added, nor is one with zero
  // lifetime.
  if (age >= p.lifetime) return;
  float cos_max = std::cos(std::clamp(coneAngle, 0.f, 180.f) * kPi / 180.f);
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
  // crowding its axis. At 180 degrees cos_max is -1, which covers the whole sphere.
  float cos_theta = 1.f - (1.f - cos_max) * Random();
  float sin_theta = std::sqrt(std::max(0.f, 1.f - cos_theta * cos_theta));
  float phi = 2.f * kPi * Random();
  glm::vec3 direction(sin_theta * std::cos(phi), sin_theta * std::sin(phi), cos_theta);

  glm::vec3 offset(0.f);
  if (emitRadius > 0.f) {
    float a = 2.f * kPi * Random();
    // The roots below keep density even, since volume grows with the cube of the radius and area
    // with its square: u = 0.25 lands at half the disc's radius.
    float u = Random();
    if (coneAngle >= 90.f) {
      float z = 2.f * Random() - 1.f;
      float s = std::sqrt(std::max(0.f, 1.f - z * z));
      offset = glm::vec3(s * std::cos(a), s * std::sin(a), z) * (emitRadius * std::cbrt(u));
    } else {
      offset = glm::vec3(std::cos(a), std::sin(a), 0.f) * (emitRadius * std::sqrt(u));
    }
  }
  glm::vec3 velocity = direction * Range(startSpeed);
  glm::vec3 gravity = kGravity * gravityModifier;
  if (simulationSpace == ParticleSimulationSpace::World) {
    // Newborns are spread along the emitter's path this frame, leaving a trail behind it.
    float birth_fraction = frame_dt_ > 0.f ? std::clamp(1.f - age / frame_dt_, 0.f, 1.f) : 1.f;
    glm::vec3 origin = glm::mix(last_position_, frame_position_, birth_fraction);
    p.position = origin + frame_rotation_ * offset;
    p.velocity = frame_rotation_ * velocity;
  } else {
    p.position = offset;
    p.velocity = velocity;
    gravity = glm::inverse(frame_rotation_) * gravity;
  }
  p.size = Range(startSize);
  p.rotation = Range(startRotation);
  p.spin = Range(rotationSpeed);
  p.age = age;
  // Catches the newborn up in one step, with the same gravity and drag formula as Simulate.
  p.velocity = (p.velocity + gravity * age) * std::max(0.f, 1.f - drag * age);
  p.position += p.velocity * age;
  p.rotation += p.spin * age;
  particles_.push_back(p);
}

void ParticleSystem::EmitSpan(float from, float to, float after) {
  // `from`..`to` is a stretch of cycle time; `after` is how much of the frame follows it.
  auto birth = [&](float cycle_time) { Spawn(to - cycle_time + after); };
  for (const glm::vec2& burst : bursts) {
    // The half-open range fires a burst on a frame boundary once, not in both frames. A burst at
    // or past the cycle's end is not reached.
    if (burst.x >= from && burst.x < to) {
      const int count = SpawnCount(burst.y);
      for (int i = 0; i < count; ++i) birth(burst.x);
    }
  }
  float seconds = to - from;
  // What cannot fit is dropped, so an absurd rate costs no more than filling the system.
  emit_credit_ = std::min(emit_credit_ + std::max(0.f, emissionRate) * seconds, float(Room()) + 1.f);
  int n = int(emit_credit_);
  emit_credit_ -= float(n);
  // Births sit at the middle of equal slots: two in 0.1 s fall at 0.025 and 0.075.
  for (int j = 0; j < n; ++j) birth(from + seconds * (float(j) + 0.5f) / float(n));
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  frame_dt_ = dt;
  frame_position_ = transform()->position();
  frame_rotation_ = transform()->rotation();

  glm::vec3 gravity = kGravity * gravityModifier;
  // Local particles are stored in the object's frame, so world down is turned into it and they
  // still fall down when the object tilts.
  if (simulationSpace == ParticleSimulationSpace::Local) gravity = glm::inverse(frame_rotation_) * gravity;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor at 0 stops a long frame from reversing
  // it.
  float keep = std::max(0.f, 1.f - drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so order is not kept; `i` stays put because the one moved
      // in has not been updated yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }

  // Emission follows the ageing loop because newborns arrive already advanced; before it, they
  // would be aged twice.
  if (emitting_) {
    // The minimum keeps fmod below from dividing by zero.
    float cycle = std::max(1e-3f, duration);
    float t0 = cycle_time_, t1 = cycle_time_ + dt;
    if (t1 < cycle) {
      EmitSpan(t0, t1, 0.f);
      cycle_time_ = t1;
    } else if (looping) {
      // With a 1 s cycle, t0 = 0.95 and dt = 0.1, rest is 0.05: one span finishes the old cycle
      // and the next starts the new one.
      float rest = std::fmod(t1 - cycle, cycle);  // a frame longer than a cycle emits one cycle
      EmitSpan(t0, cycle, rest);
      EmitSpan(0.f, rest, 0.f);
      cycle_time_ = rest;
    } else {
      EmitSpan(t0, cycle, t1 - cycle);
      cycle_time_ = cycle;
      emitting_ = false;
    }
  }
  // Updated only after emission, since Spawn spreads births between the old and new positions.
  last_position_ = frame_position_;
  if (!emitting_ && particles_.empty() && playing_) Finish();
}

void ParticleSystem::Finish() {
  // Cleared so that the stop action runs once per playthrough; Play or Emit sets it again.
  playing_ = false;
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable:
      scene_object()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      World::Destroy(scene_object());
      break;
  }
}

void ParticleSystem::OnFrame() {
  Simulate(Time::frame());
}

void ParticleSystem::CollectSprites(std::vector<ParticleSprite>& out) const {
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  glm::mat4 to_world = local ? transform()->LocalToWorld() : glm::mat4(1.f);
  out.reserve(out.size() + particles_.size());
  for (const Particle& p : particles_) {
    float t = p.age / std::max(1e-6f, p.lifetime);
    ParticleSprite s;
    // The w of 1 applies the object's translation to positions; velocities below use 0 and take
    // only its rotation and scale.
    s.position = local ? glm::vec3(to_world * glm::vec4(p.position, 1.f)) : p.position;
    s.size = p.size * SampleEven(sizeOverLife, t, 1.f);
    s.color = startColor * SampleEven(colorOverLife, t, glm::vec4(1.f));
    s.rotation = p.rotation;
    s.velocity = local ? glm::vec3(to_world * glm::vec4(p.velocity, 0.f)) : p.velocity;
    out.push_back(s);
  }
}

}  // namespace engine
