#pragma once
// Plays a sound from its object: 2D, 3D (placed at the object, falling off with distance) or a
// blend of the two. The playback clock runs in real frame time at the source's pitch (time scale
// does not stop sound) and is the same with and without a sound device, so game logic that waits
// for a sound behaves identically on a server.
//
// Content: "sound" names the sound as described in Sound.h ("gen:thruster", "sounds/x.wav").
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/scene/Component.h"

namespace engine {

class Voice;

class SoundSource : public Component {
  ENGINE_COMPONENT(SoundSource)
 public:
  SoundSource();
  ~SoundSource() override;
  static void Reflect(Reflector<SoundSource>& r);

  /// The sound's content name (Sound.h); read again by the next Play after a change.
  std::string sound;
  /// Starts again from the beginning at the sound's end.
  bool loop = false;
  /// Loudness factor 0..1.
  float volume = 1.f;
  /// Playback speed factor (2 = an octave up and twice as fast); 0 holds the sound.
  float pitch = 1.f;
  /// 0 = heard the same everywhere (interface, music), 1 = placed at the object with falloff.
  float spatial = 0.f;
  /// Metres within which a 3D sound is at full volume.
  float minDistance = 1.f;
  /// Metres at which a 3D sound has faded to silence.
  float maxDistance = 500.f;
  /// Plays when the component is enabled (on OnCreate and each re-enable).
  bool playOnCreate = true;
  /// Silences the sound without stopping its clock.
  bool mute = false;

  /// Plays the sound from the start (restarting it if it plays).
  void Play();
  /// Stops the sound and rewinds it.
  void Stop();
  /// Holds the sound where it is; Resume carries on.
  void Pause();
  void Resume();
  /// True while the sound plays and is not paused (one-shots not counted).
  bool isPlaying() const;
  /// Seconds into the sound.
  float time() const;
  void SetTime(float seconds);

  /// Plays a sound once over whatever plays, with this source's settings, at `volume_scale`.
  void PlayOnce(const std::string& sound_name, float volume_scale = 1.f);
  void PlayOnce(std::shared_ptr<const Sound> one_shot, float volume_scale = 1.f);
  /// Plays a sound once at a world position in 3D, owned by no object, at `pitch` (1 = as made).
  static void PlayAt(const std::string& sound_name, const glm::vec3& position, float volume = 1.f,
                     float pitch = 1.f);
  /// Plays a sound once the same everywhere (the interface's sounds), owned by no object.
  static void PlayFlat(const std::string& sound_name, float volume = 1.f, float pitch = 1.f);

  /// The resolved sound, or null.
  std::shared_ptr<const Sound> resolved_sound();
  /// Uses a sound made in code (registering it by name so copies find it too).
  void SetSound(std::shared_ptr<const Sound> c);

  /// Distance falloff factor 0..1 for a listener `distance` metres away: full within minDistance,
  /// then inverse with distance, reaching 0 at maxDistance.
  float Attenuation(float distance) const;
  /// The gain sent to the device last frame, after volume, mute, falloff and the master volume.
  float effectiveGain() const { return effective_gain_; }

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AudioSystem;
  void PlayOnceByName(std::string sound_name) { PlayOnce(sound_name); }
  Voice& voice();

  std::unique_ptr<Voice> voice_;
  std::shared_ptr<const Sound> resolved_;
  std::string resolved_name_;
  float effective_gain_ = 0.f;
};

}  // namespace engine
