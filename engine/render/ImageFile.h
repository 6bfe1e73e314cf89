#pragma once
// Reading and writing picture files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes RGBA8 pixels (rows top first) as a PNG; false with a log line on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
/// The PNG file of RGBA8 pixels (rows top first) in `png`; false with a log line on failure.
bool EncodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& png);
/// Reads a PNG as RGBA8 pixels (rows top first); false with a log line when the file is missing,
/// is no PNG or is larger than `max_side` pixels on a side (checked before it is decoded).
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, int max_side = 8192);

}  // namespace engine
