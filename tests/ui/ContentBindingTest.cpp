/*
 * Checks that calls bound to interface events, whether in JSON content or in code, reach a
 * component's methods by name with the right argument. A small recording component takes the calls
 * and appends each argument to a list, so both the values and their order can be compared. One
 * test builds a scene from JSON and works a button, a toggle and a press hook; the other clones a
 * template and checks whose component the clone's button calls.
 */
#include <gtest/gtest.h>

#include "engine/app/ContentLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

/// The kind of game component interface bindings call.
class KeyPad final : public Component {
  ENGINE_COMPONENT(KeyPad)
 public:
  static void Reflect(Reflector<KeyPad>& r) {
    // A binding's "method" is matched with these strings, so a rename has to be made here and in
    // the content below together.
    r.Method("ButtonDown", &KeyPad::ButtonDown).Method("SetLight", &KeyPad::SetLight).Method("Held", &KeyPad::Held);
  }
  std::vector<int> pressed;
  std::vector<bool> light;
  std::vector<int> held_by;
  void ButtonDown(int n) { pressed.push_back(n); }
  void SetLight(bool on) { light.push_back(on); }
  void Held(int pointer) { held_by.push_back(pointer); }
};
ENGINE_REGISTER_COMPONENT(KeyPad)

class ContentBindingTest : public testing_support::UiFixture {};

TEST_F(ContentBindingTest, EventsCallTheBoundOperationsWithTheirArguments) {
  SceneObject* root = ContentLoader::BuildObjects(R"([
    {"name": "Managers", "components": [{"type": "KeyPad"}]},
    {"name": "Pad", "components": [{"type": "RectLayout"}, {"type": "Canvas"}], "children": [
      {"name": "Three", "components": [
        {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "offset": [10, 10], "sizeOffset": [100, 50]}},
        {"type": "Image", "fields": {"sprite": "rounded", "type": "NineSlice"}},
        {"type": "Button", "fields": {"onClick": [
          {"target": "Managers", "component": "KeyPad", "method": "ButtonDown", "arg": 3}]}}]},
      {"name": "Light", "components": [
        {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "offset": [200, 10], "sizeOffset": [40, 40]}},
        {"type": "Image"},
        {"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
          {"target": "Managers", "component": "KeyPad", "method": "SetLight", "value": true}]}}]},
      {"name": "Hold", "components": [
        {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "offset": [300, 10], "sizeOffset": [40, 40]}},
        {"type": "Image"},
        {"type": "PointerHooks", "fields": {"onPressed": [
          {"target": "Managers", "component": "KeyPad", "method": "Held", "value": true}]}}]}
    ]}
  ])",
                                                  "ui_binding.json", scene());
  ASSERT_NE(root, nullptr);
  // The object returned is the first of the array, so Managers, with its KeyPad, has to stay
  // first.
  auto* pad = root->Get<KeyPad>();
  Click({50, 30});
  Click({50, 30});
  EXPECT_EQ(pad->pressed, (std::vector<int>{3, 3}));
  // A binding with "arg" passes that constant; one with "value" true passes what the event
  // carries: the toggle's new state here, the pointer's id for the hook below. The toggle starts
  // off, so two clicks give true and then false.
  Click({220, 30});
  Click({220, 30});
  EXPECT_EQ(pad->light, (std::vector<bool>{true, false}));
  Touch(7, TouchPhase::Began, {320, 30});
  Frames(1);
  EXPECT_EQ(pad->held_by, (std::vector<int>{7}));
}

TEST_F(ContentBindingTest, CopiesOfAButtonCallTheirOwnTargets) {
  SceneObject* tmpl = World::Templates().CreateObject("KeyRow");
  SceneObject* target = World::Templates().CreateObject("Keys", tmpl->transform());
  target->Add<KeyPad>();
  SceneObject* key = World::Templates().CreateObject("Key", tmpl->transform());
  auto* rt = key->Add<RectLayout>();
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.f);
  rt->sizeOffset = {50, 50};
  key->Add<Image>();
  auto* b = key->Add<Button>();
  BoundCall call;
  call.target = target;
  call.component = "KeyPad";
  call.method = "ButtonDown";
  call.arg = 9;
  b->onClick.calls.push_back(call);

  // The binding's target lies inside the cloned tree, so the copy's button has to call the copy's
  // Keys; were the pointer kept as it was, the 9 would land in the template's list.
  SceneObject* copy = World::Clone(*tmpl, canvas->transform());
  Click({25, 25});
  EXPECT_EQ(copy->transform()->Find("Keys")->scene_object()->Get<KeyPad>()->pressed, (std::vector<int>{9}));
  EXPECT_TRUE(target->Get<KeyPad>()->pressed.empty());
}

}  // namespace
