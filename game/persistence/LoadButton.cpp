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
      .Field("problem", &LoadButton::problem)
      .Field("label_note", &LoadButton::label_note)
      .Method("DeleteSave", &LoadButton::DeleteSave)
      .Method("Open", &LoadButton::Open);
}

void LoadButton::OnStart() {
  if (Text* label = scene_object()->GetInChildren<Text>())
    label->text = label_note.empty() ? save_name : save_name + " (" + label_note + ")";
  Button* own = scene_object()->Get<Button>();
  if (!own || listening_) return;
  own->onClick.AddListener([self = Ref<LoadButton>(this)](const ArgValue&) {
    if (self) self->Open();
  });
  listening_ = true;
}

void LoadButton::Open() {
  if (!problem.empty()) {
    Log::Warning("the save " + file_name + " cannot be opened: " + problem);
    if (saveList) saveList->Notify(problem);
    return;
  }
  LevelChoice::Open(file_name, map);
}

void LoadButton::DeleteSave() {
  if (saveList) saveList->DeleteFile(file_name);
}

}  // namespace game
