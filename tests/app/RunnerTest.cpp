// The headless runner end to end: a script drives the demo scene and the dump shows the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RunSandbox;


// Runs the sandbox with command-line arguments and judges it by its exit code, its dump file and
// its captured output. One test lets a script drive a scene and then searches the dumped object
// tree by path with FindObject. The others pass bad input or unwritable outputs and expect 2 for a
// refused option or script and 1 for a scene that cannot be loaded or an output that cannot be
// written. Each capture of stderr or stdout has to be read back before the next one starts.
std::filesystem::path TempDir() {
  return testing_support::FreshTempDir("runner_test");
}

// Searches depth first, testing an object before its children, and gives null when no path
// matches. The result points into the given document, which must outlive it. Each object needs a
// "children" entry, even an empty one, because operator[] on a const json requires the key to
// exist.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& path) {
  for (const auto& o : objects) {
    if (o["path"] == path) return &o;
    if (const auto* c = FindObject(o["children"], path)) return c;
  }
  return nullptr;
}

TEST(RunnerTest, AScriptedHeadlessRunDumpsWhatTheScriptDid) {
  auto dir = TempDir();
  const std::string dump = (dir / "dump.json").string();
  // A dump left by an earlier run must not pass for this one's.
  std::filesystem::remove(dump);
  ASSERT_EQ(RunSandbox({"--headless", "--scene", "Demo", "--frames", "120", "--script",
                 SANDBOX_TEST_DATA_DIR "/demo_script.jsonl", "--dump", dump, "--data-dir", (dir / "data").string()}),
            0);
  std::ifstream in(dump);
  nlohmann::json d = nlohmann::json::parse(in);
  // Frames count from 0, so the last of 120 is 119.
  EXPECT_EQ(d["frame"], 119);
  EXPECT_EQ(d["scene"], "Demo");
  // No --dt is given, so this also fixes the default step: 120 frames in 2 seconds is 1/60 each,
  // with a little room for rounding.
  EXPECT_NEAR(d["time"].get<double>(), 2.0, 1e-4);

  const auto* spinner = FindObject(d["objects"], "Spinner");
  ASSERT_NE(spinner, nullptr);
  // Relies on the wanted component being the first one listed on the object.
  const auto& fields = (*spinner)["components"][0]["fields"];
  EXPECT_EQ(fields["speed"], -180.0) << "SetSpeed(180) at frame 10, then Reverse at frame 60";
  EXPECT_EQ(fields["target"], "Spinner/Light");
  EXPECT_GE(fields["blinks"].get<int>(), 3);

  const auto* copy = FindObject(d["objects"], "DemoCrate");
  ASSERT_NE(copy, nullptr) << "the script's copy is named like its template";
  EXPECT_EQ((*copy)["position"], nlohmann::json({0.0, 1.0, 8.0}));
  EXPECT_EQ((*copy)["tag"], "WeldObject");
  EXPECT_EQ((*copy)["layer_name"], "Object");
  EXPECT_EQ((*copy)["components"][0]["fields"]["target"], "DemoCrate/Lid") << "re-pointed into the copy";
}

TEST(RunnerTest, BadInputStopsWithAnErrorCode) {
  auto dir = TempDir();
  const std::string script = (dir / "bad.jsonl").string();
  // An ordinary key event except for "hold", so that extra member alone has to get the script
  // refused.
  std::ofstream(script) << "{\"frame\": 3, \"key\": \"KeyW\", \"down\": true, \"hold\": 2}\n";
  engine::Log::SetQuiet(true);
  EXPECT_EQ(RunSandbox({"--headless", "--scene", "Demo", "--frames", "5", "--script", script}), 2);
  EXPECT_EQ(RunSandbox({"--headless", "--scene", "NoSuchScene", "--frames", "5"}), 1);
  EXPECT_EQ(RunSandbox({"--headless", "--frames", "lots"}), 2);
  EXPECT_EQ(RunSandbox({"--headless", "--colour", "red"}), 2);
  engine::Log::SetQuiet(false);
}

