// The asset builders: palette, sprites, tiles, stage, config, anim, render-act, build, new. Each
// reads the files authors make (PNG, Tiled maps, JSON) through the authoring library, prints
// "FILE: message" and exits with status 1 on bad input, and writes every output complete or not
// at all.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "authoring/json_formats.h"
#include "authoring/palette_files.h"
#include "authoring/project.h"
#include "authoring/render_act.h"
#include "authoring/sprites.h"
#include "authoring/stage_build.h"
#include "authoring/tiled_project.h"
#include "authoring/tiles.h"
#include "tool.h"

namespace zephrin::tool {
namespace fs = std::filesystem;
using namespace zephrin::authoring;

namespace {

// One option of a command: `valueName` (DIR, FILE, N) for one that takes a value, nullptr for a
// flag; `many`: it may be given again, each value kept.
struct OptionForm {
  const char* name;
  const char* valueName;
  // Lines after the first carry no indentation of their own; CommandParser::Help indents them to
  // the help column.
  const char* help;
  bool many = false;
};

// A command's arguments and its --help: the synopsis after "zephrin-tool NAME", what it does,
// its options, its examples.
struct CommandForm {
  const char* name;
  // Printed as it stands after the program and command name, so further lines bring their own
  // indentation.
  const char* synopsis;
  const char* about;
  std::vector<OptionForm> options;
  const char* examples;
};

// What the command line held, by option name, and the words that are no option.
struct Options {
  std::vector<std::string> positional;
  // Holds just the options that were on the command line, so a missing key means not given.
  std::map<std::string, std::string> values;
  std::map<std::string, std::vector<std::string>> many;
  // ReadOptions makes an entry for each flag of the form, false until the parser sets it.
  std::map<std::string, bool> flags;

  // Names are looked up with their dashes, exactly as the form spells them; a name the form lacks
  // reads as false.
  bool Flag(const std::string& name) const {
    const auto it = flags.find(name);
    return it != flags.end() && it->second;
  }
  // The value of an option given once (the last, when given again); `fallback` when not given.
  std::string Value(const std::string& name, const std::string& fallback = "") const {
    // The fallback stands in for an absent option only; one given an empty word returns that empty
    // word.
    const auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
  }
  std::vector<std::string> All(const std::string& name) const {
    const auto it = many.find(name);
    return it == many.end() ? std::vector<std::string>() : it->second;
  }
};

// Reads `args` as `form` describes; kGoOn, or the exit status after the help or a mistake.
int ReadOptions(const CommandForm& form, const Args& args, Options& out) {
  app::CommandParser p(std::string("zephrin-tool ") + form.name, form.synopsis, form.about);
  // The parser fills these as it reads; an option's value counts only when it was given.
  std::map<std::string, std::string> values;
  // The parser keeps references to these map elements until it has read the arguments. That works
  // because std::map does not move its elements when later options are inserted; a container that
  // relocates them would leave the parser writing to dead memory.
  for (const OptionForm& o : form.options) {
    if (o.valueName == nullptr) {
      p.Flag(o.name, out.flags[o.name], o.help);
    } else if (o.many) {
      p.Values(o.name, out.many[o.name], o.valueName, o.help);
    } else {
      p.Value(o.name, values[o.name], o.valueName, o.help);
    }
  }
  p.Footer(form.examples);
  // Help and mistakes both end here with their exit status, which the commands return unchanged
  // before doing any work.
  if (const int status = ReadArgs(p, form.name, args, out.positional); status != kGoOn) {
    return status;
  }
  // Options left out still have an empty entry in the local map. Copying just the given ones is
  // what lets Options::Value tell "absent" from "given" and use its fallback, such as 1-127 for
  // --colours.
  for (const auto& [name, value] : values) {
    if (p.Given(name)) out.values[name] = value;
  }
  return kGoOn;
}

// Runs a tool body: bad input is reported as "zephrin-tool: FILE: message" with status 1,
// warnings are printed after the work.
int Guard(const std::function<int(Warnings&)>& body) {
  Warnings warnings;
  int status = 1;
  try {
    status = body(warnings);
  } catch (const AuthoringError& e) {
    // Warnings gathered before the failure are printed first, so the error itself is the last
    // line.
    for (const std::string& w : warnings.lines) std::fprintf(stderr, "warning: %s\n", w.c_str());
    std::fprintf(stderr, "zephrin-tool: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zephrin-tool: %s\n", e.what());
    return 1;
  }
  for (const std::string& w : warnings.lines) std::fprintf(stderr, "warning: %s\n", w.c_str());
  return status;
}

// An absent or empty option gives the fallback. std::stoi throws both for a word that does not
// start with a number and for one too large for an int, and both become an AuthoringError naming
// the option, which Guard prints; callers must therefore be inside Guard. No range is checked
// here, so negative numbers reach the caller.
int IntOption(const Options& o, const std::string& name, int fallback) {
  const std::string v = o.Value(name);
  if (v.empty()) return fallback;
  try {
    return std::stoi(v);
  } catch (...) {
    throw AuthoringError(name + ": '" + v + "' is not a number");
  }
}

// The forms serve two purposes: ReadOptions registers the options from them, and Help prints their
// texts. The commands look options up by the same strings, so renaming one here means changing its
// Value, All or Flag calls too.
const CommandForm kPalette{
    "palette",
    "IN OUT [--cell N]",
    "Converts a palette between the engine's 768-byte .act, a GIMP palette .gpl and a PNG swatch\n"
    "(the formats are picked by the file extensions).",
    {{"--cell", "N",
      "a swatch read: one entry per N x N cell, left to right, top to bottom\n"
      "(default: 16 x 16 cells for a square picture wider than 16 pixels, else\n"
      "one entry per pixel); written: 16 entries wide, cells of N pixels (16)"}},
    "example: zephrin-tool palette palette.gpl Data/Palettes/MasterPalette.act"};

// Nothing in a form marks an option as required; SpritesCommand itself refuses a missing
// --palette. The defaults named in these texts are likewise set in the command, so the two must be
// kept in step.
const CommandForm kSprites{
    "sprites",
    "OUT.gif PICTURE.png... --palette FILE [--colours FIRST-LAST]\n"
    "                            [--places OUT.json] [--width N]",
    "Turns RGBA PNG pictures into one GIF sprite sheet of palette indexes: a colour of the "
    "palette\n"
    "takes its entry, any other the nearest entry of FIRST-LAST with a warning naming the colour\n"
    "and where it is; transparent pixels become 0. Several pictures are packed left to right in\n"
    "rows of at most N pixels.",
    {{"--palette", "FILE", "the palette (.act, .gpl or a PNG swatch); needed"},
     {"--colours", "FIRST-LAST", "the entries other colours may take (default 1-127)"},
     {"--places", "OUT.json", "write where each picture landed"},
     {"--width", "N", "the widest row in pixels (default 1024)"}},
    "example: zephrin-tool sprites Data/Sprites/Items.gif ring.png spring.png --palette "
    "palette.gpl\n"
    "         --places items.json"};

// The collision defaults chain: plane B falls back to plane A's picture, and plane A to the
// tileset, as TilesCommand resolves them.
const CommandForm kTiles{
    "tiles",
    "TILESET.png OUTDIR [--collision A.png] [--collision-b B.png]\n"
    "                          [--overrides FILE.json] [--margin N] [--spacing N]",
    "Writes OUTDIR/16x16Tiles.gif and OUTDIR/CollisionMasks.bin from a PNG of 16 x 16 tiles (at\n"
    "most 1,023 tiles and 127 colours; picture tile n becomes the engine's tile n + 1, tile 0 is\n"
    "kept empty). Collision pictures are laid out like the tileset, solid where alpha >= 128.",
    {{"--collision", "A.png", "plane A's collision picture (default: the tileset itself)"},
     {"--collision-b", "B.png", "plane B's (default: plane A's)"},
     {"--overrides", "FILE.json",
      "a JSON object of picture tile number to {\"angleTop\", \"angleBottom\",\n"
      "\"angleLeft\", \"angleRight\": 0-255, \"shape\": \"floor\" or \"roof\"}"},
     {"--margin", "N", "pixels around the tileset's edge (default 0)"},
     {"--spacing", "N", "pixels between its tiles (default 0)"}},
    "example: zephrin-tool tiles art/tiles.png build/Data/Stages/Field --collision art/solid.png"};

// The trailing true makes --script and --sound repeatable, which puts their values in
// Options::many, read with All; looking them up with Value would find nothing.
const CommandForm kStage{
    "stage",
    "OUTDIR [ACT=]MAP... [--config GAME.json] [--script NAME]...\n"
    "                          [--sound NAME]... [--no-shared-scripts] [--colours FILE]\n"
    "                          [--collision A.png] [--collision-b B.png] [--backgrounds MAP]",
    "Builds a stage folder from Tiled maps (.tmx or .json): 16x16Tiles.gif, CollisionMasks.bin,\n"
    "128x128Tiles.bin, Backgrounds.bin, StageConfig.bin and one Act*.bin per map (acts 1, 2, ...\n"
    "in order, or as given by ACT=). The map conventions are in docs/tools.md.",
    {{"--config", "GAME.json", "the game configuration whose object scripts come first"},
     {"--script", "NAME", "one of the stage's own object scripts (again for more)", true},
     {"--sound", "NAME", "one of the stage's own sound effects (again for more)", true},
     {"--no-shared-scripts", nullptr, "compile no object scripts of --config first"},
     {"--colours", "FILE", "a palette whose first 32 colours are entries 96-127"},
     {"--collision", "A.png", "plane A's collision picture (default: the tileset itself)"},
     {"--collision-b", "B.png", "plane B's (with --collision; default: plane A's)"},
     {"--backgrounds", "MAP",
      "the map whose background layers become Backgrounds.bin (default: the\n"
      "first act's)"}},
    "example: zephrin-tool stage build/Data/Stages/Field maps/field1.tmx 2=maps/field2.json\n"
    "         --config game.json --script Spring.txt"};

// The second synopsis line repeats the program name because Help puts it only before the first.
const CommandForm kConfig{
    "config",
    "GAME.json OUT.bin\n       zephrin-tool config --to-json GameConfig.bin OUT.json",
    "Writes Data/Game/GameConfig.bin from JSON (title, subtitle, description, scripts, globals,\n"
    "sounds, players, stages with the lists presentation, regular, special, bonus), or the JSON\n"
    "of an existing file.",
    {{"--to-json", nullptr, "read a GameConfig.bin and write its JSON"}},
    "example: zephrin-tool config game.json build/Data/Game/GameConfig.bin"};

const CommandForm kAnim{
    "anim",
    "HERO.json OUT.ani\n       zephrin-tool anim --to-json Hero.ani OUT.json",
    "Writes a character animation file from JSON (sheets, animations with speed, loop and frames,\n"
    "hitboxes), or the JSON of an existing file.",
    {{"--to-json", nullptr, "read an animation file and write its JSON"}},
    "example: zephrin-tool anim anim/hero.json build/Data/Animations/Hero.ani"};

// RenderActCommand also takes a, b, 0 and 1 for the plane, though the help names just A and B.
const CommandForm kRenderAct{
    "render-act",
    "GAMEDIR FOLDER ACT OUT.png [--collision A|B] [--angles] [--objects]",
    "Draws one act of a game folder whole: every draw slot's layer over the act's size, in slot\n"
    "order.",
    {{"--collision", "A|B", "shade plane A's or B's masks (red: solid, yellow: from above only)"},
     {"--angles", nullptr, "draw each surface's direction"},
     {"--objects", nullptr, "mark the placements (a square at the player's start)"}},
    "example: zephrin-tool render-act build Field 1 field1.png --collision A --objects"};

// --pack and the manifest's "pack" add up, so neither can switch the other off, whereas --web
// takes the place of the manifest's folder.
const CommandForm kBuild{
    "build",
    "[PROJECT] [--all] [--pack] [--no-check] [--web OUT_DIR]",
    "Builds the game folder a project's manifest (PROJECT/zephrin.json, default the current\n"
    "folder) describes, rebuilding only the outputs whose sources changed, then runs check on\n"
    "it. \"pack\": true in the manifest packs as --pack does; \"web\": \"OUT_DIR\" (relative to\n"
    "it) writes the web page as --web does; \"web\": {\"folder\": \"OUT_DIR\", \"touchControls\":\n"
    "false} writes it without on-screen controls.",
    {{"--all", nullptr, "rebuild everything"},
     {"--pack", nullptr, "also write Data.bin (taken back when check finds problems)"},
     {"--no-check", nullptr, "leave out the check"},
     {"--web", "OUT_DIR", "then write the game's web page there, as zephrin-tool export web does"}},
    "example: zephrin-tool build mygame --web mygame/web"};

// With no options of its own, the command still answers --help, since the parser handles that
// itself.
const CommandForm kNew{
    "new",
    "DIR",
    "Writes a starter project into DIR: a manifest, a palette, a tileset, a Tiled map, a player\n"
    "with its animation and script. `zephrin-tool build DIR` turns it into a game that starts at\n"
    "once.",
    {},
    "example: zephrin-tool new mygame && zephrin-tool build mygame"};

const CommandForm kTiledProject{
    "tiled-project",
    "[PROJECT] [--out NAME.tiled-project]",
    "Writes a Tiled project for PROJECT (its folder or its manifest; default: the current\n"
    "folder) and objecttypes.xml beside it, both inside the project folder. Open it in Tiled\n"
    "(File > Open File or Project) and every object type the maps may place (Player and each\n"
    "script the game configuration and the stages name) is in the object's Type list (Class\n"
    "from Tiled 1.9), with its PropertyValue field.",
    {{"--out", "NAME.tiled-project", "the project's file name (default: the folder's name)"}},
    "example: zephrin-tool tiled-project mygame"};

}  // namespace

int TiledProjectCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kTiledProject, args, o); status != kGoOn) return status;
  if (o.positional.size() > 1)
    return UsageError("usage: tiled-project [PROJECT] [--out NAME] (try tiled-project --help)");
  // Without a word the project is the current folder, as in BuildCommand.
  const fs::path project = o.positional.empty() ? fs::path(".") : fs::path(o.positional[0]);
  return Guard([&](Warnings&) {
    // An absent --out is passed on as an empty name, leaving the default name to
    // WriteTiledProject.
    const TiledProjectFiles f = WriteTiledProject(project, o.Value("--out"));
    std::printf("wrote %s and %s\n", f.project.string().c_str(), f.objectTypes.string().c_str());
    return 0;
  });
}

int PaletteCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kPalette, args, o); status != kGoOn) return status;
  if (o.positional.size() != 2)
    return UsageError("usage: palette IN OUT [--cell N] (try palette --help)");
  return Guard([&](Warnings&) {
    // Zero stands for "not given": the reader gets it as it is and applies its own default, while
    // the writer needs a real size and gets 16. With --cell 8 both use 8. The input is fully read
    // before the output is written, so a bad one leaves OUT alone.
    const int cell = IntOption(o, "--cell", 0);
    WritePalette(o.positional[1], ReadPalette(o.positional[0], cell), cell > 0 ? cell : 16);
    return 0;
  });
}

int SpritesCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kSprites, args, o); status != kGoOn) return status;
  // The first word is the output and the rest are pictures, so two words are the least that make
  // sense.
  if (o.positional.size() < 2 || o.Value("--palette").empty())
    return UsageError("usage: sprites OUT.gif PICTURE.png... --palette FILE (try sprites --help)");
  return Guard([&](Warnings& warnings) {
    const auto [first, last] = ParseColourRange(o.Value("--colours", "1-127"), "--colours");
    std::vector<fs::path> pictures(o.positional.begin() + 1, o.positional.end());
    const SpriteSheetBuild b =
        BuildSpriteSheet(pictures, ToPalette256(ReadPalette(o.Value("--palette"))), first, last,
                         warnings, IntOption(o, "--width", 1024));
    // The sheet is complete in memory by now, so a bad picture or palette has already ended the
    // command with the old file untouched. The places file is written second, and only when asked
    // for.
    WriteFileAtomic(o.positional[0], b.gif);
    if (!o.Value("--places").empty()) WriteFileAtomic(o.Value("--places"), PlacesJson(b.places));
    return 0;
  });
}

int TilesCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kTiles, args, o); status != kGoOn) return status;
  if (o.positional.size() != 2)
    return UsageError("usage: tiles TILESET.png OUTDIR (try tiles --help)");
  return Guard([&](Warnings&) {
    const fs::path tilesetFile = o.positional[0];
    // Read once and reused below, as the tile source and as the default collision picture.
    const RgbaImage tileset = ReadPng(tilesetFile);
    TileGrid grid;
    grid.margin = IntOption(o, "--margin", 0);
    grid.spacing = IntOption(o, "--spacing", 0);
    const StageTiles tiles = ConvertTiles(tileset, tilesetFile, grid);
    // Plane A falls back to the tileset and plane B to whatever plane A uses. Comparing the paths
    // saves decoding the same picture again; two spellings of one file are merely read twice, with
    // the same result.
    const fs::path fileA = o.Value("--collision", tilesetFile.string());
    const fs::path fileB = o.Value("--collision-b", fileA.string());
    const RgbaImage a = fileA == tilesetFile ? tileset : ReadPng(fileA);
    const RgbaImage b = fileB == fileA ? a : ReadPng(fileB);
    std::map<int, TileOverrides> overrides;
    if (!o.Value("--overrides").empty()) {
      const fs::path file = o.Value("--overrides");
      // A lambda called on the spot lets j be const although parsing may fail. It has nothing to
      // return after Fail, so like the checks below it counts on Fail not coming back.
      const nlohmann::json j = [&] {
        try {
          return nlohmann::json::parse(ReadText(file));
        } catch (const nlohmann::json::exception& e) {  // also numbers out of range
          Fail(file, std::string("not valid JSON: ") + e.what());
        }
      }();
      if (!j.is_object()) Fail(file, "expected an object of tile number: overrides");
      for (auto it = j.begin(); it != j.end(); ++it) {
        TileOverrides t;
        // A key that does not start with a number leaves n at -1, which the range test below
        // refuses along with numbers that are too large.
        int n = -1;
        try {
          n = std::stoi(it.key());
        } catch (...) {
        }
        // tiles.tiles begins with the empty tile 0, so the picture's own numbers run from 0 to
        // size - 2. A tileset of 5 tiles gives a size of 6, and keys 0 to 4 are accepted.
        if (n < 0 || n >= static_cast<int>(tiles.tiles.size()) - 1)
          Fail(file, "\"" + it.key() + "\" is not a tile number of " + tilesetFile.string());
        // Each JSON name is paired with the field it fills, so one loop checks all four angles. An
        // angle left out keeps the default of TileOverrides.
        for (auto [key, slot] :
             {std::pair{"angleTop", &t.angleTop}, std::pair{"angleBottom", &t.angleBottom},
              std::pair{"angleLeft", &t.angleLeft}, std::pair{"angleRight", &t.angleRight}}) {
          if (!it.value().contains(key)) continue;
          const nlohmann::json& v = it.value()[key];
          // The type is tested before get<int>, so a fraction such as 1.5 or a quoted "90" is
          // refused rather than converted.
          if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 255)
            Fail(file, it.key() + "." + key + ": expected 0-255");
          *slot = static_cast<uint8_t>(v.get<int>());
        }
        if (it.value().contains("shape")) {
          // A shape that is not a string becomes empty text and so fails with the same message as
          // an unknown word.
          const std::string s =
              it.value()["shape"].is_string() ? it.value()["shape"].get<std::string>() : "";
          if (s != "floor" && s != "roof") Fail(file, it.key() + ".shape: expected floor or roof");
          t.shape = s == "roof" ? 1 : 0;
        }
        // Stored under the picture's tile number, not the engine's, which is one higher.
        overrides[n] = t;
      }
    }
    const int count = static_cast<int>(tiles.tiles.size()) - 1;
    // The same grid of margin and spacing is laid over the tileset and both collision pictures, so
    // a tile is found at the same pixels in each only when their sizes agree.
    if (a.width != tileset.width || a.height != tileset.height)
      Fail(fileA, "does not match the size of " + tilesetFile.string());
    if (b.width != tileset.width || b.height != tileset.height)
      Fail(fileB, "does not match the size of " + tilesetFile.string());
    // Both results are made in memory before the first write, so a failed conversion cannot leave
    // new tiles beside old masks.
    const Bytes masks =
        CollisionMasksBytes(ConvertCollision(a, fileA, b, fileB, grid, count, overrides));
    const Bytes gif = TilesGifBytes(tiles.tiles, tiles.palette);
    const fs::path out = o.positional[1];
    WriteFileAtomic(out / "16x16Tiles.gif", gif);
    WriteFileAtomic(out / "CollisionMasks.bin", masks);
    std::printf("%d tiles, %d colours\n", count, tiles.colours);
    return 0;
  });
}

int StageCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kStage, args, o); status != kGoOn) return status;
  if (o.positional.size() < 2)
    return UsageError("usage: stage OUTDIR [ACT=]MAP... (try stage --help)");
  return Guard([&](Warnings& warnings) {
    StageSources src;
    for (size_t i = 1; i < o.positional.size(); ++i) {
      const std::string& a = o.positional[i];
      const size_t eq = a.find('=');
      // An '=' counts as the end of an act name only within the first four characters.
      // "2=maps/field2.json" becomes act 2 with that path, while in "maps/a=b.tmx" the sign is at
      // index 6 and the whole word stays a path.
      if (eq != std::string::npos && eq <= 3) {
        src.acts.emplace_back(a.substr(0, eq), a.substr(eq + 1));
      } else {
        // Position 0 is OUTDIR, so the index already counts from 1: for `OUT a.tmx b.tmx` the acts
        // are 1 and 2.
        src.acts.emplace_back(std::to_string(i), a);
      }
    }
    src.sharedScripts = !o.Flag("--no-shared-scripts");
    // The names are read even with --no-shared-scripts; that choice goes to BuildStage separately
    // in sharedScripts.
    if (!o.Value("--config").empty())
      src.sharedScriptNames = GameConfigScripts(ReadText(o.Value("--config")), o.Value("--config"));
    src.scripts = o.All("--script");
    src.sounds = o.All("--sound");
    if (!o.Value("--collision").empty()) src.collision.push_back(o.Value("--collision"));
    if (!o.Value("--collision-b").empty()) {
      // The list is positional, plane A first and plane B second. Plane B alone would land in
      // plane A's place, so it is refused.
      if (src.collision.empty()) throw AuthoringError("--collision-b needs --collision");
      src.collision.push_back(o.Value("--collision-b"));
    }
    if (!o.Value("--backgrounds").empty()) src.backgrounds = fs::path(o.Value("--backgrounds"));
    if (!o.Value("--colours").empty()) {
      const std::vector<Rgb> c = ReadPalette(o.Value("--colours"));
      // copy_n below reads exactly 32 entries, so a shorter palette has to be stopped here;
      // entries past the 32nd are ignored.
      if (c.size() < 32)
        Fail(o.Value("--colours"),
             "holds " + std::to_string(c.size()) + " colours; a stage's colours are 32");
      std::copy_n(c.begin(), 32, src.colours.begin());
    }
    // The whole stage is built before any file is written, so a bad map leaves the folder as it
    // was. The names in b.files are relative to OUTDIR.
    const StageBuild b = BuildStage(src, warnings);
    for (const auto& [name, bytes] : b.files)
      WriteFileAtomic(fs::path(o.positional[0]) / name, bytes);
    std::printf("%d tiles, %d of 512 chunks\n", b.tiles - 1, b.chunks);
    return 0;
  });
}

