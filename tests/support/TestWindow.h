#pragma once
// The small window (and GL context) a suite of drawing tests shares: 160 x 96, or null where no
// context can be made here (the tests then skip; under CI that fails the run).
#include "engine/platform/Backend.h"

namespace testing_support {

inline engine::Backend* OpenTestWindow(const char* title) {
  engine::Backend* backend = engine::CreateDesktopBackend().release();
  engine::BackendOptions options;
  options.width = 160;
  options.height = 96;
  options.title = title;
  if (backend->Open(options)) return backend;
  delete backend;
  return nullptr;
}

}  // namespace testing_support
