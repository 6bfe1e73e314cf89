/*
 * Lays out the root canvases and flattens the hierarchy under each one into a list of graphics
 * with screen rectangle, clip and group state. BuildPasses fills a list held in the engine
 * context; Draw reads it forwards and RaycastAll backwards, so what is painted last is hit first.
 * Both readers work from the last build, so LayoutCanvases has to run before BuildPasses for the
 * rectangles to include the new layout.
 */
#include "engine/ui/internal/CanvasPass.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_internal {
namespace {

struct CanvasPasses : ContextModule {
  std::vector<CanvasPass> passes;
};

std::vector<CanvasPass>& Passes() { return EngineContext::Current().Get<CanvasPasses>().passes; }

// The sort is stable, so canvases with equal sortingOrder keep the order in which
// FindObjectsOfType returned them.
std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : World::FindObjectsOfType<Canvas>())
    if (c->enabled() && !c->game_object()->marked_for_destroy() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// The fitter runs before the group and both before the recursion, so children are laid out after
// their parent's components have done their work.
void LayoutNode(RectTransform& rt) {
  GameObject* go = rt.game_object();
  if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Apply(rt);
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange(rt);
  rt.SyncTransform();
  for (Transform* child : go->transform()->children()) {
    GameObject* c = child->game_object();
    if (!c->active_in_hierarchy() || c->marked_for_destroy()) continue;
    LayoutNode(*RectTransform::Of(c));
  }
}

struct WalkState {
  UiRect clip;
  bool clipped = false;
  float alpha = 1.f;
  bool blocks = true;
};

// The state is passed by value: what a node changes reaches its own subtree but not its siblings.
void Walk(GameObject& go, WalkState state, CanvasPass& pass) {
  if (!go.active_in_hierarchy() || go.marked_for_destroy()) return;
  RectTransform* rt = RectTransform::Of(&go);
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      state.alpha = 1.f;
      state.blocks = true;
    }
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25, while ignoreParentGroups on the inner one
    // restarts from 1 and gives 0.5.
    state.alpha *= std::clamp(g->alpha, 0.f, 1.f);
    state.blocks = state.blocks && g->blocksRaycasts;
  }
  UiRect rect = rt->ScreenRect();
  glm::vec2 scale = rt->ScreenScale();
  for (Graphic* g : go.GetComponents<Graphic>()) {
    if (!g->enabled()) continue;
    UiElement e;
    e.graphic = g;
    e.rect = rect;
    e.scale = scale;
    e.clip = state.clip;
    e.clipped = state.clipped;
    e.alpha = state.alpha;
    e.blocks_raycasts = state.blocks;
    pass.elements.push_back(e);
  }
  // Applied after the object's own graphics were listed, so a mask clips its descendants and not
  // itself. Nested masks narrow the clip to their overlap.
  if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled()) {
    state.clip = state.clipped ? state.clip.Intersect(rect) : rect;
    state.clipped = true;
  }
  for (Transform* child : go.transform()->children()) Walk(*child->game_object(), state, pass);
}

}  // namespace

void LayoutCanvases() {
  for (Canvas* c : RootCanvases()) LayoutNode(*RectTransform::Of(c->game_object()));
}

const std::vector<CanvasPass>& BuildPasses() {
  auto& passes = Passes();
  passes.clear();
  for (Canvas* c : RootCanvases()) {
    CanvasPass pass;
    pass.canvas = c;
    auto* raycaster = c->game_object()->GetComponent<GraphicRaycaster>();
    // A canvas without a raycaster still takes raycasts; only a disabled one turns them off.
    pass.raycasts = !raycaster || raycaster->enabled();
    Walk(*c->game_object(), WalkState{}, pass);
    passes.push_back(std::move(pass));
  }
  return passes;
}

const std::vector<CanvasPass>& LastPasses() { return Passes(); }

std::vector<GameObject*> RaycastAll(glm::vec2 p) {
  std::vector<GameObject*> hits;
  const auto& passes = Passes();
  for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
    if (!pass->raycasts || !pass->canvas) continue;
    for (auto e = pass->elements.rbegin(); e != pass->elements.rend(); ++e) {
      Graphic* g = e->graphic.Get();
      // Flags are read again here because they may have changed since the list was built.
      if (!g || !g->raycastTarget || !e->blocks_raycasts || !g->enabled()) continue;
      if (!g->game_object()->active_in_hierarchy()) continue;
      if (!e->rect.Contains(p) || (e->clipped && !e->clip.Contains(p))) continue;
      if (!g->HitTest(p)) continue;
      hits.push_back(g->game_object());
    }
  }
  return hits;
}

void Draw(std::vector<UiQuad>& out) {
  for (const CanvasPass& pass : Passes()) {
    for (const UiElement& e : pass.elements) {
      Graphic* g = e.graphic.Get();
      if (!g || !e.visible || e.alpha <= 0.f) continue;
      UiDrawContext ctx;
      ctx.rect = e.rect;
      ctx.scale = e.scale;
      // Without a mask the context keeps its default clip.
      if (e.clipped) ctx.clip = {e.clip.x, e.clip.y, e.clip.width, e.clip.height};
      ctx.alpha = e.alpha;
      ctx.out = &out;
      g->Populate(ctx);
    }
  }
  Font::FlushAtlases();
}

}  // namespace engine::ui_internal
