/*
 * Turns a map saved by Tiled, as XML or JSON and plain or gzip-compressed, into one Map with its
 * tilesets and layers. ReadMap chooses the reader by extension; that reader loads the text through
 * MapText, takes the map's own fields, then the tilesets, which may sit in separate files of
 * either form, and last the layers. Groups are flattened: their children join the same list in
 * document order. Encoded cells of both forms go through DecodeEncoded, and a tile layer is kept
 * only with exactly width x height cells. The code relies on Fail not returning: the lines after a
 * call assume the check passed.
 */
#include "authoring/tiled.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "base/bytes.h"

namespace zephrin::authoring::tiled {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each character adds 6 bits at the low end of `bits`, and a byte is taken as soon as 8 are
// waiting. "AQAAAA==" starts with the values 0 and 16: 12 bits holding 16, shifted right by 4
// gives the byte 1; the rest gives three zero bytes, together the little-endian id 1. Bits left
// over at the end are dropped, and the length is checked by the callee that gets the bytes.
Bytes DecodeBase64(const fs::path& file, const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  Bytes out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // Line breaks and indentation around the data are passed over. The cast matters because
    // isspace is undefined for a negative char.
    if (c == '=' || std::isspace(static_cast<unsigned char>(c))) continue;
    const int v = value(c);
    if (v < 0) Fail(file, "layer data is not valid Base64");
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // `bits` still holds bytes already written above the new one, so the mask is needed; older
      // ones simply shift out of the 32 bits.
      out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
    }
  }
  return out;
}

// zlib and gzip streams both (the window bits ask zlib to tell them apart by their header).
Bytes Inflate(const fs::path& file, const Bytes& in, size_t expected) {
  // Deflate expands at most about 1032 to 1: a layer declared far larger than its data could
  // hold is refused before a buffer of the declared size is made.
  if (expected > in.size() * 1032 + 64)
    Fail(file, "compressed layer data is damaged or of the wrong size");
  Bytes out(expected);
  z_stream z = {};
  if (inflateInit2(&z, 15 + 32) != Z_OK) Fail(file, "cannot start zlib");
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // The whole stream must end within a buffer of exactly the declared size. A longer stream does
  // not reach Z_STREAM_END, and a shorter one reaches it with too few bytes, so both conditions
  // are tested below.
  const int rc = inflate(&z, Z_FINISH);
  const size_t produced = out.size() - z.avail_out;
  // Freed before the check, because Fail leaves the function and would skip it.
  inflateEnd(&z);
  if (rc != Z_STREAM_END || produced != expected)
    Fail(file, "compressed layer data is damaged or of the wrong size");
  return out;
}

// Four bytes per cell, lowest first. The exact size check keeps the loop inside the buffer. Ids
// are passed on whole, with the flip flags Tiled keeps in the top bits: 01 00 00 80 becomes
// 0x80000001, tile 1 flipped left to right.
std::vector<uint32_t> GidsFromBytes(const fs::path& file, const Bytes& b, size_t cells) {
  if (b.size() != cells * 4)
    Fail(file, "layer data holds " + std::to_string(b.size() / 4) + " cells, expected " +
                   std::to_string(cells));
  std::vector<uint32_t> out(cells);
  for (size_t i = 0; i < cells; ++i) {
    out[i] = base::Get32LE(&b[i * 4]);
  }
  return out;
}

// Gives the cells of one layer as global tile ids, from CSV text or from Base64 with or without
// compression. `where` names the layer in messages. The caller has already bounded `cells`, which
// sizes the buffers made here.
std::vector<uint32_t> DecodeEncoded(const fs::path& file, const std::string& encoding,
                                    const std::string& compression, const std::string& text,
                                    size_t cells, const std::string& where) {
  if (encoding == "csv") {
    std::vector<uint32_t> out;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, ',')) {
      const size_t a = field.find_first_not_of(" \t\r\n");
      // A field of white space alone is no cell, so a comma at the end of the last row does no
      // harm. In "1,2,\n3,4\n" the third field is "\n3", which is trimmed to "3".
      if (a == std::string::npos) continue;
      try {
        // An unsigned read is needed because flip flags make ids larger than an int holds: tile 1
        // flipped left to right is 2147483649. stoul stops at the first character that is no
        // digit, so the line break after the last number needs no trimming.
        out.push_back(static_cast<uint32_t>(std::stoul(field.substr(a))));
      } catch (...) {
        Fail(file, where + ": CSV layer data holds '" + field.substr(a) + "'");
      }
    }
    // Skipped fields show up here: "1,,2" for three cells yields two and is refused instead of
    // shifting the rest of the layer.
    if (out.size() != cells)
      Fail(file, where + ": layer data holds " + std::to_string(out.size()) + " cells, expected " +
                     std::to_string(cells));
    return out;
  }
  if (encoding != "base64")
    Fail(file,
         where + ": layer data encoding '" + encoding + "' is not supported (use CSV or Base64)");
  Bytes raw = DecodeBase64(file, text);
  if (compression == "zlib" || compression == "gzip") {
    // Four bytes per cell is the inflated size: a 20 x 15 layer must give exactly 1,200 bytes.
    // Without compression the decoded bytes go straight to GidsFromBytes, which makes the same
    // demand.
    raw = Inflate(file, raw, cells * 4);
  } else if (!compression.empty()) {
    Fail(file, where + ": layer data compression '" + compression +
                   "' is not supported (use zlib, gzip or none)");
  }
  return GidsFromBytes(file, raw, cells);
}

