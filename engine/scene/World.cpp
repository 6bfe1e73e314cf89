#include "engine/scene/World.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLinks.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct RunningRoutine {
  unsigned long id;
  ObjectId owner;
  Routine::Handle handle;
};

/// A component in a phase list, with where it stands in the frame order: live scene (the one
/// that survives scene loads last), its object's place in its scene, its place on its object.
struct PhaseEntry {
  ObjectId id;
  Component* component;
  uint64_t order;
  uint32_t index;
};

bool Before(const PhaseEntry& a, const PhaseEntry& b) {
  return a.order != b.order ? a.order < b.order : a.index < b.index;
}

/// The components of one phase in frame order. Entries of destroyed components are dropped as
/// they are met; a list that objects moved between scenes is sorted again before its next pass.
struct PhaseList {
  std::vector<PhaseEntry> entries;
  /// Taken in while the list is walked, ahead of the walk's place; joins after the walk.
  std::vector<PhaseEntry> incoming;
  bool sorted = true;
  bool walking = false;
  bool has_dead = false;
};

struct WorldState : ContextModule {
  std::unique_ptr<Scene> active = std::make_unique<Scene>("", true);
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("KeepAcrossScenes", true);
  std::unique_ptr<Scene> templates = std::make_unique<Scene>("Templates", false);

  // A depth rather than a flag, because batches nest: objects wake when it falls back to zero.
  int suspend_depth = 0;
  std::vector<ObjectId> pending_wake;

  uint64_t next_scene_order = 0;
  PhaseList starting;  // woken, not started yet
  PhaseList physics_step, frame, late_frame;  // started, their class defining the hook

  std::vector<ObjectId> destroy_objects;
  std::vector<ObjectId> destroy_components;

  std::vector<RunningRoutine> coroutines;
  unsigned long next_routine_id = 1;
  // Zero while nothing is being resumed. Ids start at 1, so zero matches no entry.
  unsigned long resuming_id = 0;
  bool stop_resuming = false;

  /// The frame systems, in the order they joined until sorted by their Order.
  std::vector<EngineSystem*> systems;
  bool systems_sorted = true;
  bool standing_systems_made = false;

  void Shutdown() override { World::Shutdown(); }
};

WorldState& S() { return EngineContext::Current().Get<WorldState>(); }

// The list is a local static so that it exists on first use, whichever static initialiser
// registers first. It is shared by the whole process, while the systems made from it belong to one
// context's state.
std::vector<system_registry::Factory>& SystemFactories() {
  static std::vector<system_registry::Factory> factories;  // filled by static initialisers only
  return factories;
}

/// The systems in frame order (a stable sort by Order, so systems of one order run as they joined).
const std::vector<EngineSystem*>& SortedSystems() {
  WorldState& s = S();
  if (!s.systems_sorted) {
    std::stable_sort(s.systems.begin(), s.systems.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
    s.systems_sorted = true;
  }
  return s.systems;
}

template <class Fn>
void ForEachLiveScene(Fn&& fn) {
  fn(*S().active);
  fn(*S().persistent);
}

bool Alive(const PhaseEntry& e) { return Object::Find(e.id) == e.component; }

/// Whether a component's object is in one of the live scenes the phases run over.
bool InLiveScene(const SceneObject& o) {
  const WorldState& s = S();
  return o.scene() == s.active.get() || o.scene() == s.persistent.get();
}

PhaseEntry EntryOf(Component& c) {
  SceneObject& o = *c.scene_object();
  const bool lasting = o.scene() == S().persistent.get();
  uint32_t index = 0;
  while (index < o.components().size() && o.components()[index].get() != &c) ++index;
  return {c.Id(), &c, (uint64_t(lasting) << 63) | o.scene_order(), index};
}

void Insert(PhaseList& list, Component& c) {
  PhaseEntry e = EntryOf(c);
  if (!list.sorted || list.entries.empty() || !Before(e, list.entries.back())) {
    list.entries.push_back(e);  // the usual case: a new object, after every earlier one
  } else if (list.walking) {
    list.incoming.push_back(e);
  } else {
    list.entries.insert(std::upper_bound(list.entries.begin(), list.entries.end(), e, Before), e);
  }
}

/// Before a walk: drops what was destroyed and, after moves between scenes, sorts again.
void Prepare(PhaseList& list) {
  if (list.has_dead || !list.sorted) std::erase_if(list.entries, [](const PhaseEntry& e) { return !Alive(e); });
  list.has_dead = false;
  if (!list.sorted) {
    for (PhaseEntry& e : list.entries) e = EntryOf(*e.component);
    std::stable_sort(list.entries.begin(), list.entries.end(), Before);
    list.sorted = true;
  }
}

/// After a walk: what came in during it takes its place.
void Settle(PhaseList& list) {
  list.walking = false;
  std::vector<PhaseEntry> incoming;
  incoming.swap(list.incoming);
  for (const PhaseEntry& e : incoming)
    if (Alive(e)) Insert(list, *e.component);
}

/// Calls a hook on each started, enabled component of an active object in the list, in frame
/// order. Components started during the pass wait for the next one.
void RunPhase(PhaseList& list, void (Component::*hook)()) {
  Prepare(list);
  const size_t count = list.entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 4 < count) __builtin_prefetch(list.entries[i + 4].component);  // scattered objects: fetch ahead
    const PhaseEntry e = list.entries[i];
    if (!Alive(e)) {
      list.has_dead = true;
      continue;
    }
    Component* c = e.component;
    SceneObject* o = c->scene_object();
    if (!o->active_in_hierarchy() || o->marked_for_destroy() || !c->enabled() || c->marked_for_destroy()) continue;
    (c->*hook)();
  }
}

