/*
 * Turns PNG pictures into one palette-indexed GIF and reports where each picture landed.
 * BuildSpriteSheet works in passes: it reads the pictures, gives them places in rows, then
 * allocates one index byte per sheet pixel and fills it picture by picture. Colours with no exact
 * match are gathered per picture and handed to WarnOffPalette, which writes a single warning for
 * them. The places serve both the pixel pass and PlacesJson, so their order follows the input
 * order.
 */
#include "authoring/sprites.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "authoring/palette_files.h"
#include "authoring/png_io.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;

namespace {
std::string Hex(Rgb c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02X%02X%02X", c.r, c.g, c.b);
  return s;
}
}  // namespace

// The %c between the two numbers must read a '-', so "1-127" gives {1, 127} while "1:127", "0-5"
// and "9-3" are refused. Entry 0 is out of range because transparent pixels use it.
std::pair<int, int> ParseColourRange(const std::string& text, const std::string& what) {
  int first = 0, last = 0;
  char dash = 0;
  if (std::sscanf(text.c_str(), "%d%c%d", &first, &dash, &last) != 3 || dash != '-' || first < 1 ||
      last > 255 || first > last) {
    throw AuthoringError(what + ": colour range '" + text + "' is not FIRST-LAST within 1-255");
  }
  return {first, last};
}

namespace {

// One warning per picture: a soft edge or a gradient may hold hundreds of colours that are not
// in the palette, and a line for each would bury every other message.
void WarnOffPalette(Warnings& warnings, const std::filesystem::path& picture,
                    const std::vector<std::pair<std::string, std::string>>& colours, int first,
                    int last) {
  if (colours.empty()) return;
  const std::string range = std::to_string(first) + "-" + std::to_string(last);
  if (colours.size() == 1) {
    warnings.Add(picture, "colour " + colours[0].first + " is not in palette entries " + range +
                              "; drawn as " + colours[0].second);
    return;
  }
  // With five colours, three are spelled out and the text ends in "; and 2 more".
  constexpr size_t kShown = 3;
  std::string list;
  for (size_t k = 0; k < colours.size() && k < kShown; ++k) {
    list += (k ? "; " : "") + colours[k].first + " as " + colours[k].second;
  }
  if (colours.size() > kShown) list += "; and " + std::to_string(colours.size() - kShown) + " more";
  warnings.Add(picture, std::to_string(colours.size()) + " colours are not in palette entries " +
                            range + "; each is drawn as the nearest entry: " + list);
}

}  // namespace

SpriteSheetBuild BuildSpriteSheet(const std::vector<fs::path>& pictures, const Palette256& palette,
                                  int first, int last, Warnings& warnings, int maxWidth) {
  if (pictures.empty()) throw AuthoringError("a sprite sheet needs at least one picture");
  std::vector<RgbaImage> images;
  int widest = 0;
  for (const fs::path& p : pictures) {
    images.push_back(ReadPng(p));
    widest = std::max(widest, images.back().width);
  }
  // A picture wider than maxWidth raises the limit for the whole sheet, so no picture has to be
  // cut.
  const int rowLimit = std::max(maxWidth, widest);
  SpriteSheetBuild out;
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i = 0; i < images.size(); ++i) {
    // With a limit of 100 and widths 60, 50 and 40, the second picture starts a new row (60 + 50 >
    // 100) and the third joins it at x = 50, giving a sheet 90 wide.
    if (x > 0 && x + images[i].width > rowLimit) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    out.places.push_back({pictures[i], x, y, images[i].width, images[i].height});
    x += images[i].width;
    rowHeight = std::max(rowHeight, images[i].height);
    out.width = std::max(out.width, x);
  }
  out.height = y + rowHeight;
  // GIF stores its width and height in 16 bits. Testing here also comes before the pixel buffer is
  // allocated.
  if (out.width > 65535 || out.height > 65535)
    throw AuthoringError("the sprite sheet would be larger than 65,535 pixels");

  Bytes pixels(static_cast<size_t>(out.width) * out.height, 0);
  for (size_t i = 0; i < images.size(); ++i) {
    const RgbaImage& img = images[i];
    // The map remembers the entry chosen for a colour, so the palette search runs once per colour
    // in a picture. It also keeps offPalette free of repeats: a colour is listed at the first
    // pixel that shows it, scanning row by row.
    std::map<uint32_t, uint8_t> seen;
    // Colours not in the palette, first seen first: "#RRGGBB at x,y" and "entry n (#RRGGBB)".
    std::vector<std::pair<std::string, std::string>> offPalette;
    for (int py = 0; py < img.height; ++py) {
      for (int px = 0; px < img.width; ++px) {
        if (!img.Opaque(px, py)) continue;
        const Rgb c = img.Colour(px, py);
        const uint32_t key = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        auto it = seen.find(key);
        if (it == seen.end()) {
          const int entry = NearestEntry(palette, c, first, last);
          if (!(palette[entry] == c)) {
            offPalette.emplace_back(
                Hex(c) + " at " + std::to_string(px) + "," + std::to_string(py),
                "entry " + std::to_string(entry) + " (" + Hex(palette[entry]) + ")");
          }
          it = seen.emplace(key, static_cast<uint8_t>(entry)).first;
        }
        const SpritePlace& at = out.places[i];
        // The place is an offset into the sheet, so a picture pixel (2, 1) placed at (50, 10)
        // lands in column 52 of row 11.
        pixels[static_cast<size_t>(at.y + py) * out.width + at.x + px] = it->second;
      }
    }
    WarnOffPalette(warnings, pictures[i], offPalette, first, last);
    if (LooksUnmasked(img)) {
      warnings.Add(pictures[i], "has no transparent pixel, and its corners are all " +
                                    Hex(img.Colour(0, 0)) +
                                    ": that background is drawn as a colour; save the picture "
                                    "with an alpha channel, its background transparent");
    }
  }
  out.gif = EncodeGif(out.width, out.height, palette, pixels);
  return out;
}

std::string PlacesJson(const std::vector<SpritePlace>& places) {
  // The ordered JSON type keeps the pictures in sheet order instead of sorting them by name. A
  // picture listed twice has one key, which holds its last place.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const SpritePlace& p : places) {
    j[p.picture.generic_string()] = {
        {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}};
  }
  return j.dump(2) + "\n";
}

}  // namespace zephrin::authoring
