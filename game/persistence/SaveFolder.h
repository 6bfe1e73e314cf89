#pragma once
// Where a platform keeps its saves. The scene writer and loader (`SaveAndLoad`) and the saves list
// (`SavesList`) choose the folder by this one rule. The first choice of a run also settles the
// folder: saves that earlier desktop builds kept under the working folder are moved in, and the
// saves deleted in the run before leave its trash.
#include <optional>
#include <string>

#include "engine/host/Host.h"

namespace game {

class SaveFolder {
 public:
  /// The desktop folder, under the persistent data directory.
  static constexpr const char* kDesktop = "Assets/SavePc/";
  /// Where earlier desktop builds kept their saves: kDesktop under the working directory.
  static constexpr const char* kOldDesktop = "Assets/SavePc/";
  /// The folder inside the save folder where deleted saves wait (so the last one can be undone)
  /// until the next run's first choice empties it.
  static constexpr const char* kTrash = "Trash/";
  /// The folder inside the save folder whose save files the saves list takes in.
  static constexpr const char* kImport = "Import/";

  /// The save folder of `platform`, ending in "/":
  /// - Android at SDK level 28 or lower: the shared external storage directory + "/Kelvane/Saves/";
  /// - Android above 28, and the browser: the persistent data directory + "/Saves/";
  /// - the desktop: the persistent data directory + "/" + kDesktop, created here if it does not
  ///   exist.
  /// None when the Android bridge fails (the failure is logged). The first call of a run settles
  /// the folder (MoveOldSaves on the desktop, EmptyTrash).
  static std::optional<std::string> Choose(engine::Platform platform = engine::Host::Platform());
  /// The Android SDK level read through the bridge (the static "SDK_INT" of
  /// "android.os.Build$VERSION"), logged as "Andoroid SDK Version: N"; none (logged) when the
  /// bridge fails. The class object is released either way.
  static std::optional<int> AndroidSdkLevel();
  /// Creates `folder` if it does not exist; false (logged) when it cannot.
  static bool Create(const std::string& folder);
  /// Moves the save files of `old_folder` (with their pictures) into `folder`, never over a save
  /// there: one of the same name and bytes is already there (the old copy goes), one of the same
  /// name and other bytes comes in under a free name ("Fort (2)"). Logs what it moved; removes
  /// `old_folder` and its parent when they are left empty. Nothing when the two are one folder.
  /// Returns how many saves came in.
  static int MoveOldSaves(const std::string& old_folder, const std::string& folder);
  /// Removes what the trash of the save folder `folder` holds.
  static void EmptyTrash(const std::string& folder);

 private:
  /// The shared external storage directory's path, through the bridge; none (logged) on failure.
  static std::optional<std::string> ExternalStoragePath();
};

}  // namespace game
