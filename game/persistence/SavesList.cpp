/*
 * Keeps the on-screen entries in step with the save files on disk and carries out what the player
 * does with them. Deleting, undoing and renaming share one course: check the name, move the file,
 * flush the data folder, rebuild the entries with GetListSaves, and then tell the player. The
 * notice has to come after the rebuild, because the rebuild puts the notice's own text back.
 * Between rebuilds known_ remembers what was read from each file, so that unchanged saves are not
 * parsed again, and it owns the picture textures that the entries show. An empty folder_ means
 * that no save folder could be chosen, and the actions then leave the disk alone.
 */
#include "game/persistence/SavesList.h"

#include <filesystem>
#include <pugixml.hpp>

#include "engine/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/host/DurableFile.h"
#include "engine/host/Host.h"
#include "engine/platform/PlayerFiles.h"
#include "engine/scene/World.h"
#include "game/persistence/LoadButton.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SaveExport.h"
#include "game/persistence/SaveFolder.h"
#include "game/persistence/SaveImport.h"
#include "game/persistence/SaveName.h"
#include "game/persistence/SavePicture.h"

namespace game {

using namespace engine;
namespace fs = std::filesystem;

ENGINE_REGISTER_COMPONENT(SavesList)

void SavesList::Reflect(Reflector<SavesList>& r) {
  r.Field("button", &SavesList::button)
      .Field("parentButton", &SavesList::parentButton)
      .Field("buttons", &SavesList::buttons)
      .Field("notice", &SavesList::notice)
      .Field("confirm", &SavesList::confirm)
      .Field("confirm_text", &SavesList::confirm_text)
      .Field("undo_bar", &SavesList::undo_bar)
      .Field("undo_text", &SavesList::undo_text)
      .Field("rename", &SavesList::rename)
      .Field("rename_field", &SavesList::rename_field)
      .Field("rename_notice", &SavesList::rename_notice)
      .Field("onImported", &SavesList::onImported)
      .ReadOnly("folder", &SavesList::folder)
      .ReadOnly("last_notice", &SavesList::last_notice)
      .ReadOnly("can_undo", &SavesList::CanUndo)
      .Method("GetListSaves", &SavesList::GetListSaves)
      .Method("DeleteFile", &SavesList::DeleteFile)
      .Method("AskDelete", &SavesList::AskDelete)
      .Method("ConfirmDelete", &SavesList::ConfirmDelete)
      .Method("CancelDelete", &SavesList::CancelDelete)
      .Method("UndoDelete", &SavesList::UndoDelete)
      .Method("BeginRename", &SavesList::BeginRename)
      .Method("ConfirmRename", &SavesList::ConfirmRename)
      .Method("CancelRename", &SavesList::CancelRename)
      .Method("ExportFile", &SavesList::ExportFile)
      .Method("Import", &SavesList::Import);
}

namespace {

/// The build index of the first map: the build list holds the start-up scene, the menu, then the
/// maps of the map choice.
constexpr int kFirstMapIndex = 2;

std::string Quoted(std::string_view file) { return "\"" + SaveName::Printable(SaveFiles::Stem(file)) + "\""; }

}  // namespace

// A folder that cannot be chosen becomes an empty string, the value the other methods test for.
// The dialogs and the undo bar are hidden first, so that whatever state the scene was stored in
// does not show.
void SavesList::OnStart() {
  folder_ = SaveFolder::Choose().value_or("");
  Show(confirm, false);
  Show(rename, false);
  ShowUndo(false);
  GetListSaves();
}

// Without a folder the handed files are not taken, so they stay waiting in PlayerFiles.
void SavesList::OnFrame() {
  if (!PlayerFiles::Waiting() || folder_.empty()) return;
  const std::vector<SaveImport::Outcome> outcomes = SaveImport::Handed(folder_, PlayerFiles::Take());
  // With no listener bound nobody else would rebuild the entries, so the list does it itself. A
  // bound listener is relied on to bring up the list, which saves building it twice.
  if (onImported.calls.empty()) GetListSaves();
  onImported.Invoke();  // the saves screen comes up, and lists them
  // Comes after the listing, which would otherwise wipe this notice.
  Notify(SaveImport::Notice(outcomes));
}

// The textures belong to known_, not to the entries, which merely hold their ids. They are
// therefore released here, once for each file that has one.
void SavesList::OnDestroy() {
  for (auto& [file, known] : known_)
    if (known.picture) TextureStore::Release(known.picture);
  known_.clear();
}

// An unset reference is passed over, so callers can show or hide the optional dialogs without
// testing for them.
void SavesList::Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Works in a fixed order: old entries out, folder tidied, imports taken in, notice reset, files
// listed, stale knowledge dropped, new entries made. Imports have to precede SaveFiles::List, or
// the saves just brought in would be missing until the next rebuild.
void SavesList::GetListSaves() {
  for (const Ref<Button>& entry : buttons) {
    if (!entry) continue;
    entry->scene_object()->SetActive(false);  // out of sight and reach at once; gone at the frame's end
    World::Destroy(entry->scene_object());
  }
  buttons.clear();
  if (folder_.empty()) {
    Log::Warning("there is no save folder to list");
    return;
  }
  SaveFolder::Create(folder_);
  // The filter limits the clearing to temporaries whose target is a save or a picture, so those of
  // other files are left alone.
  if (const int stale = DurableFile::RemoveStaleTemporaries(
          folder_, [](std::string_view target) { return SaveFiles::IsSaveFile(target) || target.ends_with(SaveFiles::kPictureExtension); });
      stale > 0)
    Log::Info("removed " + std::to_string(stale) + " unfinished save files from " + folder_);
  // The Import folder is taken in while the list is in sight, so that the player reads what came.
  const bool seen = parentButton && parentButton->scene_object()->active_in_hierarchy();
  const std::vector<SaveImport::Outcome> imported = seen ? SaveImport::FromImportFolder(folder_)
                                                         : std::vector<SaveImport::Outcome>();
  // Before the first Notify there is nothing to put back, as the text still is the notice's own.
  // Clearing last_notice_ here also lets Import tell afterwards whether this rebuild had anything
  // to report.
  if (notice && own_notice_taken_) notice->SetText(own_notice_);
  last_notice_.clear();
  if (!imported.empty()) Notify(SaveImport::Notice(imported));
  // Without a template no entry can be made, but the tidying and the import above have still taken
  // place.
  if (!button) return;
  const std::vector<SaveFiles::Listed> saves = SaveFiles::List(folder_);
  // What the list knew of files that are gone goes with them.
  for (auto it = known_.begin(); it != known_.end();) {
    bool listed = false;
    for (const SaveFiles::Listed& save : saves) listed = listed || save.file == it->first;
    if (listed) {
      ++it;
      continue;
    }
    // The texture has to go before the record does, since the record holds the one id it can be
    // released by.
    if (it->second.picture) TextureStore::Release(it->second.picture);
    it = known_.erase(it);
  }
  for (const SaveFiles::Listed& save : saves) AddEntry(save);
}

// Judged by place in the build list: the menu at index 1 is turned away, the first map at index 2
// is accepted. The document element's name comes from a file anyone can edit, so it is checked
// here before it can name a scene to open.
bool SavesList::IsMap(const std::string& map) {
  return !map.empty() && SceneLoader::BuildIndexOf(map) >= kFirstMapIndex;
}

// The notice's own text is taken once, before the first message overwrites it; taking it again
// later would store a message as the default. The text is kept in last_notice_ even when there is
// no notice object, because ConfirmRename and Import read it from there.
void SavesList::Notify(const std::string& text) {
  if (notice && !own_notice_taken_) {
    own_notice_ = notice->text;
    own_notice_taken_ = true;
  }
  last_notice_ = text;
  if (notice) notice->SetText(text);
}

// Returns what is known of the save, parsing the file again when it seems to have changed. The
// reference points into known_ and stays valid while other files are added, as map elements do not
// move, until GetListSaves erases the record.
SavesList::Known& SavesList::Read(const SaveFiles::Listed& save) {
  const std::string path = folder_ + save.file;
  std::error_code ec;
  const uintmax_t bytes = fs::file_size(path, ec);
  Known& known = known_[save.file];
  // Time and size are compared together: a save rewritten within the same clock tick, say from 900
  // to 950 bytes, keeps its time but is still noticed. A time of 0 marks a record just created by
  // the lookup above, so it forces a read.
  if (known.written != save.written || known.bytes != bytes || known.written == 0) {
    // The texture id is carried over the reset, as dropping it would leave the texture with nobody
    // to release it. picture_written does fall back to -1, so an existing picture is loaded afresh
    // further down.
    const TextureId picture = known.picture;
    known = Known{};
    known.picture = picture;
    known.written = save.written;
    known.bytes = bytes;
    pugi::xml_document document;
    const SaveDocument::Outcome read = SaveDocument::Read(path, document);
    const std::string printable = folder_ + SaveName::Printable(save.file);
    // Tested before the outcome of the read, so a file with an unreadable name gets the advice to
    // rename it even if its contents are also broken.
    if (!IsValidUtf8(save.file)) {
      // A name that is not UTF-8 cannot be handed to the map through the preferences store.
      Log::Warning("the save " + printable + " has a name that is not UTF-8 text; it can only be renamed or deleted");
      known.damaged = true;
      known.problem = "The save's file name is not readable text; rename it or delete it.";
      known.label_note = "damaged";
    } else if (!read.ok()) {
      Log::Warning(read.problem);
      // A file over the limits is not called damaged, but its problem text still keeps the entry
      // from being clicked.
      known.damaged = read.status != SaveDocument::Status::TooLarge;
      known.problem = read.notice + " It can only be deleted.";
      known.label_note = known.damaged ? "damaged" : "too large";
    } else {
      // The root element's name is the name of the scene the save was made in.
      known.map = document.document_element().name();
      if (!IsMap(known.map)) {
        Log::Warning("the save " + printable + " was made for \"" + SaveName::Printable(known.map) +
                     "\", which is not a map of the map choice; it cannot be opened");
        known.problem = "This save was made for a map the game does not have; it cannot be opened.";
        known.label_note = "made for an unknown map";
      }
    }
  }
  // The picture is checked apart from the save, so one that was added, replaced or removed is
  // noticed while the save file itself stays the same. A negative time stands for no picture file,
  // which gives size 0 and texture 0.
  const std::string picture_path = folder_ + SaveFiles::PictureOf(save.file);
  const int64_t picture_written = SaveFiles::WrittenAt(picture_path);
  const uintmax_t picture_bytes = picture_written < 0 ? 0 : fs::file_size(picture_path, ec);
  if (picture_written != known.picture_written || picture_bytes != known.picture_bytes) {
    // The old texture is released before its id is overwritten; after that it could no longer be
    // reached.
    if (known.picture) TextureStore::Release(known.picture);
    known.picture = picture_written < 0 ? 0 : SavePicture::Load(picture_path);
    known.picture_written = picture_written;
    known.picture_bytes = picture_bytes;
  }
  return known;
}

// Fills a clone of the template and makes it active at the very end, so an entry does not appear
// half filled.
void SavesList::AddEntry(const SaveFiles::Listed& save) {
  SceneObject* copy = World::Clone(*button->scene_object());
  LoadButton* entry = copy->Get<LoadButton>();
  Button* own = copy->Get<Button>();
  if (!entry || !own) {
    Log::Error("the saves list's entry template has no LoadButton or no Button");
    World::Destroy(copy);
    return;
  }
  copy->transform()->SetParent(parentButton.Get(), true);
  // Whatever scale the change of parent left is replaced by 1, so the entry is sized by its
  // container alone.
  copy->transform()->SetLocalScale(glm::vec3(1.f));
  const Known& known = Read(save);
  // The shown name is made printable and cut at its first point, so two files can look alike in
  // the list. The raw file name goes beside it, because the file can be found on disk by that one
  // alone.
  entry->save_name = SaveName::Printable(ReadStringWithoutPoint(save.file));
  entry->file_name = save.file;
  entry->saveList = this;
  entry->map = known.map;
  entry->damaged = known.damaged;
  entry->problem = known.problem;
  entry->label_note = known.label_note;
  entry->written = SaveFiles::DateText(save.written);
  // Lent, not handed over: known_ keeps the texture and releases it.
  entry->picture_texture = known.picture;
  if (!entry->problem.empty()) own->interactable = false;
  copy->SetActive(true);
  buttons.push_back(own);
}

void SavesList::AskDelete(const std::string& file) {
  if (!confirm) {
    DeleteFile(file);
    return;
  }
  asked_ = file;
  if (confirm_text) confirm_text->SetText("Delete " + Quoted(file) + "?");
  // The two dialogs take turns; BeginRename hides the question in the same way.
  Show(rename, false);
  Show(confirm, true);
}

void SavesList::ConfirmDelete() {
  Show(confirm, false);
  if (asked_.empty()) return;
  // The name is emptied before the deletion starts, so a second confirmation finds nothing to
  // delete.
  DeleteFile(std::exchange(asked_, {}));
}

void SavesList::CancelDelete() {
  asked_.clear();
  Show(confirm, false);
}

// A file that is already gone is no failure: the move is skipped and the list is simply built
// again.
void SavesList::DeleteFile(const std::string& file) {
  if (!SaveName::IsPlainFileName(file)) {
    Log::Warning("not deleting \"" + SaveName::Printable(file) + "\": a save is a file inside the save folder");
    GetListSaves();
    return;
  }
  if (folder_.empty()) {
    GetListSaves();
    return;
  }
  std::error_code ec;
  std::string failure;
  if (fs::is_regular_file(folder_ + file, ec)) {
    const std::string trash = folder_ + SaveFolder::kTrash;
    std::string error;
    // An empty name stands for a trash folder that could not be made, and it keeps the move below
    // from running. Asking for a free name lets a second "Rocket" go into the trash beside the
    // first instead of replacing it.
    const std::string as = SaveFolder::Create(trash) ? SaveFiles::FreeName(trash, SaveFiles::Stem(file)) : std::string();
    if (!as.empty() && SaveFiles::Move(folder_, file, trash, as, error, move_file)) {
      Log::Info("deleted the save " + SaveName::Printable(folder_ + file) + " (kept in the trash until the next start)");
      // One deletion is remembered. The next one replaces it, and the earlier save then stays in
      // the trash without a way back from this list.
      deleted_ = file;
      deleted_as_ = as;
    } else {
      if (as.empty()) error = "there is no trash folder";
      Log::Error("cannot delete the save " + SaveName::Printable(folder_ + file) + ": " + error);
      failure = Quoted(file) + " could not be deleted (" + error + ").";
    }
    Host::FlushDataFolder();
  }
  GetListSaves();
  if (!failure.empty())
    Notify(failure);
  else if (deleted_ == file)
    ShowUndo(true, "Deleted " + Quoted(file) + ".");
}

void SavesList::UndoDelete() {
  if (deleted_.empty()) return;
  const std::string trash = folder_ + SaveFolder::kTrash;
  std::error_code ec;
  // A leftover picture counts as taken too, because the move brings the picture along and would
  // meet it.
  const bool taken = fs::exists(folder_ + deleted_, ec) || fs::exists(folder_ + SaveFiles::PictureOf(deleted_), ec);
  const std::string back = taken ? SaveFiles::FreeName(folder_, SaveFiles::Stem(deleted_)) : deleted_;
  std::string error;
  // On failure the remembered names are kept, so the player can try the undo again.
  if (!SaveFiles::Move(trash, deleted_as_, folder_, back, error, move_file)) {
    Log::Error("cannot bring the save " + SaveName::Printable(deleted_) + " back from the trash: " + error);
    Notify(Quoted(deleted_) + " could not be brought back (" + error + ").");
    return;
  }
  Host::FlushDataFolder();
  Log::Info("brought the save " + SaveName::Printable(folder_ + back) + " back from the trash");
  deleted_.clear();
  deleted_as_.clear();
  ShowUndo(false);
  GetListSaves();
  Notify("Brought " + Quoted(back) + " back.");
}

void SavesList::ShowUndo(bool shown, const std::string& text) {
  if (undo_text && shown) undo_text->SetText(text);
  Show(undo_bar, shown);
}

void SavesList::BeginRename(const std::string& file) {
  if (!rename || !rename_field) {
    Log::Warning("the saves list has no rename dialog");
    return;
  }
  // The raw name is kept for the move, while the field gets a printable form that may differ from
  // it.
  renaming_ = file;
  rename_field->SetTextWithoutNotify(SaveFiles::Stem(SaveName::Printable(file)));
  if (rename_notice) rename_notice->SetText("");
  Show(confirm, false);
  Show(rename, true);
  rename_field->Focus();
}

// Each refusal in RenameFile goes through Notify, so last_notice_ holds the reason to show in the
// dialog. The dialog and renaming_ then stay as they are for another try.
void SavesList::ConfirmRename() {
  if (renaming_.empty() || !rename_field) return;
  const std::string from = renaming_;
  if (!RenameFile(from, rename_field->text())) {
    if (rename_notice) rename_notice->SetText(last_notice_);
    return;
  }
  CancelRename();
}

void SavesList::CancelRename() {
  renaming_.clear();
  if (rename_field && rename_field->isFocused()) rename_field->Unfocus();
  Show(rename, false);
}

bool SavesList::RenameFile(const std::string& file, const std::string& name) {
  if (std::string refusal = SaveName::Refusal(name); !refusal.empty()) {
    Notify(refusal);
    return false;
  }
  if (!SaveName::IsPlainFileName(file) || folder_.empty()) {
    Notify("There is no save " + Quoted(file) + " to rename.");
    return false;
  }
  const std::string to = SaveName::FileName(name);
  // An unchanged name counts as done. It has to be caught before the test below, where the save
  // would be found standing in its own way.
  if (to == file) return true;
  std::error_code ec;
  if (fs::exists(folder_ + to, ec) || fs::exists(folder_ + SaveFiles::PictureOf(to), ec)) {
    Notify("A save called \"" + name + "\" is there already: choose another name.");
    return false;
  }
  std::string error;
  if (!SaveFiles::Move(folder_, file, folder_, to, error, move_file)) {
    Log::Error("cannot rename the save " + SaveName::Printable(folder_ + file) + ": " + error);
    Notify(Quoted(file) + " could not be renamed (" + error + ").");
    return false;
  }
  Host::FlushDataFolder();
  Log::Info("renamed the save " + SaveName::Printable(folder_ + file) + " to " + to);
  GetListSaves();
  Notify("Renamed " + Quoted(file) + " to \"" + name + "\".");
  return true;
}

void SavesList::ExportFile(const std::string& file) {
  if (folder_.empty()) return;
  Notify(SaveExport::Export(folder_, file).notice);
}

void SavesList::Import() {
  if (folder_.empty()) return;
  // When a picker opens, the chosen files come in later through OnFrame, so there is nothing to
  // list yet.
  if (PlayerFiles::Pick(".xml,.png")) {
    Notify("Choose the save files to import (.xml, with their .png pictures).");
    return;
  }
  GetListSaves();  // takes in the Import folder
  // GetListSaves has just cleared last_notice_ and sets it again when it imported something, so an
  // empty one means that the folder held nothing to report.
  if (last_notice_.empty())
    Notify("Drop save files (.xml) onto this window, or put them into " + folder_ + SaveFolder::kImport +
           " and press Import.");
}

// A name without a point comes back whole, since substr takes find's npos as "to the end"; ".xml"
// gives an empty string.
std::string SavesList::ReadStringWithoutPoint(const std::string& s) { return s.substr(0, s.find('.')); }

}  // namespace game
