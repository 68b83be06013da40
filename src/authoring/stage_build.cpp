/*
 * Builds the engine's files for one stage from Tiled maps, a tileset picture and script lists.
 * StageBuilder runs a fixed chain of steps that share its members: the maps give the tileset, the
 * tileset gives tiles and solidity rules, and these are needed to pack layers into chunks. One
 * ChunkPacker serves background layers and acts alike, so a chunk's number means the same thing in
 * each layout, and the chunk file is written after them. Input that cannot be represented stops
 * the build through Fail, while input that is merely ignored, padded or cut adds a warning.
 */
#include "authoring/stage_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "authoring/files.h"
#include "authoring/png_io.h"
#include "authoring/tiled.h"
#include "authoring/tiles.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;

namespace {

std::string Cell(int x, int y) {
  return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A number property, checked against its range.
std::optional<double> NumberProperty(const tiled::Properties& p, const std::string& name,
                                     const fs::path& file, const std::string& where, double low,
                                     double high) {
  // An absent property gives nullopt, not an error, so callers choose the default with value_or.
  const auto it = p.find(name);
  if (it == p.end()) return std::nullopt;
  double v = 0;
  try {
    size_t used = 0;
    v = std::stod(it->second, &used);
    // std::stod stops at the first character it cannot use, so "12px" would pass as 12 without
    // this comparison. The exception is caught just below, which gives partial numbers and plain
    // text the same message.
    if (used != it->second.size()) throw std::invalid_argument("");
  } catch (...) {
    Fail(file, where + ": property '" + name + "' is '" + it->second + "', not a number");
  }
  if (v < low || v > high) {
    std::ostringstream s;
    s << where << ": property '" << name << "' is " << v << ", outside " << low << " to " << high;
    Fail(file, s.str());
  }
  return v;
}

// Rounds to the nearest whole number before narrowing: a factor of 0.35 scaled by 128 is 44.8 and
// becomes 45. The clamp keeps a value beyond the byte's range at 0 or 255 instead of letting it
// wrap round.
uint8_t ToByte(double v) {
  return static_cast<uint8_t>(std::clamp<long>(std::lround(v), 0, 255));
}

// One map cell in the engine's terms. The tile number is one above the tile's number in the
// picture, because engine tile 0 is empty. Bit 1 of flip mirrors horizontally and bit 2
// vertically. Code that reads cells tests used first, since the defaults describe an empty cell.
struct MapCell {
  uint16_t tile = 0;
  uint8_t flip = 0;
  bool used = false;
};

// The one tileset that a map's tile layers draw from.
struct StageTileset {
  const tiled::Tileset* tileset = nullptr;
  fs::path image;
};

// Every tile of every tile layer must come from the same tileset.
const tiled::Tileset* TileLayerTileset(const tiled::Map& map) {
  // Stays null when the map's tile layers are empty. PickTileset accepts that for a single map,
  // provided another map of the stage has tiles.
  const tiled::Tileset* found = nullptr;
  for (const tiled::Layer& layer : map.layers) {
    if (layer.kind != tiled::LayerKind::kTiles) continue;
    for (size_t i = 0; i < layer.gids.size(); ++i) {
      // Tiled keeps the flip and rotation flags in the high bits of the same number, so they are
      // masked off before the id is compared with anything.
      const uint32_t gid = layer.gids[i] & tiled::kGidMask;
      if (gid == 0) continue;
      const tiled::Tileset* ts = nullptr;
      // The last tileset whose first id is not above the gid wins, which relies on ascending first
      // ids. With first ids 1 and 257, gid 300 matches both and ends at the second.
      for (const tiled::Tileset& t : map.tilesets) {
        if (gid >= t.firstGid) ts = &t;
      }
      const int x = static_cast<int>(i % layer.width), y = static_cast<int>(i / layer.width);
      if (ts == nullptr)
        Fail(map.file, "layer '" + layer.name + "' " + Cell(x, y) + ": tile id " +
                           std::to_string(gid) + " belongs to no tileset");
      if (found != nullptr && ts != found) {
        Fail(map.file, "layer '" + layer.name + "' " + Cell(x, y) + ": uses tileset '" + ts->name +
                           "' besides '" + found->name +
                           "'; a stage's tile layers use one tileset");
      }
      found = ts;
    }
  }
  return found;
}

// ReadMaps calls this right after reading a map, because later steps depend on it: chunk counts
// are stored in bytes, pixel positions in 16 bits, and a tile is taken to be 16 pixels wide and
// high.
void CheckMap(const tiled::Map& map) {
  if (map.orientation != "orthogonal")
    Fail(map.file,
         std::string(map.orientation.find_first_of("aeiou") == 0 ? "is an " : "is a ") +
             map.orientation +
             " map; the engine draws orthogonal maps only (Map > Map Properties > Orientation)");
  if (map.infinite) Fail(map.file, "is an infinite map; uncheck Map > Map Properties > Infinite");
  if (map.tileWidth != 16 || map.tileHeight != 16) {
    Fail(map.file, "has " + std::to_string(map.tileWidth) + " x " + std::to_string(map.tileHeight) +
                       " tiles; the engine's tiles are 16 x 16");
  }
  if (map.width <= 0 || map.height <= 0) Fail(map.file, "has no size");
  // 255 whole chunks of 8 tiles; compared as tiles so that a size near INT_MAX cannot overflow.
  if (map.width > 255 * 8 || map.height > 255 * 8)
    Fail(map.file, "is larger than 2,040 x 2,040 tiles (255 chunks each way)");
  for (const tiled::Layer& layer : map.layers) {
    if (layer.offsetX != 0 || layer.offsetY != 0)
      Fail(map.file, "layer '" + layer.name + "' has an offset; layer offsets are not supported");
  }
}

// Gives equal chunks one number. A chunk's number is its position in the vector, and the map leads
// from a chunk's content back to that number, so the two must grow together and entries must not
// be reordered or removed once a layout refers to them.
struct ChunkPacker {
  std::map<Bytes, uint16_t> index;
  std::vector<Chunk> chunks{Chunk{}};  // chunk 0: empty

  // Spells the cells out as bytes so that std::map can order chunks. Two chunks that differ in a
  // tile, flip, plane or solidity value get different keys; a further field that matters to the
  // engine would have to be added here, or differing chunks would be merged.
  static Bytes Key(const Chunk& c) {
    Bytes k;
    k.reserve(64 * 5);
    for (const ChunkCell& cell : c)
      k.insert(k.end(), {uint8_t(cell.tile >> 8), uint8_t(cell.tile), cell.flip, cell.plane,
                         cell.solidity[0], cell.solidity[1]});
    return k;
  }
  // The number of a chunk, adding it when new; throws past the limit.
  uint16_t Add(const Chunk& c, int limit, const fs::path& file, const std::string& what) {
    const Bytes key = Key(c);
    // The empty chunk is number 0 from the start but has no entry in the index, so it is answered
    // here.
    if (c == Chunk{}) return 0;
    const auto it = index.find(key);
    if (it != index.end()) return it->second;
    // Reached after the lookup, so a full packer still hands out known chunks. The limit counts
    // chunk 0: with 256 the highest number given is 255, which fits the byte a background layout
    // uses.
    if (static_cast<int>(chunks.size()) >= limit) {
      Fail(file, what + " needs more than " + std::to_string(limit) +
                     " different chunks of 8 x 8 tiles" +
                     (limit == 256 ? " (background layers can use chunks 1-255 only)"
                                   : " (a stage holds at most 512, the empty chunk included)") +
                     "; reuse more tile patterns or split the stage");
    }
    const uint16_t n = static_cast<uint16_t>(chunks.size());
    chunks.push_back(c);
    index.emplace(key, n);
    return n;
  }
};

// The solidity a tile has when its layer does not set one. The two tables count differently:
// byTile uses the picture's tile number, starting at 0, and byShape the engine's, which is one
// higher. The pair in each holds collision planes A and B.
struct SolidityRules {
  std::map<int, std::array<std::optional<uint8_t>, 2>> byTile;  // by picture tile
  // Without a property: engine tile t collides from every side when its top is flat, from above
  // only when it is sloped. The engine's wall tests read a slope's rows as a wall at their first
  // solid column, so a sloped tile solid from every side would stop a player walking down it.
  std::vector<std::array<uint8_t, 2>> byShape;
};

// Serves tile properties and layer properties alike. "solid" fills whichever plane has no property
// of its own: solid=all with solidB=none gives {0, 2}. A plane without either stays nullopt, which
// tells PackLayout to ask the next rule.
std::array<std::optional<uint8_t>, 2> SolidityFrom(const tiled::Properties& p, const fs::path& file,
                                                   const std::string& where) {
  std::array<std::optional<uint8_t>, 2> out;
  auto read = [&](const std::string& name) -> std::optional<uint8_t> {
    const auto it = p.find(name);
    if (it == p.end()) return std::nullopt;
    const auto v = ParseSolidity(it->second);
    if (!v)
      Fail(file,
           where + ": property '" + name + "' is '" + it->second + "'; use all, top, none or 0-15");
    return v;
  };
  const auto both = read("solid");
  out[0] = read("solidA");
  out[1] = read("solidB");
  for (auto& o : out) {
    if (!o) o = both;
  }
  return out;
}

// Cells of one tile layer, padded to whole chunks.
std::vector<MapCell> LayerCells(const tiled::Map& map, const tiled::Layer& layer,
                                const tiled::Tileset& ts, int pictureTiles, int wide, int high) {
  // Cells start unused, so the part of the grid beyond the layer is empty padding. A layer larger
  // than the grid is cropped by the loop bounds, which happens when a background's width or height
  // property is smaller than its drawn area.
  std::vector<MapCell> cells(static_cast<size_t>(wide) * high);
  for (int y = 0; y < layer.height && y < high; ++y) {
    for (int x = 0; x < layer.width && x < wide; ++x) {
      const uint32_t raw = layer.gids[static_cast<size_t>(y) * layer.width + x];
      const uint32_t gid = raw & tiled::kGidMask;
      if (gid == 0) continue;
      // Tiled expresses a quarter turn with the diagonal flag, which horizontal and vertical
      // mirroring cannot reproduce.
      if (raw & (tiled::kFlipDiagonal | tiled::kRotateHex)) {
        Fail(map.file, "layer '" + layer.name + "' " + Cell(x, y) +
                           ": the tile is rotated; the engine can only mirror tiles (Flip "
                           "Horizontally / Vertically)");
      }
      const uint32_t local = gid - ts.firstGid;
      if (static_cast<int>(local) >= pictureTiles)
        Fail(map.file, "layer '" + layer.name + "' " + Cell(x, y) + ": tile " +
                           std::to_string(local) + " is not in the tileset picture, which holds " +
                           std::to_string(pictureTiles) + " tiles");
      MapCell& c = cells[static_cast<size_t>(y) * wide + x];
      // Picture tile 0 becomes engine tile 1, leaving 0 for the empty tile. PackLayout undoes the
      // shift when it looks up byTile.
      c.tile = static_cast<uint16_t>(local + 1);
      c.flip =
          static_cast<uint8_t>(((raw & tiled::kFlipX) ? 1 : 0) | ((raw & tiled::kFlipY) ? 2 : 0));
      c.used = true;
    }
  }
  return cells;
}

// One layer as input to PackLayout. The cells are borrowed, so the vector must outlive the call.
// The plane and the layer's own solidity apply to each tile the layer contributes.
struct CellSource {
  const std::vector<MapCell>* cells;
  uint8_t plane;
  std::array<std::optional<uint8_t>, 2> layerSolidity;
};

// Packs a grid of cells (wide x high tiles, multiples of 8) into chunks; returns the layout.
std::vector<uint16_t> PackLayout(ChunkPacker& packer, const std::vector<CellSource>& sources,
                                 int wide, int high, const SolidityRules& rules, int limit,
                                 const fs::path& file, const std::string& what) {
  // Whole chunks are assumed: a remainder in the division would drop the last tiles. Callers pass
  // chunk counts times 8.
  const int cw = wide / 8, ch = high / 8;
  std::vector<uint16_t> layout(static_cast<size_t>(cw) * ch);
  for (int cy = 0; cy < ch; ++cy) {
    for (int cx = 0; cx < cw; ++cx) {
      Chunk chunk{};
      for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
          // With wide = 16, the cell at r = 2, c = 3 of the second chunk in the top row is index 2
          // * 16 + 8 + 3 = 43 in the grid and 2 * 8 + 3 = 19 in the chunk.
          const size_t at = static_cast<size_t>(cy * 8 + r) * wide + cx * 8 + c;
          // A later source would overwrite an earlier one in the same cell. ActOf refuses such
          // overlaps beforehand, so the order of the sources does not decide what is drawn.
          for (const CellSource& s : sources) {
            const MapCell& m = (*s.cells)[at];
            if (!m.used) continue;
            ChunkCell& cell = chunk[r * 8 + c];
            cell.tile = m.tile;
            cell.flip = m.flip;
            cell.plane = s.plane;
            const auto it = rules.byTile.find(m.tile - 1);
            for (int p = 0; p < 2; ++p) {
              // The layer's property wins, then the tile's, then the shape. A sloped tile without
              // properties gets 1 (from above); on a layer with solid=none it gets 2, whatever the
              // tile says. The planes are settled separately, so a layer can override one and
              // leave the other to the tile.
              std::optional<uint8_t> v = s.layerSolidity[p];
              if (!v && it != rules.byTile.end()) v = it->second[p];
              cell.solidity[p] = v.value_or(rules.byShape[m.tile][p]);
            }
          }
        }
      }
      layout[static_cast<size_t>(cy) * cw + cx] = packer.Add(chunk, limit, file, what);
    }
  }
  return layout;
}

