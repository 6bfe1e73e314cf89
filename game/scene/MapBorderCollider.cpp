/*
 * Forwards each collider entering the trigger to the current MapBorder, if there is one.
 */
#include "game/scene/MapBorderCollider.h"

#include "game/scene/MapBorder.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MapBorderCollider)

void MapBorderCollider::OnTriggerEntered(engine::Collider& other) {
  if (MapBorder* border = MapBorder::Instance()) border->OnTriggerEntered(other);
}

}  // namespace game
