/*
 * Turns scene references into object paths for content and dumps, and back again. Loading takes
 * two steps: ReadPath checks the JSON and queues a closure in the load context, and that closure
 * later looks the path up and hands the result to the field's assign function. Copying sends ids
 * through the copy context's remap function instead of using paths.
 */
#include "engine/scene/RefTraits.h"

#include "engine/scene/SceneLinks.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace detail {

Component* ComponentMatch::FindOn(SceneObject* object) const {
  if (!object) return nullptr;
  // Without a predicate only the exact type name counts, so a derived class with its own name does
  // not match.
  if (!accepts) return FindComponentNamed(object, type_name);
  for (auto& c : object->components())
    if (!c->marked_for_destroy() && accepts(c.get())) return c.get();
  return nullptr;
}

Component* FindComponentNamed(SceneObject* object, const char* type_name) {
  if (!object) return nullptr;
  for (auto& c : object->components())
    if (!c->marked_for_destroy() && c->Type().name == type_name) return c.get();
  return nullptr;
}

ObjectId ReferencedComponent(SceneObject* found, const ComponentMatch& match, LoadContext& ctx) {
  // ReadPath has already noted an unresolved path in ctx.missing, so a null object adds no second
  // entry here.
  if (!found) return {};
  Component* c = SceneLinks::IsStandIn(found) ? SceneLinks::StandInComponent(found, match) : match.FindOn(found);
  if (!c) ctx.missing.push_back(std::string("a ") + match.type_name + " on the referenced object");
  return c ? c->Id() : ObjectId{};
}

bool ReadPath(const nlohmann::json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign) {
  // Null succeeds without calling assign, so the caller must empty the field first, as FromJson
  // does.
  if (j.is_null()) return true;
  if (!j.is_string()) return Fail(ctx, "expected an object path or null");
  std::string path = j.get<std::string>();
  // The closure copies the path but holds ctx by reference: ctx, and the field that assign refers
  // to, must stay in place until the deferred list has run.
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

nlohmann::json ComponentPathJson(ObjectId component, const DumpContext& ctx) {
  const auto* c = static_cast<const Component*>(Object::Find(component));
  return PathJson(c ? c->scene_object() : nullptr, ctx);
}

Object* Remap(const Object* object, const CopyContext& ctx) {
  if (!object) return nullptr;
  return ctx.remap ? ctx.remap(object) : const_cast<Object*>(object);
}

ObjectId RemapId(ObjectId id, const CopyContext& ctx) {
  // When the lookup or the remap yields null, the copied reference becomes empty.
  Object* mapped = Remap(Object::Find(id), ctx);
  return mapped ? mapped->Id() : ObjectId{};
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
  dst = Ref<SceneObject>::FromId(detail::RemapId(src.Id(), ctx));
}

}  // namespace engine
