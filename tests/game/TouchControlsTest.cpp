// The touch controls driven through real pointer events on a canvas: the movement stick's knob and
// the look pad's decay.
#include <gtest/gtest.h>

#include <vector>

#include "game/player/Joystick.h"
#include "game/player/PlatformManager.h"
#include "game/player/TouchPad.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace game;

namespace {

/// Reads the look input in its OnFrame, as the player and the camera sway do.
class LookReader final : public Component {
  ENGINE_COMPONENT(LookReader)
 public:
  static void Reflect(Reflector<LookReader>&) {}
  Ref<PlatformManager> input;
  std::vector<glm::vec2> seen;
  void OnFrame() override { seen.push_back(input->Rotation()); }
};
ENGINE_REGISTER_COMPONENT(LookReader)

class TouchControlsTest : public testing_support::UiFixture {};

TEST_F(TouchControlsTest, TheStickKnobShowsUnderTheFingerFromThePress) {
  struct Case {
    const char* name;
    bool floating;
    bool knob_active_at_start;
  } cases[] = {
      {"floating stick", true, false},
      {"fixed stick, knob hidden at start", false, false},
      {"fixed stick, knob shown at start", false, true},
  };
  for (const Case& c : cases) {
    // The map's layout: a stick over the lower-left quarter, its knob anchored at the corner.
    RectLayout* area = Element("MoveArea", {200, 150, 400, 300});
    area->pivot = glm::vec2(0.5f);  // covers 0..400 × 0..300; a fixed stick rests at its centre
    area->scene_object()->Add<Image>();
    auto* stick = area->scene_object()->Add<Joystick>();
    RectLayout* knob = Element("Knob", {0, 0, 60, 60}, area->scene_object());
    knob->pivot = glm::vec2(0.5f);
    knob->scene_object()->Add<Image>()->takesPointer = false;
    knob->scene_object()->SetActive(c.knob_active_at_start);
    stick->auto_ = c.floating;
    stick->radius = 70;
    stick->JoyModel = knob->scene_object();
    Frames(2);

    const glm::vec2 finger(150, 120);
    Touch(1, TouchPhase::Began, finger);
    Frames(1);
    ASSERT_TRUE(knob->scene_object()->active_self()) << c.name;
    EXPECT_EQ(glm::vec2(knob->transform()->position()), finger) << c.name;
    EXPECT_EQ(knob->ScreenRect().center(), finger) << c.name << ": drawn under the finger";
    Touch(1, TouchPhase::Stationary, finger);
    Frames(1);
    EXPECT_EQ(knob->ScreenRect().center(), finger) << c.name << ": and stays there while the finger rests";

    const glm::vec2 moved = finger + glm::vec2(30, 0);  // within the radius of either rest point
    Touch(1, TouchPhase::Moved, moved);
    Frames(1);
    EXPECT_EQ(knob->ScreenRect().center(), moved) << c.name;
    const glm::vec2 offset = moved - glm::vec2(stick->startpos);
    EXPECT_LT(glm::length(stick->joydelta - glm::normalize(glm::vec3(offset.x, 0, offset.y))), 1e-6f) << c.name;
    Touch(1, TouchPhase::Ended, moved);
    Frames(2);
    World::Destroy(area->scene_object());
    Frames(1);
  }
}

TEST_F(TouchControlsTest, TheLookDeltaLastsTheSameFramesForReadersMadeBeforeAndAfterThePad) {
  scene().settings["control"] = "Mobile";
  auto* early = Make("Player")->Add<LookReader>();  // made before the pad, updated first
  auto* input = Make("Managers")->Add<PlatformManager>();
  Image* area = ImageAt("LookPad", {400, 0, 400, 600});
  auto* pad = area->scene_object()->Add<TouchPad>();
  auto* late = Make("Sway")->Add<LookReader>();
  input->touchpad = pad;
  early->input = late->input = input;
  Frames(1);

  Touch(1, TouchPhase::Began, {600, 300});
  Frames(1);
  early->seen.clear();
  late->seen.clear();
  Touch(1, TouchPhase::Moved, {612, 297});  // one drag event of (12, -3), then a still finger
  Frames(1);
  for (int i = 0; i < 4; ++i) {
    Touch(1, TouchPhase::Stationary, {612, 297});
    Frames(1);
  }
  const std::vector<glm::vec2> expected = {{12, 3}, {12, 3}, {12, 3}, {0, 0}, {0, 0}};
  EXPECT_EQ(early->seen, expected);
  EXPECT_EQ(late->seen, expected);
}

}  // namespace
