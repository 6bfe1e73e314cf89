// Damaged content is a log line naming the file and line, never an abort, a hang or bad memory:
// numbers beyond range, values of the wrong type, a component listed twice, deep nesting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/scene/Binding.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Feeds damaged JSON to ContentLoader and checks how far the error count moves, what the newest
// log line says and what was still built. Lamp offers a reflected field for each kind of value
// under test, plus a bound method whose effect can be counted. ErrorsOf builds one text and
// returns the count as a difference, so cases can follow one another in one process; LastLine is
// read straight after it. The second fixture does the same for build.json, and must put back the
// process-wide content folder and scene list when it is done.
enum class Shade { Light, Dark };

class Lamp : public Component {
  ENGINE_COMPONENT(Lamp)
 public:
  static void Reflect(Reflector<Lamp>& r) {
    r.Field("brightness", &Lamp::brightness)
        .Field("count", &Lamp::count)
        .Field("shade", &Lamp::shade)
        .Field("colour", &Lamp::colour)
        .Field("wired", &Lamp::wired)
        .Field("onSwitch", &Lamp::onSwitch)
        .Method("Switch", &Lamp::Switch);
  }
  float brightness = 1;
  int count = 0;
  Shade shade = Shade::Light;
  glm::vec3 colour{1.f};
  std::vector<Ref<SceneObject>> wired;
  Event onSwitch;
  int switched = 0;
  // Adds instead of setting, so a second call or another entry's argument shows in the total.
  void Switch(int n) { switched += n; }
};
ENGINE_REGISTER_COMPONENT(Lamp)

}  // namespace
// Two names for the values 0 and 1, which is why the number 7 in the enum case below is no Shade.
ENGINE_ENUM_NAMES(Shade, "Light", "Dark")

namespace {

class HostileContentTest : public testing_support::SceneFixture {
 protected:
  /// Builds quietly; the number of content errors it reported.
  int ErrorsOf(const std::string& text, SceneObject** root = nullptr) {
    // Quiet must still leave lines in Recent and errors in the count, since the tests read both
    // afterwards.
    Log::SetQuiet(true);
    const int before = ContentLoader::ErrorCount();
    SceneObject* built = ContentLoader::BuildObjects(text, "hostile.json", scene());
    // Handed out even when errors were counted, because damaged content can still give a usable
    // object; tests check it for null first.
    if (root) *root = built;
    Log::SetQuiet(false);
    return ContentLoader::ErrorCount() - before;
  }
  // With nothing logged this is an empty string, so the caller's search fails as an ordinary
  // expectation instead of back() being called on an empty list.
  static std::string LastLine() { return Log::Recent().empty() ? "" : Log::Recent().back(); }
};

TEST_F(HostileContentTest, NumbersBeyondRangeAreErrorsNamingTheLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"beyond double", "{\"name\": \"A\",\n \"position\": [1e999, 0, 0]}", "hostile.json:2:"},
      {"beyond float", "{\"name\": \"A\",\n \"scale\": [1, 1e300, 1]}", "hostile.json:2:"},
      {"float field", "{\"name\": \"A\", \"components\": [{\"type\": \"Lamp\",\n \"fields\": {\"brightness\": -1e39}}]}",
       "hostile.json:2:"},
      {"vector field", "{\"name\": \"A\", \"components\": [{\"type\": \"Lamp\",\n \"fields\": {\"colour\": [0, 0, 4e38]}}]}",
       "hostile.json:2:"},
      {"int field", "{\"name\": \"A\", \"components\": [{\"type\": \"Lamp\",\n \"fields\": {\"count\": 99999999999}}]}",
       "hostile.json:2:"},
      {"enum number", "{\"name\": \"A\", \"components\": [{\"type\": \"Lamp\",\n \"fields\": {\"shade\": 7}}]}",
       "hostile.json:2:"},
      {"layer", "{\"name\": \"A\",\n \"layer\": 4294967304}", "hostile.json:2:"},
      {"bound call argument",
       "{\"name\": \"A\", \"components\": [{\"type\": \"Lamp\", \"fields\": {\"onSwitch\":\n"
       " [{\"target\": \"A\", \"component\": \"Lamp\", \"method\": \"Switch\", \"arg\": 4294967297}]}}]}",
       "hostile.json:1:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorsOf(c.text), 1) << c.what;
    // Index 0 means the line has to begin with the prefix, file and line, not just contain them.
    EXPECT_EQ(LastLine().find(std::string("[error] ") + c.line), 0u) << c.what << ": " << LastLine();
  }
  SceneObject* root = nullptr;
  ErrorsOf(R"({"name": "B", "position": [1e-50, 2, 3], "components": [{"type": "Lamp", "fields": {"count": 3}}]})",
           &root);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->transform()->local_position(), glm::vec3(0, 2, 3)) << "too small for a float reads as zero";
  EXPECT_EQ(root->Get<Lamp>()->count, 3);
}

