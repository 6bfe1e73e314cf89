#pragma once
// Where a platform keeps its saves. The scene writer and loader (`SaveAndLoad`) and the saves list
// (`SavesList`) choose the folder by this one rule.
#include <optional>
#include <string>

#include "engine/host/Host.h"

namespace game {

class SaveFolder {
 public:
  /// The desktop folder, relative to the working directory.
  static constexpr const char* kDesktop = "Assets/SavePc/";

  /// The save folder of `platform`, ending in "/":
  /// - Android at SDK level 28 or lower: the shared external storage directory + "/Kelvane/Saves/";
  /// - Android above 28, and the browser: the persistent data directory + "/Saves/";
  /// - the desktop: kDesktop, created here if it does not exist.
  /// None when the Android bridge fails (the failure is logged).
  static std::optional<std::string> Choose(engine::Platform platform = engine::Host::Platform());
  /// The Android SDK level read through the bridge (the static "SDK_INT" of
  /// "android.os.Build$VERSION"), logged as "Andoroid SDK Version: N"; none (logged) when the
  /// bridge fails. The class object is released either way.
  static std::optional<int> AndroidSdkLevel();
  /// Creates `folder` if it does not exist; false (logged) when it cannot.
  static bool Create(const std::string& folder);

 private:
  /// The shared external storage directory's path, through the bridge; none (logged) on failure.
  static std::optional<std::string> ExternalStoragePath();
};

}  // namespace game
