#include "game/persistence/SavesList.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/host/DurableFile.h"
#include "engine/host/Host.h"
#include "engine/scene/World.h"
#include "game/persistence/LoadButton.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SaveFolder.h"
#include "game/persistence/SaveName.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SavesList)

void SavesList::Reflect(Reflector<SavesList>& r) {
  r.Field("button", &SavesList::button)
      .Field("parentButton", &SavesList::parentButton)
      .Field("buttons", &SavesList::buttons)
      .Field("notice", &SavesList::notice)
      .ReadOnly("folder", &SavesList::folder)
      .ReadOnly("last_notice", &SavesList::last_notice)
      .Method("GetListSaves", &SavesList::GetListSaves)
      .Method("DeleteFile", &SavesList::DeleteFile);
}

void SavesList::OnStart() {
  folder_ = SaveFolder::Choose().value_or("");
  GetListSaves();
}

namespace {

/// The build index of the first map: the build list holds the start-up scene, the menu, then the
/// maps of the map choice.
constexpr int kFirstMapIndex = 2;

// The save files of a folder ("*.xml"), by name.
std::vector<std::string> SaveFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (name.size() > SaveName::kExtension.size() && name.ends_with(SaveName::kExtension) && it->is_regular_file(type_ec))
      files.push_back(name);
  }
  if (ec) Log::Warning("cannot list the save folder " + folder + ": " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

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
  if (const int stale = DurableFile::RemoveStaleTemporaries(
          folder_, [](std::string_view target) { return target.ends_with(SaveName::kExtension); });
      stale > 0)
    Log::Info("removed " + std::to_string(stale) + " unfinished save files from " + folder_);
  if (notice && own_notice_taken_) notice->SetText(own_notice_);
  last_notice_.clear();
  if (!button) return;
  for (const std::string& file : SaveFiles(folder_)) AddEntry(file);
}

bool SavesList::IsMap(const std::string& map) {
  return !map.empty() && SceneLoader::BuildIndexOf(map) >= kFirstMapIndex;
}

void SavesList::Notify(const std::string& text) {
  if (notice && !own_notice_taken_) {
    own_notice_ = notice->text;
    own_notice_taken_ = true;
  }
  last_notice_ = text;
  if (notice) notice->SetText(text);
}

void SavesList::AddEntry(const std::string& file) {
  SceneObject* copy = World::Clone(*button->scene_object());
  LoadButton* entry = copy->Get<LoadButton>();
  Button* own = copy->Get<Button>();
  if (!entry || !own) {
    Log::Error("the saves list's entry template has no LoadButton or no Button");
    World::Destroy(copy);
    return;
  }
  copy->transform()->SetParent(parentButton.Get(), true);
  copy->transform()->SetLocalScale(glm::vec3(1.f));
  entry->save_name = SaveName::Printable(ReadStringWithoutPoint(file));
  entry->file_name = file;
  entry->saveList = this;
  pugi::xml_document document;
  const SaveDocument::Outcome read = SaveDocument::Read(folder_ + file, document);
  const std::string printable = folder_ + SaveName::Printable(file);
  if (!IsValidUtf8(file)) {
    // A name that is not UTF-8 cannot be handed to the map through the preferences store.
    Log::Warning("the save " + printable + " has a name that is not UTF-8 text; it can only be deleted");
    entry->damaged = true;
    entry->problem = "The save's file name is not readable text; it can only be deleted.";
    entry->label_note = "damaged";
  } else if (!read.ok()) {
    Log::Warning(read.problem);
    entry->damaged = read.status != SaveDocument::Status::TooLarge;
    entry->problem = read.notice + " It can only be deleted.";
    entry->label_note = entry->damaged ? "damaged" : "too large";
  } else {
    entry->map = document.document_element().name();
    if (!IsMap(entry->map)) {
      Log::Warning("the save " + printable + " was made for \"" + SaveName::Printable(entry->map) +
                   "\", which is not a map of the map choice; it cannot be opened");
      entry->problem = "This save was made for a map the game does not have; it cannot be opened.";
      entry->label_note = "made for an unknown map";
    }
  }
  if (!entry->problem.empty()) own->interactable = false;
  copy->SetActive(true);
  buttons.push_back(own);
}

void SavesList::DeleteFile(const std::string& file) {
  if (!SaveName::IsPlainFileName(file)) {
    Log::Warning("not deleting \"" + SaveName::Printable(file) + "\": a save is a file inside the save folder");
  } else if (!folder_.empty()) {
    const std::string path = folder_ + file;
    std::error_code ec;
    std::string failure;
    if (std::filesystem::is_regular_file(path, ec)) {
      if (remove_file ? remove_file(path, ec) : std::filesystem::remove(path, ec)) {
        Log::Info("deleted the save " + SaveName::Printable(path));
      } else {
        Log::Error("cannot delete the save " + SaveName::Printable(path) + ": " + ec.message());
        failure = "\"" + SaveName::Printable(ReadStringWithoutPoint(file)) + "\" could not be deleted (" +
                  ec.message() + ").";
      }
      Host::FlushDataFolder();
    }
    GetListSaves();
    if (!failure.empty()) Notify(failure);
    return;
  }
  GetListSaves();
}

std::string SavesList::ReadStringWithoutPoint(const std::string& s) { return s.substr(0, s.find('.')); }

}  // namespace game
