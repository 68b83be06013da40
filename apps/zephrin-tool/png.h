// PNG output of frames.
#pragma once

#include <cstdint>
#include <string>

namespace zephrin::tool {

// Writes width x height 0x00RRGGBB pixels as an 8-bit RGB PNG. False on a write failure.
bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace zephrin::tool
