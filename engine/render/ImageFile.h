#pragma once
// Writing pictures to disk.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes RGBA8 pixels (rows top first) as a PNG; false with a log line on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
