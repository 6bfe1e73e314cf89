/*
 * Runs a component operation on a loaded template and carries its effects back into the template's
 * JSON file. Run reads the file a second time as ordered JSON, and MapNodes pairs the live objects
 * with their nodes in it. Snapshots of the reflected fields before and after the operation give
 * the changes, which EntryFor and Assign place in the document. The file is replaced only after
 * every change has found its place, so a refused change leaves it untouched.
 */
#include "engine/app/TemplateCommand.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/app/ContentLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using ordered = nlohmann::ordered_json;

/// The JSON object each scene object of the template was read from; objects that come from a
/// template placed inside this one have none.
void MapNodes(SceneObject& object, ordered& node, std::map<const SceneObject*, ordered*>& nodes) {
  nodes[&object] = &node;
  if (!node.contains("children") || !node["children"].is_array()) return;
  ordered& listed = node["children"];
  const auto& children = object.transform()->children();
  // A placed template's own children come first; the ones listed here are added after them.
  if (listed.size() > children.size() || (!node.contains("template") && listed.size() != children.size())) return;
  // Listed nodes match the last children: with 5 live children and 2 listed, first is 3, so the
  // listed ones pair with children 3 and 4, and children 0 to 2 stay unmapped. When the counts
  // cannot match, the check above leaves all the children unmapped, and Run refuses changes to
  // them.
  const size_t first = children.size() - listed.size();
  for (size_t i = 0; i < listed.size(); ++i) MapNodes(*children[first + i]->scene_object(), listed[i], nodes);
}

/// Floats as the number text writes them (7 significant digits), not as the nearest double.
ordered Tidy(const nlohmann::json& value) {
  JsonProblem problem;
  // Dumping and parsing again converts plain JSON into the ordered kind used for the file.
  ordered out = ParseOrderedJson(value.dump(), problem).value_or(ordered());
  std::function<void(ordered&)> walk = [&](ordered& j) {
    if (j.is_number_float()) {
      const double v = std::stod(FloatText(j.get<float>()));
      // A float 0.1 becomes the double 0.1 instead of 0.10000000149, and 3.0 becomes the integer
      // 3. The bound keeps the cast well inside the range of long long.
      if (v == std::floor(v) && std::abs(v) < 1e9)
        j = static_cast<long long>(v);  // whole numbers as content writes them
      else
        j = v;
    }
    else if (j.is_structured())
      for (auto& e : j) walk(e);
  };
  walk(out);
  return out;
}

/// Writes `value` over `target`, keeping the order of the keys `target` already has.
void Assign(ordered& target, const ordered& value) {
  // Only objects merge key by key, and keys missing from the new value stay. Arrays and plain
  // values are replaced whole, so a shortened array leaves no old elements behind.
  if (!target.is_object() || !value.is_object()) {
    target = value;
    return;
  }
  for (auto& [key, v] : value.items()) Assign(target[key], v);
}

// Identifies a field by its component's address and its index in the type's field list. This holds
// across the two snapshots because they look at the same live objects; the resulting order follows
// addresses, not the hierarchy.
struct FieldKey {
  const Component* component;
  size_t field;
  bool operator<(const FieldKey& o) const { return component != o.component ? component < o.component : field < o.field; }
};

std::map<FieldKey, nlohmann::json> Snapshot(SceneObject& root, const DumpContext& ctx) {
  std::map<FieldKey, nlohmann::json> values;
  root.transform()->ForEachInSubtree([&](Transform& t) {
    for (auto& c : t.scene_object()->components()) {
      // Transforms are skipped, so an operation that only moves objects counts as changing
      // nothing.
      if (c.get() == &t) continue;
      const auto& fields = c->Type().fields;
      for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].to_json) values[{c.get(), i}] = fields[i].to_json(*c, ctx);
    }
  });
  return values;
}

