/*
 * Flattens the object trees under the root canvases into node lists, then turns them at each
 * refresh into per-canvas lists of graphics. Refresh rebuilds the nodes when Current finds them
 * stale, sorts the passes and sweeps each one; Draw then reads the elements forwards and
 * RaycastAll backwards. Parents come before their children in `nodes_`, so one forward sweep can
 * take size, frame and group state from the parent's fresh results.
 */
#include "engine/ui/internal/CanvasPasses.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ChildLayout.h"
#include "engine/ui/ClipRect.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/FitContent.h"
#include "engine/ui/Font.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine::ui_internal {
namespace {

/// Whether a component takes part: present, enabled and not about to be destroyed.
template <class T>
T* Working(const Ref<T>& ref) {
  T* c = ref.Get();
  return c && c->enabled() && !c->marked_for_destroy() ? c : nullptr;
}

// Compared along with the component count, this catches one component removed and another
// appended, which leaves the count unchanged.
ObjectId LastComponentId(const SceneObject& o) {
  return o.components().empty() ? ObjectId{} : o.components().back()->Id();
}

}  // namespace

// The version test is the cheap way out; after it every node is checked, inactive ones included,
// and a destroyed object shows as a null reference.
bool CanvasPasses::Current() const {
  if (built_version_ != UiSystem::Get().structure_version()) return false;
  for (const UiNode& n : nodes_) {
    const SceneObject* o = n.object.Get();
    if (!o || o->components().size() != n.component_count || LastComponentId(*o) != n.last_component ||
        o->transform()->child_count() != n.child_count)
      return false;
  }
  return true;
}

void CanvasPasses::Rebuild() {
  passes_.clear();
  nodes_.clear();
  groups_.clear();
  graphics_.clear();
  for (Canvas* canvas : UiSystem::Get().canvases()) {
    if (!canvas->is_root()) continue;
    CanvasPass pass;
    pass.canvas = canvas;
    pass.first_node = int(nodes_.size());
    AddNodes(*canvas->scene_object(), -1);
    pass.node_end = int(nodes_.size());
    passes_.push_back(std::move(pass));
  }
  // Pointers into `passes_` are taken once it has stopped growing, since push_back may move its
  // elements.
  ordered_.clear();
  for (CanvasPass& pass : passes_) ordered_.push_back(&pass);
  built_version_ = UiSystem::Get().structure_version();
}

// Appends the subtree depth first. A root with children A and B, where A has one child, gets
// indices 0 to 3 in the order root, A, A's child, B, with `end` values 4, 3, 3, 4.
void CanvasPasses::AddNodes(SceneObject& object, int parent) {
  const int index = int(nodes_.size());
  UiNode n;
  n.object = &object;
  n.parent = parent;
  n.rect = object.Get<RectLayout>();
  n.fitter = object.Get<FitContent>();
  n.group = object.Get<ChildLayout>();
  n.mask = object.Get<ClipRect>();
  // Groups and graphics are gathered before the recursion, so each node's entries form one
  // unbroken range.
  n.first_group = int(groups_.size());
  object.ForEachComponent<GroupAlpha>([&](GroupAlpha& g) { groups_.push_back(&g); });
  n.group_count = int(groups_.size()) - n.first_group;
  n.first_graphic = int(graphics_.size());
  object.ForEachComponent<Drawable>([&](Drawable& g) { graphics_.push_back(&g); });
  n.graphic_count = int(graphics_.size()) - n.first_graphic;
  n.component_count = object.components().size();
  n.last_component = LastComponentId(object);
  n.child_count = object.transform()->child_count();
  nodes_.push_back(std::move(n));
  for (Transform* child : object.transform()->children()) AddNodes(*child->scene_object(), index);
  // Reached by index because the recursion may have reallocated `nodes_`.
  nodes_[index].end = int(nodes_.size());
}

void CanvasPasses::SortPasses() {
  // By drawOrder, then the active scene before the one kept across loads, then creation.
  auto key = [](const CanvasPass* p) {
    const Canvas* c = p->canvas.Get();
    bool kept = c && c->scene_object()->scene() == &World::Persistent();
    return std::make_tuple(c ? c->drawOrder : 0, kept, c ? c->serial_ : 0ul);
  };
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [&](const CanvasPass* a, const CanvasPass* b) { return key(a) < key(b); });
}

void CanvasPasses::Refresh(bool layout) {
  if (!Current()) Rebuild();
  // Sorted at every refresh, so a changed drawOrder takes effect without a rebuild.
  SortPasses();
  for (CanvasPass* pass : ordered_) Sweep(*pass, layout);
}

void CanvasPasses::RefreshIfStale() {
  if (!Current()) Refresh(false);
}

