#pragma once
// The main menu's list of saves: one entry (a copy of the entry template) per save file in the
// save folder, labelled with the file name up to its first point. Built before its first frame and
// rebuilt from scratch each time the saves screen is shown and after each deletion.
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

class SavesList : public engine::Component {
  ENGINE_COMPONENT(SavesList)
 public:
  static void Reflect(engine::Reflector<SavesList>& r);

  /// The entry template: a button carrying a LoadButton, its label (the first Text below it) and a
  /// delete control bound to LoadButton.DeleteSave. A scene setting, usually kept inactive.
  engine::Ref<engine::Button> button;
  /// The container the entries go into (a scroll area's content). A scene setting.
  engine::Ref<engine::Transform> parentButton;
  /// The entries shown, in listing order.
  std::vector<engine::Ref<engine::Button>> buttons;

  /// Chooses the save folder (as the map's SaveAndLoad does), then lists the saves.
  void OnStart() override;

  /// Removes every entry and makes one for each save file of the folder (creating the folder if
  /// needed), in the order of their names. A file whose XML cannot be read is listed as damaged.
  void GetListSaves();
  /// Deletes the save file `file` (a file name inside the save folder) if it exists, then lists
  /// the saves again.
  void DeleteFile(const std::string& file);
  /// The characters of `s` before its first point ("my.best.xml" gives "my").
  static std::string ReadStringWithoutPoint(const std::string& s);

  /// The save folder, ending in "/"; empty until chosen or when it could not be.
  const std::string& folder() const { return folder_; }

 private:
  void AddEntry(const std::string& file);
  std::string folder_;
};

}  // namespace game
