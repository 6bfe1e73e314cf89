/*
 * Turns JSON content files into scenes, templates and build settings, reporting mistakes by file
 * and line and carrying on with the rest where it can. A FileReader handles one file: it parses
 * the text or reuses an earlier parse, builds the object tree, and collects work that has to wait
 * in its load context. RunDeferred must follow once the tree is complete and the context's `find`
 * is set; links from placed templates into the scene are resolved last. Parsed files are shared by
 * the whole process, while the error count belongs to the current engine context.
 */
#include "engine/app/ContentLoader.h"

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>

#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/EngineContext.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/host/Host.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLinks.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using nlohmann::json;

struct ContentErrors : ContextModule {
  int count = 0;
};
int& ErrorCounter() { return EngineContext::Current().Get<ContentErrors>().count; }

// Objects nest at most this deep in one file (a map needs a handful of levels).
constexpr int kMaxObjectDepth = 100;

/// Parsed content files, kept for the whole process: content is data that a run does not change,
/// so loading a map again (the menu and back, every test that opens it) parses nothing twice. An
/// entry is used only for exactly the text it was parsed from; a few of the largest files fit.
class ParsedFiles {
 public:
  // Created on first use and shared by every engine context of the process, which is why Find and
  // Add take the lock.
  static ParsedFiles& Get() {
    static ParsedFiles files;
    return files;
  }
  // Hands out shared ownership, so a reader can go on using its JSON after the entry has been
  // dropped. The JSON is const because later loads read the same tree.
  std::shared_ptr<const json> Find(const std::string& file, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->file == file && it->text == text) {
        // Relinks the list node without copying the text. Keeping the latest hit in front leaves
        // the entry unused for longest at the back, where Add drops it.
        entries_.splice(entries_.begin(), entries_, it);  // most recent first
        return entries_.front().parsed;
      }
    return nullptr;
  }
  // Removes the file's older text first, so a file has at most one entry. A 65th file pushes out
  // the one at the back.
  void Add(const std::string& file, const std::string& text, std::shared_ptr<const json> parsed) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.file == file; });
    entries_.push_front({file, text, std::move(parsed)});
    if (entries_.size() > kEntries) entries_.pop_back();
  }

 private:
  static constexpr size_t kEntries = 64;
  struct Entry {
    std::string file, text;
    std::shared_ptr<const json> parsed;
  };
  std::list<Entry> entries_;
  std::mutex mutex_;
};

// Binary mode keeps the bytes as they are on disk. False means the file could not be opened; an
// empty file gives true and empty text, which is left to the parser.
bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

/// One file being read: its text for line numbers, and the reference context.
class FileReader {
 public:
  FileReader(std::string file, std::string text) : file_(std::move(file)), text_(std::move(text)) {
    ctx_.file = file_;
  }

  LoadContext& ctx() { return ctx_; }

  /// Reports a problem at the line where `key` (or else `near`) first appears in the file.
  void Error(const std::string& message, const std::string& key = "") {
    ++ErrorCounter();
    Log::Error(file_ + ":" + std::to_string(LineOf(key)) + ": " + message);
  }

  int LineOf(const std::string& key) const {
    if (key.empty()) return 1;
    std::string needle = "\"" + key + "\"";
    size_t at = text_.find(needle);
    if (at == std::string::npos) return 1;
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + at, '\n'));
  }

  /// The file's JSON, or null (with an error naming the line) when it does not parse.
  std::shared_ptr<const json> Parse() {
    // Only a successful parse is stored, so a broken file is parsed, reported and counted again on
    // each attempt.
    if (auto known = ParsedFiles::Get().Find(file_, text_)) return known;
    JsonProblem problem;
    std::optional<json> j = ParseJson(text_, problem);
    if (!j) {
      ++ErrorCounter();
      Log::Error(file_ + ":" + std::to_string(problem.line) + ": " + problem.message);
      return nullptr;
    }
    auto parsed = std::make_shared<const json>(std::move(*j));
    ParsedFiles::Get().Add(file_, text_, parsed);
    return parsed;
  }

  SceneObject* BuildObject(const json& j, Scene& scene, Transform* parent, int depth = 1);
  void RunDeferred();
  /// Re-points the scene links of the templates placed into `scene`, now that it is complete.
  void ResolveLinks(const Scene& scene);

 private:
  bool ReadVec3(const json& j, const char* key, glm::vec3& out);
  void ReadComponent(const json& j, SceneObject& object, std::vector<const TypeInfo*>& listed);

  std::string file_;
  std::string text_;
  LoadContext ctx_;
  /// Each placed template's name with the fields of its copy that hold scene links.
  std::vector<std::pair<std::string, PendingLinks>> placed_;
};

