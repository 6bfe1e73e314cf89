#pragma once
// Plays a clip from its object: 2D, 3D (placed at the object, falling off with distance) or a
// blend of the two. The playback clock runs in real frame time at the source's pitch (time scale
// does not stop sound) and is the same with and without a sound device, so game logic that waits
// for a sound behaves identically on a server.
//
// Content: "clip" names the clip as described in AudioClip.h ("gen:thruster", "sounds/x.wav").
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Voice;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;
  static void Reflect(Reflector<AudioSource>& r);

  /// The clip's content name (AudioClip.h); read again by the next Play after a change.
  std::string clip;
  /// Starts again from the beginning at the clip's end.
  bool loop = false;
  /// Loudness factor 0..1.
  float volume = 1.f;
  /// Playback speed factor (2 = an octave up and twice as fast); 0 holds the sound.
  float pitch = 1.f;
  /// 0 = heard the same everywhere (interface, music), 1 = placed at the object with falloff.
  float spatialBlend = 0.f;
  /// Metres within which a 3D sound is at full volume.
  float minDistance = 1.f;
  /// Metres at which a 3D sound has faded to silence.
  float maxDistance = 500.f;
  /// Plays when the component is enabled (on Awake and each re-enable).
  bool playOnAwake = true;
  /// Silences the sound without stopping its clock.
  bool mute = false;

  /// Plays the clip from the start (restarting it if it plays).
  void Play();
  /// Stops the clip and rewinds it.
  void Stop();
  /// Holds the clip where it is; UnPause carries on.
  void Pause();
  void UnPause();
  /// True while the clip plays and is not paused (one-shots not counted).
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  /// Plays a clip once over whatever plays, with this source's settings, at `volume_scale`.
  void PlayOneShot(const std::string& clip_name, float volume_scale = 1.f);
  void PlayOneShot(std::shared_ptr<const AudioClip> one_shot, float volume_scale = 1.f);
  /// Plays a clip once at a world position in 3D, owned by no object.
  static void PlayClipAtPoint(const std::string& clip_name, const glm::vec3& position, float volume = 1.f);

  /// The resolved clip, or null.
  std::shared_ptr<const AudioClip> clipAsset();
  /// Uses a clip made in code (registering it by name so copies find it too).
  void SetClip(std::shared_ptr<const AudioClip> c);

  /// Distance falloff factor 0..1 for a listener `distance` metres away: full within minDistance,
  /// then inverse with distance, reaching 0 at maxDistance.
  float Attenuation(float distance) const;
  /// The gain sent to the device last frame, after volume, mute, falloff and the master volume.
  float effectiveGain() const { return effective_gain_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  void PlayOneShotMethod(std::string clip_name) { PlayOneShot(clip_name); }
  Voice& voice();

  std::unique_ptr<Voice> voice_;
  std::shared_ptr<const AudioClip> resolved_;
  std::string resolved_name_;
  float effective_gain_ = 0.f;
};

}  // namespace engine