void JoinPhases(Component& c) {
  WorldState& s = S();
  const uint32_t hooks = c.Type().lifecycle_hooks;
  if (hooks & detail::kHookPhysicsStep) Insert(s.physics_step, c);
  if (hooks & detail::kHookFrame) Insert(s.frame, c);
  if (hooks & detail::kHookLateFrame) Insert(s.late_frame, c);
}

}  // namespace

Scene& World::Active() { return *S().active; }
Scene& World::Persistent() { return *S().persistent; }
Scene& World::Templates() { return *S().templates; }

void World::ForEachLiveObject(const std::function<void(SceneObject&)>& fn) {
  ForEachLiveScene([&](Scene& scene) {
    for (size_t i = 0; i < scene.object_count(); ++i) fn(*scene.object(i));
  });
}

// ---- lifecycle -------------------------------------------------------------------------------

bool World::LifecycleSuspended() { return S().suspend_depth > 0; }

void World::SuspendLifecycle() { ++S().suspend_depth; }

void World::ResumeLifecycle() {
  WorldState& s = S();
  if (--s.suspend_depth > 0) return;
  std::vector<ObjectId> pending;
  pending.swap(s.pending_wake);
  for (ObjectId id : pending)
    if (auto* o = static_cast<SceneObject*>(Object::Find(id))) {
      o->wake_pending_ = false;
      Wake(*o);
    }
}

uint64_t World::NextSceneOrder() { return ++S().next_scene_order; }

void World::SceneOrderChanged() {
  WorldState& s = S();
  for (PhaseList* list : {&s.starting, &s.physics_step, &s.frame, &s.late_frame}) list->sorted = false;
}

void World::Wake(SceneObject& object) {
  WorldState& s = S();
  if (!object.scene() || !object.scene()->live()) return;
  if (s.suspend_depth > 0) {
    if (!object.wake_pending_) {
      object.wake_pending_ = true;
      s.pending_wake.push_back(object.Id());
    }
    return;
  }
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.active_in_hierarchy()) return;
    Component* c = object.components_[i].get();
    if (c->marked_for_destroy_) continue;
    if (!c->created_) {
      c->created_ = true;
      Insert(s.starting, *c);
      c->OnCreate();
      if (!object.active_in_hierarchy()) return;
    }
    if (c->enabled_ && !c->activate_called_ && !c->marked_for_destroy_) {
      c->activate_called_ = true;
      c->OnActivate();
    }
  }
}

