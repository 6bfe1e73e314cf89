#include "engine/app/Runner.h"

#include <cstdio>

#include "engine/app/CommandLine.h"
#include "engine/app/Session.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {

int RunFromCommandLine(int argc, char** argv) {
  RunOptions options;
  if (!ParseCommandLine(argc, argv, options)) {
    std::fputs(CommandLineUsage(), stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLineUsage(), stdout);
    return 0;
  }
  EngineContext::Current().Reset();  // each run starts from a clean engine (in-process runs too)
  Log::ClearRecent();
  Session session(std::move(options));
  if (!session.Start()) return session.exit_code();
  while (session.Tick()) {
  }
  return session.Finish();
}

}  // namespace engine
