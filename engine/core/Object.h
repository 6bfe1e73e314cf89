#pragma once
// Every scene object and component is an Object with a slot in one table; Ref<T> names it by
// (slot, generation), so a handle to something that has been destroyed reads as null.
#include <cstdint>
#include <cstddef>
#include <functional>

namespace engine {

/// A slot index and the generation of the object living in it; generation 0 is "nothing".
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

  /// The live object with this id, or null once it is gone.
  static Object* Find(ObjectId id);
  /// Number of live objects (scene objects and components together).
  static size_t LiveCount();

 private:
  ObjectId id_;
};

/// A weak handle: tests false once its object has been destroyed (at the end of the frame of the
/// Destroy call), and true before that.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Find(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  ObjectId Id() const { return id_; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(T* other) const { return Get() == other; }

 private:
  ObjectId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const {
    return std::hash<uint64_t>()((uint64_t(r.Id().index) << 32) | r.Id().generation);
  }
};
