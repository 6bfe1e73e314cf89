/*
 * Keeps the list of registered particle sources as plain pointers, without owning them.
 */
#include "engine/render/ParticleSource.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<const ParticleSource*>& Sources() {
  static std::vector<const ParticleSource*> sources;
  return sources;
}
}  // namespace

// Leaves the list on destruction, so All() holds no dangling pointer.
ParticleSource::~ParticleSource() { UnregisterSource(); }

const std::vector<const ParticleSource*>& ParticleSource::All() { return Sources(); }

void ParticleSource::RegisterSource() {
  auto& s = Sources();
  // Registering twice keeps one entry.
  if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
}

void ParticleSource::UnregisterSource() { std::erase(Sources(), this); }

}  // namespace engine
