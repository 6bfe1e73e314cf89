/*
 * Reads and writes the player's choices as integers in the preferences store and caches none of
 * them here. Volume and field of view are clamped both when written and when read. The sound
 * setters and ForgetAll finish with ApplySound, which works out the listener volume afresh from
 * both sound keys.
 */
#include "game/core/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Listener.h"
#include "engine/host/Host.h"
#include "engine/host/Preferences.h"
#include "engine/host/Screen.h"

namespace game {

using engine::Preferences;

namespace {
bool Flag(const char* key, bool fallback) { return Preferences::GetInt(key, fallback ? 1 : 0) != 0; }
void SetFlag(const char* key, bool on) { Preferences::SetInt(key, on ? 1 : 0); }
}  // namespace

int PlayerSettings::Volume() { return std::clamp(Preferences::GetInt(kVolumeKey, kDefaultVolume), 0, 100); }

void PlayerSettings::SetVolume(int percent) {
  Preferences::SetInt(kVolumeKey, std::clamp(percent, 0, 100));
  ApplySound();
}

bool PlayerSettings::SoundOn() { return Flag(kSoundKey, true); }

void PlayerSettings::SetSoundOn(bool on) {
  SetFlag(kSoundKey, on);
  ApplySound();
}

// Muting leaves the stored volume alone, so turning sound back on restores it: at 40 percent the
// listener goes from 0.4 to 0 and back to 0.4.
void PlayerSettings::ApplySound() { engine::Listener::SetVolume(SoundOn() ? float(Volume()) / 100.f : 0.f); }

float PlayerSettings::FieldOfView(float scene_value) {
  if (!Preferences::Has(kFieldOfViewKey)) return scene_value;
  return float(std::clamp(Preferences::GetInt(kFieldOfViewKey), kMinFieldOfView, kMaxFieldOfView));
}

void PlayerSettings::SetFieldOfView(float degrees) {
  // Converting NaN to int is undefined in C++, so it is dropped before the cast.
  if (std::isnan(degrees)) return;
  // Adding 0.5 rounds to the nearest degree: 72.6 is stored as 73, while 30 is raised to 50.
  Preferences::SetInt(kFieldOfViewKey, std::clamp(int(degrees + 0.5f), kMinFieldOfView, kMaxFieldOfView));
}

bool PlayerSettings::InvertLook(bool scene_value) { return Flag(kInvertLookKey, scene_value); }
void PlayerSettings::SetInvertLook(bool inverted) { SetFlag(kInvertLookKey, inverted); }
bool PlayerSettings::ShowHelp() { return Flag(kShowHelpKey, true); }
void PlayerSettings::SetShowHelp(bool shown) { SetFlag(kShowHelpKey, shown); }
bool PlayerSettings::FrameTime() { return Flag(kFrameTimeKey, true); }
void PlayerSettings::SetFrameTime(bool shown) { SetFlag(kFrameTimeKey, shown); }
bool PlayerSettings::Fullscreen() { return FullscreenOffered() && Flag(kFullscreenKey, false); }

void PlayerSettings::SetFullscreen(bool on) {
  if (!FullscreenOffered()) return;
  SetFlag(kFullscreenKey, on);
  engine::Screen::SetFullscreen(on);
}

bool PlayerSettings::FullscreenOffered() { return engine::Host::Platform() == engine::Platform::Desktop; }

void PlayerSettings::ForgetAll() {
  for (const char* key : {kVolumeKey, kSoundKey, kFieldOfViewKey, kInvertLookKey, kShowHelpKey, kFrameTimeKey})
    Preferences::Remove(key);
  // Has to come before the key is removed, because Fullscreen() reads it; SetFullscreen(false)
  // stores a 0, which the next line removes.
  if (FullscreenOffered() && Fullscreen()) SetFullscreen(false);
  Preferences::Remove(kFullscreenKey);
  ApplySound();
}

}  // namespace game