/// The entry of `node` that describes `component` (the k-th of its type), added when the node is a
/// placed template that does not list it yet.
ordered* EntryFor(ordered& node, const Component& component) {
  const SceneObject& object = *component.scene_object();
  // Counts the components of the same type that stand before this one, as the file tells them
  // apart only by order.
  size_t k = 0;
  for (auto& c : object.components()) {
    if (c.get() == &component) break;
    if (c->Type().name == component.Type().name) ++k;
  }
  if (!node.contains("components")) node["components"] = ordered::array();
  ordered& list = node["components"];
  // k goes down only on entries of the right type. For the second such component k starts at 1:
  // the first match lowers it to 0 and the second is returned.
  for (ordered& entry : list)
    if (entry.value("type", "") == component.Type().name && k-- == 0) return &entry;
  // An object written out in full should list its components itself, so a missing entry means the
  // change has no place here, and null makes Run stop.
  if (!node.contains("template")) return nullptr;
  list.push_back({{"type", component.Type().name}});
  return &list.back();
}

bool WriteFile(const std::string& path, const ordered& doc) {
  // The text goes to a neighbouring file that then takes the template's name, so a write that
  // fails in the stream leaves the old template in place. The inner block closes the stream before
  // the rename.
  const std::string temporary = path + ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << '\n';
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

}  // namespace

int TemplateCommand::Run(const std::string& name, const std::string& component, const std::string& method) {
  // This is the library's cached object, not a copy, so the operation's changes also stay in the
  // loaded template.
  SceneObject* root = TemplateLibrary::Load(name);
  if (!root) return 1;
  const std::string path = ContentLoader::TemplatePath(name);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  JsonProblem problem;
  std::optional<ordered> parsed = ParseOrderedJson(text.str(), problem);
  if (!parsed || !parsed->is_object()) {
    Log::Error(path + ":" + std::to_string(problem.line) + ": not a JSON object" +
               (problem.message.empty() ? "" : " (" + problem.message + ")"));
    return 1;
  }
  ordered& doc = *parsed;
  std::map<const SceneObject*, ordered*> nodes;
  MapNodes(*root, doc, nodes);

  DumpContext ctx;
  ctx.path_of = [](const SceneObject* o) { return o->Path(); };
  const std::map<FieldKey, nlohmann::json> before = Snapshot(*root, ctx);

  int ran = 0;
  bool found_type = false;
  for (Component* c : root->GetAllInChildren<Component>(true)) {
    if (c->Type().name != component) continue;
    found_type = true;
    const MethodInfo* m = c->Type().FindMethod(method);
    // Components of one type share their methods, so the first one lacking it settles the matter;
    // ran stays 0 and the message below follows.
    if (!m) break;
    if (m->arg != ArgKind::None) {
      Log::Error(component + "." + method + " takes an argument; a template command runs operations without one");
      return 1;
    }
    m->invoke(*c, ArgValue{});
    ++ran;
  }
  if (!found_type) {
    Log::Error("the template \"" + name + "\" has no " + component);
    return 1;
  }
  if (ran == 0) {
    Log::Error(component + " has no operation " + method);
    return 1;
  }

  int changed = 0;
  for (const auto& [key, after] : Snapshot(*root, ctx)) {
    auto was = before.find(key);
    // A key absent from the first snapshot belongs to a component that the operation added, and
    // counts as changed.
    if (was != before.end() && was->second == after) continue;
    const Component& c = *key.component;
    const std::string& field = c.Type().fields[key.field].name;
    const std::string where = c.scene_object()->Path() + " " + c.Type().name + "." + field;
    auto node = nodes.find(c.scene_object());
    ordered* entry = node == nodes.end() ? nullptr : EntryFor(*node->second, c);
    if (!entry) {
      Log::Error(where + " changed, but " + path + " does not describe that object itself; nothing written");
      return 1;
    }
    Assign((*entry)["fields"][field], Tidy(after));
    Log::Info(where + ": " + (was == before.end() ? "(none)" : was->second.dump()) + " -> " + after.dump());
    ++changed;
  }
  if (changed == 0) {
    Log::Info(component + "." + method + " changed nothing in \"" + name + "\"");
    return 0;
  }
  if (!WriteFile(path, doc)) {
    Log::Error("cannot write " + path);
    return 1;
  }
  Log::Info("wrote " + std::to_string(changed) + " changed fields to " + path);
  return 0;
}

}  // namespace engine
