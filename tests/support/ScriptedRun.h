#pragma once
// A committed runner script (tests/data) played headless in a scratch folder of the test's own: the
// script names its dumps by file name, and here they are written into that folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Runner.h"
#include "tests/support/TempDir.h"

namespace testing_support {

/// The fields of the first component of `type` on a dumped object, or null.
inline nlohmann::json DumpFields(const nlohmann::json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  return nullptr;
}

/// The dumped object at `path` ("HUD/Car") among `objects` and their children, or null.
inline nlohmann::json DumpObject(const nlohmann::json& objects, const std::string& path) {
  for (const auto& o : objects) {
    if (o["path"] == path) return o;
    if (nlohmann::json c = DumpObject(o["children"], path); !c.is_null()) return c;
  }
  return nullptr;
}

class ScriptedRun {
 public:
  /// Copies tests/data/`script` into a fresh folder called `name`, its dumps pointed there.
  ScriptedRun(const std::string& name, const std::string& script) : dir_(FreshTempDir(name)) {
    std::ifstream in(std::string(SANDBOX_TEST_DATA_DIR) + "/" + script);
    std::ofstream out(dir_ / "play.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json l = nlohmann::json::parse(line);
      if (l.contains("dump")) l["dump"] = (dir_ / l["dump"].get<std::string>()).string();
      last_frame_ = std::max(last_frame_, l["frame"].get<int>());
      out << l.dump() << "\n";
    }
  }
  /// Plays the script on `scene` up to its last frame, with any further options; true when the
  /// run reports no content or script error.
  bool Run(const std::string& scene, std::vector<std::string> options = {}) const {
    std::vector<std::string> args = {"sandbox",    "--headless",
                                     "--scene",    scene,
                                     "--frames",   std::to_string(last_frame_ + 1),
                                     "--script",   (dir_ / "play.jsonl").string(),
                                     "--data-dir", (dir_ / "data").string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::RunFromCommandLine(static_cast<int>(argv.size()), argv.data()) == 0;
  }
  /// A dump the script wrote, by its file name.
  nlohmann::json Read(const std::string& file) const {
    return nlohmann::json::parse(std::ifstream(dir_ / file));
  }

 private:
  std::filesystem::path dir_;
  int last_frame_ = 0;
};

}  // namespace testing_support