// False means either that the key is absent, which is no error, or that its value is malformed,
// which is reported. `out` is untouched in both cases, so the caller leaves that part of the
// transform as it was.
bool FileReader::ReadVec3(const json& j, const char* key, glm::vec3& out) {
  // On a const json, operator[] requires the key to exist, so `contains` has to come first here
  // and wherever a key is optional.
  if (!j.contains(key)) return false;
  const json& v = j[key];
  if (!IsFloatArray(v, 3)) {
    Error(std::string("\"") + key + "\" must be an array of three numbers within float range", key);
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

// Starts from a template's copy or a blank object, lays the entry's own keys over it, then
// recurses into the children. Null means the entry itself could not be built; a wrong key or value
// inside it is reported and skipped, and the object stays.
SceneObject* FileReader::BuildObject(const json& j, Scene& scene, Transform* parent, int depth) {
  if (!j.is_object()) {
    Error("an object must be a JSON object");
    return nullptr;
  }
  // Roots count as depth 1, so 100 levels are built and an object on level 101 is refused. This
  // bounds the recursion whatever the file holds.
  if (depth > kMaxObjectDepth) {
    Error("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels; the rest is skipped",
          "children");
    return nullptr;
  }
  static const std::vector<std::string> keys = {"name", "tag", "layer", "active", "position", "euler",
                                                "scale", "components", "children", "template"};
  for (auto& [key, value] : j.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      Error("unknown key \"" + key + "\" in an object", key);
  }

  SceneObject* object = nullptr;
  if (j.contains("template")) {
    // A value that is not a string becomes an empty name and takes the same error path; with no
    // name to search for, the error points at the "template" key instead.
    std::string name = j["template"].is_string() ? j["template"].get<std::string>() : "";
    SceneObject* original = name.empty() ? nullptr : TemplateLibrary::Load(name);
    if (!original) {
      Error("no template \"" + name + "\"", name.empty() ? "template" : name);
      return nullptr;
    }
    // The copy's links may point at objects further down the file, so they are kept in `placed_`
    // until ResolveLinks runs on the finished scene.
    PendingLinks links;
    object = World::CloneInto(scene, *original, parent, &links);
    if (!links.fields.empty()) placed_.emplace_back(name, std::move(links));
  } else {
    object = scene.CreateObject("SceneObject", parent);
  }

  if (j.contains("name")) {
    if (j["name"].is_string())
      object->name = j["name"].get<std::string>();
    else
      Error("\"name\" must be a string", "name");
  }
  if (j.contains("tag")) {
    if (j["tag"].is_string())
      object->tag = j["tag"].get<std::string>();
    else
      Error("\"tag\" must be a string", "tag");
  }
  if (j.contains("layer")) {
    const json& l = j["layer"];
    // Minus one stands for "no layer": a fraction, a number too big for an int and a value of
    // another type all stay at -1. The range test below then covers numbers and names alike.
    int layer = -1;
    if (l.is_number_integer() && !JsonToInt(l, layer)) layer = -1;
    if (l.is_string()) layer = Layers::NameToLayer(l.get<std::string>());
    if (layer < 0 || layer >= Layers::kCount)
      Error("unknown layer " + l.dump(), l.is_string() ? l.get<std::string>() : "layer");
    else
      object->layer = layer;
  }
  glm::vec3 v;
  if (ReadVec3(j, "position", v)) object->transform()->SetLocalPosition(v);
  if (ReadVec3(j, "euler", v)) object->transform()->SetLocalRotation(Euler(v));
  if (ReadVec3(j, "scale", v)) object->transform()->SetLocalScale(v);

  if (j.contains("components")) {
    if (!j["components"].is_array()) {
      Error("\"components\" must be a list", "components");
    } else {
      std::vector<const TypeInfo*> listed;
      for (const json& c : j["components"]) ReadComponent(c, *object, listed);
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array())
      Error("\"children\" must be a list", "children");
    else
      for (const json& c : j["children"]) BuildObject(c, scene, object->transform(), depth + 1);
  }
  // Comes last, so the components and children are already in place when the active state changes.
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      object->SetActive(j["active"].get<bool>());
    else
      Error("\"active\" must be true or false", "active");
  }
  return object;
}

// Finds or adds the component an entry names, then applies "enabled" and the fields. `listed`
// holds the types this object's list has named so far, not those it owns: one that came with the
// template can be overridden once, and a second entry of that type is refused.
void FileReader::ReadComponent(const json& j, SceneObject& object, std::vector<const TypeInfo*>& listed) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    Error("a component needs a \"type\" string", "type");
    return;
  }
  for (auto& [key, value] : j.items()) {
    if (key != "type" && key != "enabled" && key != "fields") Error("unknown key \"" + key + "\" in a component", key);
  }
  const std::string type_name = j["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(type_name);
  if (!type) {
    Error("unknown component type \"" + type_name + "\"", type_name);
    return;
  }
  // A second entry would read the same fields again while the first one's references still wait
  // to be resolved into them.
  if (std::find(listed.begin(), listed.end(), type) != listed.end()) {
    Error(type_name + " is listed twice on one object; the second is skipped", type_name);
    return;
  }
  listed.push_back(type);
  // On an object made from a template, a component of the same type is reused (overrides).
  Component* c = nullptr;
  // Compares exact types, so a component of a derived type does not match. If the object has
  // several of this type, the last one is used.
  for (auto& existing : object.components())
    if (&existing->Type() == type) c = existing.get();
  if (!c) c = object.Add(*type);
  if (!c) {
    Error("cannot add a " + type_name, type_name);
    return;
  }
  if (j.contains("enabled")) {
    if (j["enabled"].is_boolean())
      c->SetEnabled(j["enabled"].get<bool>());
    else
      Error("\"enabled\" must be true or false", "enabled");
  }
  if (!j.contains("fields")) return;
  if (!j["fields"].is_object()) {
    Error("\"fields\" must be an object", "fields");
    return;
  }
  for (auto& [key, value] : j["fields"].items()) {
    const FieldInfo* f = type->FindField(key);
    if (!f) {
      Error("unknown field \"" + key + "\" of " + type_name, key);
      continue;
    }
    if (!f->from_json) {
      Error("the field \"" + key + "\" of " + type_name + " cannot be set", key);
      continue;
    }
    bool read = false;
    try {
      // The reader returns false with the reason in ctx_.error. One bad field does not stop the
      // rest: the loop reports it and goes on.
      read = f->from_json(*c, value, ctx_);
    } catch (const json::exception& e) {
      // A field reader that trusted a value's type: still a content error, never an abort.
      ctx_.error = std::string("a value of the wrong type (") + e.what() + ")";
    }
    if (!read) Error(type_name + "." + key + ": " + ctx_.error, key);
  }
}

