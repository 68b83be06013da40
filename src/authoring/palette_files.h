// Palette files: the engine's bare 768-byte `.act`, GIMP palettes (`.gpl`) and PNG swatches.
//
// A PNG swatch holds one entry per cell of `cell` x `cell` pixels, read left to right and top to
// bottom (cell 1: one entry per pixel, so a 16 x 16 picture is a whole palette). Cell 0 picks the
// size by itself: a square picture wider than 16 pixels whose width is a multiple of 16 is read as
// 16 x 16 cells, anything else pixel by pixel.
#pragma once

#include "authoring/files.h"
#include "authoring/gif_writer.h"

namespace zephrin::authoring {

// Reads the entries of a palette file chosen by its extension (.act, .gpl, .png). Throws
// AuthoringError naming the file (and the line of a .gpl) for anything else or bad content.
std::vector<Rgb> ReadPalette(const std::filesystem::path& path, int swatchCell = 0);

// The first 256 entries, padded with black.
Palette256 ToPalette256(const std::vector<Rgb>& entries);

Bytes ActPaletteBytes(const std::vector<Rgb>& entries);  // 768 bytes
std::string GplText(const std::vector<Rgb>& entries, const std::string& name);
// A 16-entries-wide swatch with cells of `cell` pixels.
void WriteSwatchPng(const std::filesystem::path& path, const std::vector<Rgb>& entries, int cell);

// Writes a palette in the format its extension names.
void WritePalette(const std::filesystem::path& path, const std::vector<Rgb>& entries,
                  int swatchCell = 16);

// The entry of [first, last] closest to c (squared distance; the lowest index wins a tie).
int NearestEntry(const Palette256& palette, Rgb c, int first, int last);

}  // namespace zephrin::authoring
