#include "engine/physics/internal/CompoundTree.h"

#include <new>

namespace engine::internal {

void CompoundTree::BuildTree() {
  if (m_dynamicAabbTree) return;
  void* memory = btAlignedAlloc(sizeof(btDbvt), 16);
  m_dynamicAabbTree = new (memory) btDbvt();
  // The children go in in bit-reversed order, so that the first ones spread over the whole group
  // and the insertion walks stay short whatever order the parts came in; then the tree is rebuilt
  // top down (leaves keep their nodes, so each child's node stays valid).
  const unsigned n = static_cast<unsigned>(m_children.size());
  unsigned bits = 0;
  while ((1u << bits) < n) ++bits;
  for (unsigned k = 0; k < (1u << bits); ++k) {
    unsigned i = 0;
    for (unsigned b = 0; b < bits; ++b)
      if (k & (1u << b)) i |= 1u << (bits - 1 - b);
    if (i >= n) continue;
    btCompoundShapeChild& child = m_children[static_cast<int>(i)];
    btVector3 min, max;
    child.m_childShape->getAabb(child.m_transform, min, max);
    child.m_node = m_dynamicAabbTree->insert(btDbvtVolume::FromMM(min, max), reinterpret_cast<void*>(size_t(i)));
  }
  m_dynamicAabbTree->optimizeTopDown(8);
}

}  // namespace engine::internal
