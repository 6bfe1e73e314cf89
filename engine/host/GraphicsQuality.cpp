/*
 * Keeps a fixed table of quality levels and the index of the one in use. The index lives in the
 * current engine context, while the table and the names are built once and shared. Set brings an
 * index into range before storing it, and current() relies on that.
 */
#include "engine/host/GraphicsQuality.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const std::vector<QualityLevel>& Levels() {
  // Values follow the field order of QualityLevel, lowest level first; a new field or row shifts
  // what the positions mean.
  static const std::vector<QualityLevel> levels = {
      {"Very Low", 0, 0.f, 1, 0, 0.6f, 1, false, false, false},
      {"Low", 1024, 35.f, 1, 0, 0.8f, 2, true, false, false},
      {"Medium", 1024, 45.f, 4, 0, 1.f, 4, true, false, false},
      {"High", 2048, 60.f, 8, 2, 1.f, 8, false, true, true},
      {"Very High", 2048, 80.f, 12, 4, 1.f, 8, false, true, true},
      {"Ultra", 4096, 110.f, 16, 4, 1.f, 16, false, true, true},
  };
  return levels;
}

struct QualityState : ContextModule {
  // Index 4 is "Very High".
  int level = 4;
};
int& CurrentLevel() {
  return EngineContext::Current().Get<QualityState>().level;
}

}  // namespace

const std::vector<std::string>& GraphicsQuality::names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> v;
    for (const QualityLevel& l : Levels()) v.push_back(l.name);
    return v;
  }();
  return n;
}

int GraphicsQuality::count() {
  return int(Levels().size());
}
int GraphicsQuality::index() {
  return CurrentLevel();
}

void GraphicsQuality::Set(int level) {
  // With six levels, 9 becomes 5 and -1 becomes 0.
  int clamped = std::clamp(level, 0, count() - 1);
  if (clamped != level) Log::Warning(Str("quality level ", level, " does not exist; using ", clamped));
  CurrentLevel() = clamped;
}

const QualityLevel& GraphicsQuality::current() {
  return Levels()[size_t(CurrentLevel())];
}
const QualityLevel& GraphicsQuality::level(int index) {
  return Levels()[size_t(std::clamp(index, 0, count() - 1))];
}

}  // namespace engine
