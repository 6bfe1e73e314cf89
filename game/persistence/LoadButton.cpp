#include "game/persistence/LoadButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LevelChoice.h"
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
      .Method("DeleteSave", &LoadButton::DeleteSave)
      .Method("Open", &LoadButton::Open);
}

void LoadButton::OnStart() {
  if (Text* label = scene_object()->GetInChildren<Text>())
    label->text = damaged ? save_name + " (damaged)" : save_name;
  Button* own = scene_object()->Get<Button>();
  if (!own || listening_) return;
  own->onClick.AddListener([self = Ref<LoadButton>(this)](const ArgValue&) {
    if (self) self->Open();
  });
  listening_ = true;
}

void LoadButton::Open() {
  if (damaged) {
    Log::Warning("the save " + file_name + " is damaged and cannot be opened; it can only be deleted");
    return;
  }
  LevelChoice::Open(file_name, map);
}

void LoadButton::DeleteSave() {
  if (saveList) saveList->DeleteFile(file_name);
}

}  // namespace game
