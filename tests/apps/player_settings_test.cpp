// The player's kept settings, as both the desktop's file and the web page's storage hold them:
// which texts are taken, which are refused whole, and the text written for them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/player_settings.h"

namespace zephrin::app {
namespace {

PlayerSettings Start() {
  PlayerSettings s;
  s.controlMap = {1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 1, 2};
  return s;
}

TEST(PlayerSettings, TextsAreTakenOrRefusedWhole) {
  const char* twelve = "[72,80,75,77,30,31,32,28,9,8,7,6]";
  struct Case {
    std::string text;
    bool ok;
    uint8_t firstKey, lastButton, windowSize, depth;
    bool music, windowed;
  } cases[] = {
      {"{}", true, 1, 2, 0, 16, true, true},
      {std::string("{\"controls\": ") + twelve + "}", true, 72, 6, 0, 16, true, true},
      {"{\"windowSize\": 1, \"fullScreenDepth\": 32, \"music\": false, \"fullScreen\": true}", true,
       1, 2, 1, 32, false, false},
      // Keys it does not know are passed over, whatever they hold.
      {"{\"later\": {\"controls\": \"x\", \"deep\": [[1.5], null]}, \"music\": false}", true, 1, 2,
       0, 16, false, true},
      // Refused whole: nothing of the text is taken, not even its good values.
      {"{\"music\": false, \"windowSize\": 2}", false, 1, 2, 0, 16, true, true},
      {"{\"music\": false, \"fullScreenDepth\": 24}", false, 1, 2, 0, 16, true, true},
      {"{\"music\": 0}", false, 1, 2, 0, 16, true, true},
      {"{\"windowSize\": 1.0}", false, 1, 2, 0, 16, true, true},
      {"{\"windowSize\": 18446744073709551615}", false, 1, 2, 0, 16, true, true},
      {"{\"controls\": [72, 80]}", false, 1, 2, 0, 16, true, true},
      {"{\"controls\": [72,80,75,77,30,31,32,28,9,8,7,10]}", false, 1, 2, 0, 16, true, true},
      {"{\"controls\": [256,80,75,77,30,31,32,28,9,8,7,6]}", false, 1, 2, 0, 16, true, true},
      {"{\"controls\": [[72],80,75,77,30,31,32,28,9,8,7,6]}", false, 1, 2, 0, 16, true, true},
      {"{\"controls\": {}}", false, 1, 2, 0, 16, true, true},
      {std::string("{\"controls\": ") + twelve, false, 1, 2, 0, 16, true, true},
      {std::string("{\"music\": false} {}"), false, 1, 2, 0, 16, true, true},
      {"[]", false, 1, 2, 0, 16, true, true},
      {"true", false, 1, 2, 0, 16, true, true},
      {"", false, 1, 2, 0, 16, true, true},
      {"{\"music\": fal", false, 1, 2, 0, 16, true, true},
  };
  for (const Case& c : cases) {
    PlayerSettings s = Start();
    EXPECT_EQ(ParseSettings(c.text, s), c.ok) << c.text;
    EXPECT_EQ(s.controlMap[0], c.firstKey) << c.text;
    EXPECT_EQ(s.controlMap[11], c.lastButton) << c.text;
    EXPECT_EQ(s.windowSize, c.windowSize) << c.text;
    EXPECT_EQ(s.fullScreenDepth, c.depth) << c.text;
    EXPECT_EQ(s.music, c.music) << c.text;
    EXPECT_EQ(s.windowed, c.windowed) << c.text;
  }
}

// The text written is what the JSON library itself writes for the same object (files written by
// earlier players read the same), and it reads back to the same settings.
TEST(PlayerSettings, TheTextWrittenReadsBack) {
  PlayerSettings s = Start();
  s.controlMap[0] = 200;
  s.useGamepad = true;
  s.windowSize = 1;
  s.fullScreenSize = 3;
  s.fullScreenDepth = 8;
  s.music = false;
  s.windowed = false;
  const std::string text = SettingsText(s);
  nlohmann::json j;
  j["controls"] = s.controlMap;
  j["useGamepad"] = true;
  j["windowSize"] = 1;
  j["fullScreenSize"] = 3;
  j["fullScreenDepth"] = 8;
  j["music"] = false;
  j["fullScreen"] = true;
  EXPECT_EQ(text, j.dump(2) + '\n');
  PlayerSettings back;
  ASSERT_TRUE(ParseSettings(text, back));
  EXPECT_EQ(back, s);
}

}  // namespace
}  // namespace zephrin::app
