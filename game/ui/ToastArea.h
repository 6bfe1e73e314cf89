#pragma once
// The one place notices show: a column of small toasts at the top of the screen, above the
// crosshair. Notices posted anywhere (game/core/Notices.h) are taken in order; at most `max_shown`
// show at once, one under another, each for its seconds and then fading out, after which the ones
// below slide up into its place (toasts never overlap). A notice posted again while it shows is given its time again instead of showing twice.
// Toasts keep time in real seconds, so they fade while the game is paused too.
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
class GroupAlpha;
class RectLayout;
class Text;
}  // namespace engine

namespace game {

class ToastArea : public engine::Component {
  ENGINE_COMPONENT(ToastArea)
 public:
  static void Reflect(engine::Reflector<ToastArea>& r);

  /// One toast, copied for each shown notice: a child with a RectLayout anchored at the top, a
  /// Text below it and a GroupAlpha (added when missing); kept inactive.
  engine::Ref<engine::SceneObject> row;
  /// Toasts shown at once; later notices wait.
  int max_shown = 3;
  /// Canvas units between two toasts.
  float spacing = 6.f;
  /// Canvas units of a toast's width beyond its text's.
  float padding = 36.f;
  /// Seconds a toast takes to fade in, and to fade out.
  float fade_in = 0.12f, fade_out = 0.35f;

  /// The texts shown now, top first (for the state dump and tests).
  std::vector<std::string> shown() const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  struct Toast {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::RectLayout> layout;
    engine::Ref<engine::GroupAlpha> alpha;
    std::string text;
    /// Seconds shown so far, and the seconds it stays before fading.
    float age = 0, stays = 0;
    /// Its place below the top, canvas units (slides to its slot).
    float y = 0;
  };
  void Show(const std::string& text, float seconds);
  bool Fading(const Toast& t) const { return t.age > t.stays; }
  std::vector<Toast> toasts_;
};

}  // namespace game
