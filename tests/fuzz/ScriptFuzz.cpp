// Runner script lines from the fuzzer, played on the first map for a few frames (input, calls,
// copies; dumps are captured in memory, never written where a line says).
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/app/SceneLoader.h"
#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr int kFrames = 8;

/// Feeds the script's lines at the start of each frame, as the runner does.
struct ScriptHost : engine::FrameHost {
  engine::Script* script = nullptr;
  void FeedEvents() override { script->RunFrameStart(engine::Time::frame_count()); }
};

// Every position in the dump is a finite number (a non-finite one is written as null).
bool PositionsFinite(const nlohmann::json& objects) {
  for (const auto& o : objects) {
    for (const char* key : {"position", "local_position", "euler", "scale"})
      for (const auto& n : o[key])
        if (!n.is_number() || !std::isfinite(n.get<double>())) return false;
    if (!PositionsFinite(o["children"])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEngine("script");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Script script;
  // Lines that fail their checks are dropped; the rest play, as they would in a script without them.
  script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
  if (script.last_frame() < 0) return 0;
  engine::SceneLoader::LoadSceneNow("Sunvale");
  ScriptHost host;
  host.script = &script;
  for (int frame = 0; frame < kFrames; ++frame) engine::Runtime::Frame(1.0f / 60.0f, &host);
  const nlohmann::json dump = engine::StateDump::Capture();
  FUZZ_CHECK(PositionsFinite(dump["objects"]));
  fuzz::ResetEngine();
  return 0;
}
