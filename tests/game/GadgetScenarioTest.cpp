// The ready-made contraptions of the first map played headless through the runner: the thruster
// crate climbs while its number is held and stops pushing on release, the hover plank holds its
// height, and a stick of dynamite throws the crates stacked beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include "engine/app/Runner.h"
#include "tests/support/TempDir.h"
#include "engine/app/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"

namespace {

using nlohmann::json;

/// Every object of a dump, depth first.
std::vector<json> All(const json& dump) {
  // Each entry is a full copy of its object with the children still inside, so the list does not
  // depend on the dump afterwards.
  std::vector<json> out;
  // The lambda needs a named std::function because it calls itself through the captured reference.
  // A parent is stored before its children, which gives the depth-first order.
  std::function<void(const json&)> walk = [&](const json& o) {
    out.push_back(o);
    for (const auto& c : o["children"]) walk(c);
  };
  for (const auto& o : dump["objects"]) walk(o);
  return out;
}

// Fields of the first component of that type, or JSON null when the object has none. Indexing the
// returned null by a key gives null again, so a caller can test one field with is_null(), but
// get<bool>() or get<float>() on it throws.
json Fields(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  return nullptr;
}

// Looks at direct children only, so a grandchild such as the flame takes two nested calls. The
// object passed in must not be null itself, since a key lookup on a const null throws.
json Child(const json& object, const std::string& name) {
  for (const auto& c : object["children"])
    if (c["name"] == name) return c;
  return nullptr;
}

/// The root object named `name` that has a child named `child`.
json RootWith(const json& dump, const std::string& name, const std::string& child) {
  // The name alone is ambiguous: the stacked crates are also root objects called "Crate", and only
  // the child tells the thruster crate apart.
  for (const auto& o : dump["objects"])
    if (o["name"] == name && !Child(o, child).is_null()) return o;
  return nullptr;
}

float Y(const json& o) { return o["position"][1].get<float>(); }

class GadgetScenarioTest : public ::testing::Test {
 public:
  /// Runs the map headless for `frames` frames with `script` (JSON Lines); false on a content error.
  bool Run(const std::string& script, int frames) {
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the runner opens it.
    const std::string file = Path("play.jsonl");
    std::ofstream(file) << script;
    std::vector<std::string> args = {"sandbox", "--headless", "--scene", "Sunvale", "--frames", std::to_string(frames),
                                     "--script", file, "--data-dir", Path("data")};
    // These pointers refer into the strings of `args`, which therefore must stay alive and
    // unchanged until the run returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::RunFromCommandLine(static_cast<int>(argv.size()), argv.data()) == 0;
  }
  // One script line that writes the scene at `frame` to a file in the test's directory. The
  // trailing newline lets entries be joined with +.
  std::string Dump(int frame, const char* name) {
    return "{\"frame\": " + std::to_string(frame) + ", \"dump\": \"" + Path(name) + "\"}\n";
  }

