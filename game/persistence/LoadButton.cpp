/*
 * Fills one entry of the saves list from fields that must be set before OnStart, which reads them
 * once for the label, details and picture. Whether a click opens the save depends on `problem`
 * alone: Open either reports it or hands the file and map to LevelChoice. Delete, rename and
 * export are passed to the list and do not look at `problem`, so they are still offered for a save
 * that cannot be opened.
 */
#include "game/persistence/LoadButton.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "game/core/LevelChoice.h"
#include "game/persistence/SaveName.h"
#include "game/persistence/SavesList.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(LoadButton)

void LoadButton::Reflect(Reflector<LoadButton>& r) {
  r.Field("saveList", &LoadButton::saveList)
      .Field("save_name", &LoadButton::save_name)
      .Field("file_name", &LoadButton::file_name)
      .Field("map", &LoadButton::map)
      .Field("damaged", &LoadButton::damaged)
      .Field("problem", &LoadButton::problem)
      .Field("label_note", &LoadButton::label_note)
      .Field("written", &LoadButton::written)
      .Field("details", &LoadButton::details)
      .Field("picture", &LoadButton::picture)
      .ReadOnly("has_picture", &LoadButton::has_picture)
      .Method("DeleteSave", &LoadButton::DeleteSave)
      .Method("RenameSave", &LoadButton::RenameSave)
      .Method("ExportSave", &LoadButton::ExportSave)
      .Method("Open", &LoadButton::Open);
}

namespace {

// The map's own picture of the map choice, when there is one.
std::string MapPicture(const std::string& map) {
  // The map name comes from the save file, so it has to be a known map before it becomes part of a
  // path.
  if (!SavesList::IsMap(map)) return {};
  const std::string name = "pictures/" + map + ".png";
  std::error_code ec;
  // With the error code, a file system error counts as no picture instead of throwing.
  return std::filesystem::is_regular_file(Pictures::PathOf(name), ec) ? name : std::string();
}

}  // namespace

std::string LoadButton::DetailsText() const {
  std::string text = SaveName::Shortened(SaveName::Printable(map), 120, 40);  // a hostile file's root is anything
  // The separator is added only after existing text, so an entry without a map starts directly
  // with the date.
  if (!written.empty()) text += (text.empty() ? "" : "  \u00b7  ") + written;
  // The label says why in a word; a click says it whole.
  if (!problem.empty()) text += (text.empty() ? "" : "  \u00b7  ") + std::string("cannot be opened");
  return text;
}

void LoadButton::OnStart() {
  // A save "castle" with the note "damaged" is labelled "castle (damaged)".
  if (Text* label = scene_object()->GetInChildren<Text>())
    label->text = label_note.empty() ? save_name : save_name + " (" + label_note + ")";
  if (details) details->text = DetailsText();
  if (picture) {
    // The save's own texture wins; the map's picture is looked for only without one.
    if (picture_texture)
      picture->SetTexture(picture_texture);
    else
      picture->textureName = MapPicture(map);
    // With neither, the frame behind it shows.
    picture->scene_object()->SetActive(picture_texture || !picture->textureName.empty());
  }
  Button* own = scene_object()->Get<Button>();
  // A second listener would make one click open the save twice.
  if (!own || listening_) return;
  // The listener holds a Ref instead of a bare `this`, so a click after the entry has gone does
  // nothing.
  own->onClick.AddListener([self = Ref<LoadButton>(this)](const ArgValue&) {
    if (self) self->Open();
  });
  listening_ = true;
}

void LoadButton::Open() {
  if (!problem.empty()) {
    // The log names the file as well, while the player's notice gives only the reason.
    Log::Warning("the save " + file_name + " cannot be opened: " + problem);
    if (saveList) saveList->Notify(problem);
    return;
  }
  LevelChoice::Open(file_name, map);
}

void LoadButton::DeleteSave() {
  // The list is given file_name because labels can coincide: "a.b.xml" and "a.c.xml" both show as
  // "a".
  if (saveList) saveList->AskDelete(file_name);
}

void LoadButton::RenameSave() {
  if (saveList) saveList->BeginRename(file_name);
}

void LoadButton::ExportSave() {
  if (saveList) saveList->ExportFile(file_name);
}

}  // namespace game
