// Templates that name objects of the scene their copies are placed in ("/Hub"): two placed
// templates linking to each other whatever their order, a scene's own reference into a copy, a
// copy placed by code, a template placed inside another, and a clear error naming the file and the
// line of the placement for a link the scene lacks, one that names two objects, one whose object
// lacks the wanted component and one that is not a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/scene/Binding.h"
#include "engine/scene/World.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Places templates whose references begin with a slash and checks what each one points to
// afterwards. LinkProbe has a field for each kind of link: an object, a component, a list and a
// bound call, whose effect shows in pressed. The fixture writes a small content folder; Load turns
// object texts into a scene file, loads it and returns the new content errors, and Probe fetches a
// component by path. In a template, "/Hub" is looked up in the scene, while "Panel/Button" stays
// within the copy.
class LinkProbe : public Component {
  ENGINE_COMPONENT(LinkProbe)
 public:
  static void Reflect(Reflector<LinkProbe>& r) {
    r.Field("target", &LinkProbe::target)
        .Field("partner", &LinkProbe::partner)
        .Field("list", &LinkProbe::list)
        .Field("onClick", &LinkProbe::onClick)
        .Method("Press", &LinkProbe::Press);
  }
  Ref<SceneObject> target;
  // Written as an object's path as well, but resolved to the LinkProbe on that object, so an
  // object without one cannot satisfy it.
  Ref<LinkProbe> partner;
  std::vector<Ref<SceneObject>> list;
  Event onClick;
  std::vector<int> pressed;
  // Keeps each argument in order, so a test sees both how often it was called and with what.
  void Press(int n) { pressed.push_back(n); }
};
ENGINE_REGISTER_COMPONENT(LinkProbe)

// The hub links to the panel's button and the panel's probe; the panel links back to the hub, to
// its own button and to the scene's "World", and its click calls the hub.
constexpr const char* kHub = R"({"name": "Hub", "components": [{"type": "LinkProbe", "fields":
  {"target": "/Panel/Button", "partner": "/Panel"}}]})";
// The list puts a reference into the copy between two scene links; the tests read it by index, so
// this order matters.
constexpr const char* kPanel = R"({"name": "Panel", "components": [{"type": "LinkProbe", "fields":
  {"partner": "/Hub", "target": "Panel/Button", "list": ["/Hub", "Panel/Button", "/World"],
   "onClick": [{"target": "/Hub", "component": "LinkProbe", "method": "Press", "arg": 3}]}}],
 "children": [{"name": "Button"}]})";

class SceneLinksTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    saved_ = Host::ContentFolder();
    dir_ = testing_support::FreshTempDir("scene_links");
    std::filesystem::create_directories(dir_ / "templates" / "map");
    std::filesystem::create_directories(dir_ / "scenes");
    Host::SetContentFolder(dir_.string());
    Write("templates/Hub.json", kHub);
    Write("templates/map/Panel.json", kPanel);
    // Holds the panel as a nested template, so its scene links are met one placement further in.
    Write("templates/Outer.json", R"({"name": "Outer", "children": [{"template": "map/Panel"}]})");
    // The double slash leaves an empty name between Hub and Button, which makes the reference no
    // valid path.
    Write("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "LinkProbe", "fields": {"target": "/Hub//Button"}}]})");
  }
  void TearDown() override {
    // The folder is deleted last, after the host points elsewhere and the base fixture has been
    // torn down.
    Host::SetContentFolder(saved_);
    SceneFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // The subfolders must exist already, since a stream creates only the file. It closes at the end
  // of the statement, so the loader finds the complete text.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }
  /// Loads a scene of these objects, one a line after the first, and returns its content errors.
  int Load(const std::vector<std::string>& objects) {
    std::string text = "{\"name\": \"Case\", \"objects\": [\n";
    for (size_t i = 0; i < objects.size(); ++i) text += objects[i] + (i + 1 < objects.size() ? ",\n" : "\n");
    Write("scenes/Case.json", text + "]}\n");
    Log::SetQuiet(true);
    const int before = ContentLoader::ErrorCount();
    // Loading has to succeed even when links fail: a broken link costs an error, not the scene.
    EXPECT_TRUE(SceneLoader::LoadSceneNow("Case"));
    Log::SetQuiet(false);
    return ContentLoader::ErrorCount() - before;
  }
  LinkProbe* Probe(const std::string& path) {
    SceneObject* o = scene().FindPath(path);
    // A missing path is recorded with its name before null is returned, so the report says which
    // object was absent.
    EXPECT_TRUE(o) << path;
    return o ? o->Get<LinkProbe>() : nullptr;
  }
  std::filesystem::path dir_;
  std::string saved_;
};

