#pragma once
// Files and the command line as tests use them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Runner.h"

namespace testing_support {

/// The whole file at `path` (empty when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs the game's command line with `args` (without the program's name); its exit code.
inline int RunSandbox(std::vector<std::string> args) {
  args.insert(args.begin(), "sandbox");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return engine::RunFromCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace testing_support