// Declared ahead of its definition, like ReadJsonTileset below, because ReadTmx also follows
// references to JSON tilesets.
json LoadJson(const fs::path& path);

// The most a gzip-compressed map may inflate to: no map is this large, and a small file that
// inflates without end (a "zip bomb") stops here.
constexpr size_t kMaxMapText = size_t{64} << 20;

// The file's text; a ".gz" file (Tiled can save maps gzip-compressed) is inflated first.
std::string MapText(const fs::path& path) {
  // Only the last extension decides, in any letter case; the content is not examined. Tileset
  // files come through here as well, by way of LoadXml and LoadJson.
  if (Lower(path.extension().string()) != ".gz") return ReadText(path);
  const Bytes packed = ReadBytes(path);
  Bytes out;
  z_stream z = {};
  if (inflateInit2(&z, 15 + 32) != Z_OK) Fail(path, "cannot start zlib");
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  int rc = Z_OK;
  bool tooLarge = false;
  uint8_t buffer[65536];
  // All input is handed over at once and the output collected in pieces of 64 KiB, since the final
  // size is not known beforehand. A complete stream leaves the loop with Z_STREAM_END. A truncated
  // one leaves it too: when no progress is possible inflate returns Z_BUF_ERROR, so the loop
  // cannot spin.
  while (rc == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    // Checked after each piece, so `out` passes the limit by no more than one buffer. The error
    // code merely stops the loop; `tooLarge` is what selects the right message afterwards.
    if (rc == Z_OK && out.size() > kMaxMapText) tooLarge = true, rc = Z_MEM_ERROR;
  }
  inflateEnd(&z);
  if (tooLarge) {
    Fail(path, "inflates to more than " + std::to_string(kMaxMapText >> 20) +
                   " MiB, more than any map needs: refused");
  }
  if (rc != Z_STREAM_END) Fail(path, "is not a readable gzip file");
  return std::string(out.begin(), out.end());
}
void ReadJsonTileset(const json& ts, const fs::path& file, Tileset& out);

// Layers larger than any stage could hold are refused before their cells are read.
void CheckLayerSize(const fs::path& file, const std::string& where, const Layer& layer) {
  // The bound limits memory before any cell is read: 4096 x 4096 is 16,777,216 cells, or 64 MiB of
  // ids. Negative sizes must stop here because the callers convert the product to size_t, where
  // they would become enormous. The 2,040 in the message is 255 chunks of 8 cells.
  if (layer.width < 0 || layer.height < 0 || layer.width > 4096 || layer.height > 4096) {
    Fail(file, where + ": " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                   " cells; a stage layer has at most 2,040 x 2,040");
  }
}

// ---- TMX / TSX ----

Properties XmlProperties(const pugi::xml_node& node) {
  // Values stay text whatever type Tiled gives them. A node without properties yields an empty
  // result, and a repeated name keeps its last value.
  Properties p;
  for (const pugi::xml_node& prop : node.child("properties").children("property")) {
    const pugi::xml_attribute value = prop.attribute("value");
    // Tiled stores a string with line breaks as the element's text instead of a value attribute.
    p[prop.attribute("name").as_string()] = value ? value.as_string() : prop.child_value();
  }
  return p;
}

