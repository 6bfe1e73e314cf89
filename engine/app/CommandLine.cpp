#include "engine/app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

constexpr const char* kUsage =
    "usage: sandbox [--headless] [--scene NAME] [--control pc|mobile] [--frames N] [--dt SECONDS]\n"
    "               [--script FILE] [--record FILE] [--dump FILE] [--screenshot FILE]\n"
    "               [--data-dir DIR] [--log FILE] [--size WxH] [--content DIR] [--mouse-as-touch]\n"
    "       sandbox --template-call TEMPLATE COMPONENT.METHOD [--content DIR]\n";

}  // namespace

const char* CommandLineUsage() { return kUsage; }

bool ParseCommandLine(int argc, char** argv, RunOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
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
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (!end || *end || n < 0) {
        std::fprintf(stderr, "error: --frames takes a whole number, not \"%s\"\n", v.c_str());
        return false;
      }
      o.frames = n;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      char* end = nullptr;
      float dt = std::strtof(v.c_str(), &end);
      if (!end || *end || !(dt > 0) || dt > 1) {
        std::fprintf(stderr, "error: --dt takes seconds between 0 and 1, not \"%s\"\n", v.c_str());
        return false;
      }
      o.dt = dt;
      o.fixed_dt = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return false;
    } else if (a == "--log") {
      if (!value(o.log)) return false;
    } else if (a == "--content") {
      if (!value(o.content)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384) {
        std::fprintf(stderr, "error: --size takes WIDTHxHEIGHT, not \"%s\"\n", v.c_str());
        return false;
      }
      o.width = w;
      o.height = h;
      o.size_given = true;
    } else if (a == "--template-call") {
      if (!value(o.template_call) || !value(o.template_operation)) return false;
      const size_t dot = o.template_operation.find('.');
      if (dot == 0 || dot == std::string::npos || dot + 1 == o.template_operation.size()) {
        std::fprintf(stderr, "error: --template-call takes a template and COMPONENT.METHOD, not \"%s\"\n",
                     o.template_operation.c_str());
        return false;
      }
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      std::fprintf(stderr, "error: unknown option \"%s\"\n", a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace engine
