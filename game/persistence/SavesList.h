#pragma once
// The main menu's list of saves: one entry (a copy of the entry template) per save file in the
// save folder, labelled with the file name up to its first point. Built before its first frame and
// rebuilt from scratch each time the saves screen is shown and after each deletion.
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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
  /// Where the list tells the player what became of a click (a save that cannot be opened, a
  /// delete that failed); its own text shows again each time the list is built. A scene setting,
  /// optional.
  engine::Ref<engine::Text> notice;

  /// Chooses the save folder (as the map's SaveAndLoad does), then lists the saves.
  void OnStart() override;

  /// Removes every entry and makes one for each save file of the folder (creating the folder if
  /// needed, and clearing the temporary files that stopped saves left there), in the order of
  /// their names. A save that cannot be opened is listed with the reason after its name and
  /// cannot be clicked: a file whose XML cannot be read (damaged), one beyond the save limits
  /// (too large), one made for a scene that is not a map of the map choice (an unknown map).
  void GetListSaves();
  /// Deletes the save file `file` (a file name inside the save folder) if it exists, then lists
  /// the saves again; a delete that fails says so in `notice`.
  void DeleteFile(const std::string& file);
  /// Shows `text` in `notice` (and keeps it as last_notice).
  void Notify(const std::string& text);
  /// The last line shown in `notice`; empty while the list shows its own text.
  const std::string& last_notice() const { return last_notice_; }
  /// Whether a save whose document element is `map` may open that scene: only the maps of the
  /// map choice (the build list's scenes after the menu) open from a save.
  static bool IsMap(const std::string& map);
  /// The characters of `s` before its first point ("my.best.xml" gives "my").
  static std::string ReadStringWithoutPoint(const std::string& s);

  /// How a save file is deleted: std::filesystem::remove, or a stand-in that fails (to try the
  /// failure's notice).
  std::function<bool(const std::string& path, std::error_code& ec)> remove_file;

  /// The save folder, ending in "/"; empty until chosen or when it could not be.
  const std::string& folder() const { return folder_; }

 private:
  void AddEntry(const std::string& file);
  std::string folder_;
  std::string last_notice_;
  /// The notice's own text, taken before the first notice replaces it.
  std::string own_notice_;
  bool own_notice_taken_ = false;
};

}  // namespace game