// The document keeps its own copy of the text, so `text` may go. Nodes are only handles into the
// document: callers must hold it in a variable for as long as they read nodes.
pugi::xml_document LoadXml(const fs::path& path) {
  pugi::xml_document doc;
  const std::string text = MapText(path);
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    // The offset is turned into a line for the author.
    const long line =
        1 +
        std::count(text.begin(), text.begin() + std::min<ptrdiff_t>(r.offset, text.size()), '\n');
    Fail(path.string() + ":" + std::to_string(line),
         std::string("not well-formed XML: ") + r.description());
  }
  return doc;
}

// `file` is the tileset's own file or, for a tileset embedded in a map, the map; the picture's
// path is relative to it. Missing numbers become 0. firstGid is left to the caller, since it
// belongs to the map and not to the tileset.
void ReadXmlTileset(const pugi::xml_node& ts, const fs::path& file, Tileset& out) {
  out.file = file;
  out.name = ts.attribute("name").as_string();
  out.tileWidth = ts.attribute("tilewidth").as_int();
  out.tileHeight = ts.attribute("tileheight").as_int();
  out.margin = ts.attribute("margin").as_int();
  out.spacing = ts.attribute("spacing").as_int();
  out.columns = ts.attribute("columns").as_int();
  out.tileCount = ts.attribute("tilecount").as_int();
  out.properties = XmlProperties(ts);
  // A tileset without a picture of its own leaves the image fields at their defaults.
  if (const pugi::xml_node image = ts.child("image")) {
    out.image = file.parent_path() / image.attribute("source").as_string();
    out.imageWidth = image.attribute("width").as_int();
    out.imageHeight = image.attribute("height").as_int();
  }
  for (const pugi::xml_node& tile : ts.children("tile")) {
    Properties p = XmlProperties(tile);
    if (!p.empty()) out.tileProperties[tile.attribute("id").as_int()] = std::move(p);
  }
}

// A map's external tileset that is not there: named with the map that names it.
void NeedTileset(const fs::path& map, const fs::path& tileset) {
  // With an error code, a path that cannot be examined counts as missing instead of raising a
  // filesystem exception.
  std::error_code ec;
  if (!fs::exists(tileset, ec)) {
    Fail(map, "its tileset " + tileset.lexically_normal().string() + " does not exist");
  }
}

Tileset ReadTsx(const fs::path& path) {
  const pugi::xml_document doc = LoadXml(path);
  const pugi::xml_node ts = doc.child("tileset");
  if (!ts) Fail(path, "is not a Tiled tileset (no <tileset> element)");
  Tileset out;
  ReadXmlTileset(ts, path, out);
  return out;
}

Object XmlObject(const pugi::xml_node& o) {
  Object out;
  out.id = o.attribute("id").as_int();
  out.name = o.attribute("name").as_string();
  // Tiled writes an object's type under either attribute name. `type` wins when present, even if
  // empty.
  out.type =
      o.attribute("type") ? o.attribute("type").as_string() : o.attribute("class").as_string();
  out.x = o.attribute("x").as_double();
  out.y = o.attribute("y").as_double();
  out.width = o.attribute("width").as_double();
  out.height = o.attribute("height").as_double();
  // Read wide and cut to 32 bits, so a tile object's flip flags in the top bits survive.
  out.gid = static_cast<uint32_t>(o.attribute("gid").as_ullong());
  // For a point or an ellipse the mere presence of the empty child element is the value.
  out.point = static_cast<bool>(o.child("point"));
  out.ellipse = static_cast<bool>(o.child("ellipse"));
  out.properties = XmlProperties(o);
  return out;
}

