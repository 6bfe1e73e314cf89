/*
 * Registers the light component with its named fields, and finds the sun by walking the world's
 * lights afresh on each call, so no result is cached.
 */
#include "engine/render/Light.h"

#include "engine/scene/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

void Light::Reflect(Reflector<Light>& r) {
  r.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength);
}

Light* Light::Sun() {
  for (Light* l : World::FindAll<Light>())
    if (l->enabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

}  // namespace engine
