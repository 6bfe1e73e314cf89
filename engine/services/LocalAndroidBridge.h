#pragma once
// The bridge of every run that is not on an Android device: it answers like one, from the values
// below, for the classes the game uses ("android.os.Build$VERSION" with the static field
// "SDK_INT"; "android.os.Environment" with the static method "getExternalStorageDirectory", whose
// directory object answers "getPath"). It records every call and counts what is held, so tests
// can check that everything handed out is released, also on failure.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/services/AndroidBridge.h"
#include "engine/services/ServiceRecord.h"

namespace engine {

class LocalAndroidBridge final : public AndroidBridge, public ContextModule {
 public:
  /// The local bridge of the engine context.
  static LocalAndroidBridge& Get();

  /// The device's SDK level.
  int sdk_int = 33;
  /// The path of the device's shared external storage directory.
  std::string external_storage = "/storage/emulated/0";
  /// Class, field or method names whose use fails (to try the failure paths).
  std::set<std::string> failing;

  /// Every call, in order, one line each.
  const std::vector<std::string>& records() const { return record_.lines(); }
  /// Classes and objects handed out and not released yet.
  size_t held() const { return held_.size(); }

  AndroidResult<AndroidObject> FindClass(const std::string& name) override;
  AndroidResult<int> GetStaticInt(AndroidObject cls, const std::string& field) override;
  AndroidResult<AndroidObject> CallStaticObject(AndroidObject cls, const std::string& method) override;
  AndroidResult<std::string> CallString(AndroidObject object, const std::string& method) override;
  void Release(AndroidObject object) override;

 private:
  /// What a handle stands for: "class <name>" or "object <class>".
  const std::string* Held(AndroidObject object) const;
  AndroidObject Hand(std::string what);
  template <class T>
  AndroidResult<T> Fail(std::string why);

  ServiceRecord record_{"android bridge (local)"};
  std::map<uint32_t, std::string> held_;
  uint32_t next_handle_ = 1;
};

}  // namespace engine
