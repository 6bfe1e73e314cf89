// Content files: objects, fields, references by path, bindings, and clear errors for mistakes.
#include <gtest/gtest.h>

#include "engine/app/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Binding.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Weld is the widget's default, so the tests read Copy and Delete from their texts to show that a
// value really was set.
enum class Mode { Weld, Delete, Copy };

// A component made for these tests, with a field for each kind of value they load: number, enum,
// object reference, component reference, list and event. Its methods record what they were called
// with, so a test can check which bindings ran and with what argument.
class Widget : public Component {
  ENGINE_COMPONENT(Widget)
 public:
  static void Reflect(Reflector<Widget>& r) {
    r.Field("speed", &Widget::speed)
        .Field("mode", &Widget::mode)
        .Field("target", &Widget::target)
        .Field("partner", &Widget::partner)
        .Field("list", &Widget::list)
        .Field("onClick", &Widget::onClick)
        .Method("Press", &Widget::Press)
        .Method("SetMode", &Widget::SetMode)
        .Method("Pick", &Widget::Pick)
        .Method("Ping", &Widget::Ping);
  }
  float speed = 1;
  Mode mode = Mode::Weld;
  Ref<SceneObject> target;
  Ref<Widget> partner;
  std::vector<Ref<SceneObject>> list;
  Event onClick;
  // Keeps the arguments in call order, which lets a test check the order of bindings as well as
  // their values.
  std::vector<int> pressed;
  SceneObject* picked = nullptr;
  int pings = 0;
  void Press(int n) { pressed.push_back(n); }
  void SetMode(Mode m) { mode = m; }
  void Pick(SceneObject* o) { picked = o; }
  void Ping() { ++pings; }
};
ENGINE_REGISTER_COMPONENT(Widget)

}  // namespace
// The spellings a content file uses for the enum: "Copy" in a field loads as Mode::Copy, while a
// name not listed here, such as "Glue", is reported as an error.
ENGINE_ENUM_NAMES(Mode, "Weld", "Delete", "Copy")

namespace {

class ContentLoaderTest : public testing_support::SceneFixture {
 protected:
  // Returns the first top-level object of the text, "Panel" in the first test; the others are
  // found by path. The name "test.json" is what error messages show as the file.
  SceneObject* Build(const std::string& text) {
    return ContentLoader::BuildObjects(text, "test.json", scene());
  }
  /// Errors a build reports (quietly).
  int ErrorsOf(const std::string& text) {
    Log::SetQuiet(true);
    // The count keeps running from one build to the next, so the errors of this build are the
    // difference.
    int before = ContentLoader::ErrorCount();
    Build(text);
    Log::SetQuiet(false);
    return ContentLoader::ErrorCount() - before;
  }
};

// Panel's fields name "Panel/Button" and "Other" before the text describes either, so references
// must resolve to objects that come later.
TEST_F(ContentLoaderTest, BuildsObjectsWithFieldsAndReferencesByPath) {
  SceneObject* root = Build(R"([
    {"name": "Panel", "position": [1, 2, 3], "euler": [0, 90, 0], "layer": 8, "tag": "WeldObject",
     "components": [{"type": "Widget", "fields": {"speed": 2.5, "mode": "Copy", "target": "Panel/Button",
                                                  "partner": "Other", "list": ["Other", "Panel/Button", null]}}],
     "children": [{"name": "Button", "active": false}]},
    {"name": "Other", "components": [{"type": "Widget", "enabled": false}]}
  ])");
  ASSERT_NE(root, nullptr);
  auto* w = root->Get<Widget>();
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->mode, Mode::Copy);
  EXPECT_EQ(w->target.Get(), scene().FindPath("Panel/Button"));
  // The path names an object, but the field holds a Widget, so the loader has to find that
  // component on it.
  EXPECT_EQ(w->partner.Get(), scene().FindPath("Other")->Get<Widget>());
  ASSERT_EQ(w->list.size(), 3u);
  EXPECT_EQ(w->list[0].Get(), scene().FindPath("Other"));
  // A null in the list keeps its place as an empty reference; it is not dropped, which is why the
  // size is 3.
  EXPECT_FALSE(w->list[2]);
  EXPECT_FALSE(scene().FindPath("Panel/Button")->active_self());
  EXPECT_FALSE(scene().FindPath("Other")->Get<Widget>()->enabled());
  EXPECT_EQ(root->layer, 8);
  EXPECT_NEAR(root->transform()->euler_angles().y, 90, 1e-3);
}

