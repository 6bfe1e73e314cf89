#include "engine/scene/RefTraits.h"

#include "engine/scene/SceneObject.h"

namespace engine {
namespace detail {

Component* FindComponentOn(SceneObject* object, bool (*match)(const Component*)) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (match(c.get())) return c.get();
  return nullptr;
}

SceneObject* ObjectOf(const Component* component) {
  return component ? component->scene_object() : nullptr;
}

Component* FindComponentNamed(SceneObject* object, const char* type_name) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (!c->marked_for_destroy() && c->Type().name == type_name) return c.get();
  return nullptr;
}

Object* AsObject(const Component* component) { return const_cast<Component*>(component); }

bool ReadPath(const nlohmann::json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign) {
  if (j.is_null()) return true;
  if (!j.is_string()) return Fail(ctx, "expected an object path or null");
  std::string path = j.get<std::string>();
  ctx.deferred.push_back([assign = std::move(assign), path, &ctx] {
    SceneObject* found = ctx.find ? ctx.find(path) : nullptr;
    if (!found) ctx.missing.push_back(path);
    assign(found);
  });
  return true;
}

nlohmann::json PathJson(const SceneObject* object, const DumpContext& ctx) {
  if (!object) return nullptr;
  return ctx.path_of ? ctx.path_of(object) : object->Path();
}

Object* Remap(const Object* object, const CopyContext& ctx) {
  if (!object || !ctx.remap) return nullptr;
  return ctx.remap(object);
}

}  // namespace detail

nlohmann::json FieldTraits<Ref<SceneObject>>::ToJson(const Ref<SceneObject>& v, const DumpContext& ctx) {
  return detail::PathJson(v.Get(), ctx);
}

bool FieldTraits<Ref<SceneObject>>::FromJson(Ref<SceneObject>& v, const nlohmann::json& j, LoadContext& ctx) {
  v = nullptr;
  return detail::ReadPath(j, ctx, [&v](SceneObject* found) { v = found; });
}

void FieldTraits<Ref<SceneObject>>::Copy(Ref<SceneObject>& dst, const Ref<SceneObject>& src,
                                         const CopyContext& ctx) {
  Object* mapped = detail::Remap(src.Get(), ctx);
  dst = mapped ? static_cast<SceneObject*>(mapped) : src.Get();
}

}  // namespace engine
