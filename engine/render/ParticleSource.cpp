/*
 * Keeps one process-wide list of the registered particle sources. The flag in each source makes
 * repeated calls harmless, and the destructor unregisters, so the list holds no pointer to a
 * destroyed source.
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

ParticleSource::~ParticleSource() { UnregisterSource(); }

const std::vector<const ParticleSource*>& ParticleSource::All() { return Sources(); }

void ParticleSource::RegisterSource() {
  if (registered_) return;
  registered_ = true;
  Sources().push_back(this);
}

void ParticleSource::UnregisterSource() {
  if (!registered_) return;
  registered_ = false;
  std::erase(Sources(), this);
}

}  // namespace engine
