// The whole-game check's reading of the game configuration: the file walked with the engine's
// own layout (data/game_config_layout.h), each text kept with its offset so that a misread
// shows where it starts.
#include "authoring/check_parts.h"
#include "data/game_config.h"
#include "data/text.h"

namespace zephrin::authoring::checks {
namespace {

class ConfigChecker {
 public:
  ConfigChecker(Findings& f, GameRead& g) : f_(f), g_(g) {}

  void Read(const Bytes& bytes) {
    Cursor c{bytes};
    cursor_ = &c;
    data::WalkGameConfig(c, *this);
    cursor_ = nullptr;
    g_.misread = broken_ || c.pastEnd;
    if (c.pastEnd) {
      f_.Add(kPath, "the file ends before the BONUS list does (it is " +
                        Plural(bytes.size(), "byte", "bytes") +
                        " long): the layout looks wrong; a count or a text length does not match "
                        "what follows (see docs/game-config.md)");
    } else if (c.pos < bytes.size()) {
      f_.Add(kPath, Plural(bytes.size() - c.pos, "byte follows", "bytes follow") +
                        " the BONUS list at byte " + std::to_string(c.pos) +
                        " and is never read: the layout looks wrong; a count or a text length "
                        "does not match what follows (see docs/game-config.md)");
    }
  }

  // The parts of the layout walk, in file order.
  void Title(Cursor& c) { g_.title = Text(c, "the title", 63); }
  void SecondText(Cursor& c) { g_.second = Text(c, "the second text", 255); }
  void Description(Cursor& c) { g_.description = Text(c, "the description", 255); }
  void Script(Cursor& c, int i) {
    g_.scripts.push_back(Text(c, "object script " + std::to_string(i), 63));
  }
  void GlobalName(Cursor& c, int i) {
    g_.globals.push_back(Text(c, "global variable " + std::to_string(i), 31));
  }
  void GlobalValue(int, int32_t) {}
  void Sound(Cursor& c, int i) {
    g_.sounds.push_back(Text(c, "sound effect " + std::to_string(i), 31));
  }
  // The animation file's path "Data/Animations/" + name must fit 63 characters.
  void PlayerAnimation(Cursor& c, int i) {
    g_.players.emplace_back().animation = Text(c, Player(i) + "'s animation file", 47);
  }
  void PlayerScript(Cursor& c, int i) {
    g_.players.back().script = Text(c, Player(i) + "'s script file", 63);
  }
  void PlayerName(Cursor& c, int i) {
    g_.players.back().name = Text(c, Player(i) + "'s display name", 31);
  }
  void StageCount(Cursor& c, int list, int count) {
    if (count > data::kStageListCapacity[list]) {
      Report(c.pos - 1, ListName(list) + " holds " + std::to_string(count) +
                            " stages; the engine keeps " +
                            std::to_string(data::kStageListCapacity[list]));
    }
  }
  void StageFolder(Cursor& c, int list, int i) {
    row_ = StageRow{};
    row_.folder = Text(c, Stage(list, i) + ", folder", 7);
  }
  void StageAct(Cursor& c, int list, int i) { row_.act = Text(c, Stage(list, i) + ", act", 3); }
  void StageName(Cursor& c, int list, int i) {
    row_.name = Text(c, Stage(list, i) + ", display name", 31);
  }
  void StageMark(int list, int i, uint8_t) {
    // The engine keeps only this much of the folder and act texts.
    if (row_.folder.text.size() > 7) row_.folder.text.resize(7);
    if (row_.act.text.size() > 3) row_.act.text.resize(3);
    if (!broken_ && !cursor_->pastEnd) CheckAct(row_.act, Stage(list, i));
    if (i < data::kStageListCapacity[list]) g_.lists[list].push_back(row_);
  }

 private:
  static constexpr const char* kPath = data::kGameConfigPath;

  static std::string Player(int i) { return "player " + std::to_string(i); }
  static std::string ListName(int list) { return std::string("the ") + kListNames[list] + " list"; }
  static std::string Stage(int list, int i) {
    return ListName(list) + ", stage " + std::to_string(i);
  }

  void Report(size_t offset, const std::string& message) {
    f_.Add(kPath, "byte " + std::to_string(offset) + ": " + message);
  }

  Field Text(Cursor& c, const std::string& what, size_t limit) {
    Field field = ReadField(c);
    if (broken_ || c.pastEnd) return field;
    // A control byte inside a name is the usual sign of a count or a length byte that does not
    // match the data behind it; everything read after it is misplaced, so report it once.
    if (HasControlBytes(field.text)) {
      broken_ = true;
      Report(field.offset, what + " reads as " + Shown(field.text) +
                               ", which holds control bytes: the configuration's layout looks "
                               "wrong here (a count or a text length before it does not match "
                               "the data; see docs/game-config.md)");
    } else if (field.text.size() > limit) {
      Report(field.offset,
             what + " " + Shown(field.text) + " is " + std::to_string(field.text.size()) +
                 " characters long; the engine uses at most " + std::to_string(limit));
    }
    return field;
  }

  void CheckAct(const Field& act, const std::string& what) {
    int32_t number = 0;
    if (!data::ParseDecimal(act.text.c_str(), number) || act.text.empty()) {
      Report(act.offset, what + ": act " + Shown(act.text) +
                             " is not a decimal number (Stage.ActNo becomes " +
                             std::to_string(number) + ")");
    }
  }

  Findings& f_;
  GameRead& g_;
  StageRow row_;              // the stage being read
  Cursor* cursor_ = nullptr;  // the file being read, while Read runs
  bool broken_ = false;
};

}  // namespace

GameRead CheckGameConfig(Findings& f, const Bytes& bytes) {
  GameRead game;
  ConfigChecker(f, game).Read(bytes);
  return game;
}

}  // namespace zephrin::authoring::checks