void CanvasPasses::Sweep(CanvasPass& pass, bool layout) {
  // Cleared before the early return, so a disabled canvas leaves nothing to draw or hit.
  pass.elements.clear();
  Canvas* canvas = pass.canvas.Get();
  if (!canvas || !canvas->enabled() || canvas->marked_for_destroy()) return;
  pass.takes_pointers = canvas->takesPointers;

  for (int i = pass.first_node; i < pass.node_end;) {
    UiNode& n = nodes_[size_t(i)];
    SceneObject* o = n.object.Get();
    if (!o || !o->active_in_hierarchy() || o->marked_for_destroy()) {
      // Jumps over the whole subtree, as nothing under an inactive object is shown.
      i = n.end;
      continue;
    }
    RectLayout* rt = n.rect.Get();
    if (!rt) {
      rt = RectLayout::Of(o);
      n.rect = rt;
      // Recorded again so that a RectLayout added by Of does not read as a structure change and
      // force a rebuild.
      n.component_count = o->components().size();
      n.last_component = LastComponentId(*o);
    }
    // Done before this node's size is read and before its children are reached, so the same sweep
    // picks up what these two change.
    if (layout) {
      if (FitContent* fitter = Working(n.fitter)) fitter->Apply(*rt);
      if (ChildLayout* group = Working(n.group)) group->Arrange(*rt);
    }
    GroupState state;
    if (n.parent < 0) {  // the root canvas: the whole screen
      if (layout) rt->SyncTransform();
      const float s = canvas->ScaleFactor();
      // Sizes below the root are in canvas units: a 1920 by 1080 screen at factor 2 gives a 960 by
      // 540 root, framed at the screen's centre with scale 2.
      n.size = Canvas::ScreenSize() / s;
      n.local = LocalRect(n.size, glm::vec2(0.5f));
      n.frame = {Canvas::ScreenSize() * 0.5f, glm::vec2(s)};
    } else {
      const UiNode& p = nodes_[size_t(n.parent)];
      if (layout) rt->SyncTransform(p.local);
      n.size = SizeIn(p.size, rt->anchorMin, rt->anchorMax, rt->sizeOffset);
      n.local = LocalRect(n.size, rt->pivot);
      glm::vec2 position = PositionIn(p.local, rt->anchorMin, rt->anchorMax, rt->pivot, rt->offset);
      n.frame = ChildFrame(p.frame, position, glm::vec2(o->transform()->local_scale()));
      state = p.below;
    }

    for (int k = n.first_group; k < n.first_group + n.group_count; ++k) {
      GroupAlpha* g = Working(groups_[size_t(k)]);
      if (!g) continue;
      // Drops the inherited opacity and blocking but keeps the clip. Under an outer alpha of 0.5,
      // a group of 0.8 gives 0.4, or 0.8 when it ignores outer groups.
      if (g->ignoreOuterGroups) {
        state.alpha = 1.f;
        state.blocks = true;
      }
      state.alpha *= std::clamp(g->alpha, 0.f, 1.f);
      state.blocks = state.blocks && g->takesPointers;
    }
    const UiRect screen = ToScreen(n.frame, n.local);
    for (int k = n.first_graphic; k < n.first_graphic + n.graphic_count; ++k) {
      if (Working(graphics_[size_t(k)]))
        pass.elements.push_back({graphics_[size_t(k)], screen, n.frame.scale, state});
    }
    // Applied after this object's own graphics were listed, so a mask clips its descendants and
    // not itself. Nested masks narrow the clip to their overlap.
    if (Working(n.mask)) {
      state.clip = state.clipped ? state.clip.Intersect(screen) : screen;
      state.clipped = true;
    }
    n.below = state;
    ++i;
  }
}

std::vector<SceneObject*> CanvasPasses::RaycastAll(glm::vec2 p) const {
  std::vector<SceneObject*> hits;
  for (auto pass = ordered_.rbegin(); pass != ordered_.rend(); ++pass) {
    if (!(*pass)->takes_pointers || !(*pass)->canvas) continue;
    for (auto e = (*pass)->elements.rbegin(); e != (*pass)->elements.rend(); ++e) {
      Drawable* g = e->graphic.Get();
      // Enabled and active flags are read again here because they may have changed since the
      // sweep.
      if (!g || !g->takesPointer || !e->state.blocks || !g->enabled()) continue;
      if (!g->scene_object()->active_in_hierarchy()) continue;
      if (!e->rect.Contains(p) || (e->state.clipped && !e->state.clip.Contains(p))) continue;
      if (!g->HitTest(p)) continue;
      hits.push_back(g->scene_object());
    }
  }
  return hits;
}

void CanvasPasses::Draw(std::vector<UiQuad>& out) const {
  for (const CanvasPass* pass : ordered_) {
    for (const UiElement& e : pass->elements) {
      Drawable* g = e.graphic.Get();
      // Zero opacity stops drawing alone; RaycastAll does not look at alpha, so a fully faded
      // graphic can still take the pointer.
      if (!g || e.state.alpha <= 0.f) continue;
      UiDrawContext ctx;
      ctx.rect = e.rect;
      ctx.scale = e.scale;
      if (e.state.clipped) ctx.clip = {e.state.clip.x, e.state.clip.y, e.state.clip.width, e.state.clip.height};
      ctx.alpha = e.state.alpha;
      ctx.out = &out;
      g->Populate(ctx);
    }
  }
  Font::FlushAtlases();
}

}  // namespace engine::ui_internal
