#pragma once
// One entry of the saves list: shows the save's name, opens the map the save was made in with the
// save loaded there when clicked, and deletes the save from its delete control.
#include <string>

#include "engine/scene/SceneObject.h"

namespace game {

class SavesList;

class LoadButton : public engine::Component {
  ENGINE_COMPONENT(LoadButton)
 public:
  static void Reflect(engine::Reflector<LoadButton>& r);

  /// The list that made this entry.
  engine::Ref<SavesList> saveList;
  /// The label: the file name up to its first point.
  std::string save_name;
  /// The file inside the save folder, extension included.
  std::string file_name;
  /// The map scene the save was made in: the name of the file's document element.
  std::string map;
  /// Set when the file's XML cannot be read: the entry says so, opens nothing and can be deleted.
  bool damaged = false;
  /// Why the save cannot be opened, for the list's notice (damaged, too large, made for a scene
  /// that is not a map); empty when it opens.
  std::string problem;
  /// What the label says after the name when the save cannot be opened ("damaged", "too large",
  /// "made for an unknown map").
  std::string label_note;

  /// Shows the label (with the note in brackets after it for a save that cannot be opened) in the
  /// entry's first Text and makes a click on the entry's own button open the save's map with the
  /// save loaded.
  void OnStart() override;
  /// Deletes this entry's save (the list then shows what is left).
  void DeleteSave();
  /// What a click does: the map `map` opens with `file_name` stored under "Level", as the main
  /// menu's LoadLevelFile does it (LevelChoice); a save that cannot be opened opens nothing, and the
  /// list's notice says why.
  void Open();

 private:
  bool listening_ = false;
};

}  // namespace game
