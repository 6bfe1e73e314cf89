#pragma once
// A world with an 800 × 600 screen and a canvas at scale 1 (canvas units are pixels), and helpers
// to place elements by their screen rectangle and to drive the mouse and touches frame by frame.
#include <string>

#include "engine/host/Screen.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RectLayout.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

class UiFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    canvas = Make("Canvas");
    canvas->Add<engine::RectLayout>();
    canvas->Add<engine::Canvas>();
  }

  /// An element whose rectangle is x, y, w, h in parent units from the parent's lower-left corner.
  engine::RectLayout* Element(const char* name, glm::vec4 r, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* go = Make(name, parent ? parent : canvas);
    auto* rt = go->Add<engine::RectLayout>();
    rt->anchorMin = rt->anchorMax = glm::vec2(0.f);
    rt->pivot = glm::vec2(0.f);
    rt->offset = {r.x, r.y};
    rt->sizeOffset = {r.z, r.w};
    return rt;
  }
  engine::Image* ImageAt(const char* name, glm::vec4 r, engine::SceneObject* parent = nullptr) {
    return Element(name, r, parent)->scene_object()->Add<engine::Image>();
  }

  void MouseTo(glm::vec2 p) { engine::Input::FeedMousePosition(p); }
  /// Moves, presses and releases the mouse over two frames.
  void Click(glm::vec2 p) {
    MouseTo(p);
    engine::Input::FeedMouseButton(0, true);
    Frames(1);
    engine::Input::FeedMouseButton(0, false);
    Frames(1);
  }
  void Touch(int id, engine::TouchPhase phase, glm::vec2 p) { engine::Input::FeedTouch(id, phase, p); }

  engine::SceneObject* canvas = nullptr;
};

}  // namespace testing_support
