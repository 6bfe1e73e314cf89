// A scene document from the fuzzer is loaded and played for a few frames, then dumped: any
// crash, hang, leak or undefined behaviour is a finding; content errors are expected.
#include <cstdint>
#include <string>

#include "engine/app/StateDump.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEngine("content");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    engine::LifecycleBatch batch;
    if (auto scene = engine::ContentLoader::LoadSceneText("Fuzz", text, "fuzz.json"))
      engine::World::ReplaceActive(std::move(scene));
  }
  for (int frame = 0; frame < 3; ++frame) engine::Runtime::Frame(1.0f / 60.0f);
  const std::string dump = engine::StateDump::Capture().dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  FUZZ_CHECK(!dump.empty());
  fuzz::ResetEngine();
  return 0;
}
