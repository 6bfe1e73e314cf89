#pragma once
// The walk over the root canvases. Its structure (every object under each root canvas in hierarchy
// order, with the interface components found on it) is rebuilt only when the interface's structure
// version moved or an object in it gained or lost components or children; each refresh sweeps the
// list once, top down: layout when asked, then every drawn graphic with its screen rectangle, clip
// rectangle and group state, which drawing and pointer raycasts read. Active flags, enabled flags
// and every field are read afresh at each refresh.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/internal/RectGeometry.h"

namespace engine {
class Canvas;
class GroupAlpha;
class FitContent;
class SceneObject;
class Drawable;
class ChildLayout;
class ClipRect;
class RectLayout;
}  // namespace engine

namespace engine::ui_internal {

/// What encloses an element: clipping, opacity and whether pointers may stop on it.
struct GroupState {
  UiRect clip;
  bool clipped = false;
  float alpha = 1.f;
  bool blocks = true;
};

/// A graphic to draw and hit this refresh.
struct UiElement {
  Ref<Drawable> graphic;
  UiRect rect;
  glm::vec2 scale{1.f};
  /// Clip rectangle (when `state.clipped`), alpha and raycast blocking of the enclosing groups.
  GroupState state;
};

/// One object under a root canvas, with the interface components on it.
struct UiNode {
  Ref<SceneObject> object;
  /// Null until the object is first laid out while active.
  Ref<RectLayout> rect;
  Ref<FitContent> fitter;
  Ref<ChildLayout> group;
  Ref<ClipRect> mask;
  /// The parent's node, or -1 for the canvas itself.
  int parent = -1;
  /// One past the last node of this node's subtree.
  int end = 0;
  /// Ranges in CanvasPasses' group and graphic lists.
  int first_group = 0, group_count = 0, first_graphic = 0, graphic_count = 0;
  /// What the node was built from; when the object's components or children differ, the structure
  /// is rebuilt.
  size_t component_count = 0;
  ObjectId last_component;
  size_t child_count = 0;

  // Results of the last sweep.
  glm::vec2 size{0.f};
  UiRect local;
  ScreenFrame frame;
  /// The group state its children start from (after its own groups and mask).
  GroupState below;
};

struct CanvasPass {
  Ref<Canvas> canvas;
  /// This canvas's nodes.
  int first_node = 0, node_end = 0;
  /// The canvas's takesPointers as of the last sweep.
  bool takes_pointers = true;
  std::vector<UiElement> elements;
};

class CanvasPasses {
 public:
  /// Rebuilds the structure if it is out of date, then sweeps every root canvas: layout groups, size
  /// fitters and Transform sync first when `layout` is set, then the element lists.
  void Refresh(bool layout);
  /// Refreshes (without layout) when the structure is out of date, so the pointer pass shares the
  /// frame start's refresh yet never reads a freed object.
  void RefreshIfStale();
  /// The graphics under a screen point, topmost first, from the last refresh (graphics destroyed
  /// since are passed over).
  std::vector<SceneObject*> RaycastAll(glm::vec2 screen) const;
  /// Every visible graphic's quads, in drawing order, from the last refresh.
  void Draw(std::vector<UiQuad>& out) const;
  /// The root canvases' passes in drawing order, from the last refresh.
  const std::vector<CanvasPass*>& ordered() const { return ordered_; }

 private:
  /// Whether the structure still describes the hierarchy under the root canvases.
  bool Current() const;
  void Rebuild();
  void AddNodes(SceneObject& object, int parent);
  void Sweep(CanvasPass& pass, bool layout);
  void SortPasses();

  /// The interface structure version the structure was built at.
  unsigned long built_version_ = 0;
  std::vector<CanvasPass> passes_;
  std::vector<CanvasPass*> ordered_;
  std::vector<UiNode> nodes_;
  std::vector<Ref<GroupAlpha>> groups_;
  std::vector<Ref<Drawable>> graphics_;
};

}  // namespace engine::ui_internal