 protected:
 protected:
  void SetUp() override { dir = testing_support::FreshTempDir("gadget_scenario"); }
  std::string Path(const char* name) { return (dir / name).string(); }
  json Read(const char* name) { return json::parse(std::ifstream(Path(name))); }
  std::filesystem::path dir;
};

TEST_F(GadgetScenarioTest, TheMapsContraptionsClimbHoverAndBlowUp) {
  // Number 1 is held from frame 31 to 121, so the dump at 120 still sees thrust and the one at 150
  // comes 29 frames after release. The run lasts 331 frames to take in the last dump, at 330.
  ASSERT_TRUE(Run(Dump(30, "before.json") + "{\"frame\": 31, \"key\": \"Digit1\", \"down\": true}\n" +
                      Dump(120, "rising.json") + "{\"frame\": 121, \"key\": \"Digit1\", \"down\": false}\n" +
                      Dump(150, "released.json") + "{\"frame\": 151, \"key\": \"Digit5\", \"down\": true}\n" +
                      "{\"frame\": 153, \"key\": \"Digit5\", \"down\": false}\n" + Dump(330, "after.json"),
                  331))
      << "no content errors";

  json before = Read("before.json"), rising = Read("rising.json"), released = Read("released.json"),
       after = Read("after.json");

  // The thruster crate on its stand.
  json rocket0 = RootWith(before, "Crate", "Thruster"), rocket1 = RootWith(rising, "Crate", "Thruster"),
       rocket2 = RootWith(released, "Crate", "Thruster");
  ASSERT_FALSE(rocket0.is_null());
  json flame = Child(Child(rocket1, "Thruster"), "Flame");
  // The idle state before the key press, without which the later "playing" checks could pass for a
  // flame that always burns.
  EXPECT_FALSE(Fields(Child(Child(rocket0, "Thruster"), "Flame"), "ParticleSystem")["isPlaying"].get<bool>());
  EXPECT_GT(Y(rocket1), Y(rocket0) + 2) << "climbs while number 1 is held";
  EXPECT_GT(Fields(rocket1, "Rigidbody")["velocity"][1].get<float>(), 1.f);
  EXPECT_TRUE(Fields(flame, "ParticleSystem")["isPlaying"].get<bool>());
  EXPECT_GT(Fields(flame, "ParticleSystem")["particleCount"].get<int>(), 10);
  EXPECT_TRUE(Fields(Child(rocket1, "Thruster"), "SoundSource")["isPlaying"].get<bool>());
  // At 60 frames a second, gravity of 9.81 would take off about 4.7 m/s in the 29 frames since
  // release, well beyond the margin of 2.
  EXPECT_LT(Fields(rocket2, "Rigidbody")["velocity"][1].get<float>(), Fields(rocket1, "Rigidbody")["velocity"][1].get<float>() - 2)
      << "after the release only gravity acts";
  EXPECT_FALSE(Fields(Child(Child(rocket2, "Thruster"), "Flame"), "ParticleSystem")["isPlaying"].get<bool>()) << "flame out";
  EXPECT_FALSE(Fields(Child(rocket2, "Thruster"), "SoundSource")["isPlaying"].get<bool>());

  // The hover plank stays where its balls hold it, all along.
  for (const json* d : {&before, &rising, &after}) {
    json plank = RootWith(*d, "Plank", "HoverBall");
    ASSERT_FALSE(plank.is_null());
    EXPECT_NEAR(Y(plank), 1.8f, 0.05f) << "frame " << (*d)["frame"];
    // An object reference is dumped as its scene path, which for a root object is just its name.
    EXPECT_EQ(Fields(Child(plank, "HoverBall"), "HoverBall")["parent_rig"], "Plank");
  }

  // The stack beside the dynamite is thrown apart; the stick is gone and its blast still smokes.
  auto stack = [](const json& d) {
    // Picks crates by place: x within 3 of 0 and z within 1 of 26. One at z = 26.4 counts, one at
    // 27.2 does not. Height is ignored, so a crate that only rose would still count.
    std::vector<json> crates;
    for (const auto& o : d["objects"])
      if (o["name"] == "Crate" && Child(o, "Thruster").is_null() && std::abs(o["position"][0].get<float>()) < 3 &&
          std::abs(o["position"][2].get<float>() - 26) < 1)
        crates.push_back(o);
    return crates;
  };
  // Finding six first gives the zero afterwards its meaning; a wrong region would otherwise pass
  // too.
  EXPECT_EQ(stack(before).size(), 6u);
  EXPECT_EQ(stack(after).size(), 0u) << "every crate of the stack moved";
  int sticks = 0, blasts = 0;
  // Searches the whole tree, not just the roots, and each bool adds 0 or 1 to its count.
  for (const json& o : All(after)) {
    sticks += !Fields(o, "Dynamite").is_null();
    blasts += o["name"] == "Explosion";
  }
  EXPECT_EQ(sticks, 0);
  EXPECT_EQ(blasts, 1);
}

TEST_F(GadgetScenarioTest, ScriptCallsGrabCarryAndFreezeWithTheGravityGun) {
  const std::string gun = R"("object": "Player/Camera/Gun", "component": "GraviPushka")";
  auto call = [&](int frame, const char* method, const char* arg = nullptr) {
    // `arg` is inserted as raw JSON, so "-5.0" arrives as a number and a string would need its own
    // quotes. Without it the "arg" key is left out altogether.
    return "{\"frame\": " + std::to_string(frame) + ", \"call\": {" + gun + ", \"method\": \"" + method + "\"" +
           (arg ? std::string(", \"arg\": ") + arg : std::string()) + "}}\n";
  };
  // Aim at the nearer beach ball (2.5, 0.55, 9) from the spawn point, grab it, pull it 5 m nearer.
  ASSERT_TRUE(Run("{\"frame\": 2, \"mouse_move\": [54, -26]}\n" + call(30, "GetObject") + Dump(31, "held.json") +
                      call(32, "DistancePlus", "-5.0") + Dump(120, "carried.json") + call(121, "FreezObject") +
                      Dump(122, "frozen.json"),
                  123));
  auto gun_fields = [](const json& d) {
    for (const json& o : All(d))
      if (o["path"] == "Player/Camera/Gun") return Fields(o, "GraviPushka");
    return json();
  };
  auto ball = [](const json& d) {
    // Other beach balls may be in the scene; the one held or frozen by the gun is recognised by
    // its kinematic body. The is_null() test must come first, because get<bool>() would throw for
    // a ball without a Rigidbody.
    for (const json& o : All(d))
      if (o["name"] == "BeachBall" && !Fields(o, "Rigidbody")["isKinematic"].is_null() &&
          Fields(o, "Rigidbody")["isKinematic"].get<bool>())
        return o;
    return json();
  };
  json held = Read("held.json"), carried = Read("carried.json"), frozen = Read("frozen.json");
  EXPECT_FALSE(gun_fields(held)["nullObject"].get<bool>());
  EXPECT_EQ(gun_fields(held)["curObject"], "BuldingTranform/BeachBall");
  EXPECT_EQ(ball(held)["path"], "BuldingTranform/BeachBall") << "hung under the carry point";
  const float d0 = gun_fields(held)["distance"].get<float>(), d1 = gun_fields(carried)["distance"].get<float>();
  // DistancePlus stops at 0, so the exact difference of 5 also needs a grab from at least 5 m
  // away.
  EXPECT_NEAR(d1, d0 - 5, 1e-3f);
  json camera;
  for (const json& o : All(carried))
    if (o["path"] == "Player/Camera") camera = o;
  glm::vec3 cam(camera["position"][0], camera["position"][1], camera["position"][2]);
  glm::vec3 at(ball(carried)["position"][0], ball(carried)["position"][1], ball(carried)["position"][2]);
  // The distance is measured to the point the ray hit, while the dump gives the ball's own
  // position. The tolerance of 0.6 leaves room for that offset; the glide itself has 88 frames to
  // settle.
  EXPECT_NEAR(glm::distance(cam, at), d1, 0.6f) << "carried at the new distance";
  EXPECT_TRUE(gun_fields(frozen)["nullObject"].get<bool>());
  EXPECT_EQ(ball(frozen)["path"], "BeachBall") << "frozen where it was, at the top of the scene";
}

}  // namespace
