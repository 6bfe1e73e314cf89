#pragma once
// What every fuzzing harness shares: a quiet, headless engine with its data in a scratch folder,
// and a clean world after each input so one input never changes how the next one runs.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/support/ScratchFolder.h"

namespace fuzz {

/// A new folder of this process's own under /dev/shm (or the temporary folder).
inline std::string ScratchFolder(const std::string& harness) {
  std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
  const std::filesystem::path made = testing_support::MakeScratchFolder(base, "sandbox_fuzz_" + harness);
  return (made.empty() ? base / ("sandbox_fuzz_" + harness) : made).string();
}

inline std::string& DataFolder() {
  static std::string folder;  // this process's scratch folder, set once
  return folder;
}

/// The engine as each input finds it: a fresh context with its data in the scratch folder.
inline void StartEngine() {
  engine::Host::SetDataFolder(DataFolder());
  engine::ContentLoader::LoadBuildSettings();
}

/// Once per process: no sound, no stderr noise, no programs started, data kept apart.
inline void SetUpEngine(const std::string& harness) {
  setenv("PATH", "/nonexistent", 1);  // nothing an input names (a web address) is ever opened
  engine::Log::SetQuiet(true);
  engine::AudioDevice::SetDisabled(true);
  DataFolder() = ScratchFolder(harness);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
  });
  StartEngine();
}

/// After each input: the whole engine context torn down and started again.
inline void ResetEngine() {
  engine::EngineContext::Current().Reset();
  engine::Log::ResetErrorCount();
  StartEngine();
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
