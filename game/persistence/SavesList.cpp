#include "game/persistence/SavesList.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/host/Host.h"
#include "engine/scene/World.h"
#include "game/persistence/LoadButton.h"
#include "game/persistence/SaveFolder.h"
#include "game/persistence/SaveName.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SavesList)

void SavesList::Reflect(Reflector<SavesList>& r) {
  r.Field("button", &SavesList::button)
      .Field("parentButton", &SavesList::parentButton)
      .Field("buttons", &SavesList::buttons)
      .ReadOnly("folder", &SavesList::folder)
      .Method("GetListSaves", &SavesList::GetListSaves)
      .Method("DeleteFile", &SavesList::DeleteFile);
}

void SavesList::OnStart() {
  folder_ = SaveFolder::Choose().value_or("");
  GetListSaves();
}

namespace {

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
  if (!button) return;
  for (const std::string& file : SaveFiles(folder_)) AddEntry(file);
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
  const pugi::xml_parse_result parsed = document.load_file((folder_ + file).c_str());
  // A name that is not UTF-8 cannot be handed to the map through the preferences store either.
  entry->damaged = !parsed || !document.document_element() || !IsValidUtf8(file);
  if (entry->damaged) {
    Log::Warning("the save " + folder_ + SaveName::Printable(file) + " cannot be read" +
                 (parsed ? std::string() : std::string(": ") + parsed.description()));
    own->interactable = false;
  } else {
    entry->map = document.document_element().name();
  }
  copy->SetActive(true);
  buttons.push_back(own);
}

void SavesList::DeleteFile(const std::string& file) {
  if (!SaveName::IsPlainFileName(file)) {
    Log::Warning("not deleting \"" + SaveName::Printable(file) + "\": a save is a file inside the save folder");
  } else if (!folder_.empty()) {
    const std::string path = folder_ + file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      if (std::filesystem::remove(path, ec))
        Log::Info("deleted the save " + SaveName::Printable(path));
      else
        Log::Error("cannot delete the save " + SaveName::Printable(path) + ": " + ec.message());
      Host::FlushDataFolder();
    }
  }
  GetListSaves();
}

std::string SavesList::ReadStringWithoutPoint(const std::string& s) { return s.substr(0, s.find('.')); }

}  // namespace game
