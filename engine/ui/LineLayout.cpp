/*
 * Lays children out along one main axis, as a row or a column. Calculate reports the group's own
 * size, adding children up along that axis and taking the largest across it. Arrange then divides
 * the actual size among the children and places them. Both read each child through ChildSizes,
 * which applies the control and expand settings.
 */
#include "engine/ui/LineLayout.h"

#include <algorithm>

#include "engine/ui/RectLayout.h"
#include "engine/ui/internal/LayoutQuery.h"

namespace engine {

LayoutSizes LineLayout::ChildSizes(RectLayout& child, int axis) const {
  bool control = axis == 0 ? setsWidth : setsHeight;
  bool expand = axis == 0 ? expandWidth : expandHeight;
  LayoutSizes s;
  if (control) {
    s = ui_internal::SizesOf(child, axis);
  } else {
    // An uncontrolled child has equal minimum and preferred sizes, so its slot never shrinks.
    s.min = s.preferred = child.size()[axis];
  }
  if (expand) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

LayoutSizes LineLayout::Calculate(RectLayout& self, int axis) {
  LayoutSizes total;
  auto children = LayoutChildren(self);
  for (RectLayout* c : children) {
    LayoutSizes s = ChildSizes(*c, axis);
    if (axis == main_axis_) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  // The empty check also keeps the unsigned size() - 1 from wrapping round.
  float gaps = axis == main_axis_ && !children.empty() ? spacing * float(children.size() - 1) : 0.f;
  total.min += PaddingAlong(axis) + gaps;
  total.preferred += PaddingAlong(axis) + gaps;
  total.flexible = 0.f;
  return total;
}

void LineLayout::Arrange(RectLayout& self) {
  auto children = LayoutChildren(self);
  if (reversed) std::reverse(children.begin(), children.end());
  const glm::vec2 size = self.size();
  for (int axis = 0; axis < 2; ++axis) {
    const bool control = axis == 0 ? setsWidth : setsHeight;
    const float available = size[axis] - PaddingAlong(axis);
    const float align = AlignmentAlong(axis);
    if (axis != main_axis_) {
      const bool expand = axis == 0 ? expandWidth : expandHeight;
      for (RectLayout* c : children) {
        LayoutSizes s = ChildSizes(*c, axis);
        // A child that does not stretch stays between its minimum and preferred size: with 20 and
        // 60, a space of 100 gives 60, 40 gives 40, and 10 gives 20, which overflows.
        float own =
            control ? (expand || s.flexible > 0 ? std::max(s.min, available)
                                                : std::clamp(available, s.min, std::max(s.min, s.preferred)))
                    : c->size()[axis];
        Place(*c, axis, PaddingStart(axis) + (available - own) * align, own);
      }
      continue;
    }
    std::vector<LayoutSizes> sizes;
    float total_min = 0, total_pref = 0, total_flex = 0;
    for (RectLayout* c : children) {
      sizes.push_back(ChildSizes(*c, axis));
      total_min += sizes.back().min;
      total_pref += sizes.back().preferred;
      total_flex += sizes.back().flexible;
    }
    const float gaps = children.empty() ? 0.f : spacing * float(children.size() - 1);
    const float room = available - gaps;
    float t = 1.f, extra = 0.f;
    // When room is short, t says how far each slot gets from minimum to preferred: two children of
    // 20 to 60 in 80 units give t = 0.5, so 40 each.
    if (room < total_pref)
      t = total_pref > total_min ? std::clamp((room - total_min) / (total_pref - total_min), 0.f, 1.f) : 1.f;
    else if (total_flex > 0)
      extra = room - total_pref;
    float used = 0;
    std::vector<float> slots;
    for (const LayoutSizes& s : sizes) {
      float slot =
          s.min + (s.preferred - s.min) * t + (total_flex > 0 ? extra * s.flexible / total_flex : 0.f);
      slots.push_back(slot);
      used += slot;
    }
    // Flexible slots use up the spare room, so alignment moves the line only without them; the max
    // keeps an overflowing line at the starting edge.
    float pos = PaddingStart(axis) + (total_flex > 0 ? 0.f : std::max(0.f, room - used) * align);
    for (size_t i = 0; i < children.size(); ++i) {
      float own = control ? slots[i] : children[i]->size()[axis];
      // A child that keeps its own size is aligned inside its slot, which force-expand may have
      // widened.
      Place(*children[i], axis, pos + (slots[i] - own) * align, own);
      pos += slots[i] + spacing;
    }
  }
}

}  // namespace engine
