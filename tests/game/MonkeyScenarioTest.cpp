// A seeded random player on the first map under both control schemes: keys, mouse, touches with
// several fingers, scrolls, copies dropped at random places and the managers' operations. The
// run must end normally with every position finite and no error it did not ask for. When its
// clicks leave the map through the pause menu, it comes back to the map and plays on.
// SANDBOX_MONKEY_FRAMES sets the length (the soak plays it far longer under the sanitizers).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/Session.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Preferences.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

namespace {

// Plays a generated input script through a headless session, once for each control scheme, and
// checks the state dumped at the end. MonkeyScript turns a seed into JSON lines; the test writes
// them to a temporary folder, names the file on a command line it builds, ticks the session until
// it stops and hands the dump to ExpectFinite. The script, the --frames argument and the final
// frame check must all use the one length obtained here. A missing, non-numeric, zero or negative
// setting gives 5000, since atol returns 0 for text that is not a number.
long MonkeyFrames() {
  const char* env = std::getenv("SANDBOX_MONKEY_FRAMES");
  return env && std::atol(env) > 0 ? std::atol(env) : 5000;
}

/// The random script: one line per action, `frames` frames long, the same for the same seed.
std::string MonkeyScript(unsigned seed, long frames) {
  // All choices draw from this one generator, so a draw added or moved changes everything after it
  // for the same seed. The standard fixes the engine's sequence but not that of the distributions,
  // so another standard library may give another script.
  std::mt19937 rng(seed);
  auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto chance = [&](double p) { return uniform(0, 1) < p; };
  // The upper bound is inclusive, hence the minus one: five templates give indexes 0 to 4.
  auto pick = [&rng](const auto& list) { return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)]; };
  const char* keys[] = {"KeyW",   "KeyA",   "KeyS",   "KeyD",   "Space",   "ShiftLeft", "Tab",
                        "Escape", "KeyE",   "KeyQ",   "KeyF",   "KeyR",    "KeyC",      "Digit1",
                        "Digit2", "Digit3", "Digit5", "Digit9", "ArrowUp", "ArrowLeft", "F1"};
  const char* templates[] = {"Box", "Ball", "Barrel", "Crate", "Plank"};
  // Each entry is the inside of a JSON object; the braces and the "call" key are added where one
  // is picked. Several switches appear with both values, so a later pick can undo an earlier one.
  const char* calls[] = {
      R"("object": "Managers", "component": "GameManager", "method": "Pause", "arg": true)",
      R"("object": "Managers", "component": "GameManager", "method": "Pause", "arg": false)",
      R"("object": "Managers", "component": "GameManager", "method": "LockCursor", "arg": true)",
      R"("object": "Managers", "component": "GameManager", "method": "RotateCamera", "arg": false)",
      R"("object": "Managers", "component": "GUIManager", "method": "SetupKeyboard")",
      R"("object": "Managers", "component": "GUIManager", "method": "ActiveToolMenu", "arg": true)",
      R"("object": "Managers", "component": "GUIManager", "method": "ActiveToolMenu", "arg": false)",
      R"("object": "Managers", "component": "GUIManager", "method": "ToolMenu")",
      R"("object": "Managers", "component": "GUIManager", "method": "Pause")",
      R"("object": "Managers", "component": "GUIManager", "method": "SetFileName", "arg": "Monkey fort")",
      R"("object": "Managers", "component": "KeyButton", "method": "ButtonDown", "arg": 4)",
      R"("object": "Managers", "component": "KeyButton", "method": "ButtonUp", "arg": 4)",
      R"("object": "Managers", "component": "KeyButton", "method": "Click")",
      R"("object": "Managers", "component": "ButtonEvent", "method": "Press", "arg": 2)",
      R"("object": "Managers", "component": "ButtonEvent", "method": "Up", "arg": 2)",
      R"("object": "Managers", "component": "CustomSettings", "method": "SetPhysicsY", "arg": -3.5)",
      R"("object": "Managers", "component": "CustomSettings", "method": "SetPhysicsY", "arg": -9.81)",
      R"("object": "Managers", "component": "CustomSettings", "method": "SetPhysicsX", "arg": 0)",
      R"("object": "Player", "component": "PlayerControllerRigidbody", "method": "Jump")",
      R"("object": "Player", "component": "PlayerControllerRigidbody", "method": "Ragdoll")",
  };
  constexpr int kFingers = 3;
  // Finger ids run from 1 to 3, so the extra slot lets an id serve directly as the index.
  bool finger_down[kFingers + 1] = {};
  std::ostringstream out;
  // Writes one complete object per line, for example {"frame": 7, "scroll": 1}. The action must be
  // valid JSON members without the outer braces.
  auto line = [&out](long frame, const std::string& action) {
    out << "{\"frame\": " << frame << ", " << action << "}\n";
  };
  auto xy = [&] {
    std::ostringstream p;
    // Rounded to whole pixels, with both edges of the 1280 by 720 area possible.
    p << "[" << std::lround(uniform(0, 1280)) << ", " << std::lround(uniform(0, 720)) << "]";
    return p.str();
  };
  // Counts the copies written. The limit of 60 is tested before the chance is drawn, so once it is
  // reached, after some 3000 frames on average, copies use up no more random numbers.
  int copies = 0;
  // Each kind of action has its own chance, so one frame can hold several of them or none. At
  // 0.08, a run of 5000 frames gets about 400 key presses.
  for (long f = 1; f < frames; ++f) {
    if (chance(0.08)) {
      const std::string key = pick(keys);
      line(f, "\"key\": \"" + key + "\", \"down\": true");
      // The release falls 1 to 40 frames after the press but is written at once, so the lines are
      // not in frame order: a release for frame 30 can precede the actions of frame 11. It may
      // also lie beyond the end of the run, or come after the same key was pressed again.
      line(f + 1 + static_cast<long>(uniform(0, 40)), "\"key\": \"" + key + "\", \"down\": false");
    }
    if (chance(0.2)) {
      std::ostringstream m;
      m << "\"mouse_move\": [" << uniform(-60, 60) << ", " << uniform(-60, 60) << "]";
      line(f, m.str());
    }
    if (chance(0.03)) line(f, "\"mouse_position\": " + xy());
    if (chance(0.02)) {
      // The cast cuts the fraction off, which gives buttons 0, 1 and 2.
      const int button = static_cast<int>(uniform(0, 3));
      line(f, "\"mouse_button\": " + std::to_string(button) + ", \"down\": true");
      line(f + 1 + static_cast<long>(uniform(0, 20)), "\"mouse_button\": " + std::to_string(button) + ", \"down\": false");
    }
    if (chance(0.01)) line(f, std::string("\"scroll\": ") + (chance(0.5) ? "1" : "-1"));
    for (int id = 1; id <= kFingers; ++id) {
      if (!chance(0.05)) continue;
      // A finger that is up can only begin. One that is down moves in 85% of its actions, ends in
      // 12% (0.15 times 0.8) and is cancelled in 3%, so no finger moves or ends before it began.
      const char* phase = !finger_down[id] ? "began" : chance(0.15) ? (chance(0.8) ? "ended" : "cancelled") : "moved";
      // Ended and cancelled both free the finger, so its next action is "began" again.
      finger_down[id] = std::string(phase) == "began" || std::string(phase) == "moved";
      line(f, "\"touch\": {\"id\": " + std::to_string(id) + ", \"phase\": \"" + phase + "\", \"position\": " + xy() + "}");
    }
    // A bounded number of copies, so the scene settles and memory can be watched staying flat.
    if (copies < 60 && chance(0.02)) {
      ++copies;
      std::ostringstream c;
      c << "\"clone\": \"" << pick(templates) << "\", \"position\": [" << uniform(-30, 30) << ", "
        << uniform(1, 12) << ", " << uniform(-30, 30) << "], \"rotation\": [0, " << uniform(0, 360) << ", 0]";
      line(f, c.str());
    }
    if (chance(0.01)) line(f, std::string("\"call\": {") + pick(calls) + "}");
  }
  return out.str();
}

/// Non-finite numbers are written as null: none may stand where a number belongs.
void ExpectFinite(const nlohmann::json& objects) {
  // A const lookup in this JSON library requires the key to exist, so each object in the dump must
  // have the five vectors, its components and its children.
  for (const auto& o : objects) {
    for (const char* key : {"position", "euler", "local_position", "local_euler", "scale"})
      for (const auto& n : o[key]) ASSERT_TRUE(n.is_number()) << o["path"] << " " << key << " " << o[key];
    for (const auto& c : o["components"]) {
      for (const auto& [name, value] : c["fields"].items()) {
        if (!value.is_array()) continue;
        // A field is flagged when numbers and nulls stand side by side: [1.5, null, 0] fails. An
        // array of nulls alone passes, as nothing in it shows that numbers belong there.
        bool numbers = false, nulls = false;
        for (const auto& e : value) {
          numbers = numbers || e.is_number();
          nulls = nulls || e.is_null();
        }
        EXPECT_FALSE(numbers && nulls) << o["path"] << " " << c["type"] << "." << name << " " << value;
      }
    }
    // Descends the whole hierarchy and stops at objects whose child list is empty.
    ExpectFinite(o["children"]);
  }
}

class MonkeyScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MonkeyScenarioTest, RandomPlayEndsNormallyWithFinitePositionsAndNoErrors) {
  const std::string scheme = GetParam();
  const long frames = MonkeyFrames();
  const auto dir = testing_support::FreshTempDir("monkey_" + scheme);
  const std::string script = (dir / "monkey.jsonl").string(), dump = (dir / "dump.json").string();
  // Each scheme has its own fixed seed, so a failing run can be repeated. The temporary stream
  // closes at the end of the statement, which puts the script on disk before the session starts.
  std::ofstream(script) << MonkeyScript(scheme == "pc" ? 11u : 23u, frames);