TEST_F(SceneLinksTest, PlacedTemplatesLinkToEachOtherAndToTheScene) {
  // The hub is placed first and the panel last, so the hub's links point forward in the file and
  // the panel's back. The forward ones can be settled only after the later objects exist.
  ASSERT_EQ(Load({R"({"template": "Hub"})", R"({"name": "World", "components": [{"type": "LinkProbe",
                   "fields": {"target": "Panel/Button"}}]})", R"({"template": "map/Panel"})"}),
            0);
  LinkProbe* hub = Probe("Hub");
  LinkProbe* panel = Probe("Panel");
  ASSERT_TRUE(hub && panel);
  SceneObject* button = scene().FindPath("Panel/Button");
  EXPECT_EQ(hub->target.Get(), button) << "a link to a copy placed later in the file";
  EXPECT_EQ(hub->partner.Get(), panel);
  EXPECT_EQ(panel->partner.Get(), hub);
  EXPECT_EQ(panel->target.Get(), button) << "the copy's own references point into the copy";
  ASSERT_EQ(panel->list.size(), 3u);
  EXPECT_EQ(panel->list[0].Get(), hub->scene_object());
  EXPECT_EQ(panel->list[1].Get(), button);
  EXPECT_EQ(panel->list[2].Get(), scene().FindPath("World"));
  EXPECT_EQ(Probe("World")->target.Get(), button) << "the scene's own reference into a copy";
  // Invoked without an argument, so the 3 comes from the template's "arg"; a list of just 3 means
  // the hub was called once.
  panel->onClick.Invoke();
  EXPECT_EQ(hub->pressed, std::vector<int>{3});

  // The stored template keeps its links, written as they were.
  SceneObject* stored = TemplateLibrary::Load("map/Panel");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, "Panel") << "a template's root is named after its file";
  const FieldInfo* partner = TypeOf<LinkProbe>().FindField("partner");
  EXPECT_EQ(partner->to_json(*stored->Get<LinkProbe>(), DumpContext{}), "/Hub");
}

