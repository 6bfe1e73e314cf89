#pragma once
// The map scene's saves: writes the scene's free-standing objects (weld groups with their parts
// and gadget settings, dynamite, ragdolls limb by limb) to an XML file in the save folder, and
// rebuilds the objects of such a file when the map opens (the preferences key "Level" names it).
// File format: docs/CONTENT.md, "Save files".
#include <string>
#include <vector>

#include "engine/host/DurableFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveResult.h"

namespace pugi {
class xml_attribute;
class xml_node;
}  // namespace pugi

namespace game {

class SaveAndLoad : public engine::Component {
  ENGINE_COMPONENT(SaveAndLoad)
 public:
  static void Reflect(engine::Reflector<SaveAndLoad>& r);

  /// The objects one save writes, collected at its start and emptied at its end; empty between saves.
  std::vector<engine::Ref<engine::Transform>> objsSave;
  /// How save files reach the disk: flushed before they replace the old file (the flush is turned
  /// off only by benchmarks; tests stop a save before the rename through the hook).
  engine::DurableFile::ReplaceOptions write_options;
  /// Where the map says what became of save files the player handed over while playing (dropped
  /// onto the window): they are imported at once. A scene setting, optional.
  engine::Ref<engine::Text> notice;

  /// Chooses the save folder, then loads the save that "Level" names (LoadLevelOnStart). When the
  /// Android bridge fails the folder stays unset and nothing is loaded.
  void OnCreate() override;
  /// Imports the save files the player handed over since the last frame (SaveImport).
  void OnFrame() override;

  /// Writes the scene's objects as the save `name` (the file `name`.xml in the save folder,
  /// replacing one of that name), and beside it the player's view as its picture (`name`.png;
  /// none, and an older one removed, when nothing draws). Refuses names SaveName::Refusal rejects; fails, writing nothing,
  /// when an object cannot be written (a name that is no XML name, a free-standing object without
  /// a body), when the scene holds more than a save may (SaveDocument's limits) or the storage
  /// fails. Every refusal and failure is logged; the result's notice says
  /// what happened in words for the save dialog.
  SaveResult Save(const std::string& name);
  /// The free-standing objects a save writes, in its order: the active scene objects tagged
  /// "WeldObject" without a parent, then those tagged "NotWeldObject" without a parent, then every
  /// one tagged "Ragdoll"; within each tag in the order of the engine's tag search. A prop the
  /// gravity gun carries (a body of its own under a parent without one) counts as one without a
  /// parent, and is written at rest where it hangs, as if dropped.
  static std::vector<engine::Transform*> CollectObjects();
  /// The result of the last Save (a Failed result with no notice before the first).
  const SaveResult& last_save() const { return last_save_; }
  /// The notice of the last Save, for the save dialog and the dump.
  const std::string& last_notice() const { return last_save_.notice; }

  /// Loads the save named by the preferences key "Level", if it holds a name.
  void LoadLevelOnStart();
  /// Rebuilds the objects of the save file `fileName` (inside the save folder, extension included)
  /// in the active scene; nothing of it enters the undo history. Once the file has been read, the
  /// objects a save would write (CollectObjects: the map's own props, earlier loads) are removed
  /// first, so the file's objects replace them instead of doubling them. A missing file ("Файла
  /// нет" in the log), one that does not parse or one beyond the save limits (SaveDocument) removes
  /// nothing. Returns how many free-standing
  /// objects it restored.
  int Load(const std::string& fileName);

  /// The Android SDK level through the bridge ("Andoroid SDK Version: N" in the log); 0 when the
  /// bridge fails.
  static int GetAndroidSDKInt();

  /// Adds the attribute `name` to `element` with the value's save text: a float with 7 significant
  /// digits (an infinity or NaN as 0: a save never holds a number it cannot read back), an int in
  /// decimal, a bool as "True" or "False", a string as it is.
  static pugi::xml_attribute attribute(const char* name, pugi::xml_node element, float value);
  static pugi::xml_attribute attribute(const char* name, pugi::xml_node element, int value);
  static pugi::xml_attribute attribute(const char* name, pugi::xml_node element, bool value);
  static pugi::xml_attribute attribute(const char* name, pugi::xml_node element, const std::string& value);
  /// The attribute `name` of `node` read as a float, an int or a bool ("True"/"False" in any case);
  /// 0 or false when it is missing or unreadable, infinities and NaN included.
  static float GetFloat(const pugi::xml_node& node, const char* name);
  static int GetInt(const pugi::xml_node& node, const char* name);
  static bool GetBool(const pugi::xml_node& node, const char* name);

  /// The save dialog's line for a write that failed with the system's `error_number` (0: stopped
  /// by the write options' hook); `earlier` tells whether a save of that name was there before.
  static std::string WriteFailureNotice(int error_number, bool earlier);

  /// The save folder, ending in "/"; empty when it could not be chosen.
  const std::string& folder() const { return folder_; }

 private:
  SaveResult Finish(SaveResult result);
  /// Takes every object CollectObjects finds out of the scene: inactive at once (out of physics,
  /// view and tag searches), destroyed at the frame's end. Returns how many.
  static size_t RemoveSavable();

  std::string folder_;
  SaveResult last_save_;
  /// The last save's text: its memory serves the next save.
  std::string text_;
};

}  // namespace game
