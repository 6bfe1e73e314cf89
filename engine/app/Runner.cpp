/*
 * Takes one command line to an exit code. Bad arguments give 2 and a help request gives 0, both
 * before the engine context is touched. After the reset, a template call or a picture request does
 * its work without a Session; otherwise a Session takes over the options, starts, ticks until Tick
 * returns false and supplies the code from Finish.
 */
#include "engine/app/Runner.h"

#include <cstdio>

#include "engine/app/CommandLine.h"
#include "engine/app/ContentLoader.h"
#include "engine/app/Session.h"
#include "engine/app/TemplateCommand.h"
#include "engine/app/TemplatePicture.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"

namespace engine {

namespace {

/// Edge of a template's picture in pixels when --size gives none.
constexpr int kTemplatePictureSize = 256;

int RunTemplateCall(const RunOptions& options) {
  if (!options.content.empty()) Host::SetContentFolder(options.content);
  // Stays 1 when the build settings cannot be read, and the reset below still runs on that path.
  int code = 1;
  if (ContentLoader::LoadBuildSettings()) {
    const std::string& op = options.template_operation;
    const size_t dot = op.find('.');
    // Splits at the first dot only, so "a.b.c" passes "a" and "b.c".
    code = TemplateCommand::Run(options.template_call, op.substr(0, dot), op.substr(dot + 1));
  }
  EngineContext::Current().Reset();  // the changed template does not outlive the command
  return code;
}

int RunTemplatePictures(const RunOptions& options) {
  if (!options.content.empty()) Host::SetContentFolder(options.content);
  if (!ContentLoader::LoadBuildSettings()) return 1;
  const int width = options.size_given ? options.width : kTemplatePictureSize;
  const int height = options.size_given ? options.height : kTemplatePictureSize;
  return TemplatePicture::Run(options.template_pictures, width, height);
}

}  // namespace

int RunFromCommandLine(int argc, char** argv) {
  RunOptions options;
  if (!ParseCommandLine(argc, argv, options)) {
    std::fputs(CommandLineUsage(), stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  EngineContext::Current().Reset();  // each run starts from a clean engine (in-process runs too)
  Log::ClearRecent();
  if (!options.template_call.empty()) return RunTemplateCall(options);
  if (!options.template_pictures.empty()) return RunTemplatePictures(options);
  Session session(std::move(options));
  // A failed start skips both the ticks and Finish.
  if (!session.Start()) return session.exit_code();
  while (session.Tick()) {
  }
  return session.Finish();
}

}  // namespace engine
