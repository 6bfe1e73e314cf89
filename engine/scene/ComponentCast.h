#pragma once
// Cheap "is this component a T?" for Get and its kin, in place of dynamic_cast.
//
// Every class that is asked about (a component class, an abstract base such as a graphic, an
// interface a component implements) gets a small number the first time. Every concrete component
// class has a row mapping those numbers to the answer: learnt with one dynamic_cast the first time
// a pair meets, read from the row afterwards. Base-class and interface matches thus work as
// dynamic_cast's do, for any class, with no declaration by the component.
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine::detail {

/// What a row knows about one asked class: not learnt yet, not a match, or the byte offset of the
/// asked class from the object's Component part (read for interfaces; classes derived from
/// Component are reached by static_cast).
inline constexpr int32_t kCastUnknown = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kCastNone = kCastUnknown + 1;

/// The answers of one concrete component class, indexed by the asked class's number.
struct CastRow {
  std::vector<int32_t> offsets;
};

/// A number no class has yet.
uint32_t NewCastNumber();

/// The number of class T, the same for the whole program.
template <class T>
uint32_t CastNumber() {
  static const uint32_t number = NewCastNumber();
  return number;
}

/// The row of a concrete class, made on first use; rows live as long as the program (they describe
/// classes, not objects).
CastRow* CastRowOf(const std::type_info& concrete);

}  // namespace engine::detail
