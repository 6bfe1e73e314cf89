/*
 * Runs, saves, loads and copies the calls that content binds to an event. A call holds its
 * component and operation as names and looks them up at each Invoke, so a missing one costs a
 * warning and not a crash. Loading has two stages: FromJson checks and stores the plain values,
 * then a deferred step turns a path argument into an object once targets are known. Copy works on
 * finished calls and re-points their objects into the copy.
 */
#include "engine/scene/Binding.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLinks.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Matches the exact class name, not a base class, and takes the first match. Components already
// marked for destruction are passed over.
Component* FindByTypeName(SceneObject& object, const std::string& type) {
  for (auto& c : object.components())
    if (c->Type().name == type && !c->marked_for_destroy()) return c.get();
  return nullptr;
}

// An empty optional means the JSON cannot be an argument (a list, an object or a number that does
// not fit), while null is a valid, empty argument.
std::optional<ArgValue> ArgFromJson(const nlohmann::json& j) {
  if (j.is_null()) return ArgValue{};
  if (j.is_boolean()) return ArgValue{j.get<bool>()};
  int i = 0;
  float f = 0.0f;
  // Integers are tested first because is_number() is true for them too: 3 becomes an int, 3.0 a
  // float.
  if (j.is_number_integer()) return JsonToInt(j, i) ? std::optional<ArgValue>(ArgValue{i}) : std::nullopt;
  if (j.is_number()) return JsonToFloat(j, f) ? std::optional<ArgValue>(ArgValue{f}) : std::nullopt;
  if (j.is_string()) return ArgValue{j.get<std::string>()};
  return std::nullopt;
}

}  // namespace

bool BoundCall::Invoke(const ArgValue& event_value) const {
  SceneObject* object = target.Get();
  if (!object) {
    Log::Warning("a bound call to " + component + "." + method + " has no target");
    return false;
  }
  Component* c = FindByTypeName(*object, component);
  if (!c) {
    Log::Warning("no " + component + " on \"" + object->name + "\" for a bound call to " + method);
    return false;
  }
  const MethodInfo* m = c->Type().FindMethod(method);
  if (!m) {
    Log::Warning(component + " has no bindable operation " + method);
    return false;
  }
  ArgValue converted;
  // The value is converted to the kind the operation declares before the call, so invoke does not
  // run with an argument that failed to convert.
  if (!ConvertArg(use_event_value ? event_value : arg, m->arg, m->enum_names, converted)) {
    Log::Warning("the argument of a bound call to " + component + "." + method + " does not fit");
    return false;
  }
  m->invoke(*c, converted);
  return true;
}

int Event::AddListener(Handler handler) {
  // The id is stored first and advanced on return, so the first listener gets 1 and removing one
  // does not free its id for another.
  handlers_.emplace_back(next_id_, std::move(handler));
  return next_id_++;
}

void Event::RemoveListener(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void Event::RemoveAllListeners() { handlers_.clear(); }

void Event::Invoke(const ArgValue& value) const {
  // Copies: a handler may add or remove handlers while the event runs.
  std::vector<BoundCall> bound = calls;
  for (const BoundCall& call : bound) call.Invoke(value);
  // Copied after the bound calls have run, so a handler that one of them adds still runs this
  // time. A handler removed by another handler still gets this value.
  auto handlers = handlers_;
  for (auto& [id, handler] : handlers) handler(value);
}

nlohmann::json FieldTraits<Event>::ToJson(const Event& v, const DumpContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  for (const BoundCall& c : v.calls) {
    nlohmann::json j = {{"target", detail::PathJson(c.target.Get(), ctx)},
                        {"component", c.component},
                        {"method", c.method}};
    // The event's value takes precedence, and a fixed argument is then not written. An empty
    // argument is left out as well, which FromJson reads back as null.
    if (c.use_event_value)
      j["value"] = true;
    else if (auto* o = std::get_if<SceneObject*>(&c.arg))
      j["arg"] = detail::PathJson(*o, ctx);
    else if (!std::holds_alternative<std::monostate>(c.arg))
      j["arg"] = ArgToJson(c.arg);
    out.push_back(std::move(j));
  }
  return out;
}

bool FieldTraits<Event>::FromJson(Event& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array()) return detail::Fail(ctx, "expected a list of bound calls");
  v.calls.clear();
  // Sized once, before the loop: the callbacks below keep references to the elements, so the list
  // must not grow or move until the deferred steps have run.
  v.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& e = j[i];
    // A failure from here on returns with the old calls already cleared and the list partly
    // filled.
    if (!e.is_object()) return detail::Fail(ctx, "expected a bound call {target, component, method, arg}");
    for (auto& [key, value] : e.items()) {
      if (key != "target" && key != "component" && key != "method" && key != "arg" && key != "value")
        return detail::Fail(ctx, "unknown key \"" + key + "\" in a bound call");
    }
    if (!e.contains("component") || !e["component"].is_string() || !e.contains("method") || !e["method"].is_string())
      return detail::Fail(ctx, "a bound call needs \"component\" and \"method\" strings");
    BoundCall& call = v.calls[i];
    call.component = e["component"].get<std::string>();
    call.method = e["method"].get<std::string>();
    if (e.contains("value") && !e["value"].is_boolean())
      return detail::Fail(ctx, "\"value\" of a bound call must be true or false");
    call.use_event_value = e.value("value", false);
    auto arg = ArgFromJson(e.value("arg", nlohmann::json()));
    if (!arg)
      return detail::Fail(ctx, "the argument of a bound call must be a number within range, a bool, a string or null");
    call.arg = *arg;
    if (!detail::ReadPath(e.value("target", nlohmann::json()), ctx,
                          [&call](SceneObject* found) { call.target = found; }))
      return false;
    // Once the target exists: an operation taking an object gets the object its path names.
    ctx.deferred.push_back([&call, &ctx] {
      // Only string arguments of calls with a target need this step. A string for an operation
      // that does not take an object stays a string.
      SceneObject* t = call.target.Get();
      auto* path = std::get_if<std::string>(&call.arg);
      // A call bound to a scene link keeps its argument as written: the operations of its target are
      // known only once a copy is placed.
      if (!t || !path || SceneLinks::IsStandIn(t)) return;
      Component* c = FindByTypeName(*t, call.component);
      const MethodInfo* m = c ? c->Type().FindMethod(call.method) : nullptr;
      if (!c)
        ctx.missing.push_back("a " + call.component + " on \"" + t->name + "\"");
      else if (!m)
        ctx.missing.push_back("the operation " + call.component + "." + call.method);
      else if (m->arg == ArgKind::Object) {
        SceneObject* o = ctx.find(*path);
        // A path that finds nothing is reported, and the argument becomes a null object instead of
        // keeping the text.
        if (!o) ctx.missing.push_back(*path);
        call.arg = o;
      }
    });
  }
  return true;
}

void FieldTraits<Event>::Copy(Event& dst, const Event& src, const CopyContext& ctx) {
  dst.calls = src.calls;
  for (BoundCall& c : dst.calls) {
    // Remapped by id, so the target need not be looked up here.
    c.target = Ref<SceneObject>::FromId(detail::RemapId(c.target.Id(), ctx));
    // Object arguments are raw pointers and need the same remapping; a null one is left alone.
    if (auto* o = std::get_if<SceneObject*>(&c.arg); o && *o) *o = static_cast<SceneObject*>(detail::Remap(*o, ctx));
  }
}

}  // namespace engine
