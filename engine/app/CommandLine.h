#pragma once
// The `sandbox` program's options, read from its command line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct RunOptions {
  bool headless = false;
  std::string scene;
  /// "Pc", "Mobile" or empty (the scene's own scheme).
  std::string control;
  std::optional<long> frames;
  /// Seconds a frame; windowed runs use real time unless `fixed_dt`.
  float dt = 1.0f / 60.0f;
  bool fixed_dt = false;
  std::string script;
  std::string record;
  std::string dump;
  std::string screenshot;
  std::string data_dir;
  std::string log;
  std::string content;
  int width = 1280;
  int height = 720;
  bool size_given = false;
  bool mouse_as_touch = false;
  bool help = false;
  /// A maintenance command instead of a run: the template to change and "Component.Method" to run on it.
  std::string template_call;
  std::string template_operation;
  /// A maintenance command instead of a run: pictures of templates, each a template's name and the
  /// PNG file to write (`--template-picture`, repeatable).
  std::vector<std::pair<std::string, std::string>> template_pictures;
};

/// Reads the options; false (with a message on stderr) when one is wrong.
bool ParseCommandLine(int argc, char** argv, RunOptions& options);
/// The usage text (printed after a wrong option).
const char* CommandLineUsage();
/// The usage and a description of every option (--help).
std::string CommandLineHelp();

}  // namespace engine
