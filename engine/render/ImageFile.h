#pragma once
// Reading and writing pictures on disk.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes RGBA8 pixels (rows top first) as a PNG; false with a log line on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
/// Reads a PNG as RGBA8 pixels (rows top first); false with a log line when the file is missing or
/// is no picture.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine
