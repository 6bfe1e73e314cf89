/*
 * Carries calls between the game's C++ and the browser page. The WebPage methods turn their
 * arguments into plain pointers and numbers for JavaScript functions, and the page answers through
 * exported C functions, since files, stored data and typed text arrive later, in browser
 * callbacks. State that must outlive a call hangs on `Module`: the store's flush state, the
 * function that hands files over, and whether the keyboard is wanted. Order matters: flushes do
 * nothing until the mounted folder has loaded, and picked files are dropped unless WatchFiles ran
 * first.
 */
#include "engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/PlayerFiles.h"

// The page side. `_sandbox_call_back` lets JavaScript resume C++ with a function pointer.
extern "C" EMSCRIPTEN_KEEPALIVE void sandbox_call_back(void (*callback)(void*), void* user) { callback(user); }

// The text is allocated on the C++ heap and the caller must free it. lengthBytesUTF8 leaves out
// the closing zero, hence the extra byte: "mobile" takes 7.
EM_JS(char*, sandbox_page_parameter, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  var size = lengthBytesUTF8(value) + 1;
  var out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

// The main pointer decides first. Failing that, touch points count only when no fine pointer
// exists, so a laptop with both a touch screen and a mouse gives 0.
EM_JS(int, sandbox_touch_screen, (), {
  if (typeof matchMedia !== "function") return 0;
  if (matchMedia("(pointer: coarse)").matches) return 1;
  return navigator.maxTouchPoints > 0 && !matchMedia("(any-pointer: fine)").matches ? 1 : 0;
});

EM_JS(void, sandbox_mount_store, (const char* folder, void* ready, void* user), {
  var dir = UTF8ToString(folder);
  var store = Module.sandboxStore = {busy: false, again: false, flushes: 0, loaded: false};
  try {
    // The folder must exist before a file system can be mounted on it.
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    err("the saved data cannot be kept in this browser: " + e);
    // The game still starts without a store; `loaded` stays false, so later flushes return at
    // once.
    _sandbox_call_back(ready, user);
    return;
  }
  FS.syncfs(true, function(e) {
    if (e) err("the saved data of an earlier visit cannot be read: " + e);
    // Opens the way for flushes only now: writing back earlier would sync a folder not yet filled
    // over the files kept from before.
    store.loaded = true;
    _sandbox_call_back(ready, user);
  });
});

EM_JS(void, sandbox_flush_store, (), {
  var store = Module.sandboxStore;
  if (!store || !store.loaded) return;
  if (store.busy) {
    // However many requests come during a run, they fold into one more run: three calls while busy
    // cause a single extra sync.
    store.again = true;
    return;
  }
  store.busy = true;
  FS.syncfs(false, function done(e) {
    if (e) err("the saved data cannot be written to the browser's storage: " + e);
    // `busy` stays true through the repeat, so no second sync can start beside it. `flushes`
    // therefore goes up once the store is idle again, by 1 for a run and its repeats together.
    if (store.again) {
      store.again = false;
      FS.syncfs(false, done);
      return;
    }
    store.busy = false;
    store.flushes++;
  });
});

// A file of the player's, copied into the page's memory (or not, when `path` is empty).
extern "C" EMSCRIPTEN_KEEPALIVE void sandbox_file_handed(const char* name, const char* path, double bytes) {
  // An empty path marks a file handed without its bytes. Both pointers are valid only during this
  // call, as the page frees them right after.
  engine::PlayerFiles::Hand({name, path, uintmax_t(bytes), *path != 0});
}

EM_JS(void, sandbox_watch_files, (double max_bytes), {
  var handed = 0;
  var pass = function(name, path, size) {
    var n = lengthBytesUTF8(name) + 1, p = lengthBytesUTF8(path) + 1;
    var np = _malloc(n), pp = _malloc(p);
    stringToUTF8(name, np, n);
    stringToUTF8(path, pp, p);
    _sandbox_file_handed(np, pp, size);
    _free(np);
    _free(pp);
  };
  // Every file of one drop or choice is read first, then all are handed at once (one frame).
  Module.sandboxHandFiles = function(files) {
    // Promise.all keeps the order of the files and waits for the slowest read.
    Promise.all(Array.from(files).map(function(file) {
      // A file over the limit is never read; its real size still goes along with the empty path.
      // One of exactly `max_bytes` is read.
      if (file.size > max_bytes) return Promise.resolve({name: file.name, path: "", size: file.size});
      return file.arrayBuffer().then(function(buffer) {
        // A numbered folder for each file keeps two files of the same name apart, and the player's
        // file name never becomes part of a path.
        var dir = "/tmp/handed/" + (++handed);
        FS.mkdirTree(dir);
        FS.writeFile(dir + "/file", new Uint8Array(buffer));
        return {name: file.name, path: dir + "/file", size: file.size};
      }, function(e) {
        err("cannot read the file " + file.name + ": " + e);
        // Null stands for an unreadable file and is skipped below; a rejection here would lose the
        // whole drop.
        return null;
      });
    })).then(function(read) {
      read.forEach(function(f) { if (f) pass(f.name, f.path, f.size); });
    });
  };
  var over = 0;
  var carriesFiles = function(e) { return e.dataTransfer && Array.from(e.dataTransfer.types).indexOf("Files") >= 0; };
  var tell = function(on) { if (Module.onFilesOver) Module.onFilesOver(on); };
  window.addEventListener("dragenter", function(e) {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    // Moving onto a child element enters it before leaving its parent, so the count goes 1, 2, 1
    // and the page is told only at the first entry and the last exit.
    if (over++ == 0) tell(true);
  });
  window.addEventListener("dragover", function(e) {
    if (!carriesFiles(e)) return;
    // Browsers refuse a drop unless dragover is cancelled.
    e.preventDefault();
    e.dataTransfer.dropEffect = "copy";
  });
  window.addEventListener("dragleave", function(e) {
    if (!carriesFiles(e)) return;
    if (--over <= 0) {
      over = 0;
      tell(false);
    }
  });
  window.addEventListener("drop", function(e) {
    if (!carriesFiles(e)) return;
    e.preventDefault();  // the page stays; the file goes to the game
    // A drop ends the drag without a dragleave, so the count is reset by hand.
    over = 0;
    tell(false);
    Module.sandboxHandFiles(e.dataTransfer.files);
  });
});

EM_JS(void, sandbox_pick_files, (const char* extensions), {
  var input = document.createElement("input");
  input.type = "file";
  input.multiple = true;
  input.accept = UTF8ToString(extensions);
  input.style.display = "none";
  input.addEventListener("change", function() {
    if (Module.sandboxHandFiles) Module.sandboxHandFiles(input.files);
    input.remove();
  });
  input.addEventListener("cancel", function() { input.remove(); });
  document.body.appendChild(input);
  input.click();  // within the few seconds a click lets a page open a picker
});

EM_JS(int, sandbox_download, (const char* name, const char* data, double size, const char* type), {
  try {
    // slice copies the bytes out of the C++ heap, so the blob stays whole after the caller's
    // buffer is gone.
    var blob = new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(type)});
    var url = URL.createObjectURL(blob);
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The click only starts the download; the address has to live on while the browser reads from
    // it.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    // 1 means the download was started, not that a file was saved.
    return 1;
  } catch (e) {
    err("cannot download " + UTF8ToString(name) + ": " + e);
    return 0;
  }
});

EM_JS(void, sandbox_show_keyboard, (int show), {
  var field = document.getElementById("sandbox-text");
  if (!field) {
    field = document.createElement("input");
    field.id = "sandbox-text";
    field.type = "text";
    field.autocomplete = "off";
    field.setAttribute("autocapitalize", "off");
    field.setAttribute("autocorrect", "off");
    field.spellcheck = false;
    // Out of sight but focusable; 16 px keeps mobile browsers from zooming in on it.
    field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;" +
                          "padding:0;font-size:16px;pointer-events:none";
    field.addEventListener("input", function() {
      if (field.value) {
        var text = field.value;
        // Emptied after each event so the next one carries only new text: typing "a" then "b"
        // sends "a" and "b", not "ab".
        field.value = "";
        var size = lengthBytesUTF8(text) + 1;
        var p = _malloc(size);
        stringToUTF8(text, p, size);
        _sandbox_typed_text(p);
        _free(p);
      }
    });
    document.body.appendChild(field);
  }
  // Remembered for the page: iPhones and iPads raise the keyboard only for a focus inside a touch's
  // own handler, so the page focuses the field again at the end of the next touch (web/index.html).
  Module.keyboardWanted = !!show;
  if (show) field.focus({preventScroll: true});
  else field.blur();
});

// The page's hooks are optional: where the page has not set one, the call does nothing.
EM_JS(void, sandbox_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, sandbox_scene_shown, (const char* name), {
  if (Module.onSceneShown) Module.onSceneShown(UTF8ToString(name));
});

EM_JS(void, sandbox_show_error, (const char* message), {
  if (Module.onError) Module.onError(UTF8ToString(message));
});

namespace engine {

std::string WebPage::Parameter(const std::string& name) {
  char* value = sandbox_page_parameter(name.c_str());
  // Copied before the page's buffer is freed.
  std::string out = value;
  std::free(value);
  return out;
}

bool WebPage::TouchScreen() { return sandbox_touch_screen() != 0; }

std::string WebPage::ControlScheme(std::string_view parameter, bool touch_screen) {
  std::string lower(parameter);
  // Lowers ASCII letters only, so "MoBiLe" matches "mobile". An empty value skips the warning and
  // leaves the choice to the device.
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  if (lower == "pc") return "Pc";
  if (lower == "mobile") return "Mobile";
  if (!lower.empty()) Log::Warning("?control= takes pc or mobile, not \"" + std::string(parameter) + "\"");
  return touch_screen ? "Mobile" : "Pc";
}

void WebPage::MountDataFolder(const std::string& folder, void (*ready)(void*), void* user) {
  // The function pointer crosses JavaScript as a plain number and gets its type back in
  // sandbox_call_back.
  sandbox_mount_store(folder.c_str(), reinterpret_cast<void*>(ready), user);
}

void WebPage::FlushDataFolder() {
  sandbox_flush_store();
}

void WebPage::WatchFiles(uintmax_t max_bytes) { sandbox_watch_files(double(max_bytes)); }

void WebPage::PickFiles(const std::string& extensions) { sandbox_pick_files(extensions.c_str()); }

bool WebPage::Download(const std::string& name, std::string_view bytes, const std::string& type) {
  // The length travels with the pointer, so `bytes` needs no closing zero and may contain zeros.
  return sandbox_download(name.c_str(), bytes.data(), double(bytes.size()), type.c_str()) != 0;
}

void WebPage::ShowKeyboard(bool show) { sandbox_show_keyboard(show ? 1 : 0); }
void WebPage::NotifyFirstFrame() { sandbox_first_frame(); }
void WebPage::NotifySceneShown(const std::string& name) { sandbox_scene_shown(name.c_str()); }
void WebPage::ShowError(const std::string& message) { sandbox_show_error(message.c_str()); }

}  // namespace engine