void FileReader::RunDeferred() {
  // Resolving may queue more work (a binding's object argument); run until none is left.
  for (size_t i = 0; i < ctx_.deferred.size(); ++i) {
    auto work = ctx_.deferred[i];
    work();
  }
  ctx_.deferred.clear();
  // Reported only after all the work has run, since a lookup made by late work can add to the list
  // too.
  for (const std::string& m : ctx_.missing) Error("nothing found for the reference \"" + m + "\"", m);
  ctx_.missing.clear();
}

// Problems are reported under the template's name, because that is what the scene's own text
// contains and LineOf can find. Clearing the list makes a second call do nothing.
void FileReader::ResolveLinks(const Scene& scene) {
  for (const auto& [name, links] : placed_)
    for (const std::string& problem : SceneLinks::Resolve(links, scene))
      Error("the template \"" + name + "\" links to the scene: " + problem, name);
  placed_.clear();
}

// Joins the parts without checking the name; LoadScene and LoadTemplate test it before they ask
// for a path. The ending is appended, so a dot inside a name survives: "a.b" becomes "a.b.json".
std::string ContentFile(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(Host::ContentFolder()) / folder / (name + ".json")).string();
}

// Stricter than IsTemplateName, which allows folders: "Sunvale" passes, "maps/Sunvale" does not.
bool ValidName(const std::string& name) {
  // Names come from content and scripts: keep them inside their folder.
  return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

/// The object at a path of the scene; a scene link's leading slash changes nothing there.
SceneObject* FindInScene(const Scene& scene, std::string_view path) {
  if (SceneLinks::IsLink(path)) path.remove_prefix(1);
  return scene.FindPath(path);
}

}  // namespace

