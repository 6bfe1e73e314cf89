/*
 * Turns the running game into one JSON document. Capture walks the roots of the active and the
 * persistent world, and DumpObject descends from each root through its transform's children, so
 * the nesting of the output follows the scene hierarchy. Component fields come from the reflected
 * type information, with a DumpContext that lets a field name another object by its path.
 * WriteFile puts the result on disk and reports failure both on opening and on closing.
 */
#include "engine/app/StateDump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

nlohmann::json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

nlohmann::json DumpObject(SceneObject& o, const DumpContext& ctx) {
  Transform* t = o.transform();
  nlohmann::json components = nlohmann::json::array();
  for (auto& c : o.components()) {
    // The transform is a component too, but its values are written on the object itself below, so
    // it is left out of the list.
    if (c.get() == t) continue;
    nlohmann::json fields = nlohmann::json::object();
    // Fields without a to_json function do not appear in the dump at all.
    for (const FieldInfo& f : c->Type().fields)
      if (f.to_json) fields[f.name] = f.to_json(*c, ctx);
    components.push_back({{"type", c->Type().name}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
  }
  nlohmann::json children = nlohmann::json::array();
  // Inactive children are included as well; the two active flags tell them apart.
  for (Transform* child : t->children()) children.push_back(DumpObject(*child->scene_object(), ctx));
  return {{"path", o.Path()},
          {"name", o.name},
          {"tag", o.tag},
          {"layer", o.layer},
          {"layer_name", Layers::LayerToName(o.layer)},
          {"active", o.active_self()},
          {"active_in_hierarchy", o.active_in_hierarchy()},
          {"position", Vec(t->position())},
          {"euler", Vec(t->euler_angles())},
          {"local_position", Vec(t->local_position())},
          {"local_euler", Vec(t->local_euler_angles())},
          {"scale", Vec(t->local_scale())},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

}  // namespace

nlohmann::json StateDump::Capture() {
  DumpContext ctx;
  // References to scene objects are written as paths, since a pointer would mean nothing in the
  // file.
  ctx.path_of = [](const SceneObject* o) { return o->Path(); };
  nlohmann::json objects = nlohmann::json::array();
  for (SceneObject* root : World::Active().roots()) objects.push_back(DumpObject(*root, ctx));
  nlohmann::json persistent = nlohmann::json::array();
  for (SceneObject* root : World::Persistent().roots()) persistent.push_back(DumpObject(*root, ctx));
  nlohmann::json log = nlohmann::json::array();
  for (const std::string& line : Log::Recent()) log.push_back(line);
  return {{"frame", Time::frame_count()},
          {"time", Time::elapsed()},
          {"time_scale", Time::scale()},
          {"scene", World::Active().name()},
          {"build_index", World::Active().build_index},
          {"objects", std::move(objects)},
          {"persistent_objects", std::move(persistent)},
          {"log", std::move(log)}};
}

bool StateDump::WriteFile(const std::string& path) {
  // Opening empties an existing file, so an earlier dump at this path is gone even if the writing
  // then fails. A path that cannot be opened fails before any state is captured.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("cannot write the dump " + path + ": " + std::strerror(errno));
    return false;
  }
  // A string that is not UTF-8 (a component's text) is written with replacement characters.
  out << Capture().dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.close();  // the last of the text reaches the file here, or fails to (a full disk)
  if (!out) {
    Log::Error("cannot write the dump " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine
