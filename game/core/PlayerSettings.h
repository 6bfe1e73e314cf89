#pragma once
// The player's settings kept in the preferences store beside the look sensitivity: the master
// volume and sound on or off, the field of view, inverted look, the help panels, the frame-time
// read-out, and full screen on the desktop. Each reads its stored value or, with nothing stored,
// its default (the field of view and inverted look default to what the scene sets, so a map
// keeps its own until the player chooses). Values read back are held in range, so a damaged
// preferences file cannot set a volume of 900 or a field of view of 0.
namespace game {

class PlayerSettings {
 public:
  // The preferences keys (ints).
  static constexpr const char* kVolumeKey = "MasterVolume";    // percent, 0..100
  static constexpr const char* kSoundKey = "Sound";            // 1 on, 0 off
  static constexpr const char* kFieldOfViewKey = "FieldOfView";  // degrees
  static constexpr const char* kInvertLookKey = "InvertLook";  // 1 inverted
  static constexpr const char* kShowHelpKey = "ShowHelp";      // 1 shown
  static constexpr const char* kFrameTimeKey = "FrameTime";    // 1 shown
  static constexpr const char* kFullscreenKey = "Fullscreen";  // 1 full screen

  static constexpr int kDefaultVolume = 100;
  static constexpr int kMinFieldOfView = 50, kMaxFieldOfView = 100;

  /// Master volume, percent 0..100.
  static int Volume();
  static void SetVolume(int percent);
  static bool SoundOn();
  static void SetSoundOn(bool on);
  /// Gives the sound device the master volume, or silence with sound off.
  static void ApplySound();

  /// The stored field of view in degrees, or `scene_value` with none stored.
  static float FieldOfView(float scene_value);
  static void SetFieldOfView(float degrees);
  /// Whether look is inverted: the stored choice, or `scene_value` with none stored.
  static bool InvertLook(bool scene_value);
  static void SetInvertLook(bool inverted);
  static bool ShowHelp();
  static void SetShowHelp(bool shown);
  static bool FrameTime();
  static void SetFrameTime(bool shown);
  static bool Fullscreen();
  static void SetFullscreen(bool on);
  /// Whether full screen is the player's to choose here (the desktop; a browser or phone decides).
  static bool FullscreenOffered();

  /// Forgets every setting here (the defaults control), the sensitivity aside.
  static void ForgetAll();
};

}  // namespace game
