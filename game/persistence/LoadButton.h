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

  /// Shows the label (with " (damaged)" after it for a damaged save) in the entry's first Text and
  /// makes a click on the entry's own button open the save's map with the save loaded.
  void OnStart() override;
  /// Deletes this entry's save (the list then shows what is left).
  void DeleteSave();
  /// What a click does: the map `map` opens with `file_name` stored under "Level", as the main
  /// menu's LoadLevelFile does it (LevelChoice); a damaged save only logs that it cannot be opened.
  void Open();

 private:
  bool listening_ = false;
};

}  // namespace game