// Recurses into groups and appends to the one list in `map`. `ignored` carries a group's "ignore"
// property down to everything inside it. ReadJsonLayers follows the same steps for JSON, so a rule
// changed in one has to be changed in the other.
void ReadXmlLayers(const pugi::xml_node& parent, const fs::path& file, Map& map, bool ignored) {
  for (const pugi::xml_node& node : parent.children()) {
    const std::string tag = node.name();
    // The map's and groups' other children, such as properties and tilesets, are no layers.
    if (tag != "layer" && tag != "objectgroup" && tag != "imagelayer" && tag != "group") continue;
    Layer layer;
    layer.name = node.attribute("name").as_string();
    layer.properties = XmlProperties(node);
    layer.parallaxX = node.attribute("parallaxx").as_double(1.0);
    layer.parallaxY = node.attribute("parallaxy").as_double(1.0);
    layer.offsetX = node.attribute("offsetx").as_double();
    layer.offsetY = node.attribute("offsety").as_double();
    // Settled before the group branch so that a group can hand it down. A layer inside an ignored
    // group cannot switch itself back on with a "false".
    const bool skip = ignored || layer.properties["ignore"] == "true";
    if (tag == "group") {
      ReadXmlLayers(node, file, map, skip);
      continue;
    }
    // Skipping comes before size and data are looked at, so an ignored layer may use an encoding
    // or size that would otherwise be refused.
    if (skip) continue;
    const std::string where = "layer '" + layer.name + "'";
    if (tag == "layer") {
      layer.width = node.attribute("width").as_int();
      layer.height = node.attribute("height").as_int();
      CheckLayerSize(file, where, layer);
      const pugi::xml_node data = node.child("data");
      if (data.child("chunk"))
        Fail(file, where + ": chunked layer data (an infinite map) is not supported");
      const size_t cells = static_cast<size_t>(layer.width) * layer.height;
      const std::string encoding = data.attribute("encoding").as_string();
      // Without an encoding each cell is a <tile> element. An empty cell has no gid attribute and
      // reads as 0, so it still counts towards the total.
      if (encoding.empty()) {
        for (const pugi::xml_node& tile : data.children("tile"))
          layer.gids.push_back(static_cast<uint32_t>(tile.attribute("gid").as_ullong()));
        if (layer.gids.size() != cells)
          Fail(file, where + ": layer data holds " + std::to_string(layer.gids.size()) +
                         " cells, expected " + std::to_string(cells));
      } else {
        layer.gids = DecodeEncoded(file, encoding, data.attribute("compression").as_string(),
                                   data.child_value(), cells, where);
      }
    } else if (tag == "objectgroup") {
      layer.kind = LayerKind::kObjects;
      for (const pugi::xml_node& o : node.children("object")) layer.objects.push_back(XmlObject(o));
    } else {
      // An image layer keeps its place in the order, its name, properties, parallax and offset.
      // Its picture is not read.
      layer.kind = LayerKind::kImage;
    }
    map.layers.push_back(std::move(layer));
  }
}

Map ReadTmx(const fs::path& path) {
  const pugi::xml_document doc = LoadXml(path);
  const pugi::xml_node m = doc.child("map");
  if (!m) Fail(path, "is not a Tiled map (no <map> element)");
  Map map;
  map.file = path;
  map.orientation = m.attribute("orientation").as_string();
  map.width = m.attribute("width").as_int();
  map.height = m.attribute("height").as_int();
  map.tileWidth = m.attribute("tilewidth").as_int();
  map.tileHeight = m.attribute("tileheight").as_int();
  map.infinite = m.attribute("infinite").as_int() != 0;
  map.properties = XmlProperties(m);
  for (const pugi::xml_node& ts : m.children("tileset")) {
    Tileset t;
    if (const pugi::xml_attribute source = ts.attribute("source")) {
      // References are relative to the map's folder, not to the working directory.
      const fs::path tsPath = path.parent_path() / source.as_string();
      NeedTileset(path, tsPath);
      const std::string ext = Lower(tsPath.extension().string());
      if (ext == ".json" || ext == ".tsj") {
        ReadJsonTileset(LoadJson(tsPath), tsPath, t);
      } else {
        t = ReadTsx(tsPath);
      }
    } else {
      ReadXmlTileset(ts, path, t);
    }
    // Set last, because ReadTsx's result replaces `t` whole. The number comes from the map's
    // reference, as one tileset file can start at different ids in different maps.
    t.firstGid = ts.attribute("firstgid").as_uint(1);
    map.tilesets.push_back(std::move(t));
  }
  // An infinite map keeps its flag and gets no layers, leaving it to the caller to judge. The
  // chunk check in the layer reader covers a map that holds chunks without the flag.
  if (!map.infinite) ReadXmlLayers(m, path, map, false);
  return map;
}

// ---- JSON ----

// A whole number. The JSON library turns a fractional number into an integer type with a plain
// cast, which is undefined beyond the type's range (1e30 as a tile id): such a value is refused
// as a value of the wrong kind instead.
template <typename T>
T Whole(const json& v, const char* key) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // For a uint32_t, 3.0 passes and becomes 3, while 1e30 exceeds 4294967295 and is refused.
    // Written as a negation, the test would refuse a NaN too, since comparisons with it are false.
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())))
      throw json::type_error::create(
          302, std::string("\"") + key + "\" is out of range: " + v.dump(), nullptr);
  }
  return v.get<T>();
}