std::string ContentLoader::ScenePath(const std::string& name) { return ContentFile("scenes", name); }
std::string ContentLoader::TemplatePath(const std::string& name) { return ContentFile("templates", name); }

bool ContentLoader::IsTemplateName(std::string_view name) {
  // Folders of the library are allowed; every part a plain name that keeps the path inside it.
  if (name.empty()) return false;
  // Checks one part a turn. For "props/Box" the slash is at 5 and "props" passes; then start is 6,
  // no slash is left, and substr clips the huge length to give "Box". A slash at the start or end,
  // or two in a row, leaves an empty part and is refused.
  for (size_t start = 0;;) {
    const size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part.find("..") != std::string_view::npos || part.find('\\') != std::string_view::npos)
      return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}
int ContentLoader::ErrorCount() { return ErrorCounter(); }
void ContentLoader::ResetErrorCount() { ErrorCounter() = 0; }

// Accepts one object or a list and returns the first root. That is null when the text does not
// parse, when the list is empty or when the first entry fails; in the last case the other roots
// still stay in the scene.
SceneObject* ContentLoader::BuildObjects(const std::string& text, const std::string& file, Scene& scene,
                                         Transform* parent) {
  FileReader reader(file, text);
  std::shared_ptr<const json> parsed = reader.Parse();
  if (!parsed) return nullptr;
  const json& j = *parsed;
  // Made before the first object and alive until the return, so it spans the building, the
  // deferred references and the links.
  LifecycleBatch batch;
  std::vector<SceneObject*> roots;
  if (j.is_array()) {
    for (const json& o : j) roots.push_back(reader.BuildObject(o, scene, parent));
  } else {
    roots.push_back(reader.BuildObject(j, scene, parent));
  }
  // Must be set before RunDeferred. With a parent, plain paths are looked up below it, while scene
  // links search the whole scene.
  reader.ctx().find = [&scene, parent](std::string_view path) -> SceneObject* {
    if (parent && !SceneLinks::IsLink(path)) {
      Transform* t = parent->Find(path);
      return t ? t->scene_object() : nullptr;
    }
    return FindInScene(scene, path);
  };
  reader.RunDeferred();
  // Templates keep their links unresolved in the store, since there is no scene to point into; the
  // copies are resolved when they are placed in one.
  if (&scene != &World::Templates()) reader.ResolveLinks(scene);
  return roots.empty() ? nullptr : roots.front();
}

// A bad name or a missing file is logged but not added to the error count, which tallies problems
// found in a file's content.
std::unique_ptr<Scene> ContentLoader::LoadScene(const std::string& name) {
  if (!ValidName(name)) {
    Log::Error("\"" + name + "\" is not a scene name");
    return nullptr;
  }
  const std::string path = ScenePath(name);
  std::string text;
  if (!ReadText(path, text)) {
    Log::Error("no scene file " + path);
    return nullptr;
  }
  return LoadSceneText(name, text, path);
}

// Null only when the text does not parse or is not an object; after other mistakes the caller gets
// a scene with whatever could be built. The scene takes its name from the argument, as the file's
// "name" key is accepted but not read. `file` serves for messages and as the key to the parsed
// files.
std::unique_ptr<Scene> ContentLoader::LoadSceneText(const std::string& name, const std::string& text,
                                                    const std::string& file) {
  FileReader reader(file, text);
  std::shared_ptr<const json> parsed = reader.Parse();
  if (!parsed) return nullptr;
  const json& j = *parsed;
  if (!j.is_object()) {
    reader.Error("a scene file holds one JSON object");
    return nullptr;
  }
  for (auto& [key, value] : j.items()) {
    if (key != "name" && key != "settings" && key != "objects") reader.Error("unknown key \"" + key + "\" in a scene", key);
  }
  auto scene = std::make_unique<Scene>(name, true);
  scene->build_index = SceneLoader::BuildIndexOf(name);
  if (j.contains("settings")) {
    if (j["settings"].is_object())
      scene->settings = j["settings"];
    else
      reader.Error("\"settings\" must be an object", "settings");
  }
  reader.ctx().find = [s = scene.get()](std::string_view p) { return FindInScene(*s, p); };
  // Declared after `scene`, so the batch ends while the scene still exists; returning the pointer
  // does not move the Scene itself.
  LifecycleBatch batch;
  if (j.contains("objects")) {
    if (!j["objects"].is_array()) {
      reader.Error("\"objects\" must be a list", "objects");
    } else {
      for (const json& o : j["objects"]) reader.BuildObject(o, *scene, nullptr);
    }
  }
  reader.RunDeferred();
  reader.ResolveLinks(*scene);
  return scene;
}

