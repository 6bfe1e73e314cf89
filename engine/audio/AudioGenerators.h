#pragma once
// Sounds made from code, so the game has real sound without outside assets. Loops are seamless
// (their noise is cross-faded over the seam, their tones complete whole cycles).
//
//   thruster   2 s loop: a rocket roar of low-passed noise over a rumble, with a slow flutter
//   hover_hum  1 s loop: a beating 110 Hz hum with harmonics and a breath of noise
//   explosion  2.5 s: a crack, a falling low-passed boom, a sinking thump and a rumbling tail
//   tool_shot  0.35 s: a bright falling zap over a short noise snap
//   fuse_hiss  1.5 s loop: a sputtering high hiss with crackles
//   engine     1 s loop: a 40 Hz combustion pulse train through a resonant filter; its pitch
//              follows SoundSource::pitch (1 = idle)
//   click      40 ms interface click; click_low is its softer, lower twin; hover a faint tick
//   footstep, jump, land                     the player's body (under 0.4 s each)
//   impact_wood, impact_metal, impact_rubber, impact_ground
//                                            a prop striking something, by its material
//   spawn, delete, weld, grab, drop, freeze, refuse, undo
//                                            the hand tools' answers (under 0.7 s each)
//   hum        1 s loop: the gravity gun's low hold hum
//   tone:HZ    1 s loop of a pure sine at HZ hertz (440 when no number is given)
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class AudioGenerators {
 public:
  /// Samples per second of every generated clip.
  static constexpr int kSampleRate = 44100;
  /// The samples for a generator name with an optional ":number" argument, or nothing when
  /// no generator has that name.
  static std::optional<std::vector<float>> Generate(std::string_view name);
  /// The generator names, for tools and tests.
  static std::vector<std::string_view> Names();
};

}  // namespace engine