// A whole-number field, or `fallback` when the field is missing.
template <typename T>
T WholeValue(const json& node, const char* key, T fallback) {
  if (!node.is_object()) return node.value(key, fallback);  // throws, naming the kind
  const auto it = node.find(key);
  // The fallback's type selects T: 0 reads an int, 0u an unsigned number. A field that is present
  // but null is not missing, and throws in Whole.
  return it == node.end() ? fallback : Whole<T>(*it, key);
}

// Brings typed JSON values to the text form the XML reader produces, so users of Properties need
// not know the source: true becomes "true" and 5 becomes "5".
Properties JsonProperties(const json& node) {
  Properties p;
  if (!node.contains("properties") || !node["properties"].is_array()) return p;
  for (const json& prop : node["properties"]) {
    const std::string name = prop.value("name", "");
    const json& v = prop.contains("value") ? prop["value"] : json();
    if (v.is_string()) {
      p[name] = v.get<std::string>();
    } else if (v.is_boolean()) {
      p[name] = v.get<bool>() ? "true" : "false";
    } else if (v.is_number_integer()) {
      // Must come before the is_number branch, which accepts integers too: the stream there writes
      // six significant digits, turning 1234567 into 1.23457e+06.
      p[name] = std::to_string(v.get<long long>());
    } else if (v.is_number()) {
      std::ostringstream s;
      s << v.get<double>();
      p[name] = s.str();
    } else {
      // Objects, arrays and null are kept as JSON text. A property without a value becomes "null".
      p[name] = v.dump();
    }
  }
  return p;
}

// Only syntax errors are reported here. A value of the wrong kind throws later, while fields are
// read, and is caught in ReadJsonMap or ReadMap.
json LoadJson(const fs::path& path) {
  const std::string text = MapText(path);
  try {
    return json::parse(text);
  } catch (const json::exception& e) {  // syntax errors and numbers out of range
    FailJson(path, e);
  }
}

// Lets the JSON library's exceptions through, so it has to be called beneath a handler for them.
// As in the XML reader, `file` is the base for the picture's path and the caller sets firstGid.
void ReadJsonTileset(const json& ts, const fs::path& file, Tileset& out) {
  out.file = file;
  out.name = ts.value("name", "");
  out.tileWidth = WholeValue(ts, "tilewidth", 0);
  out.tileHeight = WholeValue(ts, "tileheight", 0);
  out.margin = WholeValue(ts, "margin", 0);
  out.spacing = WholeValue(ts, "spacing", 0);
  out.columns = WholeValue(ts, "columns", 0);
  out.tileCount = WholeValue(ts, "tilecount", 0);
  out.properties = JsonProperties(ts);
  if (ts.contains("image")) {
    out.image = file.parent_path() / ts.value("image", "");
    out.imageWidth = WholeValue(ts, "imagewidth", 0);
    out.imageHeight = WholeValue(ts, "imageheight", 0);
  }
  if (ts.contains("tiles")) {
    for (const json& tile : ts["tiles"]) {
      Properties p = JsonProperties(tile);
      // Only tiles that have properties get an entry, so a lookup must allow for a missing id.
      if (!p.empty()) out.tileProperties[WholeValue(tile, "id", 0)] = std::move(p);
    }
  }
}

void ReadJsonLayers(const json& layers, const fs::path& file, Map& map, bool ignored) {
  for (const json& node : layers) {
    Layer layer;
    layer.name = node.value("name", "");
    layer.properties = JsonProperties(node);
    layer.parallaxX = node.value("parallaxx", 1.0);
    layer.parallaxY = node.value("parallaxy", 1.0);
    layer.offsetX = node.value("offsetx", 0.0);
    layer.offsetY = node.value("offsety", 0.0);
    const std::string type = node.value("type", "");
    const bool skip = ignored || layer.properties["ignore"] == "true";
    if (type == "group") {
      if (node.contains("layers")) ReadJsonLayers(node["layers"], file, map, skip);
      continue;
    }
    if (skip) continue;
    const std::string where = "layer '" + layer.name + "'";
    if (type == "tilelayer") {
      if (node.contains("chunks"))
        Fail(file, where + ": chunked layer data (an infinite map) is not supported");
      layer.width = WholeValue(node, "width", 0);
      layer.height = WholeValue(node, "height", 0);
      CheckLayerSize(file, where, layer);
      const size_t cells = static_cast<size_t>(layer.width) * layer.height;
      // value(), not operator[]: a const json's operator[] on a missing key reads past the map.
      const json data = node.value("data", json());
      // An array holds the ids themselves; a string holds encoded text. Missing data is null, for
      // which get<std::string>() throws, and ReadJsonMap reports that as unexpected content.
      if (data.is_array()) {
        for (const json& v : data) layer.gids.push_back(Whole<uint32_t>(v, "data"));
        if (layer.gids.size() != cells)
          Fail(file, where + ": layer data holds " + std::to_string(layer.gids.size()) +
                         " cells, expected " + std::to_string(cells));
      } else {
        layer.gids =
            DecodeEncoded(file, node.value("encoding", "base64"), node.value("compression", ""),
                          data.get<std::string>(), cells, where);
      }
    } else if (type == "objectgroup") {
      layer.kind = LayerKind::kObjects;
      for (const json& o : node.value("objects", json::array())) {
        Object obj;
        obj.id = WholeValue(o, "id", 0);
        obj.name = o.value("name", "");
        obj.type = o.contains("type") ? o.value("type", "") : o.value("class", "");
        obj.x = o.value("x", 0.0);
        obj.y = o.value("y", 0.0);
        obj.width = o.value("width", 0.0);
        obj.height = o.value("height", 0.0);
        // The unsigned fallback makes this an unsigned read, which ids with flip flags such as
        // 0x80000001 need.
        obj.gid = WholeValue(o, "gid", 0u);
        obj.point = o.value("point", false);
        obj.ellipse = o.value("ellipse", false);
        obj.properties = JsonProperties(o);
        layer.objects.push_back(std::move(obj));
      }
    } else {
      layer.kind = LayerKind::kImage;
    }
    map.layers.push_back(std::move(layer));
  }
}

