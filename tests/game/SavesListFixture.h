#pragma once
// The main menu's saves screen in miniature, in a map's scratch folder: a container, an inactive
// entry template (its label first, a delete control bound to the entry's DeleteSave, a details
// line and a picture) and the list on the menu's object; with `dialogs`, the question before a
// delete, the undo bar and the rename dialog too.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Binding.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/persistence/LoadButton.h"
#include "game/persistence/SavesList.h"
#include "tests/game/PersistenceFixture.h"

namespace testing_support {

class SavesListFixture : public PersistenceFixture {
 protected:
  void BuildMenu(bool dialogs = false) {
    using namespace engine;
    World::ReplaceActive(std::make_unique<Scene>("Menu", true));
    SceneObject* menu = Make("MainMenu");
    content = Make("Content");
    SceneObject* entry = Make("Entry");
    entry->Add<Button>();
    game::LoadButton* template_entry = entry->Add<game::LoadButton>();
    Make("Label", entry)->Add<Text>();
    SceneObject* remove = Make("Delete", entry);
    Button* remove_button = remove->Add<Button>();
    remove->Add<Text>()->text = "Delete";
    BoundCall call;
    call.target = entry;
    call.component = "LoadButton";
    call.method = "DeleteSave";
    remove_button->onClick.calls.push_back(call);
    template_entry->details = Make("Details", entry)->Add<Text>();
    template_entry->picture = Make("Picture", entry)->Add<RawImage>();
    entry->SetActive(false);
    list = menu->Add<game::SavesList>();
    list->button = entry->Get<Button>();
    list->parentButton = content->transform();
    if (!dialogs) return;
    list->confirm = Make("Confirm");
    list->confirm_text = Make("Question", list->confirm.Get())->Add<Text>();
    list->undo_bar = Make("UndoBar");
    list->undo_text = Make("Text", list->undo_bar.Get())->Add<Text>();
    list->rename = Make("Rename");
    SceneObject* field = Make("NameField", list->rename.Get());
    list->rename_field = field->Add<TextField>();
    list->rename_field->textView = Make("Text", field)->Add<Text>();
    list->rename_notice = Make("Notice", list->rename.Get())->Add<Text>();
    list->notice = Make("Notice")->Add<Text>();
  }
  std::vector<game::LoadButton*> Entries() const {
    std::vector<game::LoadButton*> out;
    for (const engine::Ref<engine::Button>& b : list->buttons) out.push_back(b->scene_object()->Get<game::LoadButton>());
    return out;
  }
  /// The entry of the save file `file`, or null.
  game::LoadButton* EntryFor(const std::string& file) const {
    for (game::LoadButton* e : Entries())
      if (e->file_name == file) return e;
    return nullptr;
  }
  /// The files listed, in the list's order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (game::LoadButton* e : Entries()) out.push_back(e->file_name);
    return out;
  }
  /// The entry's own button.
  static engine::Button* Own(game::LoadButton* entry) { return entry->scene_object()->Get<engine::Button>(); }
  /// The entries the container holds once the frame's destroys are done.
  size_t Shown() const { return content->transform()->child_count(); }
  static std::string Label(game::LoadButton* entry) { return entry->scene_object()->GetInChildren<engine::Text>()->text; }
  static engine::Button* DeleteControl(game::LoadButton* entry) {
    return entry->transform()->Find("Delete")->scene_object()->Get<engine::Button>();
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->active_self(); }

  engine::SceneObject* content = nullptr;
  game::SavesList* list = nullptr;
};

}  // namespace testing_support
