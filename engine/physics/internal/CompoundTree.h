#pragma once
// Compound shapes for bodies of many colliders. Bullet's compound inserts each child into its
// bounding-volume tree as it is added, walking down from the root; parts added in order along a
// row (a long welded floor) make that tree a list, and building it costs the square of the part
// count. This compound takes all its children first and builds the tree once, top down.
#include <btBulletDynamicsCommon.h>

namespace engine::internal {

class CompoundTree final : public btCompoundShape {
 public:
  /// Groups with fewer colliders than this use Bullet's own compound (their tree is small anyway).
  static constexpr int kFromChildren = 64;

  explicit CompoundTree(int children) : btCompoundShape(false, children) {}
  /// Builds the tree over the children added so far; call once, after adding them.
  void BuildTree();
};

}  // namespace engine::internal
