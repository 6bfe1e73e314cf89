#pragma once
// Short notices for the player ("Undid: weld", "Pick the second prop", why a press was refused):
// any folder posts one; the interface's toast area at the top of the screen shows them, queued,
// one under another, each fading after a second or two. The board lives in the engine context, so
// a reset empties it; the toast area empties it when a scene makes one.
#include <deque>
#include <string>
#include <vector>

namespace game {

class Notices {
 public:
  /// Seconds a notice stays before it fades.
  static constexpr float kSeconds = 1.8f;

  struct Notice {
    std::string text;
    /// Seconds it stays.
    float seconds = kSeconds;
  };

  /// Posts a notice; the same text already waiting is not queued twice (a notice that shows is
  /// given its time again by the toast area instead of showing twice).
  static void Post(const std::string& text, float seconds = kSeconds);
  /// Takes a notice back that no longer holds ("Pick the second prop" once the weld is made): it
  /// stops waiting, and the toast area fades it out if it shows.
  static void Withdraw(const std::string& text);
  /// Takes the texts withdrawn since the last call (the toast area fades them).
  static std::vector<std::string> TakeWithdrawn();
  /// Takes the oldest waiting notice out; false when none waits.
  static bool Take(Notice& out);
  /// Notices waiting to be shown, oldest first.
  static const std::deque<Notice>& Waiting();
  /// Drops every waiting notice.
  static void Clear();
};

}  // namespace game