namespace {
// The shared body of config and anim, which differ only in their form and their two converters.
// --to-json swaps the direction: the input is then read as bytes and the output is text, otherwise
// the reverse. The conversion finishes before the write, so bad input does not touch OUT. `name`
// serves the usage message alone.
int ConvertCommand(const Args& args, const CommandForm& form, const char* name,
                   Bytes (*fromJson)(const std::string&, const fs::path&),
                   std::string (*toJson)(const Bytes&, const fs::path&)) {
  Options o;
  if (const int status = ReadOptions(form, args, o); status != kGoOn) return status;
  if (o.positional.size() != 2)
    return UsageError(std::string("usage: ") + name + " IN OUT (try " + name + " --help)");
  return Guard([&](Warnings&) {
    const fs::path in = o.positional[0], out = o.positional[1];
    if (o.Flag("--to-json")) {
      WriteFileAtomic(out, toJson(ReadBytes(in), in));
    } else {
      WriteFileAtomic(out, fromJson(ReadText(in), in));
    }
    return 0;
  });
}
}  // namespace

int ConfigCommand(const Args& args) {
  return ConvertCommand(args, kConfig, "config", GameConfigFromJson, GameConfigToJson);
}
int AnimCommand(const Args& args) {
  return ConvertCommand(args, kAnim, "anim", AnimationFromJson, AnimationToJson);
}

int RenderActCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kRenderAct, args, o); status != kGoOn) return status;
  if (o.positional.size() != 4)
    return UsageError("usage: render-act GAMEDIR FOLDER ACT OUT.png (try render-act --help)");
  RenderOptions r;
  // Checked before Guard because a wrong letter is a usage mistake rather than bad input. An
  // absent option matches no branch and keeps the default of RenderOptions.
  const std::string plane = o.Value("--collision");
  if (plane == "A" || plane == "a" || plane == "0")
    r.collisionPlane = 0;
  else if (plane == "B" || plane == "b" || plane == "1")
    r.collisionPlane = 1;
  else if (!plane.empty())
    return UsageError("--collision takes A or B");
  r.angles = o.Flag("--angles");
  r.objects = o.Flag("--objects");
  return Guard([&](Warnings&) {
    // The act is passed on as the word typed, not as a number. The picture is drawn in full before
    // the PNG is written.
    WritePng(o.positional[3], RenderAct(o.positional[0], o.positional[1], o.positional[2], r));
    return 0;
  });
}

int BuildCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kBuild, args, o); status != kGoOn) return status;
  if (o.positional.size() > 1) return UsageError("usage: build [PROJECT] (try build --help)");
  const fs::path project = o.positional.empty() ? fs::path(".") : fs::path(o.positional[0]);
  return Guard([&](Warnings& warnings) {
    BuildOptions options;
    options.all = o.Flag("--all");
    // Flushed line by line so that progress shows while the build runs, and stays in order with
    // the warnings on stderr when both go to one place.
    options.progress = [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    };
    const BuildResult r = BuildProject(project, options, warnings);
    std::printf("built %d, up to date %d: %s\n", r.built, r.skipped, r.gameDir.string().c_str());
    // Warnings of the build come before check's result, which ends the output.
    for (const std::string& w : warnings.lines) std::fprintf(stderr, "warning: %s\n", w.c_str());
    // Guard prints whatever is left in this list when the body returns; without the clear, each
    // build warning would appear twice.
    warnings.lines.clear();
    std::fflush(stderr);
    // The pack before the check, which reads Data.bin before the loose files; it is taken back
    // when check finds problems.
    const fs::path pack = r.gameDir / "Data.bin";
    const bool packIt = r.pack || o.Flag("--pack");
    // Called even when no pack is wanted, because it then removes one left by an earlier build. A
    // stale Data.bin would otherwise be what the check reads instead of the files just built.
    if (WriteGamePack(r.gameDir, packIt) == PackWrite::kRemovedStale) {
      std::printf("removed the old %s (this build writes no pack)\n", pack.string().c_str());
    }
    // Stays 0 with --no-check, which therefore also keeps a requested pack.
    int status = 0;
    if (!o.Flag("--no-check")) {
      std::printf("check\n");
      std::fflush(stdout);
      // The result decides two things: whether the pack is kept, and the exit status of the build
      // unless the web export fails.
      status = ReportCheck(r.gameDir.string(), false);
    }
    if (packIt && status == 0) {
      std::printf("packed %s\n", pack.string().c_str());
    } else if (packIt) {
      std::error_code ec;
      fs::remove(pack, ec);
      std::printf(
          "not packed: check found problems (the game folder plays from its Data/ files)\n");
    }
    // The web page last, from the game folder as built (its fresh Data.bin, or Data/ packed).
    const fs::path web = o.Value("--web").empty() ? r.web : fs::path(o.Value("--web"));
    // An empty path means that neither the command line nor the manifest asked for a page.
    if (!web.empty()) {
      std::printf("export web\n");
      std::fflush(stdout);
      // Runs whatever the check found. A failed export returns its own status at once; after a
      // good one the check's status still stands, so a page can be written and the command still
      // report problems.
      const int exported = ExportWebPage(r.gameDir, web, "", r.webTouchControls);
      if (exported != 0) return exported;
    }
    return status;
  });
}

int NewCommand(const Args& args) {
  Options o;
  if (const int status = ReadOptions(kNew, args, o); status != kGoOn) return status;
  if (o.positional.size() != 1) return UsageError("usage: new DIR (try new --help)");
  return Guard([&](Warnings&) {
    WriteStarterProject(o.positional[0]);
    // The folder is repeated as it was typed, so the suggested command refers to the same place
    // from the same current folder.
    std::printf("wrote a starter project in %s; build it with: zephrin-tool build %s\n",
                o.positional[0].c_str(), o.positional[0].c_str());
    return 0;
  });
}

}  // namespace zephrin::tool
