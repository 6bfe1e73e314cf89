// The sandbox game: a window (or a headless, scripted run) playing the build list.
#include "engine/app/Runner.h"

int main(int argc, char** argv) { return engine::RunFromCommandLine(argc, argv); }
