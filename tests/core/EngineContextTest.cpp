// The engine context's one reset: every module shuts down, newest first, before any is freed, and
// then they are freed newest first, so a module outlives the ones made after it (which may use it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"

namespace {

using engine::EngineContext;

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

template <char Name>
struct Module : engine::ContextModule {
  ~Module() override { Events().push_back(std::string("free ") + Name); }
  void Shutdown() override { Events().push_back(std::string("shut ") + Name); }
};

/// Makes another module while it shuts down, as a scene's teardown may.
struct MakesOneOnShutdown : engine::ContextModule {
  void Shutdown() override {
    Events().push_back("shut maker");
    EngineContext::Current().Get<Module<'L'>>();
  }
  ~MakesOneOnShutdown() override { Events().push_back("free maker"); }
};

TEST(EngineContextTest, ResetShutsEveryModuleDownNewestFirstThenFreesThemNewestFirst) {
  Events().clear();
  EngineContext context;
  context.Get<Module<'A'>>();
  context.Get<Module<'B'>>();
  context.Get<Module<'C'>>();
  context.Get<Module<'B'>>();  // asked again: the same module, its place unchanged
  context.Reset();
  EXPECT_EQ(Events(), (std::vector<std::string>{"shut C", "shut B", "shut A", "free C", "free B", "free A"}));
  EXPECT_EQ(context.Find<Module<'A'>>(), nullptr);

  Events().clear();
  context.Get<Module<'A'>>();  // a fresh one after the reset
  context.Reset();
  EXPECT_EQ(Events(), (std::vector<std::string>{"shut A", "free A"}));
}

TEST(EngineContextTest, AModuleMadeDuringShutdownIsShutDownAndFreedToo) {
  EngineContext& context = EngineContext::Current();
  context.Reset();
  Events().clear();
  context.Get<Module<'A'>>();
  context.Get<MakesOneOnShutdown>();
  context.Reset();
  EXPECT_EQ(Events(), (std::vector<std::string>{"shut maker", "shut A", "shut L", "free L", "free maker", "free A"}));
}

}  // namespace
