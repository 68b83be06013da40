// The starter project of `zephrin-tool new`: everything drawn and written here, so a fresh
// project builds without any file from elsewhere.
#include <functional>

#include "authoring/palette_files.h"
#include "authoring/png_io.h"
#include "authoring/project.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;

namespace {

// The master palette: 0 unused (transparent), 1-15 the hero and the sky.
const std::vector<Rgb> kColours = {
    {0, 0, 0},      {255, 255, 255}, {40, 40, 56},    {232, 96, 48},
    {255, 176, 96}, {120, 40, 24},   {64, 160, 232},  {24, 72, 136},
    {250, 220, 80}, {90, 200, 80},   {40, 120, 48},   {150, 100, 60},
    {100, 64, 36},  {200, 160, 110}, {130, 190, 240}, {230, 240, 250},
};

// All bytes zero means alpha 0 as well, so whatever is not drawn later stays transparent.
RgbaImage Blank(int w, int h) {
  RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  return img;
}

// Sets an opaque pixel without a range check; callers must keep x and y inside the picture.
void Put(RgbaImage& img, int x, int y, Rgb c) {
  uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
}

// Eight tiles: ground with grass, plain earth, a slope up to the right, a slope down to the right,
// a thin platform one can jump through from below, a flower that is not solid, and two sky tiles
// (plain and with a cloud) for the background.
RgbaImage Tileset() {
  RgbaImage img = Blank(128, 16);
  const Rgb grass = kColours[9], darkGrass = kColours[10], earth = kColours[11],
            stone = kColours[12], sand = kColours[13], petal = kColours[8], stem = kColours[10];
  // Speckles one pixel in 11 of each row with stone, shifted from row to row: x = 0 and 11 in row
  // 0, x = 6 in row 1. It takes coordinates within the tile, so the speckles fall on the same
  // spots in each earth tile.
  auto earthAt = [&](int x, int y) { return ((x * 7 + y * 13) % 11 == 0) ? stone : earth; };
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      Put(img, x, y, y < 3 ? grass : y == 3 ? darkGrass : earthAt(x, y));  // tile 0
      Put(img, 16 + x, y, earthAt(x, y));                                  // tile 1
      // The first solid row of this column: 15 at the left edge, 0 at the right. Pixels above it
      // are left transparent, and the grass is three pixels deep below it, following the slope.
      const int up = 15 - x;                                               // tile 2: '/'
      if (y >= up) Put(img, 32 + x, y, y - up < 3 ? grass : earthAt(x, y));
      if (y >= x) Put(img, 48 + x, y, y - x < 3 ? grass : earthAt(x, y));  // tile 3: '\'
      if (y < 5) Put(img, 64 + x, y, y < 2 ? sand : stone);                // tile 4
      Put(img, 96 + x, y, kColours[14]);                                   // tile 6
      // The cloud is a flat ellipse around (8, 9): the factor 4 on cy makes it reach 6 pixels
      // sideways but only 3 up and down.
      const int cx = x - 8, cy = y - 9;
      Put(img, 112 + x, y, cx * cx + cy * cy * 4 < 40 ? kColours[15] : kColours[14]);  // tile 7
    }
  }
  // The stem comes before the petals, which then cover its rows 6 and 7.
  for (int y = 6; y < 16; ++y) Put(img, 80 + 8, y, stem);  // tile 5
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      // A limit of 5 drops just the four corners of the 5 x 5 square, where the sum is 8.
      if (dx * dx + dy * dy <= 5)
        Put(img, 88 + dx, 5 + dy, (dx == 0 && dy == 0) ? kColours[3] : petal);
    }
  }
  return img;
}

// A round hero, 16 x 24, and a curled-up ball of 16 x 16 beside it.
RgbaImage Hero() {
  // The ball fills x 16-31 and y 8-23; HeroAnimation cuts both pictures out by these positions, so
  // the two must change together.
  RgbaImage img = Blank(32, 24);
  const Rgb body = kColours[3], light = kColours[4], dark = kColours[5], eye = kColours[1],
            pupil = kColours[2];
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Doubled coordinates put the centre between two pixels, which keeps the shape symmetric on
      // an even width. The body covers columns 2-13 and rows 2-19, with the lighter colour down to
      // row 6.
      const int dx = 2 * x - 15, dy = 2 * y - 21;
      if (dx * dx * 4 + dy * dy * 2 <= 600) Put(img, x, y, dy < -8 ? light : body);
    }
  }
  // The feet end on row 23, the last one, which is also the bottom of the standing hitbox: pivot
  // -12 plus 24 rows gives 12.
  for (int x = 3; x < 7; ++x) Put(img, x, 22, dark), Put(img, x, 23, dark);
  for (int x = 9; x < 13; ++x) Put(img, x, 22, dark), Put(img, x, 23, dark);
  // The pupil is the lower half of the right-hand column, so the hero looks to the right.
  for (int y = 6; y < 10; ++y) Put(img, 10, y, eye), Put(img, 11, y, y > 7 ? pupil : eye);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int dx = 2 * x - 15, dy = 2 * y - 15;
      // 225 is 15 squared, a radius of 7.5 pixels in doubled units. The diagonal stripes are three
      // steps of x + y wide.
      if (dx * dx + dy * dy <= 225) Put(img, 16 + x, 8 + y, ((x + y) / 3) % 2 ? body : dark);
    }
  }
  return img;
}

