#pragma once
// The audio layer's part of the frame: after OnLateFrame it moves every playing sound's clock,
// places sources relative to the listener and sends their settings to the device. It joins the
// world when the first source or listener appears.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/Object.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class SoundSource;
class Listener;
class Component;
class Voice;

class AudioSystem final : public EngineSystem, public ContextModule {
 public:
  /// The audio system of the engine context, added to the world on first use.
  static AudioSystem& Get();
  AudioSystem();
  ~AudioSystem() override;

  int Order() const override { return 100; }
  void LateFrame() override;
  /// Sounds played at a point belong to no object and end with the scene (flat ones play on).
  void SceneUnloading(Scene& scene) override;

  /// The listener's world pose as of the last frame (or the last Refresh).
  glm::vec3 listener_position() const { return listener_position_; }
  glm::quat listener_rotation() const { return listener_rotation_; }
  /// One-shot sounds still playing.
  size_t one_shot_count() const { return one_shots_.size(); }
  /// One-shot sounds of this clip still playing (a game limiting how many of a kind overlap asks).
  size_t playing_count(const Sound& clip) const;
  /// Finds the listener again and sends every source's state now.
  void Refresh();

  // Used by SoundSource and Listener.
  void Add(SoundSource* source);
  void Remove(SoundSource* source);
  void Add(Listener* listener);
  void Remove(Listener* listener);
  void PlayOnce(SoundSource* owner, std::shared_ptr<const Sound> clip, float volume_scale);
  void PlayAtPoint(std::shared_ptr<const Sound> clip, const glm::vec3& position, float volume, float pitch = 1.f);
  void PlayFlat(std::shared_ptr<const Sound> clip, float volume, float pitch = 1.f);
  void StopOneShotsOf(const SoundSource* owner);
  void ApplySource(SoundSource& source);

 private:
  friend class Listener;
  struct OneShot;
  void FindListener();
  glm::vec3 ToDevice(const glm::vec3& world, float spatial_blend) const;
  void ApplyOneShot(OneShot& shot);

  std::vector<Ref<SoundSource>> sources_;
  std::vector<Ref<Listener>> listeners_;
  std::vector<std::unique_ptr<OneShot>> one_shots_;
  Ref<Component> camera_;
  glm::vec3 listener_position_{0.f};
  glm::quat listener_rotation_{1.f, 0.f, 0.f, 0.f};
  float master_ = 1.f;
};

}  // namespace engine
