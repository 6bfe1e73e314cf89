/*
 * Turns object references into name paths for JSON, and back, and re-points them when a subtree is
 * copied. Reading happens in two stages: FromJson clears the reference and queues a closure in
 * ctx.deferred, which looks the path up once it is run. The field and the LoadContext are captured
 * by reference, so both must stay in place until then.
 */
#include "engine/scene/RefTraits.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace detail {

Component* FindComponentOn(GameObject* object, bool (*match)(const Component*)) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (match(c.get())) return c.get();
  return nullptr;
}

GameObject* ObjectOf(const Component* component) { return component ? component->game_object() : nullptr; }

Component* FindComponentNamed(GameObject* object, const char* type_name) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (!c->marked_for_destroy() && c->Type().name == type_name) return c.get();
  return nullptr;
}

// Lives here because the header only forward-declares Component and cannot convert it to its base.
Object* AsObject(const Component* component) { return const_cast<Component*>(component); }

bool ReadPath(const nlohmann::json& j, LoadContext& ctx, std::function<void(GameObject*)> assign) {
  if (j.is_null()) return true;
  if (!j.is_string()) return Fail(ctx, "expected an object path or null");
  std::string path = j.get<std::string>();
  ctx.deferred.push_back([assign = std::move(assign), path, &ctx] {
    GameObject* found = ctx.find ? ctx.find(path) : nullptr;
    if (!found) ctx.missing.push_back(path);
    // Runs even when nothing was found, so the field ends up null.
    assign(found);
  });
  return true;
}

nlohmann::json PathJson(const GameObject* object, const DumpContext& ctx) {
  if (!object) return nullptr;
  return ctx.path_of ? ctx.path_of(object) : object->Path();
}

// Null means no counterpart in the copy; Copy then keeps the original target.
Object* Remap(const Object* object, const CopyContext& ctx) {
  if (!object || !ctx.remap) return nullptr;
  return ctx.remap(object);
}

}  // namespace detail

nlohmann::json FieldTraits<Ref<GameObject>>::ToJson(const Ref<GameObject>& v, const DumpContext& ctx) {
  return detail::PathJson(v.Get(), ctx);
}

bool FieldTraits<Ref<GameObject>>::FromJson(Ref<GameObject>& v, const nlohmann::json& j, LoadContext& ctx) {
  v = nullptr;
  return detail::ReadPath(j, ctx, [&v](GameObject* found) { v = found; });
}

void FieldTraits<Ref<GameObject>>::Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CopyContext& ctx) {
  Object* mapped = detail::Remap(src.Get(), ctx);
  dst = mapped ? static_cast<GameObject*>(mapped) : src.Get();
}

}  // namespace engine
