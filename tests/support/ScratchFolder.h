#pragma once
// A new, empty folder that belongs to this process alone: made with mkdtemp, since a process id
// is no guarantee (two processes in separate sandboxes can both be pid 42). Shared by the test
// program and the fuzzing harnesses, which have no test framework.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

/// `base`/`prefix`_XXXXXX made anew; empty when it cannot be made.
inline std::filesystem::path MakeScratchFolder(const std::filesystem::path& base, const std::string& prefix) {
  std::string pattern = (base / (prefix + "_XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace testing_support
