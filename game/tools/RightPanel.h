#pragma once
// The action panel between the player and the hand tools. On touch screens its operations are the
// targets of on-screen buttons (fire, freeze, rotate, farther, nearer); under the keyboard scheme it
// reads the mouse buttons, R and the scroll wheel itself while the cursor is locked (never while a
// menu holds the cursor). It keeps the gravity gun's hold state, tints its buttons while they are
// active, and shows the extra controls only while the gravity gun holds something.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
}

namespace game {

class GraviPushka;
class ToolGun;

class RightPanel : public engine::Component {
  ENGINE_COMPONENT(RightPanel)
 public:
  enum class Mode { GravityGun = 0, ToolGun = 1, FireMode = 2 };
  static void Reflect(engine::Reflector<RightPanel>& r);

  /// Carry distance step per frame while farther or nearer is held, metres: touch and keyboard schemes.
  static constexpr float kMobileStep = 0.1f, kPcStep = 0.5f;

  /// Picture of the fire button; tinted while a hold is in progress.
  engine::Ref<engine::Image> fire_button;
  /// Extra controls shown only while the gravity gun holds something.
  std::vector<engine::Ref<engine::SceneObject>> fire_childs;
  /// Picture of the rotate button; tinted while rotate mode is on.
  engine::Ref<engine::Image> rotate_button;
  /// Which tool fire drives.
  Mode mode = Mode::GravityGun;
  engine::Ref<GraviPushka> gravi_gun;
  engine::Ref<ToolGun> tool_gun;
  /// The gravity gun holds an object (the panel's view of it).
  bool press = false;
  /// The farther control is held.
  bool plus = false;
  /// The nearer control is held.
  bool min = false;
  /// Rotate mode is on.
  bool rotate = false;
  /// Tint of the fire button while holding (r, g, b, a).
  glm::vec4 press_fire_color{1.f};
  /// The fire button's own colour, taken before the first frame.
  glm::vec4 start_fire_color{1.f};
  /// Tint of the rotate button while rotate mode is on.
  glm::vec4 press_rotate_color{1.f};
  /// The rotate button's own colour, taken before the first frame.
  glm::vec4 start_rotate_color{1.f};
  /// The extra controls are shown.
  bool childActive = false;

  void OnStart() override;
  void OnFrame() override;

  /// Fire: grab or release with the gravity gun, or one tool-gun action.
  void FireDown();
  void FireUp() {}
  /// Freezes the held object (gravity gun only).
  void FreezeDown();
  void PlusDown() { plus = true; }
  void PlusUp() { plus = false; }
  void MinDown() { min = true; }
  void MinUp() { min = false; }
  /// Turns rotate mode on or off; while it is on the view holds still and the look input turns the object.
  void RotateDown();
  /// Ends a gravity-gun hold and returns the panel to its idle look; nothing when no hold is in progress.
  void Reset();

 private:
  void ShowExtras(bool shown);
  /// Leaves rotate mode: the gun stops turning the object and the view turns again.
  void EndRotate();
  void Tint(const engine::Ref<engine::Image>& image, const glm::vec4& color);
  /// Under the keyboard scheme: fire, freeze, rotate and the wheel from the mouse and keys.
  void ReadMouseAndKeys();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::RightPanel::Mode, "GravityGun", "ToolGun", "FireMode")
