// zephrin-tool tiled-project: the Tiled project lists every object type a project's maps may place
// with the field the build reads, in the forms Tiled 1.8 (an object types file) and Tiled 1.9 and
// later (classes used by objects) read; a map placing those types, saved by the real Tiled, builds
// and plays with the field's value; and the files stay inside the project.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TempDir;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string Text(const fs::path& p) {
  const testing::Bytes b = testing::ReadFile(p);
  return std::string(b.begin(), b.end());
}

// A starter project whose game configuration names Items/Lamp.txt and whose stage has the
// scripts Ring, Spring and Lamp (the same type name again, from another folder).
fs::path Project(const TempDir& dir) {
  const fs::path p = dir.path() / "glade";
  EXPECT_EQ(testing::RunTool("new " + Q(p)), 0);
  json m = json::parse(Text(p / "zephrin.json"));
  m["stages"][0]["scripts"] = {"Ring.txt", "Spring.txt", "lamp.txt"};
  testing::WriteFile(p / "zephrin.json", m.dump(1));
  json g = json::parse(Text(p / "game.json"));
  g["scripts"] = {"Items/Lamp.txt"};
  testing::WriteFile(p / "game.json", g.dump(1));
  for (const char* s : {"Ring.txt", "Spring.txt", "lamp.txt", "Items/Lamp.txt"})
    testing::WriteFile(p / "scripts" / s, std::string("subObjectMain\nendsub\n"));
  return p;
}

TEST(TiledProject, ListsEveryObjectTypeWithItsFieldInBothForms) {
  TempDir dir;
  const fs::path p = Project(dir);
  std::string out, err;
  ASSERT_EQ(testing::RunTool("tiled-project " + Q(p), &out, &err), 0) << err;
  EXPECT_NE(out.find("glade.tiled-project"), std::string::npos) << out;

  // Tiled 1.9 and later: one class per type, used by objects; a class for maps.
  const json j = json::parse(Text(p / "glade.tiled-project"));
  EXPECT_EQ(j["folders"], json::parse(R"(["."])"));
  EXPECT_EQ(j["objectTypesFile"], "objecttypes.xml");
  std::vector<std::string> names;
  std::set<int> ids;
  for (const json& t : j["propertyTypes"]) {
    names.push_back(t["name"]);
    ids.insert(t["id"].get<int>());
    EXPECT_EQ(t["type"], "class");
    const json members = t["members"];
    if (t["name"] == "Player") {
      EXPECT_TRUE(members.empty());
    } else if (t["name"] == "ZephrinAct") {
      EXPECT_EQ(t["useAs"], json::parse(R"(["map"])"));
      EXPECT_EQ(members.size(), 4u);
    } else {
      EXPECT_EQ(t["useAs"], json::parse(R"(["object"])"));
      EXPECT_EQ(members, json::parse(R"([{"name": "PropertyValue", "type": "int", "value": 0}])"))
          << t["name"];
    }
  }
  // Player, the configuration's scripts, then the stage's, each once.
  EXPECT_EQ(names, (std::vector<std::string>{"Player", "Lamp", "Ring", "Spring", "ZephrinAct"}));
  EXPECT_EQ(ids.size(), names.size());

  // Tiled 1.8 (this machine's): the object types file.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((p / "objecttypes.xml").c_str()));
  std::vector<std::string> types;
  for (const pugi::xml_node& t : doc.child("objecttypes").children("objecttype")) {
    types.push_back(t.attribute("name").as_string());
    EXPECT_EQ(std::string(t.attribute("color").as_string()).size(), 7u);
    const pugi::xml_node prop = t.child("property");
    if (types.back() == "Player") {
      EXPECT_FALSE(prop);
    } else {
      EXPECT_STREQ(prop.attribute("name").as_string(), "PropertyValue");
      EXPECT_STREQ(prop.attribute("type").as_string(), "int");
      EXPECT_STREQ(prop.attribute("default").as_string(), "0");
    }
  }
  EXPECT_EQ(types, (std::vector<std::string>{"Player", "Lamp", "Ring", "Spring"}));
}

// A map that places the listed types with their field, saved again by the real Tiled, builds,
// and the placed objects start with that field's value.
TEST(TiledProject, AMapUsingTheTypesBuildsAndPlays) {
  if (std::system("command -v tiled >/dev/null 2>&1") != 0)
    GTEST_FAIL() << "tiled is not installed (scripts/setup-deps)";
  TempDir dir;
  const fs::path p = Project(dir);
  ASSERT_EQ(testing::RunTool("tiled-project " + Q(p)), 0);
  std::string map = Text(p / "maps/field.tmx");
  const std::string objects =
      "  <object id=\"90\" type=\"Ring\" x=\"100\" y=\"150\"><properties>"
      "<property name=\"PropertyValue\" type=\"int\" value=\"7\"/></properties><point/></object>\n"
      "  <object id=\"91\" type=\"Spring\" x=\"200\" y=\"150\"><point/></object>\n"
      " </objectgroup>";
  map.replace(map.find(" </objectgroup>"), 15, objects);
  testing::WriteFile(p / "maps/draft.tmx", map);
  ASSERT_EQ(std::system(("QT_QPA_PLATFORM=offscreen tiled --export-map " + Q(p / "maps/draft.tmx") +
                         " " + Q(p / "maps/field.tmx") + " >/dev/null 2>&1")
                            .c_str()),
            0);
  fs::remove(p / "maps/draft.tmx");
  std::string out, err;
  ASSERT_EQ(testing::RunTool("build " + Q(p), &out, &err), 0) << out << err;
  const fs::path state = dir.path() / "state.json";
  ASSERT_EQ(testing::RunTool("run --data " + Q(p / "build") + " --ticks 3 --state " + Q(state)), 0);
  // The stage's scripts are types 2 (Ring) and 3 (Spring).
  std::map<int, int> valueOfType;
  const json dumped = json::parse(Text(state));
  for (const json& e : dumped["entities"])
    valueOfType[e["Type"].get<int>()] = e["PropertyValue"].get<int>();
  EXPECT_EQ(valueOfType.count(2) + valueOfType.count(3), 2u) << Text(state);
  EXPECT_EQ(valueOfType[2], 7);
  EXPECT_EQ(valueOfType[3], 0);
}

TEST(TiledProject, TheFilesStayInsideTheProject) {
  TempDir dir;
  const fs::path p = Project(dir);
  for (const char* out : {"../outside.tiled-project", "maps/../../outside.tiled-project",
                          "/tmp/outside.tiled-project"}) {
    std::string err;
    EXPECT_EQ(testing::RunTool("tiled-project " + Q(p) + " --out " + out, nullptr, &err), 1) << out;
    EXPECT_NE(err.find("leads out of the project folder"), std::string::npos) << err;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "outside.tiled-project"));
  EXPECT_FALSE(fs::exists(dir.path() / "objecttypes.xml"));
  // A folder inside that is a link leading out is refused as well.
  fs::create_directory(dir.path() / "elsewhere");
  fs::create_directory_symlink(dir.path() / "elsewhere", p / "linked");
  EXPECT_EQ(testing::RunTool("tiled-project " + Q(p) + " --out linked/x.tiled-project"), 1);
  EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));
  EXPECT_EQ(testing::RunTool("tiled-project " + Q(p) + " --out tiled/glade.json"), 1);
  EXPECT_EQ(testing::RunTool("tiled-project " + Q(p) + " --out tiled/glade.tiled-project"), 0);
  EXPECT_TRUE(fs::exists(p / "tiled/objecttypes.xml"));
}

}  // namespace
}  // namespace zephrin
