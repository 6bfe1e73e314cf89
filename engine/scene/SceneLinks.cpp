#include "engine/scene/SceneLinks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/core/EngineContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// What a component reference to a link holds while its template is stored.
class LinkedComponent : public Component {
  ENGINE_COMPONENT(LinkedComponent)
 public:
  static void Reflect(Reflector<LinkedComponent>&) {}
};
// Not registered: content never names it.
const TypeInfo& LinkedComponent::Type() const { return TypeOf<LinkedComponent>(); }

struct Link {
  /// The scene path, slash first.
  std::string path;
  /// For a component's stand-in: which component of the path's object it stands for.
  std::optional<detail::ComponentMatch> component;
};

uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

struct LinkState : ContextModule {
  /// Stand-in objects by path; a stand-in is made again if the template store was emptied.
  std::map<std::string, Ref<SceneObject>, std::less<>> objects;
  /// Stand-ins of components, by path and type name.
  std::map<std::string, Ref<Component>, std::less<>> components;
  /// Every stand-in by its id.
  std::unordered_map<uint64_t, Link> links;
};

LinkState& State() { return EngineContext::Current().Get<LinkState>(); }

/// The names of a link's path, or nothing when one of them is empty.
std::optional<std::vector<std::string_view>> Names(std::string_view path) {
  std::vector<std::string_view> names;
  path.remove_prefix(1);
  while (true) {
    const size_t slash = path.find('/');
    names.push_back(path.substr(0, slash));
    if (names.back().empty()) return std::nullopt;
    if (slash == std::string_view::npos) return names;
    path.remove_prefix(slash + 1);
  }
}

/// Collects up to two objects at the rest of a path under `object`.
void Collect(SceneObject& object, std::span<const std::string_view> rest, std::vector<SceneObject*>& out) {
  if (out.size() > 1) return;
  if (rest.empty()) {
    out.push_back(&object);
    return;
  }
  for (Transform* child : object.transform()->children()) {
    SceneObject& o = *child->scene_object();
    if (o.name == rest.front() && !o.marked_for_destroy()) Collect(o, rest.subspan(1), out);
  }
}

/// What a link names in `scene`, or null with the reason added to `problems`.
Object* Target(const Link& link, const Scene& scene, std::vector<std::string>& problems) {
  std::vector<SceneObject*> found;
  const std::vector<std::string_view> names = *Names(link.path);
  for (SceneObject* root : scene.roots())
    if (root->name == names.front() && !root->marked_for_destroy())
      Collect(*root, std::span(names).subspan(1), found);
  const std::string where = "\"" + link.path + "\" ";
  if (found.empty()) {
    problems.push_back(where + "names nothing in the scene \"" + scene.name() + "\"");
    return nullptr;
  }
  if (found.size() > 1) {
    problems.push_back(where + "names more than one object of the scene \"" + scene.name() + "\"");
    return nullptr;
  }
  if (!link.component) return found.front();
  Component* c = link.component->FindOn(found.front());
  if (!c) problems.push_back(where + "has no " + link.component->type_name);
  return c;
}

}  // namespace

SceneObject* SceneLinks::StandIn(std::string_view path) {
  if (!IsLink(path) || !Names(path)) return nullptr;
  LinkState& s = State();
  auto it = s.objects.find(path);
  if (it != s.objects.end() && it->second) return it->second.Get();
  SceneObject* standin = World::Templates().CreateObject(std::string(path));
  s.objects[std::string(path)] = standin;
  s.links[Key(standin->Id())] = {std::string(path), std::nullopt};
  return standin;
}

Component* SceneLinks::StandInComponent(SceneObject* object, const detail::ComponentMatch& match) {
  if (!IsStandIn(object)) return nullptr;
  LinkState& s = State();
  const std::string key = object->name + "\n" + match.type_name;
  auto it = s.components.find(key);
  if (it != s.components.end() && it->second) return it->second.Get();
  Component* standin = object->Add<LinkedComponent>();
  s.components[key] = standin;
  s.links[Key(standin->Id())] = {object->name, match};
  return standin;
}

bool SceneLinks::IsStandIn(const Object* object) {
  const LinkState* s = EngineContext::Current().Find<LinkState>();
  return s && object && s->links.count(Key(object->Id())) > 0;
}

std::vector<std::string> SceneLinks::Resolve(const PendingLinks& pending, const Scene& scene) {
  std::vector<std::string> problems;
  const LinkState& s = State();
  std::unordered_map<uint64_t, Object*> targets;  // each link is looked up (and its problem told) once
  CopyContext ctx;
  ctx.remap = [&](const Object* o) -> Object* {
    const uint64_t key = Key(o->Id());
    auto link = s.links.find(key);
    if (link == s.links.end()) return const_cast<Object*>(o);
    auto [it, added] = targets.try_emplace(key, nullptr);
    if (added) it->second = Target(link->second, scene, problems);
    return it->second;
  };
  for (const PendingLinks::Field& f : pending.fields)
    if (Component* c = f.component.Get()) f.field->repoint(*c, ctx);
  // A path linked as an object and as a component that the scene lacks is told once.
  std::vector<std::string> told;
  for (std::string& p : problems)
    if (std::find(told.begin(), told.end(), p) == told.end()) told.push_back(std::move(p));
  return told;
}

}  // namespace engine
