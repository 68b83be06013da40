// PNG output of frames.
#pragma once

#include <cstdint>
#include <string>

namespace zephrin::tool {

// False in a build without libpng (the Windows cross build), where run leaves --png out.
bool CanWritePng();

// Writes width x height 0x00RRGGBB pixels as an 8-bit RGB PNG. False on a write failure.
bool WriteRgbPng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace zephrin::tool
