#pragma once
// Rebuilds the objects of a save document in the active scene from the resource library's
// templates: rigid objects with their welded parts and gadget settings, and ragdolls limb by limb.
#include <string>
#include <unordered_map>

#include "engine/scene/SceneObject.h"
#include "game/persistence/internal/SavedMachines.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace game::internal {

class SceneReader {
 public:
  /// `file` names the save in log lines.
  explicit SceneReader(std::string file) : file_(std::move(file)) {}
  ~SceneReader();
  SceneReader(const SceneReader&) = delete;
  SceneReader& operator=(const SceneReader&) = delete;

  /// Restores every element under `map` (the document element) in document order; returns how
  /// many free-standing objects it made. Unknown names are skipped silently (a part alone); an
  /// object whose template carries no body, or a ragdoll with more limb elements than limbs, is
  /// skipped with a log line, and the rest of the file still loads. Axles and ropes are tied once
  /// every object is made.
  int Restore(const pugi::xml_node& map);

 private:
  /// The template called `name`, or null; each name is looked up once per load.
  engine::SceneObject* Template(const char* name);
  bool RestoreRagdoll(const pugi::xml_node& node, engine::SceneObject& original);
  bool RestoreRigid(const pugi::xml_node& node, engine::SceneObject& original);
  engine::SceneObject* RestorePart(const pugi::xml_node& node, engine::SceneObject& object);
  /// Paint and ties of the object or part made from `node`.
  void RestoreMachine(const pugi::xml_node& node, engine::SceneObject& object);
  void Skip(const pugi::xml_node& node, const std::string& why) const;
  /// An inactive object of the active scene where parts are made and set up before they join
  /// their group (so a welded part's own body is gone before it could wake); removed afterwards.
  engine::Transform* Staging();

  std::string file_;
  std::unordered_map<std::string, engine::SceneObject*> templates_;
  engine::Ref<engine::SceneObject> staging_;
  TieLoader ties_;
};

}  // namespace game::internal
