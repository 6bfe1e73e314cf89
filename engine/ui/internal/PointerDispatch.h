#pragma once
// Sends an interface event to the handlers on an element, or to the first element up the hierarchy
// that has one. Only enabled components of active objects receive events.
//
//   PointerDispatch::SendUp<ClickHandler>(hit, [&](auto& h) { h.OnClicked(data); });
#include "engine/scene/SceneObject.h"

namespace engine::ui_internal {

class PointerDispatch {
 public:
  /// Whether the object has an enabled handler of kind H.
  template <class H>
  static bool CanHandle(const SceneObject* object) {
    if (!object || !object->active_in_hierarchy() || object->marked_for_destroy()) return false;
    for (const auto& c : object->components())
      if (c->As<H>() && c->enabled() && !c->marked_for_destroy()) return true;
    return false;
  }
  /// Calls `fn` with every enabled handler of kind H on the object; true when there was one.
  template <class H, class Fn>
  static bool Send(SceneObject* object, Fn&& fn) {
    if (!CanHandle<H>(object)) return false;
    std::vector<H*> handlers;
    for (const auto& c : object->components())
      if (H* h = c->As<H>(); h && c->enabled() && !c->marked_for_destroy()) handlers.push_back(h);
    Ref<SceneObject> alive(object);
    for (H* h : handlers) {
      if (!alive) break;
      fn(*h);
    }
    return true;
  }
  /// The object itself or its nearest ancestor with a handler of kind H, or null.
  template <class H>
  static SceneObject* HandlerOf(SceneObject* start) {
    for (SceneObject* o = start; o;
         o = o->transform()->parent() ? o->transform()->parent()->scene_object() : nullptr)
      if (CanHandle<H>(o)) return o;
    return nullptr;
  }
  /// Sends the event to HandlerOf<H>(start); returns the object that handled it, or null.
  template <class H, class Fn>
  static SceneObject* SendUp(SceneObject* start, Fn&& fn) {
    SceneObject* target = HandlerOf<H>(start);
    if (target) Send<H>(target, fn);
    return target;
  }
};

}  // namespace engine::ui_internal
