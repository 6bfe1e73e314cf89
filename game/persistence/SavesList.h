#pragma once
// The main menu's list of saves: one entry (a copy of the entry template) per save file in the
// save folder, newest first, each with its picture, its name (the file name up to its first
// point), its map and the date it was written. Built before its first frame and rebuilt from
// scratch each time the saves screen is shown and after each change. From the list a save is
// deleted (after one question, into the folder's trash, so the last deletion can be undone while
// the menu is open), renamed under the save dialog's rules, exported, and saves are imported
// (handed over by the player, or placed in the save folder's Import folder).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/TextureStore.h"
#include "engine/scene/Binding.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/persistence/SaveFiles.h"

namespace game {

class SavesList : public engine::Component {
  ENGINE_COMPONENT(SavesList)
 public:
  static void Reflect(engine::Reflector<SavesList>& r);

  /// The entry template: a button carrying a LoadButton, its label (the first Text below it) and
  /// controls bound to LoadButton.DeleteSave, RenameSave and ExportSave. A scene setting, usually
  /// kept inactive.
  engine::Ref<engine::Button> button;
  /// The container the entries go into (a scroll area's content). A scene setting.
  engine::Ref<engine::Transform> parentButton;
  /// The entries shown, in listing order.
  std::vector<engine::Ref<engine::Button>> buttons;
  /// Where the list tells the player what became of an action (an import, an export, a rename, a
  /// save that cannot be opened, a delete that failed); its own text shows again each time the
  /// list is built. A scene setting, optional.
  engine::Ref<engine::Text> notice;
  /// The question asked before a delete: shown with `confirm_text` saying "Delete "Rocket"?"; its
  /// controls are bound to ConfirmDelete and CancelDelete. Optional: without it a delete asks
  /// nothing.
  engine::Ref<engine::SceneObject> confirm;
  engine::Ref<engine::Text> confirm_text;
  /// Shown after a delete with `undo_text`, while the last deletion can be undone; its control
  /// is bound to UndoDelete. Optional.
  engine::Ref<engine::SceneObject> undo_bar;
  engine::Ref<engine::Text> undo_text;
  /// The rename dialog: shown with the save's name in `rename_field`, why a name is refused in
  /// `rename_notice`; its controls are bound to ConfirmRename and CancelRename. Optional.
  engine::Ref<engine::SceneObject> rename;
  engine::Ref<engine::TextField> rename_field;
  engine::Ref<engine::Text> rename_notice;
  /// Raised when files the player handed over were imported, before the list shows them (the
  /// menu binds its SavesMenu, so that they are seen).
  engine::Event onImported;
  /// How save files are moved (into the trash, back, to a new name): std::filesystem::rename, or
  /// a stand-in that fails (to try the failure's notice).
  SaveFiles::Renamer move_file;

  /// Chooses the save folder (as the map's SaveAndLoad does), then lists the saves.
  void OnStart() override;
  /// Takes in the files the player handed over since the last frame.
  void OnFrame() override;
  void OnDestroy() override;

  /// Removes every entry and makes one for each save file of the folder (creating the folder if
  /// needed, taking in the saves of its Import folder first while the list is in sight, and
  /// clearing the temporary files that stopped saves left there), newest first. A save that cannot be opened is listed with
  /// the reason after its name and cannot be clicked: a file whose XML cannot be read (damaged),
  /// one beyond the save limits (too large), one made for a scene that is not a map of the map
  /// choice (an unknown map).
  void GetListSaves();
  /// Deletes the save file `file` (a file name inside the save folder) if it exists, moving it and
  /// its picture into the trash, where the last deletion can be undone; then lists the saves again.
  /// A delete that fails says so in `notice`.
  void DeleteFile(const std::string& file);
  /// Asks whether to delete the save `file` (with `confirm`), or deletes it when there is nothing
  /// to ask with.
  void AskDelete(const std::string& file);
  /// The answers to the question.
  void ConfirmDelete();
  void CancelDelete();
  /// Brings the last deleted save back under its name (a free one when a save took it meanwhile).
  void UndoDelete();
  /// Whether a deletion can be undone.
  bool CanUndo() const { return !deleted_.empty(); }
  /// Opens the rename dialog for the save `file`, its name in the field.
  void BeginRename(const std::string& file);
  /// Renames to the name in `rename_field`, closing the dialog, or says in `rename_notice` why not.
  void ConfirmRename();
  void CancelRename();
  /// Gives the save `file` the name `name` (its picture too) under the save dialog's rules
  /// (SaveName::Refusal), never over another save. The notice says what happened.
  bool RenameFile(const std::string& file, const std::string& name);
  /// Hands the save `file` out of the game (SaveExport) and says where it went.
  void ExportFile(const std::string& file);
  /// The Import control: the browser's file picker, or (on the desktop) the Import folder taken in
  /// again, with a word on where to put or drop save files when it is empty.
  void Import();

  /// Shows `text` in `notice` (and keeps it as last_notice).
  void Notify(const std::string& text);
  /// The last line shown in `notice`; empty while the list shows its own text.
  const std::string& last_notice() const { return last_notice_; }
  /// Whether a save whose document element is `map` may open that scene: only the maps of the
  /// map choice (the build list's scenes after the menu) open from a save.
  static bool IsMap(const std::string& map);
  /// The characters of `s` before its first point ("my.best.xml" gives "my").
  static std::string ReadStringWithoutPoint(const std::string& s);

  /// The save folder, ending in "/"; empty until chosen or when it could not be.
  const std::string& folder() const { return folder_; }

 private:
  /// What the list knows of one save file, kept while the file stays as it was.
  struct Known {
    int64_t written = 0;
    uintmax_t bytes = 0;
    /// The document element's name; empty when the file cannot be read.
    std::string map;
    /// What the entry says when the save cannot be opened.
    std::string problem, label_note;
    bool damaged = false;
    /// The picture's texture (0: none) and the picture file's time and size it was read at (a
    /// file system with coarse times can give a rewritten picture its old time).
    engine::TextureId picture = 0;
    int64_t picture_written = -1;
    uintmax_t picture_bytes = 0;
  };
  void AddEntry(const SaveFiles::Listed& save);
  Known& Read(const SaveFiles::Listed& save);
  void ShowUndo(bool shown, const std::string& text = {});
  static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);

  std::string folder_;
  std::string last_notice_;
  /// The notice's own text, taken before the first notice replaces it.
  std::string own_notice_;
  bool own_notice_taken_ = false;
  std::map<std::string, Known> known_;
  /// The save the question is about, and the one being renamed.
  std::string asked_, renaming_;
  /// The last deletion: the save's file name, and its name in the trash.
  std::string deleted_, deleted_as_;
};

}  // namespace game
