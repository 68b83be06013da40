// The layout table of docs/game-config.md, taken as the truth: a file written row by row from the
// guide's table must read back through the engine's readers (the configuration reader, the menu
// name reader, the character loader) and pass zephrin-tool check. When the guide and the engine
// disagree about a field's place or form, this fails.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_config.h"
#include "engine/engine.h"
#include "menus/start_menu.h"
#include "menus/text_menu.h"
#include "player/animation.h"
#include "support/game_builder.h"

namespace zephrin::data {
namespace {

// Cells of one table row. `form` picks the encoding; `repeat` names the count field that says how
// often the row is written, and is empty for once.
struct Row {
  std::string field, form, repeat;
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  const size_t b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The rows "| Order | Field | Form | Keeps at most | Repeat |" of the guide's layout table.
std::vector<Row> GuideRows() {
  std::ifstream in(std::string(ZEPHRIN_SOURCE_DIR) + "/docs/game-config.md");
  std::vector<Row> rows;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| Order | Field | Form |", 0) == 0) inTable = true;
    if (!inTable) continue;
    // The first line that is not a table row ends the scan, so a later table in the guide is not
    // read.
    if (line.empty() || line[0] != '|') break;
    std::vector<std::string> cells;
    // Without the leading bar, cells[0] is the order. The closing bar adds no cell, so a row with
    // a blank Repeat still has five.
    std::stringstream s(line.substr(1));
    for (std::string cell; std::getline(s, cell, '|');) cells.push_back(Trim(cell));
    if (cells.size() < 5 || cells[0].empty() || !std::isdigit(cells[0][0])) continue;
    rows.push_back({cells[1], cells[2], cells[4]});
  }
  return rows;
}

// A file written from the rows, with the values it holds per field.
struct Written {
  testing::Bytes bytes;
  // Values per field in the order written: index i is the i-th repeat.
  std::map<std::string, std::vector<std::string>> texts;
  std::map<std::string, std::vector<int64_t>> numbers;
};

Written WriteFromGuide(const std::vector<Row>& rows) {
  Written w;
  int serial = 0;
  auto put = [&](const Row& r) {
    if (r.form == "text") {
      const std::string t = std::to_string(100 + serial++);  // three digits fit every limit
      testing::PutText(w.bytes, t);
      w.texts[r.field].push_back(t);
    } else if (r.form == "u8") {
      // A count outside a repeat is 1 to 3, never 0, so the rows it governs are written at least
      // once: at serial 4 it is 1 + 4 % 3 = 2.
      const uint8_t v = r.repeat.empty() ? static_cast<uint8_t>(1 + serial++ % 3) : 1;
      w.bytes.push_back(v);
      w.numbers[r.field].push_back(v);
    } else {
      // This leaves only the lambda: an unknown form fails the test and writes no bytes, but the
      // rows after it are still written.
      ASSERT_EQ(r.form, "s32 big-endian") << r.field;
      const int32_t v = serial++ % 2 == 0 ? -2 : 256;
      // Highest byte first: -2 becomes FF FF FF FE and 256 becomes 00 00 01 00.
      for (int shift : {24, 16, 8, 0}) w.bytes.push_back(static_cast<uint8_t>(v >> shift));
      w.numbers[r.field].push_back(v);
    }
  };
  for (size_t i = 0; i < rows.size();) {
    if (rows[i].repeat.empty()) {
      put(rows[i++]);
      continue;
    }
    // Neighbouring rows with the same repeat form one group, written whole for each item: a name
    // and a value under a count of 2 go out as name, value, name, value.
    size_t end = i;
    while (end < rows.size() && rows[end].repeat == rows[i].repeat) ++end;
    // The count's row must come earlier in the table, as only values already written are found
    // here. An unknown count is a failure and writes the group zero times.
    const auto count = w.numbers.find(rows[i].repeat);
    EXPECT_NE(count, w.numbers.end()) << "repeat of an unknown count: " << rows[i].repeat;
    const int64_t n = count == w.numbers.end() ? 0 : count->second[0];
    for (int64_t k = 0; k < n; ++k) {
      for (size_t j = i; j < end; ++j) put(rows[j]);
    }
    i = end;
  }
  return w;
}

TEST(GameConfigGuide, AFileWrittenFromTheGuidesTableReadsBackThroughTheEngine) {
  const std::vector<Row> rows = GuideRows();
  ASSERT_FALSE(rows.empty()) << "no layout table in docs/game-config.md";
  const Written w = WriteFromGuide(rows);
  // A field missing from the table, or too few values of it, fails here and yields "?" (-1 in
  // `number`) instead of reading out of range. The written texts are all digits, so "?" matches
  // none.
  auto text = [&](const std::string& field, size_t i) {
    const auto it = w.texts.find(field);
    EXPECT_TRUE(it != w.texts.end() && i < it->second.size()) << field << " " << i;
    return it != w.texts.end() && i < it->second.size() ? it->second[i] : std::string("?");
  };
  auto number = [&](const std::string& field, size_t i) -> int64_t {
    const auto it = w.numbers.find(field);
    EXPECT_TRUE(it != w.numbers.end() && i < it->second.size()) << field << " " << i;
    return it != w.numbers.end() && i < it->second.size() ? it->second[i] : -1;
  };

  testing::TempDir dir;
  testing::WriteFile(dir.path() / kGameConfigPath, w.bytes);
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  e.pack.root = dir.str();
  ReadGameConfig(e.config, e.pack);

  EXPECT_EQ(std::string(e.config.title), text("title", 0));
  EXPECT_EQ(std::string(e.config.description), text("description", 0));
  ASSERT_EQ(e.config.globalCount, number("global variable count", 0));
  for (int i = 0; i < e.config.globalCount; ++i) {
    EXPECT_EQ(std::string(e.config.globalNames[i].data()), text("global variable name", i));
    EXPECT_EQ(e.config.globalValues[i], number("global variable value", i));
  }
  // Pairs the guide's list names with the engine's list ids. The ids do not follow the file, where
  // SPECIAL comes before BONUS; compare fileOrder below.
  const std::pair<const char*, int> lists[] = {{"PRESENTATION", kPresentation},
                                               {"REGULAR", kRegular},
                                               {"BONUS", kBonus},
                                               {"SPECIAL", kSpecial}};
  for (const auto& [name, id] : lists) {
    const std::string prefix = std::string(name) + " stage ";
    const StageList& list = e.config.stageLists[id];
    ASSERT_EQ(list.count, number(prefix + "count", 0)) << name;
    for (int i = 0; i < list.count; ++i) {
      EXPECT_EQ(std::string(list.entries[i].folder), text(prefix + "folder", i)) << name;
      EXPECT_EQ(std::string(list.entries[i].act), text(prefix + "act", i)) << name;
    }
  }

  // The readers that walk the file again for later sections.
  const int players = static_cast<int>(number("player count", 0));
  menus::TextMenu menu;
  menus::SetupTextMenu(menu, 0);
  menus::FillNames(e.pack, menu, 0);
  EXPECT_EQ(menu.entryCount, players);
  for (int i = 0; i < players; ++i) {
    // Each load must replace the one before: player i's script is read back from characters[0]
    // every time.
    player::LoadPlayerCharacter(PlayerOf(e), i, 0);
    EXPECT_EQ(std::string(e.players.characters[0].scriptName), text("player script file", i));
  }
  const char* fileOrder[] = {"PRESENTATION", "REGULAR", "SPECIAL", "BONUS"};
  // FillNames takes 0 for the players and 1 to 4 for the stage lists in file order, not by list
  // id, so 3 is SPECIAL here.
  for (int k = 1; k <= 4; ++k) {
    menus::SetupTextMenu(menu, 0);
    menus::FillNames(e.pack, menu, k);
    const std::string prefix = std::string(fileOrder[k - 1]) + " stage ";
    ASSERT_EQ(menu.entryCount, number(prefix + "count", 0)) << prefix;
    EXPECT_EQ(menu.entryFlag[0], number(prefix + "mark", 0)) << prefix;
  }

  // The checker reads the same layout: it finds nothing wrong with the file's structure.
  std::string out;
  testing::RunTool("check --data '" + dir.str() + "'", &out);
  // Only messages that name this file count. The folder holds nothing else, so the tool's exit
  // code and its other output are left out of the test.
  EXPECT_EQ(out.find(std::string(kGameConfigPath) + ": "), std::string::npos) << out;
}

}  // namespace
}  // namespace zephrin::data