TEST_F(ContentLoaderTest, BindingsCallOperationsWithTheirArgument) {
  SceneObject* root = Build(R"([
    {"name": "Managers", "components": [{"type": "Widget"}]},
    {"name": "Button", "components": [{"type": "Widget", "fields": {"onClick": [
       {"target": "Managers", "component": "Widget", "method": "Press", "arg": 3},
       {"target": "Managers", "component": "Widget", "method": "SetMode", "arg": "Delete"},
       {"target": "Managers", "component": "Widget", "method": "Pick", "arg": "Button"},
       {"target": "Managers", "component": "Widget", "method": "Press", "value": true},
       {"target": "Managers", "component": "Widget", "method": "Ping"}]}}]}
  ])");
  ASSERT_NE(root, nullptr);
  auto* managers = scene().FindPath("Managers")->Get<Widget>();
  auto* button = scene().FindPath("Button")->Get<Widget>();
  int handler_calls = 0;
  // A listener added in code runs alongside the bindings loaded from the file and does not replace
  // them.
  button->onClick.AddListener([&](const ArgValue&) { ++handler_calls; });
  button->onClick.Invoke(9);
  // The binding with "arg": 3 passes its fixed 3 and ignores the 9 given to Invoke, while the one
  // with "value": true passes the event's own 9 on.
  EXPECT_EQ(managers->pressed, (std::vector<int>{3, 9}));
  EXPECT_EQ(managers->mode, Mode::Delete);
  // The text "Button" becomes an object here because Pick takes a SceneObject, just as "Delete"
  // becomes a Mode for SetMode.
  EXPECT_EQ(managers->picked, scene().FindPath("Button"));
  EXPECT_EQ(managers->pings, 1);
  EXPECT_EQ(handler_calls, 1);
}

// A single mistake must count as exactly one error, so a follow-up message caused by the first
// would fail the case too. The texts are single objects without the surrounding array, a form the
// loader also accepts.
TEST_F(ContentLoaderTest, MistakesAreReportedAndNeverFatal) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"unknown object key", R"({"name": "A", "colour": 1})"},
      {"unknown component", R"({"name": "A", "components": [{"type": "Nope"}]})"},
      {"unknown field", R"({"name": "A", "components": [{"type": "Widget", "fields": {"sped": 1}}]})"},
      {"wrong field type", R"({"name": "A", "components": [{"type": "Widget", "fields": {"speed": "fast"}}]})"},
      {"unknown enum name", R"({"name": "A", "components": [{"type": "Widget", "fields": {"mode": "Glue"}}]})"},
      {"dangling reference", R"({"name": "A", "components": [{"type": "Widget", "fields": {"target": "A/Nope"}}]})"},
      {"bad vector", R"({"name": "A", "position": [1, 2]})"},
      {"bad binding", R"({"name": "A", "components": [{"type": "Widget", "fields": {"onClick": [{"method": "Ping"}]}}]})"},
      {"not JSON", R"({"name": "A",)"},
      {"unknown layer", R"({"name": "A", "layer": "Nowhere"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorsOf(c.text), 1) << c.what;
}

TEST_F(ContentLoaderTest, ErrorsNameTheFileAndLine) {
  Log::SetQuiet(true);
  Build("{\n  \"name\": \"A\",\n  \"components\": [{\"type\": \"Widget\",\n    \"fields\": {\"sped\": 1}}]\n}");
  Log::SetQuiet(false);
  ASSERT_FALSE(Log::Recent().empty());
  // The last message logged is the one checked, and a match anywhere in it is enough, so a prefix
  // does no harm.
  EXPECT_NE(Log::Recent().back().find("test.json:4: unknown field \"sped\" of Widget"), std::string::npos)
      << Log::Recent().back();
}

}  // namespace
