#pragma once
// Small, stable touch ids for a platform's finger ids (large numbers under SDL, the page's touch
// identifiers in the browser): each new finger gets the smallest free id.
#include <map>

namespace engine {

class FingerIds {
 public:
  /// The id of a finger that just touched down.
  int Begin(long long finger);
  /// The id of a finger already down, or -1 for one never seen.
  int Find(long long finger) const;
  /// Frees the finger's id; returns it (or -1).
  int End(long long finger);
  void Clear() { ids_.clear(); }

 private:
  std::map<long long, int> ids_;
};

}  // namespace engine
