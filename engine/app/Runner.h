#pragma once
// The command line of the `sandbox` program: windowed or headless runs, scripted and dumped.

namespace engine {

/// Runs the game as the command line asks; returns the process exit code.
int RunFromCommandLine(int argc, char** argv);

}  // namespace engine