  // The data folder lies inside the test's own temporary folder, so both schemes run on separate
  // data.
  std::vector<std::string> args = {"sandbox", "--headless", "--scene", "Sunvale", "--control", scheme,
                                   "--frames", std::to_string(frames), "--script", script, "--dump", dump,
                                   "--data-dir", (dir / "data").string()};
  std::vector<char*> argv;
  // The pointers refer to the strings inside args, so args must not change or go away before
  // parsing is done.
  for (auto& a : args) argv.push_back(a.data());
  engine::RunOptions options;
  ASSERT_TRUE(engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options));
  engine::EngineContext::Current().Reset();  // as the runner starts each run
  engine::Log::ClearRecent();
  // Taken after the reset and compared as a difference, so errors logged by earlier tests in the
  // process do not count.
  const int errors_before = engine::Log::ErrorCount();
  int returns = 0;
  {
    // The block ends the session's life before the results are examined.
    engine::Session session(std::move(options));
    ASSERT_TRUE(session.Start());
    while (session.Tick()) {
      // The monkey's clicks can reach the pause menu's leave action: it goes back to the map from
      // the main menu, as a player choosing the map again would, and plays on there.
      if (engine::World::Active().name() != "Sunvale") {
        ++returns;
        engine::Preferences::SetString("Level", "");
        // The reload happens between two ticks and does not restart the run: the frame check at
        // the end still expects the full length.
        ASSERT_TRUE(engine::SceneLoader::LoadSceneNow("Sunvale"));
      }
    }
    // The dump is read after this; a failure here ends the test before the file is opened.
    ASSERT_EQ(session.Finish(), 0);
  }
  EXPECT_EQ(engine::Log::ErrorCount(), errors_before) << "no error line the script did not ask for";
  std::printf("the monkey left the map %d times and came back\n", returns);

  const nlohmann::json d = nlohmann::json::parse(std::ifstream(dump));
  // Frames count from zero, so a run of 5000 ends on frame 4999; a lower number means it stopped
  // early.
  EXPECT_EQ(d["frame"], frames - 1) << "the run played to its end";
  ExpectFinite(d["objects"]);
  ExpectFinite(d["persistent_objects"]);
  // Reached unless an ASSERT in this body failed, in which case the script and dump stay in the
  // folder for inspection.
  std::filesystem::remove_all(dir);
}

// The parameter itself becomes the test's name suffix, so a scheme name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Schemes, MonkeyScenarioTest, ::testing::Values("pc", "mobile"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