TEST_F(HostileContentTest, ValuesOfTheWrongTypeInABoundCallAreErrors) {
  const char* text = R"({"name": "A", "components": [{"type": "Lamp", "fields": {"onSwitch":
    [{"target": "A", "component": "Lamp", "method": "Switch", "value": 5}]}}]})";
  EXPECT_EQ(ErrorsOf(text), 1);
  EXPECT_NE(LastLine().find("\"value\" of a bound call must be true or false"), std::string::npos) << LastLine();
}

TEST_F(HostileContentTest, AComponentListedTwiceIsReadOnce) {
  SceneObject* root = nullptr;
  // The entries differ so that mixing them shows: the first has two wired paths and a call with 2,
  // the second one path and a call with 5 on B, which has no Lamp.
  const int errors = ErrorsOf(R"({"name": "A", "children": [{"name": "B"}, {"name": "C"}], "components": [
    {"type": "Lamp", "fields": {"wired": ["A/B", "A/C"],
                                "onSwitch": [{"target": "A", "component": "Lamp", "method": "Switch", "arg": 2}]}},
    {"type": "Lamp", "fields": {"wired": ["A/C"],
                                "onSwitch": [{"target": "A/B", "component": "Lamp", "method": "Switch", "arg": 5}]}}
  ]})",
                              &root);
  EXPECT_EQ(errors, 1);
  EXPECT_NE(LastLine().find("Lamp is listed twice on one object"), std::string::npos) << LastLine();
  ASSERT_NE(root, nullptr);
  auto* lamp = root->Get<Lamp>();
  ASSERT_EQ(lamp->wired.size(), 2u);
  EXPECT_EQ(lamp->wired[1].Get(), scene().FindPath("A/C"));
  ASSERT_EQ(lamp->onSwitch.calls.size(), 1u);
  // The 2 must come from the stored "arg": switched starts at 0 and one call brings it to 2.
  lamp->onSwitch.Invoke({});
  EXPECT_EQ(lamp->switched, 2) << "the first entry's call, resolved into its own list";
}

TEST_F(HostileContentTest, DeepNestingIsRefusedWithAClearError) {
  // Each round opens an object and an array, so the text is 40000 levels deep but otherwise valid
  // JSON. One error is expected for the whole of it, not one per level.
  std::string objects;
  for (int i = 0; i < 20000; ++i) objects += R"({"name": "N", "children": [)";
  for (int i = 0; i < 20000; ++i) objects += "]}";
  EXPECT_EQ(ErrorsOf(objects), 1);
  EXPECT_NE(LastLine().find("nested deeper than"), std::string::npos) << LastLine();

  // Within the document limit but past the object limit: the deep part is skipped.
  std::string hundred_and_ten;
  for (int i = 0; i < 110; ++i) hundred_and_ten += R"({"name": "N", "children": [)";
  for (int i = 0; i < 110; ++i) hundred_and_ten += "]}";
  SceneObject* root = nullptr;
  EXPECT_EQ(ErrorsOf(hundred_and_ten, &root), 1);
  EXPECT_NE(LastLine().find("objects nest deeper than 100 levels"), std::string::npos) << LastLine();
  ASSERT_NE(root, nullptr);
  int depth = 1;
  // The root counts as 1 and each object has at most one child, so following the first child
  // measures the whole tree: 100 of the 110 objects remain.
  for (Transform* t = root->transform(); !t->children().empty(); t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 100);
}

class BuildSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Host::ContentFolder();
    saved_scenes_ = SceneLoader::BuildList();
    dir_ = testing_support::FreshTempDir("hostile_build_settings");
    std::filesystem::create_directories(dir_);
    Host::SetContentFolder(dir_.string());
  }
  void TearDown() override {
    // The host is pointed away from the folder before the folder is deleted.
    Host::SetContentFolder(saved_);
    SceneLoader::SetBuildList(saved_scenes_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string saved_;
  std::vector<std::string> saved_scenes_;
};

TEST_F(BuildSettingsTest, ADocumentThatIsNotAnObjectIsAnError) {
  // Three valid documents with a list, a number or a string as root, then an object whose "scenes"
  // is a string.
  for (const char* text : {"[\"Startup\"]", "42", "\"Menu\"", "{\"scenes\": \"Menu\"}"}) {
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before it is loaded.
    std::ofstream(dir_ / "build.json") << text;
    Log::SetQuiet(true);
    const int before = ContentLoader::ErrorCount();
    ContentLoader::LoadBuildSettings();
    Log::SetQuiet(false);
    EXPECT_EQ(ContentLoader::ErrorCount() - before, 1) << text;
    EXPECT_NE(Log::Recent().back().find("build.json:1:"), std::string::npos) << Log::Recent().back();
  }
}

}  // namespace