// A run of neighbouring scroll lines that move alike. The record holds the scaled bytes that end
// up in the scroll table.
struct Band {
  int rows;
  ScrollEntryRecord entry;
};

// Bands are separated by commas and their fields by colons: "4:0.5,2:1:0.25" gives 4 rows with
// parallax byte 64 and speed 0, then 2 rows with parallax byte 128 and speed byte 16.
std::vector<Band> ParseBands(const std::string& text, const fs::path& file,
                             const std::string& where) {
  std::vector<Band> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ',')) {
    std::vector<double> parts;
    std::string part;
    std::istringstream fields(item);
    while (std::getline(fields, part, ':')) {
      try {
        parts.push_back(std::stod(part));
      } catch (...) {
        Fail(file, where + ": band '" + item + "' is not ROWS:PARALLAX[:SPEED]");
      }
    }
    // The upper bounds are the largest factors whose scaled value fits a byte: 255 / 128 for
    // parallax, 255 / 64 for speed. At least one row is required, so a band cannot vanish.
    if (parts.size() < 2 || parts.size() > 3 || parts[0] < 1 || parts[1] < 0 ||
        parts[1] > 255.0 / 128 || (parts.size() == 3 && (parts[2] < 0 || parts[2] > 255.0 / 64))) {
      Fail(file, where + ": band '" + item +
                     "' is not ROWS:PARALLAX[:SPEED] with PARALLAX 0-1.99 and SPEED 0-3.98");
    }
    out.push_back({static_cast<int>(parts[0]),
                   {ToByte(parts[1] * 128), ToByte(parts.size() == 3 ? parts[2] * 64 : 0), 0}});
  }
  if (out.empty()) Fail(file, where + ": property 'bands' is empty");
  return out;
}

