#pragma once
// The running engine's state in one place. Each subsystem keeps its state in a module (the world's
// scenes, the physics world, input, time, the event system, the scene's managers...), created the
// first time it is asked for. One Reset tears everything down in a defined order: every module
// shuts down first (scenes unload while every subsystem still answers), then the modules are freed,
// newest first. Tests, the runner and the end of the program all go through Reset.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/ObjectTable.h"

namespace engine {

/// A subsystem's share of the engine state. Derive from it and ask for it with
/// `EngineContext::Current().Get<MyState>()`; it must be default-constructible.
class ContextModule {
 public:
  virtual ~ContextModule() = default;
  /// First phase of a reset: release what involves other modules (scenes unload here) while all of
  /// them are still alive.
  virtual void Shutdown() {}
};

class EngineContext {
 public:
  /// The context of this program.
  static EngineContext& Current();

  /// The module of type T, created on first use.
  template <class T>
  T& Get() {
    const uint32_t id = TypeSlot<T>();
    if (id < slots_.size() && slots_[id]) return *static_cast<T*>(slots_[id]);
    return *static_cast<T*>(Create(id, std::make_unique<T>()));
  }
  /// The module of type T if it exists, else null (never creates it).
  template <class T>
  T* Find() const {
    const uint32_t id = TypeSlot<T>();
    return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
  }

  /// Tears every module down (see above); the next Get starts afresh.
  void Reset();
  /// True while Reset runs.
  bool resetting() const { return resetting_; }
  /// The slots behind Object ids; never reset, so ids stay unique for the program's life.
  ObjectTable& objects() { return objects_; }

  EngineContext() = default;
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

 private:
  template <class T>
  static uint32_t TypeSlot() {
    static const uint32_t id = NextTypeSlot();
    return id;
  }
  static uint32_t NextTypeSlot();
  ContextModule* Create(uint32_t id, std::unique_ptr<ContextModule> module);

  ObjectTable objects_;                                // destroyed last, after every module
  std::vector<ContextModule*> slots_;                 // by type slot
  std::vector<std::unique_ptr<ContextModule>> order_;  // creation order
  bool resetting_ = false;
};

}  // namespace engine
