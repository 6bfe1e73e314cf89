#pragma once
// One entry of the saves list: shows the save's picture, name, map and date, opens the map the
// save was made in with the save loaded there when clicked, and asks the list to delete, rename or
// export the save from its controls.
#include <string>

#include "engine/render/TextureStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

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
  /// When the save was written, as the list shows it ("12 May 2025, 14:03").
  std::string written;
  /// The save's own picture (a texture the list keeps), or 0 for none.
  engine::TextureId picture_texture = 0;
  /// Where the map and the date are shown (a scene setting of the entry template; optional).
  engine::Ref<engine::Text> details;
  /// Where the save's picture is shown: its own, else the map's ("pictures/<map>.png"). A scene
  /// setting of the entry template; optional.
  engine::Ref<engine::RawImage> picture;

  /// Shows the label (with the note in brackets after it for a save that cannot be opened) in the
  /// entry's first Text, the details and the picture, and makes a click on the entry's own button
  /// open the save's map with the save loaded.
  void OnStart() override;
  /// Asks the list to delete this entry's save (it asks the player first).
  void DeleteSave();
  /// Opens the list's rename dialog for this entry's save.
  void RenameSave();
  /// Exports this entry's save.
  void ExportSave();
  /// What a click does: the map `map` opens with `file_name` stored under "Level", as the main
  /// menu's LoadLevelFile does it (LevelChoice); a save that cannot be opened opens nothing, and the
  /// list's notice says why.
  void Open();
  /// The line under the name: the map (when the file names one) and the date, and for a save that
  /// cannot be opened, that it cannot.
  std::string DetailsText() const;
  /// Whether the entry shows the save's own picture.
  bool has_picture() const { return picture_texture != 0; }

 private:
  bool listening_ = false;
};

}  // namespace game