// Returns the position of an equal record, adding it when new, so bands that move alike share one
// table entry, across layers too. The linear search is enough for a table of at most 255 records,
// and the limit keeps the position within a byte.
uint8_t EntryNumber(std::vector<ScrollEntryRecord>& entries, const ScrollEntryRecord& e,
                    const fs::path& file) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == e) return static_cast<uint8_t>(i);
  }
  if (entries.size() >= 255)
    Fail(file, "the background layers need more than 255 different scroll bands");
  entries.push_back(e);
  return static_cast<uint8_t>(entries.size() - 1);
}

// Whether two paths name one file (also when either does not exist: then they must be equal).
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Asking the file system lets different spellings of a path, or a link, count as the same file.
  // The error_code form reports a missing file through ec instead of throwing, and the normalised
  // text is compared in that case.
  const bool same = fs::equivalent(a, b, ec);
  return ec ? a.lexically_normal() == b.lexically_normal() : same;
}

// The names are matched with their case. A tile layer called anything else, "main" included, is
// treated as a background layer.
bool IsForeground(const tiled::Layer& l) {
  return l.name == "Main" || l.name == "Front";
}

}  // namespace

std::optional<uint8_t> ParseSolidity(const std::string& text) {
  const std::string t = Lower(text);
  if (t == "all") return 0;
  if (t == "top") return 1;
  if (t == "none") return 2;
  // Limiting the text to two digits keeps std::stoi from overflowing on a long string. "12" is
  // accepted as 12, while "16" and "-1" give nullopt.
  if (!t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), ::isdigit)) {
    const int v = std::stoi(t);
    if (v <= 15) return static_cast<uint8_t>(v);
  }
  return std::nullopt;
}

