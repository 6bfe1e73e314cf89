#pragma once
// Every scene object and component is an Object with a slot in one table; Ref<T> names it by
// (slot, generation), so a handle to something that has been destroyed reads as null.
#include <cstdint>
#include <cstddef>
#include <functional>

#include "engine/core/Assert.h"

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
  /// A handle to whatever lives under `id` (for code that knows the object by id only).
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Find(id_)); }
  T* operator->() const {
    T* object = Get();
    ENGINE_ASSERT(object, "following a reference to an object that is gone; test the reference first");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  ObjectId Id() const { return id_; }
  /// The object as a role it plays (a base class or interface it implements), or null: lets code
  /// use a type it only knows by a forward declaration through an interface it does know.
  template <class Role>
  Role* As() const {
    return dynamic_cast<Role*>(Object::Find(id_));
  }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(T* other) const { return Get() == other; }  // exact match beats the built-in pointer ==
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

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
