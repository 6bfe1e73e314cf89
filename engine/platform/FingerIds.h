#pragma once
// Small, stable touch ids for SDL's large finger ids: each new finger gets the smallest free id.
#include <SDL.h>
#include <map>

namespace engine {

class FingerIds {
 public:
  /// The id of a finger that just touched down.
  int Begin(SDL_FingerID finger);
  /// The id of a finger already down, or -1 for one never seen.
  int Find(SDL_FingerID finger) const;
  /// Frees the finger's id; returns it (or -1).
  int End(SDL_FingerID finger);
  void Clear() { ids_.clear(); }

 private:
  std::map<SDL_FingerID, int> ids_;
};

}  // namespace engine