// Numbers follow the script order: player is 1, then the shared scripts when the stage uses them,
// then its own. Switching sharedScripts on therefore shifts the number of each stage script.
std::map<std::string, int> ObjectTypeNumbers(const StageSources& sources) {
  std::map<std::string, int> out;
  out["player"] = 1;
  int next = 2;
  auto add = [&](const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      const std::string key = Lower(fs::path(n).stem().string());
      if (!out.count(key)) out[key] = next;
      // The number advances even for a repeated name, so it stays in step with the position in the
      // script list. Scripts A, B, A, C give A = 2, B = 3 and C = 5.
      ++next;
    }
  };
  if (sources.sharedScripts) add(sources.sharedScriptNames);
  add(sources.scripts);
  return out;
}

namespace {

// BuildStage's steps, in their order; each adds its files to `out`.
class StageBuilder {
 public:
  StageBuilder(const StageSources& sources, Warnings& warnings)
      : sources(sources), warnings(warnings) {}

  // The order matters. BuildTiles sets the picture, grid and tile count that BuildCollision uses;
  // BuildCollision fills the rules that both kinds of layer need for packing; BuildActs reads the
  // number of background layers; and the chunk list is complete only after both. The result is
  // moved out at the end, so a builder is good for one call.
  StageBuild Build() {
    ReadMaps();
    PickTileset();
    BuildTiles();
    BuildCollision();
    BuildBackgrounds();
    BuildActs();
    BuildChunksAndConfig();
    return std::move(out);
  }

 private:
  void ReadMaps();
  void PickTileset();
  void BuildTiles();
  void BuildCollision();
  void BuildBackgrounds();
  BackgroundLayer BackgroundLayerOf(const tiled::Layer& l);
  void BuildActs();
  ActFile ActOf(const tiled::Map& map);
  void SetDrawSlotsAndTitle(const tiled::Map& map, ActFile& act);
  void PlaceObjects(const tiled::Map& map, ActFile& act);
  void BuildChunksAndConfig();

