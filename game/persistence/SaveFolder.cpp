#include "game/persistence/SaveFolder.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/AndroidBridge.h"

namespace game {

using namespace engine;

namespace {

constexpr int kLastSharedStorageLevel = 28;

/// Releases a bridge object when it goes out of scope, also on the failure paths.
class Held {
 public:
  explicit Held(AndroidObject object) : object_(object) {}
  ~Held() { AndroidBridge::Current().Release(object_); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  AndroidObject get() const { return object_; }

 private:
  AndroidObject object_;
};

void BridgeFailed(const std::string& what, const std::string& error) {
  Log::Error("the Android bridge failed (" + what + "): " + error);
}

}  // namespace

std::optional<int> SaveFolder::AndroidSdkLevel() {
  AndroidBridge& bridge = AndroidBridge::Current();
  AndroidResult<AndroidObject> version = bridge.FindClass("android.os.Build$VERSION");
  if (!version) {
    BridgeFailed("android.os.Build$VERSION", version.error);
    return std::nullopt;
  }
  Held held(*version.value);
  AndroidResult<int> level = bridge.GetStaticInt(held.get(), "SDK_INT");
  if (!level) {
    BridgeFailed("SDK_INT", level.error);
    return std::nullopt;
  }
  Log::Info("Andoroid SDK Version: " + std::to_string(*level.value));
  return *level.value;
}

std::optional<std::string> SaveFolder::ExternalStoragePath() {
  AndroidBridge& bridge = AndroidBridge::Current();
  AndroidResult<AndroidObject> environment = bridge.FindClass("android.os.Environment");
  if (!environment) {
    BridgeFailed("android.os.Environment", environment.error);
    return std::nullopt;
  }
  Held held_class(*environment.value);
  AndroidResult<AndroidObject> directory = bridge.CallStaticObject(held_class.get(), "getExternalStorageDirectory");
  if (!directory) {
    BridgeFailed("getExternalStorageDirectory", directory.error);
    return std::nullopt;
  }
  Held held_directory(*directory.value);
  AndroidResult<std::string> path = bridge.CallString(held_directory.get(), "getPath");
  if (!path) {
    BridgeFailed("getPath", path.error);
    return std::nullopt;
  }
  return *path.value;
}

std::optional<std::string> SaveFolder::Choose(Platform platform) {
  if (platform == Platform::Android) {
    std::optional<int> level = AndroidSdkLevel();
    if (!level) return std::nullopt;
    if (*level <= kLastSharedStorageLevel) {
      std::optional<std::string> storage = ExternalStoragePath();
      if (!storage) return std::nullopt;
      return *storage + "/Kelvane/Saves/";
    }
    return Host::DataFolder() + "/Saves/";
  }
  if (platform == Platform::Browser) return Host::DataFolder() + "/Saves/";
  Create(kDesktop);
  return std::string(kDesktop);
}

bool SaveFolder::Create(const std::string& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("cannot create the save folder " + folder + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace game