void World::RunOnStart() {
  // Repeat until nothing new: an OnStart may create objects that should start in this frame too
  // (those made after every waiting component start in the same pass, as the scene's walk had them).
  PhaseList& list = S().starting;
  std::vector<char> started;  // by entry: started now or before (read on the visit, so the drop
                              // below need not fetch each scattered component again)
  for (int pass = 0; pass < 8; ++pass) {
    bool any = false;
    Prepare(list);
    list.walking = true;
    started.clear();
    for (size_t i = 0; i < list.entries.size(); ++i) {
      if (i + 4 < list.entries.size()) __builtin_prefetch(list.entries[i + 4].component);  // as RunPhase
      const PhaseEntry e = list.entries[i];
      started.push_back(0);
      if (!Alive(e)) continue;
      Component* c = e.component;
      started[i] = c->started_;
      SceneObject* o = c->scene_object();
      if (c->started_ || !o->active_in_hierarchy() || o->marked_for_destroy() || !InLiveScene(*o)) continue;
      if (!c->created_ || !c->enabled_ || c->marked_for_destroy_) continue;
      c->started_ = true;
      started[i] = 1;
      any = true;
      JoinPhases(*c);
      c->OnStart();
    }
    size_t kept = 0;
    for (size_t i = 0; i < list.entries.size(); ++i)
      if (!started[i] && Alive(list.entries[i])) list.entries[kept++] = list.entries[i];
    list.entries.resize(kept);
    Settle(list);
    if (!any) break;
  }
}

void World::RunOnPhysicsStep() { RunPhase(S().physics_step, &Component::OnPhysicsStep); }
void World::RunOnFrame() { RunPhase(S().frame, &Component::OnFrame); }
void World::RunOnLateFrame() { RunPhase(S().late_frame, &Component::OnLateFrame); }

// ---- timed sequences -------------------------------------------------------------------------

RoutineId World::AddRoutine(Component& owner, Routine coroutine) {
  if (coroutine.Done()) return {};  // finished before its first wait
  WorldState& s = S();
  unsigned long id = s.next_routine_id++;
  s.coroutines.push_back({id, owner.Id(), coroutine.Release()});
  return {id};
}

