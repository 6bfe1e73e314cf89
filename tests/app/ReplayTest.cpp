// Replays: the same script played twice gives the same dump to the byte, and a session's recorded
// input played back reaches the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Runner.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunSandbox;



class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::FreshTempDir("replay");
  }
  /// Walking, turning, jumping, a pile of crates and a second scheme's touches: physics, input and
  /// the interface all take part.
  fs::path PlayScript() {
    fs::path script = dir / "play.jsonl";
    std::ofstream(script) << "{\"frame\": 5, \"key\": \"KeyW\", \"down\": true}\n"
                             "{\"frame\": 8, \"clone\": \"Crate\", \"position\": [0, 6, 2]}\n"
                             "{\"frame\": 9, \"clone\": \"Crate\", \"position\": [0.3, 8, 2.2]}\n"
                             "{\"frame\": 10, \"clone\": \"Barrel\", \"position\": [0.1, 10, 1.8]}\n"
                             "{\"frame\": 30, \"mouse_move\": [120.5, -33.25]}\n"
                             "{\"frame\": 60, \"key\": \"Space\", \"down\": true}\n"
                             "{\"frame\": 62, \"key\": \"Space\", \"down\": false}\n"
                             "{\"frame\": 90, \"key\": \"KeyW\", \"down\": false}\n"
                             "{\"frame\": 95, \"key\": \"KeyD\", \"down\": true}\n"
                             "{\"frame\": 150, \"key\": \"KeyD\", \"down\": false}\n";
    return script;
  }
  fs::path dir;
};

TEST_F(ReplayTest, TheSameScriptTwiceGivesTheSameDumpToTheByte) {
  const fs::path script = PlayScript();
  for (const char* run : {"a", "b"}) {
    ASSERT_EQ(RunSandbox({"--headless", "--scene", "Sunvale", "--frames", "240", "--script", script.string(), "--dump",
                          (dir / (std::string(run) + ".json")).string(), "--data-dir", (dir / "data").string()}),
              0);
  }
  const std::string a = ReadFile(dir / "a.json"), b = ReadFile(dir / "b.json");
  ASSERT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == b) << "two plays of one script differ";
}

TEST_F(ReplayTest, ARecordedSessionPlayedBackReachesTheSameState) {
  // The first run's input is recorded (here it comes from a script; in a window, from the player).
  fs::path input = dir / "input.jsonl";
  std::ofstream(input) << "{\"frame\": 3, \"key\": \"KeyW\", \"down\": true}\n"
                          "{\"frame\": 20, \"mouse_move\": [-64.75, 12.5]}\n"
                          "{\"frame\": 40, \"key\": \"Space\", \"down\": true}\n"
                          "{\"frame\": 41, \"key\": \"Space\", \"down\": false}\n"
                          "{\"frame\": 70, \"key\": \"KeyW\", \"down\": false}\n"
                          "{\"frame\": 80, \"scroll\": 2}\n"
                          "{\"frame\": 85, \"key\": \"Escape\", \"down\": true}\n"
                          "{\"frame\": 86, \"key\": \"Escape\", \"down\": false}\n";
  const fs::path recording = dir / "recorded.jsonl";
  ASSERT_EQ(RunSandbox({"--headless", "--scene", "Sunvale", "--frames", "120", "--dt", "0.02", "--script",
                        input.string(), "--record", recording.string(), "--dump", (dir / "played.json").string(),
                        "--data-dir", (dir / "data").string()}),
            0);

  std::istringstream lines(ReadFile(recording));
  std::string first;
  std::getline(lines, first);
  nlohmann::json session = nlohmann::json::parse(first);
  EXPECT_EQ(session["session"]["dt"].get<float>(), 0.02f) << "the frame time the session ran at";
  EXPECT_EQ(session["session"]["scene"], "Sunvale");

  // Played back with nothing but the recording: its first line sets the frame time and scene.
  ASSERT_EQ(RunSandbox({"--headless", "--frames", "120", "--script", recording.string(), "--dump",
                        (dir / "replayed.json").string(), "--data-dir", (dir / "data").string()}),
            0);
  nlohmann::json played = nlohmann::json::parse(ReadFile(dir / "played.json"));
  nlohmann::json replayed = nlohmann::json::parse(ReadFile(dir / "replayed.json"));
  played.erase("log");
  replayed.erase("log");
  EXPECT_EQ(played.dump(), replayed.dump());
  EXPECT_EQ(replayed["time_scale"], 0.0) << "the recorded Escape paused the game";
}

}  // namespace
