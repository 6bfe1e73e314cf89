#pragma once
// The audio layer's part of the frame: after LateUpdate it moves every playing sound's clock,
// places sources relative to the listener and sends their settings to the device. It joins the
// world when the first source or listener appears.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class AudioSource;
class AudioListener;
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
  /// Sounds played at a point belong to no object and end with the scene.
  void SceneUnloading(Scene& scene) override;

  /// The listener's world pose as of the last frame (or the last Refresh).
  glm::vec3 listener_position() const { return listener_position_; }
  glm::quat listener_rotation() const { return listener_rotation_; }
  /// One-shot sounds still playing.
  size_t one_shot_count() const { return one_shots_.size(); }
  /// Finds the listener again and sends every source's state now.
  void Refresh();

  // Used by AudioSource and AudioListener.
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void Add(AudioListener* listener);
  void Remove(AudioListener* listener);
  void PlayOneShot(AudioSource* owner, std::shared_ptr<const AudioClip> clip, float volume_scale);
  void PlayAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position, float volume);
  void StopOneShotsOf(const AudioSource* owner);
  void ApplySource(AudioSource& source);

 private:
  friend class AudioListener;
  struct OneShot;
  void FindListener();
  glm::vec3 ToDevice(const glm::vec3& world, float spatial_blend) const;
  void ApplyOneShot(OneShot& shot);

  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<std::unique_ptr<OneShot>> one_shots_;
  Ref<Component> camera_;
  glm::vec3 listener_position_{0.f};
  glm::quat listener_rotation_{1.f, 0.f, 0.f, 0.f};
  float master_ = 1.f;
};

}  // namespace engine