Map ReadJsonMap(const fs::path& path) {
  // Outside the try below, since LoadJson reports its own errors.
  const json m = LoadJson(path);
  // Checked by hand: value() throws on a "type" that is not a string, before the try below.
  const auto type = m.is_object() ? m.find("type") : m.end();
  if (type == m.end() || !type->is_string() || *type != "map")
    Fail(path, "is not a Tiled JSON map (no \"type\": \"map\")");
  Map map;
  map.file = path;
  // Guards every field read from here on, including those in the tileset and layer readers, so a
  // value of the wrong kind is reported with the map's name.
  try {
    map.orientation = m.value("orientation", "");
    map.width = WholeValue(m, "width", 0);
    map.height = WholeValue(m, "height", 0);
    map.tileWidth = WholeValue(m, "tilewidth", 0);
    map.tileHeight = WholeValue(m, "tileheight", 0);
    map.infinite = m.value("infinite", false);
    map.properties = JsonProperties(m);
    for (const json& ts : m.value("tilesets", json::array())) {
      Tileset t;
      if (ts.contains("source")) {
        const fs::path tsPath = path.parent_path() / ts.value("source", "");
        NeedTileset(path, tsPath);
        const std::string ext = Lower(tsPath.extension().string());
        // Only .tsx is taken as XML here, and other extensions as JSON. ReadTmx does the reverse:
        // .json and .tsj are JSON there, the rest XML.
        if (ext == ".tsx") {
          t = ReadTsx(tsPath);
        } else {
          ReadJsonTileset(LoadJson(tsPath), tsPath, t);
        }
      } else {
        ReadJsonTileset(ts, path, t);
      }
      // After the tileset is read, for ReadTsx's result would overwrite it.
      t.firstGid = WholeValue(ts, "firstgid", 1u);
      map.tilesets.push_back(std::move(t));
    }
    if (!map.infinite) ReadJsonLayers(m.value("layers", json::array()), path, map, false);
  } catch (const json::exception& e) {
    Fail(path, std::string("unexpected content: ") + e.what());
  }
  return map;
}

}  // namespace

Map ReadMap(const fs::path& path) {
  fs::path inner = path;
  // Only the extension beneath ".gz" is wanted: "act.tmx.gz" gives "act.tmx" and so ".tmx". The
  // readers get the full `path`, because MapText needs the ".gz" to know that it must inflate.
  if (Lower(inner.extension().string()) == ".gz") inner = inner.stem();
  const std::string ext = Lower(inner.extension().string());
  if (ext == ".tmx") {
    // A TMX map may name a JSON tileset, whose values are read with the JSON library's checks.
    try {
      return ReadTmx(path);
    } catch (const json::exception& e) {
      Fail(path, std::string("unexpected content in a tileset: ") + e.what());
    }
  }
  if (ext == ".json" || ext == ".tmj") return ReadJsonMap(path);
  Fail(path, "is not a Tiled map (expected .tmx, .json or .tmj, or one of them gzip-compressed)");
}

}  // namespace zephrin::authoring::tiled