// Returns null without logging for a bad name or a missing file; when a placed template cannot be
// had, BuildObject reports it with the line that asked for it.
SceneObject* ContentLoader::LoadTemplate(const std::string& name) {
  if (!IsTemplateName(name)) return nullptr;
  const std::string path = TemplatePath(name);
  std::string text;
  if (!ReadText(path, text)) return nullptr;
  FileReader reader(path, text);
  std::shared_ptr<const json> parsed = reader.Parse();
  if (!parsed) return nullptr;
  const json& j = *parsed;
  Scene& store = World::Templates();
  SceneObject* root = reader.BuildObject(j, store, nullptr);
  if (!root) return nullptr;
  // "props/Box" gives "Box"; without a slash npos + 1 wraps to 0 and the whole name stays. It has
  // to happen before RunDeferred, because the lookup below compares paths with this name.
  root->name = name.substr(name.rfind('/') + 1);  // a template's root is named after its file
  reader.ctx().find = [root](std::string_view p) -> SceneObject* {
    if (SceneLinks::IsLink(p)) return SceneLinks::StandIn(p);
    size_t slash = p.find('/');
    if (p.substr(0, slash) != root->name) return nullptr;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform()->Find(p.substr(slash + 1));
    return t ? t->scene_object() : nullptr;
  };
  reader.RunDeferred();
  return root;
}

// False only when the file is missing, does not parse or is not an object. A wrong "scenes" or
// "layers" entry is reported and the result is still true.
bool ContentLoader::LoadBuildSettings() {
  const std::string path = (std::filesystem::path(Host::ContentFolder()) / "build.json").string();
  std::string text;
  if (!ReadText(path, text)) {
    Log::Error("no build settings at " + path);
    return false;
  }
  FileReader reader(path, text);
  std::shared_ptr<const json> parsed = reader.Parse();
  if (!parsed) return false;
  const json& j = *parsed;
  if (!j.is_object()) {
    reader.Error("the build settings are one JSON object");
    return false;
  }
  for (auto& [key, value] : j.items()) {
    if (key != "scenes" && key != "layers") reader.Error("unknown key \"" + key + "\" in the build settings", key);
  }
  std::vector<std::string> scenes;
  if (j.contains("scenes") && !j["scenes"].is_array()) {
    reader.Error("\"scenes\" must be a list of names", "scenes");
  } else if (j.contains("scenes")) {
    for (const json& s : j["scenes"]) {
      if (s.is_string()) scenes.push_back(s.get<std::string>());
      else reader.Error("scene names must be strings", "scenes");
    }
  }
  // Runs even when "scenes" is absent or wrong, so an empty list then replaces the earlier one;
  // layer names, by contrast, are only set from a valid list.
  SceneLoader::SetBuildList(std::move(scenes));
  if (j.contains("layers")) {
    const json& l = j["layers"];
    if (!l.is_array() || l.size() > Layers::kCount) {
      reader.Error("\"layers\" must be a list of at most 32 names", "layers");
    } else {
      std::array<std::string, Layers::kCount> names;
      // The position in the list is the layer's number, so an entry that is not a string leaves an
      // empty name instead of shifting the rest: in ["A", 5, "B"], "B" is still layer 2.
      for (size_t i = 0; i < l.size(); ++i) names[i] = l[i].is_string() ? l[i].get<std::string>() : "";
      Layers::SetNames(names);
    }
  }
  return true;
}

}  // namespace engine
