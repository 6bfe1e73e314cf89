/*
 * Plays an Android device by handing out numbered handles that stand for short descriptions kept
 * in held_. A caller finds a class, passes its handle to read a static int or to get the directory
 * object, asks that object for its path, and releases what it was given. The four lookups record
 * the request before checking it, so a refused one leaves two lines, the second starting with
 * "failed: ".
 */
#include "engine/services/LocalAndroidBridge.h"

namespace engine {
namespace {
const std::string kVersion = "android.os.Build$VERSION";
const std::string kEnvironment = "android.os.Environment";
const std::string kDirectory = "File";  // the directory object the runtime returns
}  // namespace

LocalAndroidBridge& LocalAndroidBridge::Get() { return EngineContext::Current().Get<LocalAndroidBridge>(); }

const std::string* LocalAndroidBridge::Held(AndroidObject object) const {
  auto it = held_.find(object.handle);
  return it == held_.end() ? nullptr : &it->second;
}

// Handles count up from 1 and Release does not give numbers back, so a stale handle finds nothing
// rather than a newer object.
AndroidObject LocalAndroidBridge::Hand(std::string what) {
  const uint32_t handle = next_handle_++;
  held_[handle] = std::move(what);
  return AndroidObject{handle};
}

template <class T>
AndroidResult<T> LocalAndroidBridge::Fail(std::string why) {
  record_.Add("failed: " + why);
  return AndroidResult<T>{std::nullopt, std::move(why)};
}

AndroidResult<AndroidObject> LocalAndroidBridge::FindClass(const std::string& name) {
  record_.Add("find class " + name);
  // Checked before the known names, so a listed name reports a load failure even if the bridge
  // does not know the class.
  if (failing.count(name)) return Fail<AndroidObject>("the class " + name + " could not be loaded");
  if (name != kVersion && name != kEnvironment) return Fail<AndroidObject>("no class " + name);
  return {Hand("class " + name), ""};
}

AndroidResult<int> LocalAndroidBridge::GetStaticInt(AndroidObject cls, const std::string& field) {
  const std::string* what = Held(cls);
  record_.Add("static int " + field + " of " + (what ? *what : "nothing"));
  if (!what) return Fail<int>("no class to read " + field + " from");
  if (failing.count(field)) return Fail<int>("reading " + field + " threw");
  // The description made by FindClass tells the classes apart: asking the Environment handle for
  // SDK_INT ends here.
  if (*what != "class " + kVersion || field != "SDK_INT") return Fail<int>("no static int " + field);
  return {sdk_int, ""};
}

AndroidResult<AndroidObject> LocalAndroidBridge::CallStaticObject(AndroidObject cls, const std::string& method) {
  const std::string* what = Held(cls);
  record_.Add("static call " + method + " of " + (what ? *what : "nothing"));
  if (!what) return Fail<AndroidObject>("no class to call " + method + " on");
  if (failing.count(method)) return Fail<AndroidObject>("calling " + method + " threw");
  if (*what != "class " + kEnvironment || method != "getExternalStorageDirectory")
    return Fail<AndroidObject>("no static method " + method);
  return {Hand("object " + kDirectory), ""};
}

AndroidResult<std::string> LocalAndroidBridge::CallString(AndroidObject object, const std::string& method) {
  const std::string* what = Held(object);
  record_.Add("call " + method + " of " + (what ? *what : "nothing"));
  if (!what) return Fail<std::string>("no object to call " + method + " on");
  if (failing.count(method)) return Fail<std::string>("calling " + method + " threw");
  if (*what != "object " + kDirectory || method != "getPath") return Fail<std::string>("no method " + method);
  return {external_storage, ""};
}

void LocalAndroidBridge::Release(AndroidObject object) {
  const std::string* what = Held(object);
  // Must come before the erase, because `what` points into held_. An unknown handle is recorded as
  // "nothing" and the erase then removes nothing.
  record_.Add("release " + (what ? *what : std::string("nothing")));
  held_.erase(object.handle);
}

}  // namespace engine