// The source paths here must match those WriteStarterProject writes, and "Hero.gif" must be the
// sheet name that HeroAnimation gives.
const char* kManifest = R"({
  "output": "build",
  "palette": "palette.gpl",
  "config": "game.json",
  "folders": { "scripts": "Scripts" },
  "sprites": [ { "sheet": "Hero.gif", "pictures": ["art/hero.png"] } ],
  "animations": [ { "file": "Hero.ani", "source": "anim/hero.json" } ],
  "stages": [ { "folder": "Field", "acts": { "1": "maps/field.tmx" }, "sharedScripts": false } ],
  "pack": true
}
)";

// The player's animation and script names and the stage's folder and act refer to entries of
// kManifest and to the hero script, so a rename has to be made in both places.
const char* kGame = R"({
  "title": "My First Game",
  "description": "Made with zephrin-tool new.",
  "scripts": [],
  "globals": { "Score": 0 },
  "sounds": [],
  "players": [ { "animation": "Hero.ani", "script": "Hero.txt", "name": "HERO" } ],
  "stages": {
    "presentation": [ { "folder": "Field", "act": "1", "name": "FIELD" } ],
    "regular": [ { "folder": "Field", "act": "1", "name": "FIELD" } ]
  }
}
)";

// Animations 0 standing, 5 walking, 6 and 8 running, 10 jumping; the others stand.
std::string HeroAnimation() {
  // Builds 11 animations of one frame each, numbered by their position in the list. Number 10 must
  // remain the ball, because kHeroScript tests for it on the ground.
  std::string anims;
  for (int a = 0; a < 11; ++a) {
    const bool ball = a == 10;
    const std::string frame =
        ball
            ? R"({"sheet": 0, "hitbox": 1, "x": 16, "y": 8, "width": 16, "height": 16, "pivotX": -8, "pivotY": -8})"
            : R"({"sheet": 0, "hitbox": 0, "x": 0, "y": 0, "width": 16, "height": 24, "pivotX": -8, "pivotY": -12})";
    // The separator goes before each entry but the first, so the JSON list has no trailing comma.
    anims += std::string(a ? ",\n" : "") + "    {\"speed\": " +
             (ball     ? "60"
              : a == 5 ? "30"
                       : "0") +
             ", \"loop\": 0, \"frames\": [" + frame + "]}";
  }
  // The order of the hitboxes matters, as frames name them by index: 0 is 24 pixels high for
  // standing, 1 is 14 high for the ball. Both are 12 wide.
  return "{\n  \"sheets\": [\"Hero.gif\", \"\", \"\", \"\"],\n  \"animations\": [\n" + anims +
         "\n  ],\n  \"hitboxes\": [\n    {\"left\": -6, \"top\": -12, \"right\": 6, \"bottom\": "
         "12},\n"
         "    {\"left\": -6, \"top\": -7, \"right\": 6, \"bottom\": 7}\n  ]\n}\n";
}

// The jump animation is reset before the jump button is tested, so the reset cannot undo what
// DefaultJumpAction sets. Gravity is then read afresh instead of using an else, so a change made
// in the ground block counts in the same pass.
const char* kHeroScript =
    "// The hero: walks, runs and jumps with the engine's default physics.\r\n"
    "subPlayerMain\r\n"
    "  if Player.Gravity == 0\r\n"
    "    DefaultGroundMovement()\r\n"
    "    if Player.Animation == 10\r\n"
    "      Player.Animation = 0\r\n"
    "    endif\r\n"
    "    if Player.JumpPress == 1\r\n"
    "      DefaultJumpAction()\r\n"
    "    endif\r\n"
    "  endif\r\n"
    "  if Player.Gravity == 1\r\n"
    "    DefaultAirMovement()\r\n"
    "    DefaultGravityTrue()\r\n"
    "  else\r\n"
    "    DefaultGravityFalse()\r\n"
    "  endif\r\n"
    "endsub\r\n";

// Ids count from 0 in the order Tileset draws: 4 is the platform and 5 the flower. The tiles
// without a "solid" property are left to the default.
const char* kTsx = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="field" tilewidth="16" tileheight="16" tilecount="8" columns="8">
 <image source="../art/tiles.png" width="128" height="16"/>
 <tile id="4">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="solid" value="none"/>
  </properties>
 </tile>
</tileset>
)";

