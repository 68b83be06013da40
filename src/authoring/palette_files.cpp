/*
 * Converts between palette files and lists of colours; the extension, compared in lower case,
 * picks the format for both reading and writing. ReadPalette returns 1 to 256 entries, as many as
 * the file gave, and ToPalette256 pads such a list to the fixed table that .act output is made
 * from. NearestEntry then searches a range of such a table.
 */
#include "authoring/palette_files.h"

#include <algorithm>
#include <sstream>

#include "authoring/files.h"
#include "authoring/png_io.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;

namespace {

std::vector<Rgb> ReadGpl(const fs::path& path) {
  std::istringstream in(ReadText(path));
  std::string line;
  int number = 0;
  std::vector<Rgb> out;
  bool header = false;
  while (std::getline(in, line)) {
    ++number;
    // A blank line of a CR LF file would otherwise hold a lone CR, pass the blank test below and
    // be refused as a bad colour.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header) {
      if (line.rfind("GIMP Palette", 0) != 0)
        Fail(path, "is not a GIMP palette (no 'GIMP Palette' line)");
      header = true;
      continue;
    }
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.rfind("Name:", start) == start || line.rfind("Columns:", start) == start) continue;
    std::istringstream fields(line);
    int r = -1, g = -1, b = -1;
    // Text after the third number is not read, so '255 128 0 Orange' gives {255, 128, 0}, while
    // '256 0 0' is refused with its line number.
    if (!(fields >> r >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
      Fail(path.string() + ":" + std::to_string(number),
           "expected 'RED GREEN BLUE [name]' with values 0-255");
    }
    out.push_back({uint8_t(r), uint8_t(g), uint8_t(b)});
  }
  if (!header) Fail(path, "is empty");
  return out;
}

}  // namespace

std::vector<Rgb> ReadPalette(const fs::path& path, int swatchCell) {
  const std::string ext = Lower(path.extension().string());
  std::vector<Rgb> out;
  if (ext == ".act") {
    const Bytes b = ReadBytes(path);
    if (b.size() < 3) Fail(path, "holds no colour");
    // Stops at 256 entries and drops an incomplete last triple: a 772-byte file gives 256 colours
    // and its last 4 bytes are not read.
    for (size_t i = 0; i + 2 < b.size() && out.size() < 256; i += 3)
      out.push_back({b[i], b[i + 1], b[i + 2]});
  } else if (ext == ".gpl") {
    out = ReadGpl(path);
  } else if (ext == ".png") {
    const RgbaImage img = ReadPng(path);
    int cell = swatchCell;
    // A 256 x 256 picture gets cells of 16 pixels and a 16 x 16 one cells of 1. A 128 x 32 picture
    // also gets 1, so its 4096 pixels fail the count check below unless the caller passes a cell
    // size.
    if (cell <= 0)
      cell =
          (img.width == img.height && img.width > 16 && img.width % 16 == 0) ? img.width / 16 : 1;
    // Each full cell is sampled at its middle, (8, 8) for the first cell of 16, so blurred cell
    // edges do no harm. Partial cells at the right and bottom are skipped, and alpha is ignored.
    for (int y = 0; y + cell <= img.height; y += cell) {
      for (int x = 0; x + cell <= img.width; x += cell)
        out.push_back(img.Colour(x + cell / 2, y + cell / 2));
    }
  } else {
    Fail(path, "is not a palette file (expected .act, .gpl or .png)");
  }
  if (out.size() > 256)
    Fail(path, "holds " + std::to_string(out.size()) + " colours; a palette has at most 256");
  if (out.empty()) Fail(path, "holds no colour");
  return out;
}

Palette256 ToPalette256(const std::vector<Rgb>& entries) {
  Palette256 p = {};
  std::copy_n(entries.begin(), std::min<size_t>(entries.size(), 256), p.begin());
  return p;
}

Bytes ActPaletteBytes(const std::vector<Rgb>& entries) {
  Bytes out;
  for (const Rgb& c : ToPalette256(entries)) out.insert(out.end(), {c.r, c.g, c.b});
  return out;
}

std::string GplText(const std::vector<Rgb>& entries, const std::string& name) {
  std::ostringstream s;
  s << "GIMP Palette\nName: " << name << "\nColumns: 16\n#\n";
  // Writes the list at its own length, without the padding that .act output gets.
  for (size_t i = 0; i < entries.size(); ++i) {
    const Rgb& c = entries[i];
    char line[64];
    std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %zu\n", c.r, c.g, c.b, i);
    s << line;
  }
  return s.str();
}

void WriteSwatchPng(const fs::path& path, const std::vector<Rgb>& entries, int cell) {
  cell = std::max(cell, 1);
  // Rounds up: 17 entries need 2 rows. An empty list still gets one row below, as a picture needs
  // a height.
  const int rows = static_cast<int>((entries.size() + 15) / 16);
  RgbaImage img;
  img.width = 16 * cell;
  img.height = std::max(rows, 1) * cell;
  // Cells past the last entry keep these zeros and stay transparent; read back as a palette they
  // count as black entries.
  img.pixels.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const size_t e = static_cast<size_t>(y / cell) * 16 + x / cell;
      if (e >= entries.size()) continue;
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = entries[e].r, p[1] = entries[e].g, p[2] = entries[e].b, p[3] = 255;
    }
  }
  WritePng(path, img);
}

void WritePalette(const fs::path& path, const std::vector<Rgb>& entries, int swatchCell) {
  const std::string ext = Lower(path.extension().string());
  if (ext == ".act") {
    WriteFileAtomic(path, ActPaletteBytes(entries));
  } else if (ext == ".gpl") {
    WriteFileAtomic(path, GplText(entries, path.stem().string()));
  } else if (ext == ".png") {
    WriteSwatchPng(path, entries, swatchCell);
  } else {
    Fail(path, "is not a palette file name (expected .act, .gpl or .png)");
  }
}

// Both ends are included and must lie within 0 to 255. When last is below first the loop does not
// run and first is returned.
int NearestEntry(const Palette256& palette, Rgb c, int first, int last) {
  int best = first;
  long bestDistance = -1;
  for (int i = first; i <= last; ++i) {
    const long dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

}  // namespace zephrin::authoring
