/*
 * Chooses the save folder for a platform and, at the first choice that succeeds, settles it: old
 * desktop saves are moved in and the trash is emptied. On Android the answer hangs on calls
 * through the bridge, and a failed call gives no folder before anything is settled, so a later
 * choice tries again. A flag in the EngineContext keeps the settling to one time. Moving and
 * emptying handle each file on its own, so one that fails does not hold up the rest.
 */
#include "game/persistence/SaveFolder.h"

#include <filesystem>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/services/AndroidBridge.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveName.h"

namespace game {

using namespace engine;

namespace {

// Level 28 is Android 9; from level 29 on, scoped storage restricts direct paths into the shared
// storage.
constexpr int kLastSharedStorageLevel = 28;

/// Whether this run has settled its save folder yet.
struct SaveFolderState : ContextModule {
  bool settled = false;
};

// Once a run, before the folder is first used.
void Settle(const std::string& folder, Platform platform) {
  bool& settled = EngineContext::Current().Get<SaveFolderState>().settled;
  if (settled) return;
  // Set before the work, so a move or removal that fails is not tried again by the next choice of
  // this run.
  settled = true;
  if (platform == Platform::Desktop) SaveFolder::MoveOldSaves(SaveFolder::kOldDesktop, folder);
  SaveFolder::EmptyTrash(folder);
}

/// Releases a bridge object when it goes out of scope, also on the failure paths.
class Held {
 public:
  explicit Held(AndroidObject object) : object_(object) {}
  ~Held() { AndroidBridge::Current().Release(object_); }
  // No copies: two owners of one object would release it twice.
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
  std::string folder;
  if (platform == Platform::Android) {
    std::optional<int> level = AndroidSdkLevel();
    if (!level) return std::nullopt;
    if (*level <= kLastSharedStorageLevel) {
      std::optional<std::string> storage = ExternalStoragePath();
      if (!storage) return std::nullopt;
      folder = *storage + "/Kelvane/Saves/";
    } else {
      folder = Host::DataFolder() + "/Saves/";
    }
  } else if (platform == Platform::Browser) {
    folder = Host::DataFolder() + "/Saves/";
  } else {
    // kDesktop ends in "/", and so must the result: FromImportFolder, for one, appends a folder
    // name to it directly.
    folder = Host::DataFolder() + "/" + kDesktop;
    Create(folder);
  }
  Settle(folder, platform);
  return folder;
}

int SaveFolder::MoveOldSaves(const std::string& old_folder, const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(old_folder, ec)) return 0;
  // Must stop here for one and the same folder: each save would be found equal to itself below and
  // be removed as a duplicate. A `folder` that does not exist yet sets `ec`, and the move goes on.
  if (std::filesystem::equivalent(old_folder, folder, ec) && !ec) return 0;
  // Only for the log: `old_folder` may be relative, and this shows which working directory it was
  // under.
  const std::string from = std::filesystem::absolute(old_folder, ec).lexically_normal().string();
  if (!Create(folder)) return 0;
  int moved = 0;
  for (const SaveFiles::Listed& save : SaveFiles::List(old_folder)) {
    std::string target = save.file;
    if (std::filesystem::exists(std::filesystem::path(folder) / save.file, ec)) {
      if (SaveFiles::SameContent(std::filesystem::path(old_folder) / save.file, std::filesystem::path(folder) / save.file)) {
        std::filesystem::remove(std::filesystem::path(old_folder) / save.file, ec);
        Log::Info("the save " + SaveName::Printable(from + save.file) + " is in " + folder + " already");
        continue;
      }
      target = SaveFiles::FreeName(folder, SaveFiles::Stem(save.file));
    }
    std::string error;
    // A save that fails stays in the old folder, which is then not empty and survives the clean-up
    // below; a later run finds it again.
    if (!SaveFiles::Move(old_folder, save.file, folder, target, error)) {
      Log::Error("cannot move the save " + SaveName::Printable(from + save.file) + " to " + folder + ": " + error);
      continue;
    }
    Log::Info("moved the save " + SaveName::Printable(from + save.file) + " to " + SaveName::Printable(folder + target));
    ++moved;
  }
  if (moved > 0)
    Log::Info("moved " + std::to_string(moved) + " saves from " + from + " (where earlier builds kept them) to " + folder);
  // The folders earlier builds made ("Assets/SavePc/", then "Assets/") go when nothing else is in them.
  std::filesystem::path dir = std::filesystem::path(old_folder).lexically_normal();
  // With its closing slash the path's parent would be the same folder again, and one of the two
  // steps up would be lost: "Assets/SavePc/" becomes "Assets/SavePc", whose parent is "Assets".
  if (dir.filename().empty()) dir = dir.parent_path();
  for (int up = 0; up < 2 && !dir.empty() && std::filesystem::is_empty(dir, ec) && !ec; ++up, dir = dir.parent_path())
    std::filesystem::remove(dir, ec);
  return moved;
}

void SaveFolder::EmptyTrash(const std::string& folder) {
  const std::filesystem::path trash = std::filesystem::path(folder) / kTrash;
  std::error_code ec;
  // symlink_status looks at the link itself, so a trash that is a link to another folder is left
  // alone instead of having that folder emptied.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(trash, ec))) return;
  int removed = 0;
  for (std::filesystem::directory_iterator it(trash, ec), end; !ec && it != end; it.increment(ec)) {
    // Its own error code: in `ec` a failed removal would end the loop and leave the remaining
    // entries.
    std::error_code remove_ec;
    removed += int(std::filesystem::remove_all(it->path(), remove_ec) > 0);
  }
  if (removed > 0) Log::Info("emptied the trash of the save folder: " + std::to_string(removed) + " files");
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
