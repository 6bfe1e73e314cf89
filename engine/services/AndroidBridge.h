#pragma once
// Calls into the Android runtime: classes by name, their static fields and methods, methods of the
// objects they return, and releasing those objects. Only what the game needs is here: the system's
// SDK level and the external storage directory. A platform build installs its bridge with Install;
// every other run has the local one (LocalAndroidBridge), which answers like a device. The
// installed bridge lives in the engine context.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// A class or object of the Android runtime, held until it is released; 0 is none.
struct AndroidObject {
  uint32_t handle = 0;
  explicit operator bool() const { return handle != 0; }
};

/// The value of a bridge call, or why there is none.
template <class T>
struct AndroidResult {
  std::optional<T> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
};

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  /// The bridge of this run: the installed one, else the local one.
  static AndroidBridge& Current();
  /// Makes `bridge` the bridge of this run until the next reset; null goes back to the local one.
  static void Install(std::unique_ptr<AndroidBridge> bridge);

  /// A class by its name ("android.os.Build$VERSION"); release it when done.
  virtual AndroidResult<AndroidObject> FindClass(const std::string& name) = 0;
  /// A static int field of a class ("SDK_INT").
  virtual AndroidResult<int> GetStaticInt(AndroidObject cls, const std::string& field) = 0;
  /// A static method of a class that takes nothing and returns an object; release the object.
  virtual AndroidResult<AndroidObject> CallStaticObject(AndroidObject cls, const std::string& method) = 0;
  /// A method of an object that takes nothing and returns a string ("getPath").
  virtual AndroidResult<std::string> CallString(AndroidObject object, const std::string& method) = 0;
  /// Lets the runtime free a class or object; releasing none or twice is harmless.
  virtual void Release(AndroidObject object) = 0;
};

}  // namespace engine
