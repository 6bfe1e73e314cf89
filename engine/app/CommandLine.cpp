/*
 * Turns the program's arguments into a RunOptions and holds the texts that describe them.
 * ParseCommandLine walks argv once from left to right, and options fetch their values through one
 * helper that also moves the walk forward. The first wrong option prints a message and ends the
 * parse, leaving what was read before it in the caller's struct. The rule that spans two options
 * is checked after the walk, so their order does not matter.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

// Both texts are written by hand and the parser does not read them: a new option needs an entry
// here, one in kOptions and a branch in ParseCommandLine. The defaults they quote, such as
// 1280x720, repeat those of RunOptions.
constexpr const char* kUsage =
    "usage: sandbox [--headless] [--scene NAME] [--control pc|mobile] [--frames N] [--dt SECONDS]\n"
    "               [--script FILE] [--record FILE] [--dump FILE] [--screenshot FILE]\n"
    "               [--data-dir DIR] [--log FILE] [--size WxH] [--content DIR] [--mouse-as-touch]\n"
    "       sandbox --template-call TEMPLATE COMPONENT.METHOD [--content DIR]\n"
    "       sandbox --template-picture TEMPLATE FILE.png [--template-picture ...] [--size WxH] [--content DIR]\n"
    "       sandbox --help\n";

// What --help prints after the usage: each option as the README's table describes it.
constexpr const char* kOptions =
    "\n"
    "Without options the game opens a window and plays the build list: the start-up preview, then the\n"
    "main menu. A window needs a display; without one the game says so and stops.\n"
    "\n"
    "  --headless            no window, GL or sound; a fixed frame time (600 frames unless --frames\n"
    "                        or a script's quit line says otherwise)\n"
    "  --scene NAME          open this scene instead of the build list's first: Sunvale and Dockside\n"
    "                        (the maps), Menu, Startup, Walkers (the alternative walkers, F1 to F3),\n"
    "                        RagdollTest, Demo, FxDemo, RenderDemo, UiDemo, AdsDemo\n"
    "  --control pc|mobile   force the control scheme over the scene's own\n"
    "  --frames N            stop after N frames\n"
    "  --dt SECONDS          a fixed frame time (default 1/60 headless; windowed runs use real time\n"
    "                        unless given)\n"
    "  --script FILE         JSON Lines of input events and calls at given frames\n"
    "  --record FILE         write the session's input as a script (played back headless, it reaches\n"
    "                        the same state)\n"
    "  --dump FILE           write the state of every object as JSON at the end\n"
    "  --screenshot FILE     write the last frame as PNG (windowed or SDL_VIDEODRIVER=offscreen)\n"
    "  --data-dir DIR        where preferences and saves live (default $XDG_DATA_HOME/sandbox, else\n"
    "                        ~/.local/share/sandbox; the map's saves on the desktop: its\n"
    "                        Assets/SavePc/)\n"
    "  --log FILE            also write the log to a file\n"
    "  --size WxH            window or screen size (default 1280x720)\n"
    "  --content DIR         the content folder to play (scenes, templates, pictures; default the\n"
    "                        content/ folder next to the program or in the source tree)\n"
    "  --mouse-as-touch      the mouse acts as a finger, to try the touch controls\n"
    "  --template-call TEMPLATE COMPONENT.METHOD\n"
    "                        a maintenance command instead of a run: runs an operation of the\n"
    "                        template's components and writes the fields it changed back into\n"
    "                        content/templates/TEMPLATE.json (e.g. Ragdoll Ragdoll.FixTest)\n"
    "  --template-picture TEMPLATE FILE\n"
    "                        a maintenance command instead of a run, repeatable: draws the template\n"
    "                        alone, lit, on a transparent background, into a PNG (256 x 256 unless\n"
    "                        --size says otherwise; needs a window or SDL_VIDEODRIVER=offscreen)\n"
    "  --help, -h            this text\n";

// The value of an option that names a file: not empty and not a folder. False with a message.
bool NamesAFile(const std::string& option, const std::string& path) {
  // With an error code is_directory does not throw, and a path that does not exist counts as no
  // folder. Such a path passes, as it must for the options that name a file still to be written.
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) {
    std::fprintf(stderr, "error: %s takes a file, and \"%s\" is %s\n", option.c_str(), path.c_str(),
                 path.empty() ? "no name" : "a folder");
    return false;
  }
  return true;
}

// All of `text` as a whole number; false for empty text, trailing characters or overflow.
bool ReadWhole(std::string_view text, long& out) {
  // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail. For "12a" it stops
  // at the letter, and the end test refuses it; `out` holds 12 by then, so use it only after a
  // true result.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLineUsage() { return kUsage; }

std::string CommandLineHelp() { return std::string(kUsage) + kOptions; }

// Writes straight into the caller's options, so fields no argument names keep their values. A
// repeated option overwrites its earlier value, except --template-picture, which adds another
// picture.
bool ParseCommandLine(int argc, char** argv, RunOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures `i` by reference, so taking a value also steps the loop past it. The next argument
    // is taken as it stands, leading dashes included, which lets "--dt -1" reach the range check
    // and get its own message.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "error: %s needs a value\n", a.c_str());
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mouse-as-touch") {
      o.mouse_as_touch = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--control") {
      if (!value(v)) return false;
      if (v == "pc") o.control = "Pc";
      else if (v == "mobile") o.control = "Mobile";
      else {
        std::fprintf(stderr, "error: --control takes pc or mobile, not \"%s\"\n", v.c_str());
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      long n = 0;
      // Zero is a valid count. As `frames` is optional, "--frames 0" stays distinct from leaving
      // the option out.
      if (!ReadWhole(v, n) || n < 0) {
        std::fprintf(stderr, "error: --frames takes a whole number from 0 to %ld, not \"%s\"\n",
                     std::numeric_limits<long>::max(), v.c_str());
        return false;
      }
      o.frames = n;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      float dt = 0;
      // Written as !(dt > 0) so that NaN is refused too, since every comparison with it is false.
      // Exactly 1 is accepted, 0 is not.
      if (!TryReadFloat(v, dt) || !(dt > 0) || dt > 1) {
        std::fprintf(stderr, "error: --dt takes seconds between 0 and 1, not \"%s\"\n", v.c_str());
        return false;
      }
      o.dt = dt;
      o.fixed_dt = true;
    } else if (a == "--script") {
      // The order matters: value() fills the string first, and the check then looks at the new
      // path. The options below that name a file work the same way.
      if (!value(o.script) || !NamesAFile(a, o.script)) return false;
    } else if (a == "--record") {
      if (!value(o.record) || !NamesAFile(a, o.record)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump) || !NamesAFile(a, o.dump)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || !NamesAFile(a, o.screenshot)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return false;
      std::error_code ec;
      // A folder that does not exist yet is accepted; only an empty name or an existing path that
      // is not a folder is refused.
      if (o.data_dir.empty() || (std::filesystem::exists(o.data_dir, ec) && !std::filesystem::is_directory(o.data_dir, ec))) {
        std::fprintf(stderr, "error: --data-dir takes a folder, and \"%s\" is not one\n", o.data_dir.c_str());
        return false;
      }
    } else if (a == "--log") {
      if (!value(o.log) || !NamesAFile(a, o.log)) return false;
    } else if (a == "--content") {
      if (!value(o.content)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      long w = 0, h = 0;
      // "640x480" splits at index 3 into "640" and "480"; in "640x480x2" the second part is
      // "480x2", which ReadWhole refuses. The test for a missing "x" must come first, because npos
      // + 1 would wrap to 0. The limits also keep the casts to int below from losing anything.
      if (x == std::string::npos || !ReadWhole(std::string_view(v).substr(0, x), w) ||
          !ReadWhole(std::string_view(v).substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
        std::fprintf(stderr, "error: --size takes WIDTHxHEIGHT, not \"%s\"\n", v.c_str());
        return false;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      // Lets a 1280x720 that was asked for be told from the default, which matters where the
      // default differs, as for template pictures.
      o.size_given = true;
    } else if (a == "--template-call") {
      if (!value(o.template_call) || !value(o.template_operation)) return false;
      const size_t dot = o.template_operation.find('.');
      // "Ragdoll.FixTest" has its dot at 7 and passes; "Ragdoll", ".FixTest" and "Ragdoll." are
      // refused. Only the first dot is looked at, and whether the component and method exist is
      // not checked here.
      if (dot == 0 || dot == std::string::npos || dot + 1 == o.template_operation.size()) {
        std::fprintf(stderr, "error: --template-call takes a template and COMPONENT.METHOD, not \"%s\"\n",
                     o.template_operation.c_str());
        return false;
      }
    } else if (a == "--template-picture") {
      std::string name, file;
      if (!value(name) || !value(file)) return false;
      if (name.empty() || file.empty()) {
        std::fprintf(stderr, "error: --template-picture takes a template and a file\n");
        return false;
      }
      o.template_pictures.emplace_back(std::move(name), std::move(file));
    } else if (a == "--help" || a == "-h") {
      // Does not end the walk: the arguments after it are still checked, and a wrong one makes the
      // whole parse fail.
      o.help = true;
    } else {
      std::fprintf(stderr, "error: unknown option \"%s\"\n", a.c_str());
      return false;
    }
  }
  // Waits until the loop is over because --headless may come before or after --template-picture.
  if (!o.template_pictures.empty() && o.headless) {
    std::fprintf(stderr, "error: --template-picture draws with GL and needs a window; leave out --headless "
                         "(SDL_VIDEODRIVER=offscreen draws without a display)\n");
    return false;
  }
  return true;
}

}  // namespace engine