// A field 48 x 16 tiles: flat ground, a hill with slopes, a platform, flowers.
std::string FieldMap() {
  // These sizes are repeated as plain numbers in the map text below; change both together.
  const int w = 48, h = 16;
  std::vector<int> cells(w * h, 0);
  // Cells hold tile id + 1, because the tileset's firstgid is 1, and 0 is an empty cell. So 1 is
  // grass ground, 2 earth, 3 and 4 the slopes. Positions are not checked.
  auto set = [&](int x, int y, int gid) { cells[y * w + x] = gid; };
  for (int x = 0; x < w; ++x) {
    set(x, 12, 1);
    for (int y = 13; y < h; ++y) set(x, y, 2);
  }
  // The hill: up at 20, two tiles high on top, down at 24.
  set(20, 11, 3), set(20, 12, 2);
  set(21, 10, 3), set(21, 11, 2), set(21, 12, 2);
  set(22, 10, 1), set(22, 11, 2), set(22, 12, 2);
  set(23, 10, 4), set(23, 11, 2), set(23, 12, 2);
  set(24, 11, 4), set(24, 12, 2);
  // Rows 0-11 of columns 0 and 47 meet the ground at row 12, which closes the field on both sides.
  for (int y = 0; y < 12; ++y) set(0, y, 2), set(w - 1, y, 2);  // walls at both ends
  // Rows 9-11 stay empty below the platform, leaving 48 pixels between its tiles and the ground.
  for (int x = 32; x < 36; ++x) set(x, 8, 5);
  for (int x : {6, 9, 14, 40}) set(x, 11, 6);
  auto csvOf = [&](const std::vector<int>& c) {
    std::string csv;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        csv += std::to_string(c[y * w + x]) + (y == h - 1 && x == w - 1 ? "" : ",");
      csv += "\n";
    }
    return csv;
  };
  const std::string csv = csvOf(cells);
  // The sky: 16 x 16 tiles of plain sky with a few clouds, repeated across at half speed.
  std::vector<int> sky(w * h, 0);
  for (int y = 0; y < 16; ++y) {
    // Only the first 16 of 48 columns are filled, 256 pixels or two chunks; the rest stays empty.
    // Clouds (8) stand 11 columns apart and only above row 9: x = 0 and 11 in row 0, x = 6 in row
    // 1.
    for (int x = 0; x < 16; ++x) sky[y * w + x] = (x * 5 + y * 3) % 11 == 0 && y < 9 ? 8 : 7;
  }
  // The band heights 48, 48 and 160 add up to 256, the height of the 16 sky rows. The player's
  // point at y 176 plus the hitbox's 12 gives 188, just above the ground's top edge at 12 x 16 =
  // 192.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="48" height="16" tilewidth="16" tileheight="16" infinite="0" nextlayerid="4" nextobjectid="2">
 <properties>
  <property name="title" value="GREEN FIELD"/>
 </properties>
 <tileset firstgid="1" source="field.tsx"/>
 <layer id="3" name="Sky" width="48" height="16" parallaxx="0.5" parallaxy="0.5">
  <properties>
   <property name="bands" value="48:0.25, 48:0.375, 160:0.5"/>
  </properties>
  <data encoding="csv">
)" + csvOf(sky) +
         R"(</data>
 </layer>
 <layer id="1" name="Main" width="48" height="16">
  <data encoding="csv">
)" + csv +
         R"(</data>
 </layer>
 <objectgroup id="2" name="Objects">
  <object id="1" type="Player" x="48" y="176">
   <point/>
  </object>
 </objectgroup>
</map>
)";
}

}  // namespace

// Writes the whole project below dir. The files refer to one another by relative path: the
// manifest names the map, the map names field.tsx beside it, and that names ../art/tiles.png.
void WriteStarterProject(const fs::path& dir) {
  // With an error code these calls do not throw. If the folder exists but cannot be read, is_empty
  // gives false, so it is refused like a full one, before anything is written.
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_empty(dir, ec))
    Fail(dir, "exists and is not empty; give a new folder");
  WriteFileAtomic(dir / "zephrin.json", std::string(kManifest));
  // Growing a copy at its end keeps entries 0-15 in place, the colours both pictures are drawn
  // with.
  std::vector<Rgb> palette = kColours;
  palette.resize(128);  // entries 16-127 stay black; 128-255 are the stages' own
  WriteFileAtomic(dir / "palette.gpl", GplText(palette, "My First Game"));
  WriteFileAtomic(dir / "game.json", std::string(kGame));
  WritePng(dir / "art/tiles.png", Tileset());
  WritePng(dir / "art/hero.png", Hero());
  WriteFileAtomic(dir / "anim/hero.json", HeroAnimation());
  WriteFileAtomic(dir / "scripts/Hero.txt", std::string(kHeroScript));
  WriteFileAtomic(dir / "maps/field.tsx", std::string(kTsx));
  WriteFileAtomic(dir / "maps/field.tmx", FieldMap());
}

}  // namespace zephrin::authoring
