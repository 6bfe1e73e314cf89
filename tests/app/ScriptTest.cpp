// Runner scripts: a line per action; every mistake names the file and line.
#include <gtest/gtest.h>

#include "engine/app/Script.h"
#include "engine/core/Log.h"

using namespace engine;

// A blank line between actions is accepted, and several actions may share a frame. The quit line
// supplies both the quit flag and the last frame, 12.
TEST(ScriptTest, AcceptsEveryKindOfLine) {
  Script s;
  EXPECT_TRUE(s.Parse(R"({"frame": 10, "key": "KeyW", "down": true}
{"frame": 10, "mouse_button": 0, "down": true}
{"frame": 10, "mouse_move": [12, -3]}

{"frame": 10, "scroll": 1}
{"frame": 10, "touch": {"id": 1, "phase": "began", "position": [100, 200]}}
{"frame": 10, "call": {"object": "Managers", "component": "GameManager", "method": "Buld", "arg": "Box"}}
{"frame": 10, "clone": "Box", "position": [0, 1, 5], "rotation": [0, 0, 0]}
{"frame": 11, "dump": "out.json"}
{"frame": 11, "screenshot": "out.png"}
{"frame": 12, "quit": true})",
                      "s.jsonl"));
  EXPECT_TRUE(s.has_quit());
  EXPECT_EQ(s.last_frame(), 12);
}

TEST(ScriptTest, RejectsMistakesWithTheirLine) {
  // Each entry breaks one rule: an extra field, an unknown key name, a missing "down", a negative
  // frame, no action, an unknown action, an unknown touch phase, a call without a method, two
  // actions at once, and text that is not JSON.
  const char* bad[] = {
      R"({"frame": 1, "key": "KeyW", "down": true, "extra": 1})",
      R"({"frame": 1, "key": "Woo", "down": true})",
      R"({"frame": 1, "key": "KeyW"})",
      R"({"frame": -1, "quit": true})",
      R"({"frame": 1})",
      R"({"frame": 1, "wiggle": true})",
      R"({"frame": 1, "touch": {"id": 1, "phase": "tapped", "position": [0, 0]}})",
      R"({"frame": 1, "call": {"object": "A", "component": "B"}})",
      R"({"frame": 1, "key": "KeyW", "down": true, "scroll": 1})",
      R"(not json)",
  };
  for (const char* line : bad) {
    Script s;
    Log::SetQuiet(true);
    bool ok = s.Parse(std::string("{\"frame\": 0, \"quit\": false}\n") + line, "bad.jsonl");
    Log::SetQuiet(false);
    EXPECT_FALSE(ok) << line;
    // rfind with position 0 matches only at the start of the message. The error must be recorded
    // even though the log was quiet when it was raised.
    EXPECT_EQ(Log::Recent().back().rfind("[error] bad.jsonl:2: ", 0), 0u) << Log::Recent().back();
  }
}

TEST(ScriptTest, RejectsNumbersBeyondTheirRange) {
  // These values parse as JSON numbers or overflow even a double (1e999), but do not fit their
  // field. Narrowing to 32 bits would turn 4294967297 into touch id 1 and 4294967296 into button
  // 0, both plausible, so they must be refused rather than wrapped.
  const char* bad[] = {
      R"({"frame": 1, "mouse_move": [1e39, 0]})",
      R"({"frame": 1, "mouse_position": [0, -1e39]})",
      R"({"frame": 1, "scroll": 1e300})",
      R"({"frame": 1, "touch": {"id": 1, "phase": "began", "position": [1e39, 0]}})",
      R"({"frame": 1, "touch": {"id": 4294967297, "phase": "began", "position": [0, 0]}})",
      R"({"frame": 1, "clone": "Box", "position": [1e39, 0, 0]})",
      R"({"frame": 1, "clone": "Box", "rotation": [0, 1e39, 0]})",
      R"({"frame": 1, "mouse_button": 4294967296, "down": true})",
      R"({"frame": 1, "call": {"object": "A", "component": "B", "method": "C", "arg": 1e39}})",
      R"({"frame": 1, "call": {"object": "A", "component": "B", "method": "C", "arg": 99999999999}})",
      R"({"frame": 18446744073709551615, "quit": true})",
      R"({"frame": 1, "scroll": 1e999})",
  };
  for (const char* line : bad) {
    Script s;
    Log::SetQuiet(true);
    bool ok = s.Parse(std::string("{\"frame\": 0, \"quit\": false}\n") + line, "range.jsonl");
    Log::SetQuiet(false);
    EXPECT_FALSE(ok) << line;
    EXPECT_EQ(Log::Recent().back().rfind("[error] range.jsonl:2: ", 0), 0u) << Log::Recent().back();
  }
  Script s;
  // 3e38 is just below the largest float, about 3.4e38. 1e-50 is too small for a float and rounds
  // to zero, which counts as in range.
  EXPECT_TRUE(s.Parse(R"({"frame": 1, "mouse_move": [3e38, 1e-50]})", "edge.jsonl")) << "the float range's edges";
}
