#pragma once
// What every fuzzing harness shares: a quiet, headless engine with its data in a scratch folder,
// and a clean world after each input so one input never changes how the next one runs.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace fuzz {

/// A folder of this process's own under /dev/shm (or the temporary folder), emptied first.
inline std::string ScratchFolder(const std::string& harness) {
  std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
  auto dir = base / ("sandbox_fuzz_" + harness + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

/// Once per process: no sound, no stderr noise, no programs started, data kept apart.
inline void SetUpEngine(const std::string& harness) {
  setenv("PATH", "/nonexistent", 1);  // nothing an input names (a web address) is ever opened
  engine::Log::SetQuiet(true);
  engine::AudioDevice::SetDisabled(true);
  engine::Application::SetPersistentDataPath(ScratchFolder(harness));
  engine::ContentLoader::LoadBuildSettings();
}

/// After each input: every scene, frame hook, clock and input state as at start-up.
inline void ResetEngine() {
  engine::World::Shutdown();
  engine::Runtime::Reset();
  engine::Time::Reset();
  engine::Input::Reset();
  engine::ContentLoader::ResetErrorCount();
  engine::Log::ResetErrorCount();
}

/// Stops the run as a finding when a property the harness checks does not hold.
#define FUZZ_CHECK(condition)                                             \
  do {                                                                    \
    if (!(condition)) {                                                   \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                       \
    }                                                                     \
  } while (0)

}  // namespace fuzz