  const StageSources& sources;
  Warnings& warnings;
  std::map<std::string, int> types;  // object type numbers by lower-case name
  StageBuild out;
  // Other members point into this vector and into the tilesets inside it, so it must not grow or
  // be reassigned after ReadMaps.
  std::vector<tiled::Map> maps;        // the acts' maps, in act order
  tiled::Map bgMapStore;               // the backgrounds' map when it is no act's
  const tiled::Map* bgMap = nullptr;   // the map whose background layers the stage uses
  std::vector<const tiled::Map*> all;  // every map read
  const tiled::Tileset* tileset = nullptr;
  RgbaImage picture;  // the tileset picture
  TileGrid grid;
  int pictureTiles = 0;  // tiles in the picture (the engine's tile 0 is empty)
  SolidityRules rules;
  ChunkPacker packer;
  BackgroundsFile backgrounds;
};

// The act maps and the backgrounds' map.
void StageBuilder::ReadMaps() {
  for (const auto& [act, path] : sources.acts) {
    maps.push_back(tiled::ReadMap(path));
    CheckMap(maps.back());
    out.inputs.push_back(path);
  }
  // The address is taken after the loop because push_back may move the maps. The first act
  // supplies the backgrounds unless the sources name another map.
  bgMap = &maps[0];
  if (sources.backgrounds) {
    // When the named map is also an act, the copy already read is used. That avoids a second read
    // and a duplicate input, and lets PickTileset list the map once.
    bool isAct = false;
    for (const tiled::Map& m : maps) isAct = isAct || SameFile(m.file, *sources.backgrounds);
    if (!isAct) {
      bgMapStore = tiled::ReadMap(*sources.backgrounds);
      CheckMap(bgMapStore);
      out.inputs.push_back(*sources.backgrounds);
      bgMap = &bgMapStore;
    } else {
      for (const tiled::Map& m : maps) {
        if (SameFile(m.file, *sources.backgrounds)) bgMap = &m;
      }
    }
  }
}

// The stage's tileset: the same picture for every map.
void StageBuilder::PickTileset() {
  for (const tiled::Map& m : maps) all.push_back(&m);
  // The separate backgrounds map joins the list here; a map that is also an act is in it already.
  if (bgMap == &bgMapStore) all.push_back(bgMap);
  std::map<const tiled::Map*, const tiled::Tileset*> tilesetOf;
  for (const tiled::Map* m : all) {
    const tiled::Tileset* ts = TileLayerTileset(*m);
    tilesetOf[m] = ts;
    // A map without tiles sets no requirement, so an act can be empty as long as some other map
    // names the tileset.
    if (ts == nullptr) continue;
    if (ts->image.empty())
      Fail(ts->file, "tileset '" + ts->name +
                         "' is a collection of images; use a tileset made from one picture");
    if (ts->tileWidth != 16 || ts->tileHeight != 16)
      Fail(ts->file, "tileset '" + ts->name + "' has " + std::to_string(ts->tileWidth) + " x " +
                         std::to_string(ts->tileHeight) + " tiles; the engine's tiles are 16 x 16");
    // The first map with tiles decides, and the rest are compared by picture file. Two tilesets
    // with different names are accepted when they draw from the same picture.
    if (tileset == nullptr) {
      tileset = ts;
    } else if (!SameFile(tileset->image, ts->image)) {
      Fail(m->file, "uses the tileset picture " + ts->image.string() + " while " +
                        maps[0].file.string() + " uses " + tileset->image.string() +
                        "; all maps of a stage share one tileset");
    }
  }
  if (tileset == nullptr) Fail(maps[0].file, "has no tiles in any tile layer");
  if (tileset->file.extension() == ".tsx" || tileset->file.extension() == ".json" ||
      tileset->file.extension() == ".tsj")
    out.inputs.push_back(tileset->file);
}

// "16x16Tiles.gif" from the tileset picture.
void StageBuilder::BuildTiles() {
  picture = ReadPng(tileset->image);
  out.inputs.push_back(tileset->image);
  // The grid describes how the picture is cut into tiles. BuildCollision cuts the collision
  // pictures with the same grid, so tile numbers agree between drawing and collision.
  grid.margin = tileset->margin;
  grid.spacing = tileset->spacing;
  grid.columns = tileset->columns;
  grid.count = tileset->tileCount;
  const StageTiles tiles = ConvertTiles(picture, tileset->image, grid);
  if (LooksUnmasked(picture)) {
    char hex[8];
    const Rgb c = picture.Colour(0, 0);
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
    warnings.Add(tileset->image,
                 std::string("has no transparent pixel, and its corners are all ") + hex +
                     ": every tile is drawn opaque and, without collision pictures, solid in "
                     "every pixel; save the tileset with an alpha channel, its empty parts "
                     "transparent");
  }
  // The converted list includes the empty tile 0, which is taken off here: 1,024 entries mean
  // 1,023 tiles in the picture. LayerCells checks tile numbers against this count.
  pictureTiles = static_cast<int>(tiles.tiles.size()) - 1;
  out.tiles = pictureTiles + 1;
  out.files["16x16Tiles.gif"] = TilesGifBytes(tiles.tiles, tiles.palette);
}

// "CollisionMasks.bin" from the collision pictures: the manifest's, the tileset's properties, or
// the tileset picture; and the solidity rules the chunks take from the tile properties.
void StageBuilder::BuildCollision() {
  std::vector<fs::path> collision = sources.collision;
  // The tileset's properties are consulted when the sources name no collision picture, and their
  // paths are relative to the tileset's own file.
  if (collision.empty()) {
    const fs::path base = tileset->file.parent_path();
    for (const char* key : {"collisionA", "collisionB"}) {
      const auto it = tileset->properties.find(key);
      if (it != tileset->properties.end() && !it->second.empty())
        collision.push_back(base / it->second);
    }
  }
  // With no collision picture both planes use the tileset picture; with one, both use that one.
  // The paths are compared below so that a shared picture is read once and listed once as an
  // input.
  const fs::path fileA = collision.empty() ? tileset->image : collision[0];
  const fs::path fileB = collision.size() < 2 ? fileA : collision[1];
  const RgbaImage planeA = fileA == tileset->image ? picture : ReadPng(fileA);
  const RgbaImage planeB = fileB == fileA ? planeA : ReadPng(fileB);
  if (fileA != tileset->image) out.inputs.push_back(fileA);
  if (fileB != fileA) out.inputs.push_back(fileB);
  // The tile grid was made for the tileset picture. A picture of another size would be cut at the
  // wrong places or run out of tiles.
  for (const auto& [img, file] : {std::pair{&planeA, fileA}, std::pair{&planeB, fileB}}) {
    if (img->width != picture.width || img->height != picture.height) {
      Fail(file, "is " + std::to_string(img->width) + " x " + std::to_string(img->height) +
                     " pixels; a collision picture must match its tileset picture " +
                     tileset->image.string() + " (" + std::to_string(picture.width) + " x " +
                     std::to_string(picture.height) + ")");
    }
  }

  std::map<int, TileOverrides> overrides;
  for (const auto& entry : tileset->tileProperties) {
    // Named references, not a structured binding: the lambda below captures them.
    const auto& id = entry.first;
    const auto& props = entry.second;
    const std::string where = "tile " + std::to_string(id);
    TileOverrides o;
    auto angle = [&](const char* name) -> std::optional<uint8_t> {
      // A missing angle stays nullopt and so is told apart from an angle of 0. A fraction is
      // dropped: 32.7 becomes 32.
      const auto v = NumberProperty(props, name, tileset->file, where, 0, 255);
      if (!v) return std::nullopt;
      return static_cast<uint8_t>(*v);
    };
    o.angleTop = angle("angleTop");
    o.angleBottom = angle("angleBottom");
    o.angleLeft = angle("angleLeft");
    o.angleRight = angle("angleRight");
    const auto shape = props.find("shape");
    if (shape != props.end()) {
      if (shape->second != "floor" && shape->second != "roof")
        Fail(tileset->file,
             where + ": property 'shape' is '" + shape->second + "'; use floor or roof");
      o.shape = shape->second == "roof" ? 1 : 0;
    }
    overrides[id] = o;
    rules.byTile[id] = SolidityFrom(props, tileset->file, where);
  }
  const std::vector<TileMasks> masks =
      ConvertCollision(planeA, fileA, planeB, fileB, grid, pictureTiles, overrides);
  // One pair is added per mask, in order, so the position is the engine's tile number. A floor
  // angle of 0 counts as flat and gives 0 (solid from every side); another angle, such as 32,
  // gives 1 (from above).
  for (const TileMasks& t : masks) {
    rules.byShape.push_back({static_cast<uint8_t>(t[0].floorAngle != 0 ? 1 : 0),
                             static_cast<uint8_t>(t[1].floorAngle != 0 ? 1 : 0)});
  }
  out.files["CollisionMasks.bin"] = CollisionMasksBytes(masks);
}

// "Backgrounds.bin". Packed before the acts, so that the layers' chunks get the numbers below
// 256.
void StageBuilder::BuildBackgrounds() {
  // Looks for background layers on maps that do not supply the backgrounds, so that an author
  // learns why they do not appear. It changes nothing in the output.
  for (const tiled::Map* m : all) {
    if (m == bgMap) continue;
    for (const tiled::Layer& l : m->layers) {
      if (l.kind == tiled::LayerKind::kTiles && !IsForeground(l))
        warnings.Add(m->file, "background layer '" + l.name +
                                  "' is ignored: the stage's backgrounds come from " +
                                  bgMap->file.lexically_normal().string());
    }
  }
  for (const tiled::Layer& l : bgMap->layers) {
    if (l.kind != tiled::LayerKind::kTiles || IsForeground(l)) continue;
    if (backgrounds.layers.size() == 8)
      Fail(bgMap->file, "layer '" + l.name + "': a stage has at most 8 background layers");
    backgrounds.layers.push_back(BackgroundLayerOf(l));
  }
  out.files["Backgrounds.bin"] = BackgroundsBytes(backgrounds);
}

BackgroundLayer StageBuilder::BackgroundLayerOf(const tiled::Layer& l) {
  const std::string where = "layer '" + l.name + "'";
  // Starting at 1 gives a layer without tiles a size of one chunk rather than zero.
  int usedW = 1, usedH = 1;
  for (int y = 0; y < l.height; ++y) {
    for (int x = 0; x < l.width; ++x) {
      if (l.gids[static_cast<size_t>(y) * l.width + x] & tiled::kGidMask)
        usedW = std::max(usedW, x + 1), usedH = std::max(usedH, y + 1);
    }
  }
  // Without a width property the layer ends at its last used column, rounded up to whole chunks:
  // 20 columns give (20 + 7) / 8 = 3. The property can make it larger, padding with empty cells,
  // or smaller, cutting tiles off.
  const int cw = static_cast<int>(
      NumberProperty(l.properties, "width", bgMap->file, where, 1, 255).value_or((usedW + 7) / 8));
  const int ch = static_cast<int>(
      NumberProperty(l.properties, "height", bgMap->file, where, 1, 255).value_or((usedH + 7) / 8));
  const std::vector<MapCell> cells = LayerCells(*bgMap, l, *tileset, pictureTiles, cw * 8, ch * 8);
  BackgroundLayer layer;
  layer.width = static_cast<uint8_t>(cw);
  layer.height = static_cast<uint8_t>(ch);
  // The limit of 256 makes each number in this layout fit a byte, which the narrowing copy into
  // layer.layout depends on.
  const std::vector<uint16_t> layout = PackLayout(packer, {{&cells, 0, {}}}, cw * 8, ch * 8, rules,
                                                  256, bgMap->file, "the background layers");
  layer.layout.assign(layout.begin(), layout.end());

  const auto kindIt = l.properties.find("kind");
  const std::string kind = kindIt == l.properties.end() ? "horizontal" : kindIt->second;
  const double scrollX =
      NumberProperty(l.properties, "scrollX", bgMap->file, where, 0, 255.0 / 64).value_or(0);
  const double scrollY =
      NumberProperty(l.properties, "scrollY", bgMap->file, where, 0, 255.0 / 64).value_or(0);
  auto checkParallax = [&](double v, double high, const char* axis) {
    if (v < 0 || v > high) {
      std::ostringstream s;
      s << where << ": parallax factor " << axis << " is " << v << ", outside 0 to " << high;
      Fail(bgMap->file, s.str());
    }
    return v;
  };
  // A horizontal layer with parallax X 0.5 and Y 1 gets 1 * 64 = 64 as its own parallax and 0.5 *
  // 128 = 64 in its scroll entry. For a vertical layer the axes swap roles, as do scrollX and
  // scrollY.
  if (kind == "horizontal" || kind == "vertical") {
    const bool h = kind == "horizontal";
    layer.kind = h ? 1 : 2;
    // Along the layer's own axis the layer moves as a whole; across it, by rows (columns).
    const double along = h ? checkParallax(l.parallaxY, 255.0 / 64, "Y")
                           : checkParallax(l.parallaxX, 255.0 / 64, "X");
    const double across = h ? checkParallax(l.parallaxX, 255.0 / 128, "X")
                            : checkParallax(l.parallaxY, 255.0 / 128, "Y");
    layer.parallax = ToByte(along * 64);
    layer.speed = ToByte((h ? scrollY : scrollX) * 64);
    std::vector<Band> bands;
    const auto bandsIt = l.properties.find("bands");
    if (bandsIt != l.properties.end()) {
      bands = ParseBands(bandsIt->second, bgMap->file, where);
    } else {
      // A single row is enough: the fill after the loop repeats the last band's entry down to the
      // final line. The same rule lets an author list bands for the top of a layer and leave the
      // rest to the last one.
      bands.push_back({1, {ToByte(across * 128), ToByte((h ? scrollX : scrollY) * 64), 0}});
    }
    std::vector<ScrollEntryRecord>& entries = h ? backgrounds.hEntries : backgrounds.vEntries;
    // A chunk is 8 tiles of 16 pixels, so it has 128 lines. A horizontal layer counts them down
    // its height, a vertical one across its width.
    const int lines = (h ? ch : cw) * 128;
    layer.lineScroll.reserve(static_cast<size_t>(lines));
    for (const Band& b : bands) {
      // Bands are added to the table even when the layer has no lines left for them; their surplus
      // rows are dropped by the loop condition.
      const uint8_t e = EntryNumber(entries, b.entry, bgMap->file);
      for (int i = 0; i < b.rows && static_cast<int>(layer.lineScroll.size()) < lines; ++i)
        layer.lineScroll.push_back(e);
    }
    const uint8_t last = EntryNumber(entries, bands.back().entry, bgMap->file);
    while (static_cast<int>(layer.lineScroll.size()) < lines) layer.lineScroll.push_back(last);
  } else if (kind == "perspective") {
    // A perspective layer takes its speed from scrollY alone and gets no line scroll list or
    // bands.
    layer.kind = 3;
    layer.parallax = 0;
    layer.speed = ToByte(scrollY * 64);
  } else {
    Fail(bgMap->file,
         where + ": property 'kind' is '" + kind + "'; use horizontal, vertical or perspective");
  }
  return layer;
}

// "Act*.bin" for each act map.
void StageBuilder::BuildActs() {
  // PlaceObjects looks types up in this map, so it has to be filled before the first act is built.
  types = ObjectTypeNumbers(sources);
  // Maps and acts share an index because ReadMaps adds one map per act in the same order.
  for (size_t a = 0; a < maps.size(); ++a) {
    out.files["Act" + sources.acts[a].first + ".bin"] = ActLayoutBytes(ActOf(maps[a]));
    const auto meant = maps[a].properties.find("noPlayer");
    if (meant != maps[a].properties.end() && meant->second == "true")
      out.actsWithoutPlayer.push_back("Act" + sources.acts[a].first + ".bin");
  }
}

ActFile StageBuilder::ActOf(const tiled::Map& map) {
  const tiled::Layer* main = nullptr;
  const tiled::Layer* front = nullptr;
  for (const tiled::Layer& l : map.layers) {
    if (l.kind != tiled::LayerKind::kTiles) {
      if (l.kind == tiled::LayerKind::kImage)
        warnings.Add(map.file,
                     "image layer '" + l.name + "' is ignored: the engine draws tile layers only");
      continue;
    }
    // The slot points at the variable to fill, so one test below catches a second 'Main' as well
    // as a second 'Front'. Other tile layers are passed over here, as BuildBackgrounds has dealt
    // with them.
    const tiled::Layer** slot = l.name == "Main" ? &main : l.name == "Front" ? &front : nullptr;
    if (slot == nullptr) continue;
    if (*slot != nullptr) Fail(map.file, "has two layers named '" + l.name + "'");
    *slot = &l;
  }
  if (main == nullptr) Fail(map.file, "has no tile layer named 'Main' (the act's foreground)");
  if (map.width % 8 != 0 || map.height % 8 != 0)
    warnings.Add(map.file,
                 "is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                     " tiles, not a multiple of 8: padded with empty cells to whole chunks");
  // Rounds up, so 20 tiles become 3 chunks and the last 4 columns are empty.
  const int cw = (map.width + 7) / 8, ch = (map.height + 7) / 8;
  const std::vector<MapCell> mainCells =
      LayerCells(map, *main, *tileset, pictureTiles, cw * 8, ch * 8);
  // Declared outside the block because cellSources keeps a pointer to it until PackLayout has run.
  std::vector<MapCell> frontCells;
  std::vector<CellSource> cellSources{
      {&mainCells, 0, SolidityFrom(main->properties, map.file, "layer 'Main'")}};
  if (front != nullptr) {
    frontCells = LayerCells(map, *front, *tileset, pictureTiles, cw * 8, ch * 8);
    for (size_t i = 0; i < frontCells.size(); ++i) {
      if (frontCells[i].used && mainCells[i].used) {
        Fail(map.file, Cell(static_cast<int>(i % (cw * 8)), static_cast<int>(i / (cw * 8))) +
                           " has a tile in both 'Main' and 'Front'; an engine cell holds one tile");
      }
    }
    cellSources.push_back(
        {&frontCells, 1, SolidityFrom(front->properties, map.file, "layer 'Front'")});
  }
  ActFile act;
  act.width = static_cast<uint8_t>(cw);
  act.height = static_cast<uint8_t>(ch);
  // The higher limit of 512 counts the chunks the backgrounds already added, so a stage rich in
  // backgrounds leaves fewer new ones for its acts.
  act.layout = PackLayout(packer, cellSources, cw * 8, ch * 8, rules, 512, map.file, "the stage");
  SetDrawSlotsAndTitle(map, act);
  PlaceObjects(map, act);
  return act;
}

// The act's draw slots, front slot and title, from the map's properties.
void StageBuilder::SetDrawSlotsAndTitle(const tiled::Map& map, ActFile& act) {
  const size_t bgCount = backgrounds.layers.size();
  // The default puts the first two background layers in the second and third place of the stack
  // when they exist, with 9 for an empty slot; one background gives 1, 9, 0, 0. Slot value 0 is
  // used for the last two.
  act.activeLayers = {static_cast<uint8_t>(bgCount >= 1 ? 1 : 9),
                      static_cast<uint8_t>(bgCount >= 2 ? 2 : 9), 0, 0};
  act.frontSlot = 3;
  const auto activeIt = map.properties.find("activeLayers");
  if (activeIt != map.properties.end()) {
    std::istringstream in(activeIt->second);
    std::string item;
    int i = 0;
    while (std::getline(in, item, ',')) {
      // The value stays -1 when the item is not a number, so the range test below refuses it too.
      int v = -1;
      try {
        v = std::stoi(item);
      } catch (...) {
      }
      // Testing the index before the assignment stops a fifth item from being written past the
      // four slots. Too few items are caught after the loop.
      if (i >= 4 || v < 0 || v > 9)
        Fail(map.file, "map property 'activeLayers' is '" + activeIt->second +
                           "'; give four layer numbers 0-9 (9 = empty slot)");
      act.activeLayers[i++] = static_cast<uint8_t>(v);
    }
    if (i != 4)
      Fail(map.file, "map property 'activeLayers' is '" + activeIt->second +
                         "'; give four layer numbers 0-9 (9 = empty slot)");
  }
  act.frontSlot = static_cast<uint8_t>(
      NumberProperty(map.properties, "frontSlot", map.file, "map", 0, 4).value_or(3));
  const auto titleIt = map.properties.find("title");
  act.title = titleIt != map.properties.end() ? titleIt->second : map.file.stem().string();
  // A file name used as the title is put in capitals; a title the author wrote keeps its case.
  if (titleIt == map.properties.end()) {
    for (char& c : act.title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (act.title.size() > 23) {
    warnings.Add(map.file, "the act title '" + act.title + "' is cut to 23 characters");
    act.title.resize(23);
  }
}

// The act's object placements, from the map's object layers.
void StageBuilder::PlaceObjects(const tiled::Map& map, ActFile& act) {
  bool player = false;
  for (const tiled::Layer& l : map.layers) {
    if (l.kind != tiled::LayerKind::kObjects) continue;
    for (const tiled::Object& o : l.objects) {
      // The engine position is the object's centre. Tiled anchors a tile object at its bottom left
      // and other shapes at their top left: a 32 x 32 tile object at (64, 96) has its centre at
      // (80, 80), while a rectangle with the same numbers has it at (80, 112). A point is used as
      // it stands.
      double x = o.x, y = o.y;
      if (o.gid != 0) {
        x += o.width / 2, y -= o.height / 2;
      } else if (!o.point) {
        x += o.width / 2, y += o.height / 2;
      }
      const long px = std::lround(x), py = std::lround(y);
      const std::string where = "object " + std::to_string(o.id) + " at (" + std::to_string(px) +
                                ", " + std::to_string(py) + ")";
      if (o.type.empty())
        Fail(map.file, where + " in layer '" + l.name +
                           "' has no type; give it the name of its script or Player");
      const auto t = types.find(Lower(o.type));
      if (t == types.end())
        Fail(map.file,
             where + ": unknown object type '" + o.type + "' (not a script of this stage)");
      // Tested on use, so a stage may list more scripts than a byte can number as long as the
      // objects placed stay within 255.
      if (t->second > 255)
        Fail(map.file, where + ": object type '" + o.type + "' would be number " +
                           std::to_string(t->second) + "; there are at most 255");
      // CheckMap limits a map to 2,040 tiles each way, so a position inside it is below 32,640 and
      // fits the 16-bit fields. The centre is what counts: an object may stick out over the edge.
      if (px < 0 || py < 0 || px >= map.width * 16 || py >= map.height * 16)
        Fail(map.file, where + " lies outside the map");
      const int value = static_cast<int>(
          NumberProperty(o.properties, "PropertyValue", map.file, where, 0, 255).value_or(0));
      // Type 1 is reserved for the player by ObjectTypeNumbers, so the number is enough to
      // recognise one.
      player = player || t->second == 1;
      act.objects.push_back({static_cast<uint8_t>(t->second), static_cast<uint8_t>(value),
                             static_cast<uint16_t>(px), static_cast<uint16_t>(py)});
    }
  }
  if (act.objects.size() > 1152)
    Fail(map.file,
         "places " + std::to_string(act.objects.size()) + " objects; an act holds at most 1,152");
  // A title, an end screen or a cut scene has no player on purpose: the map says so with the
  // bool property noPlayer.
  const auto meant = map.properties.find("noPlayer");
  if (!player && !(meant != map.properties.end() && meant->second == "true")) {
    warnings.Add(map.file,
                 "places no Player object: the act has no player (no player script runs, "
                 "nothing of it is drawn, and the camera stays at the top left); when that is "
                 "meant, give the map the bool property noPlayer");
  }
}

// "128x128Tiles.bin" from every chunk the layers used, and "StageConfig.bin".
void StageBuilder::BuildChunksAndConfig() {
  // Taken from the packer once the layouts are finished, and includes the empty chunk 0.
  out.chunks = static_cast<int>(packer.chunks.size());
  out.files["128x128Tiles.bin"] = ChunksBytes(packer.chunks);

  StageConfigFile config;
  config.sharedScripts = sources.sharedScripts;
  config.colours = sources.colours;
  config.scripts = sources.scripts;
  config.sounds = sources.sounds;
  out.files["StageConfig.bin"] = StageConfigBytes(config);
}

}  // namespace

// The builder keeps references to both arguments, which is fine for a temporary that is used up
// within this expression. The check comes first because ReadMaps takes the address of the first
// map.
StageBuild BuildStage(const StageSources& sources, Warnings& warnings) {
  if (sources.acts.empty()) throw AuthoringError("a stage needs at least one act map");
  return StageBuilder(sources, warnings).Build();
}

}  // namespace zephrin::authoring