void World::StopRoutine(RoutineId id) {
  WorldState& s = S();
  if (!id) return;
  if (id.value == s.resuming_id) {
    s.stop_resuming = true;  // a sequence stopping itself ends when it next waits
    return;
  }
  for (RunningRoutine& r : s.coroutines) {
    if (r.id == id.value && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

void World::StopRoutinesOf(const Component& owner) {
  WorldState& s = S();
  for (RunningRoutine& r : s.coroutines) {
    if (r.owner != owner.Id() || !r.handle) continue;
    if (r.id == s.resuming_id) {
      s.stop_resuming = true;
      continue;
    }
    r.handle.destroy();
    r.handle = {};
  }
}

size_t World::RoutineCount() {
  size_t n = 0;
  for (const RunningRoutine& r : S().coroutines) n += r.handle ? 1 : 0;
  return n;
}

void World::RunRoutines() {
  WorldState& s = S();
  size_t count = s.coroutines.size();
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine r = s.coroutines[i];
    if (!r.handle) continue;
    auto* owner = static_cast<Component*>(Object::Find(r.owner));
    if (!owner || !owner->scene_object() || !owner->scene_object()->active_in_hierarchy()) {
      r.handle.destroy();
      s.coroutines[i].handle = {};
      continue;
    }
    Routine::promise_type& p = r.handle.promise();
    if (p.suspended_frame >= Time::frame_count()) continue;
    if (p.resume_at >= 0 && Time::elapsed() < p.resume_at) continue;
    s.resuming_id = r.id;
    s.stop_resuming = false;
    r.handle.resume();
    s.resuming_id = 0;
    if (r.handle.done() || s.stop_resuming) {
      r.handle.destroy();
      s.coroutines[i].handle = {};
    }
  }
  std::erase_if(s.coroutines, [](const RunningRoutine& r) { return !r.handle; });
}

// ---- creation, copies and destruction --------------------------------------------------------

namespace {

struct CopyJob {
  Component* dst;
  const Component* src;
};

/// Each original of a copied subtree (objects, transforms, components) with its copy; sorted by
/// original once the copy is made, then searched.
using CopyMapping = std::vector<std::pair<const Object*, Object*>>;

SceneObject* CloneTree(const SceneObject& src, Scene& scene, Transform* parent, CopyMapping& mapping,
                       std::vector<CopyJob>& jobs) {
  SceneObject* copy = scene.CreateObject(src.name, parent);
  copy->tag = src.tag;
  copy->layer = src.layer;
  copy->SetActive(src.active_self());
  Transform* t = copy->transform();
  t->SetLocalPosition(src.transform()->local_position());
  t->SetLocalRotation(src.transform()->local_rotation());
  t->SetLocalScale(src.transform()->local_scale());
  mapping.emplace_back(&src, copy);
  mapping.emplace_back(src.transform(), t);
  for (auto& c : src.components()) {
    if (c.get() == src.transform() || c->marked_for_destroy()) continue;
    Component* made = copy->Add(c->Type());
    if (!made) continue;
    made->SetEnabled(c->enabled());
    mapping.emplace_back(c.get(), made);
    jobs.push_back({made, c.get()});
  }
  for (Transform* child : src.transform()->children()) {
    if (child->scene_object()->marked_for_destroy()) continue;
    CloneTree(*child->scene_object(), scene, t, mapping, jobs);
  }
  return copy;
}

}  // namespace

SceneObject* World::Clone(const SceneObject& original, Transform* parent) {
  return CloneInto(parent ? *parent->scene_object()->scene() : Active(), original, parent);
}

SceneObject* World::CloneInto(Scene& scene, const SceneObject& original, Transform* parent, PendingLinks* links) {
  LifecycleBatch batch;
  CopyMapping mapping;
  std::vector<CopyJob> jobs;
  SceneObject* copy = CloneTree(original, scene, parent, mapping, jobs);
  auto by_original = [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); };
  std::sort(mapping.begin(), mapping.end(), by_original);
  // The field being copied, noted when it holds a scene link.
  const CopyJob* job = nullptr;
  const FieldInfo* field = nullptr;
  PendingLinks linked;
  CopyContext ctx;
  ctx.remap = [&](const Object* o) -> Object* {
    const std::pair<const Object*, Object*> key{o, nullptr};
    auto it = std::lower_bound(mapping.begin(), mapping.end(), key, by_original);
    if (it != mapping.end() && it->first == o) return it->second;
    if (SceneLinks::IsStandIn(o) && (linked.fields.empty() || linked.fields.back().field != field ||
                                     linked.fields.back().component.Id() != job->dst->Id()))
      linked.fields.push_back({job->dst, field});
    return const_cast<Object*>(o);
  };
  for (const CopyJob& j : jobs) {
    job = &j;
    for (const FieldInfo& f : j.src->Type().fields) {
      field = &f;
      if (f.copy) f.copy(*j.dst, *j.src, ctx);
    }
  }
  if (linked.fields.empty()) return copy;
  if (links) {
    links->fields.insert(links->fields.end(), linked.fields.begin(), linked.fields.end());
  } else if (&scene != S().templates.get()) {
    for (const std::string& problem : SceneLinks::Resolve(linked, scene))
      Log::Error("a copy of \"" + original.name + "\": " + problem + "; the reference is left empty");
  }
  return copy;
}

SceneObject* World::Clone(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent) {
  LifecycleBatch batch;  // OnCreate runs after the copy is in place
  SceneObject* copy = Clone(original, parent);
  copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

void World::Destroy(SceneObject* object) {
  if (!object || object->marked_for_destroy_) return;
  object->marked_for_destroy_ = true;
  S().destroy_objects.push_back(object->Id());
}

void World::Destroy(Component* component) {
  if (!component || component->marked_for_destroy_) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("a Transform cannot be destroyed on its own; destroy its object");
    return;
  }
  component->marked_for_destroy_ = true;
  S().destroy_components.push_back(component->Id());
}

void World::DestroyNow(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  root.transform()->ForEachInSubtree([&](Transform& t) { subtree.push_back(t.scene_object()); });
  for (SceneObject* o : subtree) o->marked_for_destroy_ = true;
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      StopRoutinesOf(*c);
      if (c->activate_called_) {
        c->activate_called_ = false;
        c->OnDeactivate();
      }
    }
  }
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      c->marked_for_destroy_ = true;
      if (c->created_) c->OnDestroy();
      StopRoutinesOf(*c);
    }
  }
  Transform* t = root.transform();
  if (t->parent()) {
    auto& siblings = t->parent()->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), t));
    t->parent_ = nullptr;
  } else if (root.scene()) {
    root.scene()->RemoveRoot(&root);
  }
  for (SceneObject* o : subtree) o->scene_ = nullptr;  // freed at the next compaction
}

