/*
 * Drives sliders, toggles and text fields through setters and simulated input, and checks both
 * their state and the events they raise. Input is fed first, then Frames(1) lets the widgets
 * react, and only then are results read; a click or tap needs one frame for the press and another
 * for the release. Listeners append to vectors or bump counters, so the tests can verify how often
 * and in what order events arrive, not just the final values.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleSet.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class WidgetsTest : public testing_support::UiFixture {
 protected:
  /// A 200-unit horizontal slider from x 100 to 300 with a fill and a handle.
  Slider* MakeSlider() {
    Image* bg = ImageAt("Slider", {100, 100, 200, 20});
    auto* slider = bg->scene_object()->Add<Slider>();
    RectLayout* area = Element("Fill Area", {0, 0, 200, 20}, bg->scene_object());
    // Left at zero size because the slider itself stretches the fill to match its value.
    RectLayout* fill = Element("Fill", {0, 0, 0, 0}, area->scene_object());
    fill->scene_object()->Add<Image>();
    slider->fillRect = fill;
    RectLayout* handle = Element("Handle", {0, 0, 20, 0}, area->scene_object());
    // A central pivot puts the middle of the handle, not its corner, at the value's position.
    handle->pivot = glm::vec2(0.5f);
    handle->scene_object()->Add<Image>();
    slider->handleRect = handle;
    // Records into a fixture field because the listener outlives this method. std::get also
    // insists that the event carries a float.
    slider->onValueChanged.AddListener([this](const ArgValue& v) { changes.push_back(std::get<float>(v)); });
    return slider;
  }
  std::vector<float> changes;
};

TEST_F(WidgetsTest, SliderRaisesItsEventOnlyWhenTheValueChanges) {
  Slider* s = MakeSlider();
  s->SetMaxValue(10.f);
  // Drops anything raised during setup, so the totals in the table count from zero.
  changes.clear();
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas can't capture anything; they get the slider as an
    // argument.
    void (*act)(Slider&);
    float value;
    int events;  // total so far
  } steps[] = {
      {"set", [](Slider& s) { s.SetValue(4.f); }, 4.f, 1},
      {"same value again", [](Slider& s) { s.SetValue(4.f); }, 4.f, 1},
      {"above the maximum clamps", [](Slider& s) { s.SetValue(25.f); }, 10.f, 2},
      {"above again: still 10, no event", [](Slider& s) { s.SetValue(12.f); }, 10.f, 2},
      {"without notify", [](Slider& s) { s.SetValueWithoutNotify(3.f); }, 3.f, 2},
      {"whole numbers round", [](Slider& s) { s.SetWholeNumbers(true); s.SetValue(6.4f); }, 6.f, 3},
      {"rounds to the same value", [](Slider& s) { s.SetValue(5.8f); }, 6.f, 3},
      {"lower maximum pulls the value", [](Slider& s) { s.SetMaxValue(5.f); }, 5.f, 4},
  };
  // The steps share one slider and build on each other, so their order matters. For example, the
  // silent change to 3 leaves the total at 2, then 6.4 rounds to 6 and makes it 3, and 5.8 also
  // rounds to 6 and adds nothing.
  for (const Step& st : steps) {
    st.act(*s);
    EXPECT_EQ(s->value(), st.value) << st.what;
    EXPECT_EQ(int(changes.size()), st.events) << st.what;
  }
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndPlacesFillAndHandle) {
  Slider* s = MakeSlider();
  // (150 - 100) / 200 = 0.25 on the slider's initial range of 0 to 1.
  MouseTo({150, 110});  // a quarter along
  Input::FeedMouseButton(0, true);
  Frames(1);
  EXPECT_NEAR(s->value(), 0.25f, 1e-4);
  MouseTo({400, 110});  // dragged past the end
  Frames(1);
  EXPECT_EQ(s->value(), 1.f);
  Input::FeedMouseButton(0, false);
  Frames(1);
  MouseTo({250, 110});
  Frames(1);
  EXPECT_EQ(s->value(), 1.f);  // released: moving does nothing
  // One event for the press and one for the drag; the release and the later move add none.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.f}));

  s->SetValue(0.5f);
  Frames(1);
  UiRect fill = s->fillRect->ScreenRect();
  // Half of the 200-unit track is 100 wide, which puts the handle's centre at 100 + 100 = 200.
  EXPECT_NEAR(fill.width, 100.f, 1e-3);
  EXPECT_NEAR(s->handleRect->ScreenRect().center().x, 200.f, 1e-3);
}

TEST_F(WidgetsTest, SliderValueFromContentIgnoresFieldOrder) {
  // Copies set value before the limits; the limits must not clamp it on the way.
  SceneObject* tmpl = World::Templates().CreateObject("SliderTemplate");
  auto* t = tmpl->Add<Slider>();
  // The maximum is still the initial 1 here, so 7 is out of range until the next line. Clamping
  // too early, on the template or in the copy, would lose it.
  t->SetValue(7.f);
  t->SetMaxValue(10.f);
  SceneObject* copy = World::Clone(*tmpl, canvas->transform());
  EXPECT_EQ(copy->Get<Slider>()->value(), 7.f);
}

TEST_F(WidgetsTest, TogglesFlipOnClickAndGroupsKeepOneOn) {
  SceneObject* group_object = Make("Group", canvas);
  auto* group = group_object->Add<ToggleSet>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The toggles start at x 100, 200 and 300 and are 40 wide, so a click at (220, 120) hits the
    // middle of the second.
    Image* bg = ImageAt(("Toggle" + std::to_string(i)).c_str(), {100.f + 100.f * i, 100, 40, 40});
    auto* t = bg->scene_object()->Add<Toggle>();
    Image* mark = ImageAt("Check", {5, 5, 30, 30}, bg->scene_object());
    t->graphic = mark;
    t->group = group;
    // Set silently, so the log holds only what the clicks cause.
    t->SetIsOnWithoutNotify(i == 0);
    // The index is captured by value because the loop variable changes and ends before the clicks
    // happen.
    t->onValueChanged.AddListener([&log, i](const ArgValue& v) {
      log.push_back(std::to_string(i) + (std::get<bool>(v) ? " on" : " off"));
    });
    toggles.push_back(t);
  }
  Click({220, 120});  // the second one
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  // The toggle being switched off reports before the one being switched on.
  EXPECT_EQ(log, (std::vector<std::string>{"0 off", "1 on"}));
  EXPECT_TRUE(toggles[1]->graphic->enabled());
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  Click({220, 120});  // the last one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  // With this set, the same click that was refused above may leave the group with none on.
  group->allowNone = true;
  Click({220, 120});
  EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(WidgetsTest, TextFieldTakesTypedTextAfterATapAndEndsOnReturn) {
  Image* bg = ImageAt("Field", {100, 100, 300, 40});
  auto* field = bg->scene_object()->Add<TextField>();
  Text* label = Element("Text", {5, 5, 290, 30}, bg->scene_object())->scene_object()->Add<Text>();
  field->textView = label;
  // Counts characters, not bytes: "My förrt" is 8 characters but 9 bytes in UTF-8.
  field->maxLength = 8;
  std::vector<std::string> edits, ends;
  field->onValueChanged.AddListener([&](const ArgValue& v) { edits.push_back(std::get<std::string>(v)); });
  field->onEditEnded.AddListener([&](const ArgValue& v) { ends.push_back(std::get<std::string>(v)); });

  Input::FeedText("ignored");  // not focused yet
  Frames(1);
  EXPECT_EQ(field->text(), "");

  // A tap is a touch that begins and ends at the same spot, with a frame for each phase.
  Touch(4, TouchPhase::Began, {150, 120});
  Frames(1);
  Touch(4, TouchPhase::Ended, {150, 120});
  Frames(1);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(TextField::focused(), field);
  EXPECT_TRUE(Input::text_input_wanted());  // a touch screen shows its keyboard now

  Input::FeedText("My fört");
  Frames(1);
  EXPECT_EQ(field->text(), "My fört");
  // The caret is a byte offset, so after "My fört" it is 8 although there are 7 characters.
  EXPECT_EQ(label->caret, int(field->text().size()));
  Input::FeedKey(KeyCode::Backspace, true);
  Frames(1);
  Input::FeedKey(KeyCode::Backspace, false);
  // Backspace left the 6 characters of "My för", so only "rt" still fits.
  Input::FeedText("rt and more");  // cut at 8 characters
  Frames(1);
  EXPECT_EQ(field->text(), "My förrt");
  Input::FeedKey(KeyCode::Enter, true);
  Frames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::text_input_wanted());
  EXPECT_EQ(ends, (std::vector<std::string>{"My förrt"}));
  // One entry per frame that changed the text; neither the text fed before focus nor Enter adds
  // one.
  EXPECT_EQ(edits, (std::vector<std::string>{"My fört", "My för", "My förrt"}));
  EXPECT_EQ(label->text, "My förrt");
  // -1 means that no caret is shown once the edit is over.
  EXPECT_EQ(label->caret, -1);
}

TEST_F(WidgetsTest, PressingElsewhereEndsTheEdit) {
  Image* bg = ImageAt("Field", {100, 100, 300, 40});
  auto* field = bg->scene_object()->Add<TextField>();
  int ended = 0;
  field->onEditEnded.AddListener([&](const ArgValue&) { ++ended; });
  Click({150, 120});
  ASSERT_TRUE(field->isFocused());
  // The press lands on no element at all, and must still take the focus away, raising the end
  // event just once.
  Click({600, 500});  // nothing there
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, 1);
}

TEST_F(WidgetsTest, WhileAFieldIsEditedItsKeysReachItAlone) {
  Image* bg = ImageAt("Field", {100, 100, 300, 40});
  auto* field = bg->scene_object()->Add<TextField>();
  // Fed before the click, so the game sees this key go down before the field takes the keyboard.
  Input::FeedKey(KeyCode::KeyW, true);  // held from before the edit
  Click({150, 120});
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::keyboard_taken());

  // Space and D are among these because the Jump button and the Horizontal axis are checked below.
  for (KeyCode k : {KeyCode::KeyZ, KeyCode::Digit1, KeyCode::Space, KeyCode::Tab, KeyCode::KeyD})
    Input::FeedKey(k, true);
  // Characters arrive separately from key presses, so the field gains exactly "z1 " and nothing
  // from Tab or D.
  Input::FeedText("z1 ");
  Frames(1);
  for (KeyCode k : {KeyCode::KeyZ, KeyCode::Digit1, KeyCode::Space, KeyCode::Tab, KeyCode::KeyD}) {
    EXPECT_FALSE(Input::KeyPressed(k)) << KeyName(k);
    EXPECT_FALSE(Input::KeyHeld(k)) << KeyName(k);
  }
  EXPECT_FALSE(Input::Button("Jump"));
  EXPECT_EQ(Input::RawAxis("Horizontal"), 0) << "D moves nothing";
  EXPECT_TRUE(Input::KeyHeld(KeyCode::KeyW)) << "a key held from before stays held";
  EXPECT_EQ(field->text(), "z1 ");
  for (KeyCode k : {KeyCode::KeyZ, KeyCode::Digit1, KeyCode::Space, KeyCode::Tab, KeyCode::KeyD})
    Input::FeedKey(k, false);
  // Released along with the others, to compare a key the game saw held with keys it never saw.
  Input::FeedKey(KeyCode::KeyW, false);
  Frames(1);
  EXPECT_TRUE(Input::KeyReleased(KeyCode::KeyW)) << "its release shows";
  EXPECT_FALSE(Input::KeyReleased(KeyCode::KeyZ)) << "a key the game never saw held is not released either";

  Input::FeedKey(KeyCode::Escape, true);
  Frames(1);
  EXPECT_FALSE(field->isFocused()) << "Escape ends the edit";
  EXPECT_FALSE(Input::KeyPressed(KeyCode::Escape)) << "and does nothing else";
  // The keyboard is checked as free only after Escape is up and a further frame has run.
  Input::FeedKey(KeyCode::Escape, false);
  Frames(1);
  EXPECT_FALSE(Input::keyboard_taken());
  Input::FeedKey(KeyCode::KeyZ, true);
  Frames(1);
  EXPECT_TRUE(Input::KeyPressed(KeyCode::KeyZ)) << "the game has the keyboard back";
}

}  // namespace
