#pragma once
// The scene-wide managers that the registry (core/) and a few lower folders hold references to
// while their classes live in folders above: each is declared here by its class name, which is how
// content and copies read such a reference (ENGINE_DECLARE_COMPONENT). Every header that names one
// of these types includes this one, the class's own header too. What a lower folder uses of them,
// it uses through the roles of Roles.h.
#include "engine/scene/RefTraits.h"
#include "engine/scene/SceneObject.h"

namespace game {

class GameManager;
class GraviPushka;
class GUIManager;
class Parameter;
class PlatformManager;
class SitdownHelper;

}  // namespace game

ENGINE_DECLARE_COMPONENT(game::GameManager, "GameManager");
ENGINE_DECLARE_COMPONENT(game::GraviPushka, "GraviPushka");
ENGINE_DECLARE_COMPONENT(game::GUIManager, "GUIManager");
ENGINE_DECLARE_COMPONENT(game::Parameter, "Parameter");
ENGINE_DECLARE_COMPONENT(game::PlatformManager, "PlatformManager");
ENGINE_DECLARE_COMPONENT(game::SitdownHelper, "SitdownHelper");