TEST(RunnerTest, MalformedOptionsAreRefusedWithAMessage) {
  auto dir = TempDir();
  // A plain file, passed below as --data-dir, where a folder is needed.
  const std::string file = (dir / "not_a_folder").string();
  std::ofstream(file) << "x";
  // Values such as "12 ", "0.5s" and "100x100junk" begin with something valid, so a parser that
  // stops at the first odd character would accept them. The long digit strings test overflow.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames", ""},
      {"--frames", "99999999999999999999999"},
      {"--frames", "12 "},
      {"--size", "100x100junk"},
      {"--size", "x100"},
      {"--size", "99999999999x100"},
      {"--dt", "0.5s"},
      {"--dt", ""},
      {"--data-dir", file},
      {"--data-dir", ""},
      // A folder where a file belongs ran as an empty script with no word.
      {"--script", dir.string()},
      {"--dump", dir.string()},
      {"--log", dir.string()},
      {"--record", dir.string()},
      {"--screenshot", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--scene", "Demo"};
    // Added to options that are valid by themselves, so the pair under test is the only reason to
    // refuse the run.
    args.insert(args.end(), c.begin(), c.end());
    testing::internal::CaptureStderr();
    const int code = RunSandbox(args);
    // Ends the capture before the checks; gtest allows only one stderr capture at a time.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << c[0] << " [" << c[1] << "]";
#ifndef __EMSCRIPTEN__  // the browser build's stderr goes to the page's console, past the capture
    EXPECT_NE(err.find("error: " + c[0]), std::string::npos) << c[0] << " [" << c[1] << "]: " << err;
#endif
  }
}

#ifndef __EMSCRIPTEN__
// --help describes every option the command line takes.
TEST(RunnerTest, HelpDescribesEveryOption) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunSandbox({"--help"}), 0);
  const std::string help = testing::internal::GetCapturedStdout();
  // Searched for after a line break and two spaces, so each option must open a help line of its
  // own; a mention inside another option's text does not count.
  for (const char* option : {"--headless", "--scene NAME", "--control pc|mobile", "--frames N", "--dt SECONDS",
                             "--script FILE", "--record FILE", "--dump FILE", "--screenshot FILE", "--data-dir DIR",
                             "--log FILE", "--size WxH", "--content DIR", "--mouse-as-touch", "--template-call TEMPLATE",
                             "--template-picture TEMPLATE", "--help"})
    EXPECT_NE(help.find("\n  " + std::string(option)), std::string::npos) << option;
  // Every scene one can open is named.
  for (const auto& scene : std::filesystem::directory_iterator(engine::Host::ContentFolder() + "/scenes"))
    EXPECT_NE(help.find(scene.path().stem().string()), std::string::npos) << scene.path();
}

// A dump or a log that cannot be written (a full disk) says so and fails the run; it was silent.
TEST(RunnerTest, ADumpOrLogThatCannotBeWrittenSaysSoAndFailsTheRun) {
  auto dir = TempDir();
  const std::vector<std::string> base = {"--headless", "--scene", "Demo", "--frames", "2", "--data-dir",
                                         (dir / "data").string()};
  for (const char* option : {"--dump", "--log"}) {
    std::vector<std::string> args = base;
    // /dev/full can be opened, but writes to it fail as on a full disk. The run therefore has to
    // check the writing itself, not just the opening.
    args.insert(args.end(), {option, "/dev/full"});
    testing::internal::CaptureStderr();
    const int code = RunSandbox(args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << option;
    EXPECT_NE(err.find(std::string("cannot write the ") + (option == std::string("--dump") ? "dump" : "log file") +
                       " /dev/full"),
              std::string::npos)
        << option << ": " << err;
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunSandbox(base), 0) << "a later run without --log is not failed by the earlier one's file";
  // Closes the capture; the text is not needed.
  testing::internal::GetCapturedStderr();
}
#endif

}  // namespace
