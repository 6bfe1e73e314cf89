#pragma once
// The engine sound of a car: a looping clip on an SoundSource of the same object whose pitch
// follows the CarController's revs.
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class CarController;
class SoundSource;

class CarAudio final : public Component {
  ENGINE_COMPONENT(CarAudio)
 public:
  static void Reflect(Reflector<CarAudio>& r);

  /// The engine clip's content name.
  std::string engineSound = "gen:engine";
  /// Pitch at idle and at full revs (playback speed factors).
  float lowPitch = 0.8f;
  float highPitch = 2.5f;
  /// Loudness 0..1 while the engine runs.
  float volume = 0.7f;
  /// Starts the sound on the object's SoundSource (added if missing) or restarts it.
  void StartSound();
  /// Stops it.
  void StopSound();
  /// Whether the engine sound was started and not stopped.
  bool playing() const { return playing_; }
  /// The pitch given to the sound, from the revs.
  float pitch() const { return pitch_; }

  void OnFrame() override;
  void OnDeactivate() override;

 private:
  SoundSource* Source();
  bool playing_ = false;
  float pitch_ = 1.f;
};

}  // namespace engine
