#pragma once
// The undo history: a stack of the objects spawned or made with the tool gun, of the welds, the
// axles, ropes and coats of paint. Z (under either control scheme) undoes the newest step that
// still applies: a creation by destroying the object, a weld by giving the first group back its own
// body, parts and gadgets, an axle or a rope by cutting it, paint by the colours it covered.
// Steps whose objects have gone meanwhile are passed over. Each undo is answered with a notice
// ("Undid: weld", "Undid: Crate", "Undid: Axle", "Nothing to undo") and a sound.
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/tools/BackStorage.h"

namespace game {

class BackManager : public engine::Component {
  ENGINE_COMPONENT(BackManager)
 public:
  static void Reflect(engine::Reflector<BackManager>& r);

  /// The steps, oldest first; the last entry is undone next.
  std::vector<BackStorage> back_storage;

  void OnFrame() override;

  /// Records the creation of `g`: undoing it destroys `g` with everything under it.
  void AddDelete(engine::SceneObject* g);
  /// Records a weld of `g1` onto `g2`, before any part moves: both bodies' masses and both
  /// objects' direct children.
  void AddWeldObject(engine::SceneObject* g1, engine::SceneObject* g2);
  /// Records an axle or a rope: undoing it cuts the tie.
  void AddTie(Tie* tie);
  /// Records a coat of paint about to go on `props`, with the paint each has now.
  void AddPaint(const std::vector<engine::SceneObject*>& props);
  /// The notice of an undo with nothing left to undo.
  static constexpr const char* kNothingToUndo = "Nothing to undo";

  /// Undoes the newest step that still applies, dropping those on top of it whose objects are gone,
  /// and says what it undid.
  void Back();

 private:
  /// Back without a word: what was undone ("weld", or the created object's name), "" for nothing.
  std::string Undo();
  /// Gives the first group of a weld back its body and children; false when either object is gone.
  static bool UndoWeld(const BackStorage& record);
  /// Gives the painted props back their earlier paint; false when all of them are gone.
  static bool UndoPaint(const BackStorage& record);
};

}  // namespace game
