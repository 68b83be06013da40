// The tutorial in docs/tutorial.md, followed as written: its manifest, palette, animation,
// scripts and game configuration are taken from the document's code blocks, the pictures are
// drawn with PIL and the map written as Tiled saves it. The game builds without a problem, the
// hero runs, the coins spin and the first one is collected, and the walls at the map's ends keep
// the hero on the map.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

TEST(Tutorial, TheGameItDescribesBuildsAndPlays) {
  std::ifstream doc(fs::path(ZEPHRIN_SOURCE_DIR) / "docs/tutorial.md");
  const std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
  const std::regex block("```[a-z]*\n([^`]*)```");
  std::vector<std::string> blocks;
  for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it)
    blocks.push_back((*it)[1]);
  ASSERT_EQ(blocks.size(), 6u);

  TempDir dir;
  const fs::path p = dir.path();
  const char* files[] = {"zephrin.json",     "palette.gpl",      "anim/hero.json",
                         "scripts/Hero.txt", "scripts/Coin.txt", "game.json"};
  for (size_t i = 0; i < 6; ++i) testing::WriteFile(p / files[i], blocks[i]);
  const std::string draw =
      "from PIL import Image\n"
      "im=Image.new('RGBA',(96,16),(0,0,0,0)); px=im.load()\n"
      "for y in range(16):\n"
      " for x in range(16):\n"
      "  px[x,y]=(80,190,70,255) if y<3 else (140,90,50,255); px[16+x,y]=(140,90,50,255)\n"
      "  if y>=15-x: px[32+x,y]=(140,90,50,255)\n"
      "  if y>=x: px[48+x,y]=(140,90,50,255)\n"
      "  if y<4: px[64+x,y]=(220,200,120,255)\n"
      "  px[80+x,y]=(150,200,250,255)\n"
      "im.save('" +
      (p / "art/tiles.png").string() +
      "')\n"
      "Image.new('RGBA',(16,24),(232,96,48,255)).save('" +
      (p / "art/hero.png").string() +
      "')\n"
      "Image.new('RGBA',(16,16),(250,220,80,255)).save('" +
      (p / "art/coin.png").string() + "')\n";
  fs::create_directories(p / "art");
  testing::WriteFile(p / "draw.py", draw);
  if (std::system(("/usr/bin/python3 " + Q(p / "draw.py") + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "python3 with PIL is not installed";
  }
  testing::WriteFile(p / "maps/coins.tsx", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="coins" tilewidth="16" tileheight="16" tilecount="6" columns="6">
 <image source="../art/tiles.png" width="96" height="16"/>
 <tile id="4"><properties><property name="solid" value="top"/></properties></tile>
</tileset>
)"));
  std::string sky, main;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      const int g = (x == 0 || x == 23)             ? 2  // the walls at both ends
                    : y == 12                       ? 1
                    : y > 12                        ? 2
                    : (y == 11 && x == 10)          ? 3
                    : (y == 11 && x == 13)          ? 4
                    : (y == 11 && x > 10 && x < 13) ? 1
                    : (y == 8 && x >= 16 && x < 20) ? 5
                                                    : 0;
      const char* sep = (x == 23 && y == 15) ? "" : ",";
      sky += "6" + std::string(sep);
      main += std::to_string(g) + sep;
    }
  }
  testing::WriteFile(p / "maps/coins.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="24" height="16" tilewidth="16" tileheight="16" infinite="0" nextlayerid="4" nextobjectid="4">
 <properties><property name="title" value="COIN HILL"/></properties>
 <tileset firstgid="1" source="coins.tsx"/>
 <layer id="1" name="Sky" width="24" height="16" parallaxx="0.5"><properties><property name="bands" value="48:0.25, 48:0.5, 160:0.75"/></properties><data encoding="csv">)" +
                                               sky + R"(</data></layer>
 <layer id="2" name="Main" width="24" height="16"><data encoding="csv">)" +
                                               main + R"(</data></layer>
 <objectgroup id="3" name="Objects">
  <object id="1" type="Player" x="40" y="170"><point/></object>
  <object id="2" type="Coin" x="100" y="180"><point/></object>
  <object id="3" type="Coin" x="280" y="112"><point/></object>
 </objectgroup>
</map>
)");

  std::string out, err;
  ASSERT_EQ(testing::RunTool("build " + Q(p), &out, &err), 0) << out << err;
  EXPECT_EQ(err.find("warning"), std::string::npos) << err;
  EXPECT_NE(err.find("0 problems"), std::string::npos) << err;
  testing::WriteFile(p / "in.txt", std::string("0 R\n"));
  ASSERT_EQ(testing::RunTool("run --data " + Q(p / "build") + " --ticks 60 --input " +
                             Q(p / "in.txt") + " --state " + Q(p / "s.json")),
            0);
  std::ifstream s(p / "s.json");
  const nlohmann::json j = nlohmann::json::parse(s);
  EXPECT_EQ(j["stage"]["ActTitle"], "COIN HILL");
  EXPECT_GT(j["players"][0]["XPos"].get<int>() >> 16, 100);  // ran past the first coin
  const nlohmann::json& e = j["entities"];
  ASSERT_EQ(e.size(), 2u);  // the player object and the coin not yet reached
  EXPECT_EQ(e[1]["XPos"].get<int>() >> 16, 280);
  EXPECT_NE(e[1]["Rotation"], 0);  // spinning

  // The walls keep the hero on the map, running and jumping to either end.
  for (const char* keys : {"0 R\n", "0 RA\n", "0 L\n", "0 LA\n"}) {
    testing::WriteFile(p / "in.txt", std::string(keys));
    ASSERT_EQ(testing::RunTool("run --data " + Q(p / "build") + " --ticks 900 --input " +
                               Q(p / "in.txt") + " --state " + Q(p / "s.json")),
              0);
    std::ifstream end(p / "s.json");
    const nlohmann::json player = nlohmann::json::parse(end)["players"][0];
    const int x = player["XPos"].get<int>() >> 16, y = player["YPos"].get<int>() >> 16;
    EXPECT_GT(x, 16) << keys;
    EXPECT_LT(x, 23 * 16) << keys;
    EXPECT_LT(y, 12 * 16) << keys;  // standing on the ground, not fallen through or off
  }
}

}  // namespace
}  // namespace zephrin