void World::ProcessDestroyed() {
  WorldState& s = S();
  std::vector<Scene*> touched;
  // Destroy hooks may destroy more; keep going until both queues are empty.
  while (!s.destroy_components.empty() || !s.destroy_objects.empty()) {
    std::vector<ObjectId> components;
    components.swap(s.destroy_components);
    for (ObjectId id : components) {
      auto* c = static_cast<Component*>(Object::Find(id));
      if (!c || !c->scene_object_) continue;
      SceneObject* owner = c->scene_object_;
      StopRoutinesOf(*c);
      if (c->activate_called_) {
        c->activate_called_ = false;
        c->OnDeactivate();
      }
      if (c->created_) c->OnDestroy();
      StopRoutinesOf(*c);
      std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<ObjectId> objects;
    objects.swap(s.destroy_objects);
    for (ObjectId id : objects) {
      auto* o = static_cast<SceneObject*>(Object::Find(id));
      if (!o || !o->scene_) continue;
      Scene* scene = o->scene_;
      DestroyNow(*o);
      if (std::find(touched.begin(), touched.end(), scene) == touched.end()) touched.push_back(scene);
    }
  }
  for (Scene* scene : touched) scene->Compact();
}

void World::KeepAcrossScenes(SceneObject* object) {
  if (!object) return;
  if (object->transform()->parent()) {
    Log::Warning(Str("KeepAcrossScenes works on root objects only; \"", object->name, "\" has a parent"));
    return;
  }
  Scene* from = object->scene();
  if (!from || from == S().persistent.get()) return;
  from->RemoveRoot(object);
  from->MoveSubtreeTo(object, *S().persistent);
  S().persistent->AddRoot(object);
}

// ---- scenes ------------------------------------------------------------------------------------

namespace {
void UnloadScene(Scene& scene) {
  for (EngineSystem* sys : SortedSystems()) sys->SceneUnloading(scene);
  std::vector<SceneObject*> roots = scene.roots();
  for (SceneObject* root : roots) {
    if (root->scene()) World::Destroy(root);
  }
  World::ProcessDestroyed();
}
}  // namespace

void World::ReplaceActive(std::unique_ptr<Scene> scene) {
  WorldState& s = S();
  UnloadScene(*s.active);
  s.active = std::move(scene);
  for (EngineSystem* sys : Systems()) sys->SceneLoaded(*s.active);
}

void World::Shutdown() {
  WorldState& s = S();
  UnloadScene(*s.active);
  UnloadScene(*s.persistent);
  s.active = std::make_unique<Scene>("", true);
  s.persistent = std::make_unique<Scene>("KeepAcrossScenes", true);
  s.templates = std::make_unique<Scene>("Templates", false);
  for (RunningRoutine& r : s.coroutines)
    if (r.handle) r.handle.destroy();
  s.coroutines.clear();
  s.pending_wake.clear();
}

// ---- systems ------------------------------------------------------------------------------------

EngineSystem::EngineSystem() {
  WorldState& s = S();
  s.systems.push_back(this);
  s.systems_sorted = false;
}

EngineSystem::~EngineSystem() {
  // At a reset the world may be freed first; it then keeps no list to leave.
  if (WorldState* s = EngineContext::Current().Find<WorldState>()) std::erase(s->systems, this);
}

const std::vector<EngineSystem*>& World::Systems() {
  WorldState& s = S();
  if (!s.standing_systems_made) {
    s.standing_systems_made = true;
    for (system_registry::Factory make : SystemFactories()) make();
  }
  return SortedSystems();
}

void World::SwapSystem(EngineSystem* out, EngineSystem* in) {
  std::vector<EngineSystem*>& v = S().systems;
  std::erase(v, in);
  std::replace(v.begin(), v.end(), out, in);
}

void system_registry::Add(Factory make) { SystemFactories().push_back(make); }

void World::NotifyHierarchyChanged(SceneObject& object) {
  for (EngineSystem* sys : S().systems) sys->HierarchyChanged(object);
}

}  // namespace engine
