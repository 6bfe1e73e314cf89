// Runner script lines from the fuzzer, played on the first map for a few frames (input, calls,
// copies; dumps are captured in memory, never written where a line says); every placement must
// stay finite.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/app/SceneLoader.h"
#include "engine/app/Script.h"
#include "engine/scene/World.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr int kFrames = 8;

/// Feeds the script's lines at the start of each frame, as the runner does.
struct ScriptHost : engine::FrameHost {
  engine::Script* script = nullptr;
  void FeedEvents() override { script->RunFrameStart(engine::Time::frame_count()); }
};

// Every object's placement is finite (what the dump would write as null otherwise); walked directly,
// since building the whole dump took a sixth of each input's time.
bool PlacementsFinite() {
  bool finite = true;
  auto check = [&](const glm::vec3& v) { finite = finite && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  engine::World::ForEachLiveObject([&](engine::SceneObject& o) {
    const engine::Transform* t = o.transform();
    check(t->position());
    check(t->local_position());
    check(t->euler_angles());
    check(t->local_scale());
  });
  return finite;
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
  FUZZ_CHECK(PlacementsFinite());
  fuzz::ResetEngine();
  return 0;
}