TEST_F(SceneLinksTest, ATemplateInsideATemplateLinksWhenTheOuterOneIsPlaced) {
  // Hub and World are plain roots of the scene, so links from the panel inside Outer have to be
  // looked up from the scene's top, not from Outer.
  ASSERT_EQ(Load({R"({"name": "Hub", "components": [{"type": "LinkProbe"}]})", R"({"name": "World"})",
                  R"({"template": "Outer"})"}),
            0);
  LinkProbe* panel = Probe("Outer/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->partner.Get(), Probe("Hub"));
  EXPECT_EQ(panel->list[2].Get(), scene().FindPath("World"));
}

TEST_F(SceneLinksTest, ACopyPlacedByCodeLinksAtOnceAndSaysWhatTheSceneLacks) {
  // There is a Hub but no World, so of the panel's scene links only "/World" has nothing to find.
  ASSERT_EQ(Load({R"({"name": "Hub", "components": [{"type": "LinkProbe"}]})"}), 0);
  SceneObject* original = TemplateLibrary::Load("map/Panel");
  ASSERT_TRUE(original);
  Log::SetQuiet(true);
  // Emptied so that the line read below can only come from the cloning.
  Log::ClearRecent();
  SceneObject* copy = World::Clone(*original, glm::vec3(0.f), glm::quat(1, 0, 0, 0));
  Log::SetQuiet(false);
  // Read straight after Clone with no frame run in between, so the links have to be settled within
  // that call.
  LinkProbe* panel = copy->Get<LinkProbe>();
  EXPECT_EQ(panel->partner.Get(), Probe("Hub"));
  EXPECT_EQ(panel->list[0].Get(), scene().FindPath("Hub"));
  EXPECT_FALSE(panel->list[2]) << "the scene has no World";
  ASSERT_FALSE(Log::Recent().empty());
  EXPECT_EQ(Log::Recent().back(),
            "[error] a copy of \"Panel\": \"/World\" names nothing in the scene \"Case\"; the reference is left empty");
  panel->onClick.Invoke();
  EXPECT_EQ(Probe("Hub")->pressed, std::vector<int>{3});

  // In a scene without the hub the links stay empty, and the click only says so.
  ASSERT_EQ(Load({}), 0);
  Log::SetQuiet(true);
  copy = World::Clone(*original, glm::vec3(0.f), glm::quat(1, 0, 0, 0));
  copy->Get<LinkProbe>()->onClick.Invoke();
  Log::SetQuiet(false);
  EXPECT_FALSE(copy->Get<LinkProbe>()->partner);
  EXPECT_EQ(Log::Recent().back(), "[warning] a bound call to LinkProbe.Press has no target");
}

TEST_F(SceneLinksTest, ALinkTheSceneCannotAnswerIsAnErrorAtThePlacement) {
  // Added to the rows that place the panel, so that its "/World" link is answered and only the
  // link under test fails.
  const std::string world = R"({"name": "World"})";
  struct Case {
    const char* what;
    std::vector<std::string> objects;
    // In the first row the panel names "/Hub" in three fields, yet one error is expected: the same
    // broken path is reported once. In the second, the hub's "/Panel/Button" and "/Panel" are two
    // different paths, both ambiguous with two panels, hence 2.
    int errors;
    const char* message;
  } cases[] = {
      {"the scene lacks the object", {world, R"({"template": "map/Panel"})"}, 1,
       "Case.json:3: the template \"map/Panel\" links to the scene: \"/Hub\" names nothing in the scene \"Case\""},
      {"a template placed twice", {world, R"({"template": "map/Panel"})", R"({"template": "map/Panel"})", R"({"template": "Hub"})"}, 2,
       "Case.json:5: the template \"Hub\" links to the scene: \"/Panel\" names more than one object of the scene \"Case\""},
      {"the object lacks the component", {R"({"name": "Hub"})", world, R"({"template": "map/Panel"})"}, 1,
       "Case.json:4: the template \"map/Panel\" links to the scene: \"/Hub\" has no LinkProbe"},
      {"an empty name in the path", {R"({"template": "Bad"})"}, 1, "nothing found for the reference \"/Hub//Button\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineContext::Current().Reset();
    // Set again after the reset, because Load needs the templates written in SetUp.
    Host::SetContentFolder(dir_.string());
    Log::ClearRecent();
    EXPECT_EQ(Load(c.objects), c.errors);
    const auto lines = Log::Recent();
    // Searches the whole log, since a row may give several errors and the expected one need not be
    // last.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.message) != std::string::npos; }))
        << (lines.empty() ? "" : lines.front());
  }
}

TEST_F(SceneLinksTest, TemplateNamesMayHoldFoldersButNeverLeaveTheLibrary) {
  // A valid name is made of non-empty parts joined by single slashes. An empty part at the start,
  // middle or end, a ".." part and a backslash are each refused.
  const std::pair<const char*, bool> names[] = {
      {"Box", true},   {"map/HUD", true},   {"a/b/c", true},     {"", false},          {"/Box", false},
      {"map/", false}, {"map//HUD", false}, {"../Box", false},   {"map/../Box", false}, {"map\\HUD", false},
  };
  for (auto [name, valid] : names) EXPECT_EQ(ContentLoader::IsTemplateName(name), valid) << name;
  EXPECT_TRUE(TemplateLibrary::Exists("map/Panel"));
  // This path would lead to Hub.json, which does exist, so false shows that the name was refused,
  // not that the file was missing.
  EXPECT_FALSE(TemplateLibrary::Exists("map/../Hub"));
}

}  // namespace
