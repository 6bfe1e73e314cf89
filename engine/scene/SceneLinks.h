#pragma once
// A template may name objects of the scene its copies are placed in: a reference path with a
// leading slash is a scene link ("/Managers", "/Player/Camera/ToolGun"). While the template is
// stored, a link points at a stand-in for its path (a component reference at a stand-in for the
// wanted component on that path's object). Placing a copy re-points its links at what the path
// names in the copy's scene: Clone does so at once, the content loader once the whole scene file
// is built, so that two placed templates may link to each other.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/RefTraits.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
struct FieldInfo;

/// Fields of placed copies that still hold links, waiting for their scene to be complete.
struct PendingLinks {
  struct Field {
    Ref<Component> component;
    const FieldInfo* field = nullptr;
  };
  std::vector<Field> fields;
};

class SceneLinks {
 public:
  /// Whether a reference path is a scene link (it starts with a slash).
  static bool IsLink(std::string_view path) { return !path.empty() && path.front() == '/'; }
  /// The stand-in for a link, made once in the template store; null when a name of the path is
  /// empty ("/", "/HUD//Play").
  static SceneObject* StandIn(std::string_view path);
  /// The stand-in for the component `match` will find on a link's object; null when `object` is
  /// no stand-in.
  static Component* StandInComponent(SceneObject* object, const detail::ComponentMatch& match);
  /// Whether an object is the stand-in of a link (an object's or a component's).
  static bool IsStandIn(const Object* object);
  /// Re-points the pending fields from stand-ins to the objects of `scene`. Each link that names
  /// nothing there, names more than one object (a template placed twice under one name) or an
  /// object without the wanted component is left empty and gives one line of the result.
  static std::vector<std::string> Resolve(const PendingLinks& links, const Scene& scene);
};

}  // namespace engine
