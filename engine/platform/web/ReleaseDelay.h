#pragma once
// Holds back a key's or mouse button's release that comes before the game has seen its press in a
// frame, so every press is held for at least one frame. Browsers deliver quick clicks, taps on a
// touchpad and short key presses between two frames, and at a low frame rate (a software renderer,
// a busy phone) most of them would otherwise be pressed and released in one frame, which the
// interface and the tools do not all take as a click.
#include <vector>

namespace engine {

class ReleaseDelay {
 public:
  /// What a held-back release lifts: a key (its KeyCode) or a mouse button (0 left, 1 right, 2 middle).
  struct Release {
    bool key = false;
    int code = 0;
    bool operator==(const Release&) const = default;
  };

  /// A press is about to be fed to the game (seen in the coming frame); true when a held-back
  /// release of the same key or button must be fed before it (pressed again before it came out).
  bool Pressed(Release what);
  /// Whether the release of `what` must wait because the game has not yet seen its press; when so,
  /// it is kept and comes out of Due at the start of the frame after the one that sees the press.
  bool Defer(Release what);
  /// At the start of each frame, before the game reads its input: the held-back releases whose
  /// press the game saw in the previous frame, to be fed now.
  std::vector<Release> Due();
  /// The releases of every held-back release and of every press the game has not yet seen, at once
  /// (when everything held is released: feeding them leaves nothing stuck); nothing is pending after.
  std::vector<Release> TakeAll();

 private:
  std::vector<Release> pressed_;  // presses fed since the last frame started
  std::vector<Release> waiting_;  // releases of those presses
  std::vector<Release> due_;      // releases whose press the game sees in the frame now starting
};

}  // namespace engine
