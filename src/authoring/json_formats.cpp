/*
 * Converts the game configuration and the character animation files between an author's JSON and
 * their binary form. Towards binary, the text is parsed, Reader checks each value it is asked for
 * and names the key path of a bad one, and the filled record goes to GameConfigBytes or
 * AnimationBytes. Back to JSON, a sink object receives the pieces of the file in order while
 * WalkGameConfig or WalkAnimationFile moves a cursor over the bytes. The sinks rely on that call
 * order, since later calls add to the entry an earlier one opened. Whether the cursor ran past the
 * end is tested only after the walk, before anything is returned.
 */
#include "authoring/json_formats.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "authoring/game_files.h"
#include "data/game_config_layout.h"
#include "player/animation_layout.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

Json Parse(const std::string& text, const fs::path& file) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {  // syntax errors and numbers out of range
    FailJson(file, e);
  }
}

// Texts in the binary files are bytes; any that are not UTF-8 are shown with U+FFFD.
std::string Dump(const Json& j) {
  // Two spaces of indent, and text outside ASCII is written as it is. Without the replace handler,
  // dump would throw on bytes that are not UTF-8.
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Reads values out of a JSON tree and names the key path of anything wrong.
struct Reader {
  fs::path file;

  [[noreturn]] void Bad(const std::string& at, const std::string& message) const {
    Fail(file, at + ": " + message);
  }

  // The limit counts bytes, not letters, so a character outside ASCII uses up two or more of it.
  // Get hands over a null for a missing key, so an optional text may be left out or set to null,
  // and both give an empty text.
  std::string Text(const Json& j, const std::string& at, size_t limit, bool required = true) const {
    if (j.is_null() && !required) return "";
    if (!j.is_string()) Bad(at, "expected a text");
    const std::string s = j.get<std::string>();
    if (s.size() > limit)
      Bad(at, "'" + s + "' has " + std::to_string(s.size()) + " characters; at most " +
                  std::to_string(limit));
    return s;
  }
  // Takes whole numbers only: 5.0 is stored as floating point and is refused. Both bounds are
  // included, and high must not be negative because the unsigned test casts it. Without that test
  // 18446744073709551615 could be read as -1 and pass a range of -128 to 127.
  long Number(const Json& j, const std::string& at, long low, long high) const {
    if (!j.is_number_integer()) Bad(at, "expected a whole number");
    // Numbers above the signed range would turn negative when read as signed.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(high))
      Bad(at, j.dump() + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    const long v = j.get<long>();
    if (v < low || v > high)
      Bad(at,
          std::to_string(v) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return v;
  }
  // A missing key counts as an empty list, but a key set to null is an error. A parent that is not
  // an object also gives the empty list, so callers depend on a later Get to reject it. The result
  // refers into the parent or to the shared static, so it is valid only while the parsed tree
  // lives. `at` is a prefix that is empty or ends in a dot.
  const Json& Array(const Json& parent, const char* key, const std::string& at,
                    size_t limit) const {
    static const Json kEmpty = Json::array();
    if (!parent.contains(key)) return kEmpty;
    const Json& j = parent[key];
    if (!j.is_array()) Bad(at + key, "expected a list");
    if (j.size() > limit)
      Bad(at + key,
          "holds " + std::to_string(j.size()) + " entries; at most " + std::to_string(limit));
    return j;
  }
  const Json& Get(const Json& parent, const char* key, const std::string& at) const {
    static const Json kNull;
    if (!parent.is_object()) Bad(at, "expected an object");
    // The const operator[] must not be given a missing key, so contains is asked first. Callers
    // see the shared null instead and choose between a default and an error.
    return parent.contains(key) ? parent[key] : kNull;
  }
};

constexpr const char* kListKeys[4] = {"presentation", "regular", "special", "bonus"};  // file order
// Most entries each stage list may hold, index for index with kListKeys.
constexpr size_t kListCapacity[4] = {64, 128, 64, 64};

}  // namespace

Bytes GameConfigFromJson(const std::string& text, const fs::path& file) {
  const Json j = Parse(text, file);
  const Reader r{file};
  if (!j.is_object()) r.Bad("top level", "expected an object");
  GameConfigFile out;
  out.title = r.Text(r.Get(j, "title", ""), "title", 63);
  out.subtitle = r.Text(r.Get(j, "subtitle", ""), "subtitle", 255, false);
  out.description = r.Text(r.Get(j, "description", ""), "description", 255, false);
  const Json& scripts = r.Array(j, "scripts", "", 255);
  for (size_t i = 0; i < scripts.size(); ++i)
    out.scripts.push_back(r.Text(scripts[i], "scripts[" + std::to_string(i) + "]", 63));

  // Globals keep their order: a list of {"name", "value"} or an object.
  std::vector<std::pair<std::string, long>> globals;
  if (j.contains("globals")) {
    const Json& g = j["globals"];
    if (g.is_object()) {
      // ordered_json iterates in the order the author wrote the keys, which becomes the order of
      // the variables in the file. A plain json object would sort them by name.
      for (auto it = g.begin(); it != g.end(); ++it) {
        if (it.key().size() > 31)
          r.Bad("globals." + it.key(), "a variable name has at most 31 characters");
        globals.emplace_back(it.key(),
                             r.Number(it.value(), "globals." + it.key(), INT32_MIN, INT32_MAX));
      }
    } else if (g.is_array()) {
      for (size_t i = 0; i < g.size(); ++i) {
        const std::string at = "globals[" + std::to_string(i) + "]";
        globals.emplace_back(
            r.Text(r.Get(g[i], "name", at), at + ".name", 31),
            r.Number(r.Get(g[i], "value", at), at + ".value", INT32_MIN, INT32_MAX));
      }
    } else {
      r.Bad("globals", "expected an object of name: value or a list of {\"name\", \"value\"}");
    }
  }
  // Tested after gathering so that one check covers both the object and the list form.
  if (globals.size() > 255) r.Bad("globals", "at most 255 variables");
  // Nothing is lost in the cast, as Number has already held each value to the 32-bit range.
  for (const auto& [name, value] : globals)
    out.globals.emplace_back(name, static_cast<int32_t>(value));
  const Json& sounds = r.Array(j, "sounds", "", 255);
  for (size_t i = 0; i < sounds.size(); ++i)
    out.sounds.push_back(r.Text(sounds[i], "sounds[" + std::to_string(i) + "]", 31));
  const Json& players = r.Array(j, "players", "", 255);
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string at = "players[" + std::to_string(i) + "]";
    PlayerEntry& p = out.players.emplace_back();
    p.animation = r.Text(r.Get(players[i], "animation", at), at + ".animation", 47);
    p.script = r.Text(r.Get(players[i], "script", at), at + ".script", 63);
    p.name = r.Text(r.Get(players[i], "name", at), at + ".name", 31);
  }
  static const Json kNoStages = Json::object();
  const Json& stages = j.contains("stages") ? j["stages"] : kNoStages;
  if (!stages.is_object())
    r.Bad("stages", "expected an object with the lists presentation, regular, special, bonus");
  // Array treats an absent list as empty, so without this check a misspelt key such as "specials"
  // would drop its stages without a word.
  for (auto it = stages.begin(); it != stages.end(); ++it) {
    if (std::find(std::begin(kListKeys), std::end(kListKeys), it.key()) == std::end(kListKeys))
      r.Bad("stages." + it.key(), "unknown stage list (use presentation, regular, special, bonus)");
  }
  for (int l = 0; l < 4; ++l) {
    const std::string at = std::string("stages.") + kListKeys[l];
    const Json& list = r.Array(stages, kListKeys[l], "stages.", kListCapacity[l]);
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string e = at + "[" + std::to_string(i) + "]";
      StageEntry& entry = out.stages[l].emplace_back();
      entry.folder = r.Text(r.Get(list[i], "folder", e), e + ".folder", 7);
      const Json& act = r.Get(list[i], "act", e);
      // An act may be a number or a text of up to three characters, which is why numbers stop at
      // 999. The number 1 becomes "1", while the text "01" keeps its zero. A missing act is null,
      // goes to Text and is refused there.
      entry.act = act.is_number_integer() ? std::to_string(r.Number(act, e + ".act", 0, 999))
                                          : r.Text(act, e + ".act", 3);
      entry.name = r.Text(r.Get(list[i], "name", e), e + ".name", 31);
      const Json& mark = r.Get(list[i], "mark", e);
      entry.mark = static_cast<uint8_t>(mark.is_null() ? 0 : r.Number(mark, e + ".mark", 0, 255));
    }
  }
  return GameConfigBytes(out);
}

// Collects the script names without the checks of GameConfigFromJson: entries that are not texts
// are skipped and a missing list gives an empty result, so positions here can differ from those in
// the JSON. Only text that does not parse throws.
std::vector<std::string> GameConfigScripts(const std::string& text, const fs::path& file) {
  const Json j = Parse(text, file);
  std::vector<std::string> out;
  if (j.is_object() && j.contains("scripts") && j["scripts"].is_array()) {
    for (const Json& s : j["scripts"]) {
      if (s.is_string()) out.push_back(s.get<std::string>());
    }
  }
  return out;
}

namespace {

// Builds the JSON form while the file is walked with the engine's layout.
struct ConfigToJson {
  Json j;
  // The list in `j` that the stage calls append to, set by StageCount. It stays valid because
  // Description creates all four lists beforehand, so no later key is added to "stages" that could
  // move them.
  Json* stageList = nullptr;

  static std::string Text(data::ByteCursor& in) {
    std::string s;
    in.TextInto(s);
    return s;
  }
  void Title(data::ByteCursor& in) { j["title"] = Text(in); }
  void SecondText(data::ByteCursor& in) { j["subtitle"] = Text(in); }
  void Description(data::ByteCursor& in) {
    j["description"] = Text(in);
    // Creating the containers here fixes the order of the keys in the output and makes empty lists
    // appear too.
    j["scripts"] = Json::array();
    j["globals"] = Json::object();
    j["sounds"] = Json::array();
    j["players"] = Json::array();
    j["stages"] = Json::object();
    for (const char* key : kListKeys) j["stages"][key] = Json::array();
  }
  void Script(data::ByteCursor& in, int) { j["scripts"].push_back(Text(in)); }
  // Only held here; GlobalValue needs the name as its key, so it must be called after this for the
  // same variable.
  void GlobalName(data::ByteCursor& in, int) { globalName = Text(in); }
  void GlobalValue(int, int32_t v) { j["globals"][globalName] = v; }
  void Sound(data::ByteCursor& in, int) { j["sounds"].push_back(Text(in)); }
  void PlayerAnimation(data::ByteCursor& in, int) {
    // Opens a new player entry; PlayerScript and PlayerName then fill the last one, so this call
    // has to come first.
    j["players"].push_back(Json{{"animation", Text(in)}});
  }
  void PlayerScript(data::ByteCursor& in, int) { j["players"].back()["script"] = Text(in); }
  void PlayerName(data::ByteCursor& in, int) { j["players"].back()["name"] = Text(in); }
  void StageCount(data::ByteCursor&, int list, int) {
    stageList = &j["stages"][kListKeys[FilePosition(list)]];
  }
  void StageFolder(data::ByteCursor& in, int, int) {
    stageList->push_back(Json{{"folder", Text(in)}});
  }
  void StageAct(data::ByteCursor& in, int, int) { stageList->back()["act"] = Text(in); }
  void StageName(data::ByteCursor& in, int, int) { stageList->back()["name"] = Text(in); }
  void StageMark(int, int, uint8_t mark) { stageList->back()["mark"] = mark; }

  // Inverts kStageListFileOrder: from the engine's number of a list to its place in the file,
  // which is also its index in kListKeys. The search has no end test, so `list` must be one of the
  // table's values.
  static int FilePosition(int list) {
    int at = 0;
    while (data::kStageListFileOrder[at] != list) ++at;
    return at;
  }
  std::string globalName;
};

}  // namespace

std::string GameConfigToJson(const Bytes& bytes, const fs::path& file) {
  data::ByteCursor in{bytes.data(), bytes.size()};
  ConfigToJson out;
  data::WalkGameConfig(in, out);
  // What was gathered from a file that is too short is thrown away here; the byte named is the
  // file's length.
  if (in.pastEnd) Fail(file, "ends early at byte " + std::to_string(bytes.size()));
  return Dump(out.j);
}

Bytes AnimationFromJson(const std::string& text, const fs::path& file) {
  const Json j = Parse(text, file);
  const Reader r{file};
  if (!j.is_object()) r.Bad("top level", "expected an object");
  AnimationFile out;
  const Json& sheets = r.Array(j, "sheets", "", 4);
  for (size_t i = 0; i < sheets.size(); ++i)
    out.sheets[i] = r.Text(sheets[i], "sheets[" + std::to_string(i) + "]", 50);
  const Json& anims = r.Array(j, "animations", "", 64);
  // Running total over all animations, since the 1,024 limit applies to the whole file while each
  // animation has its own limit of 255.
  size_t frames = 0;
  for (size_t a = 0; a < anims.size(); ++a) {
    const std::string at = "animations[" + std::to_string(a) + "]";
    const Json& list = r.Array(anims[a], "frames", at + ".", 255);
    frames += list.size();
    if (frames > 1024) r.Bad(at, "the animations hold more than 1,024 frames in all");
    const Json& speed = r.Get(anims[a], "speed", at);
    const Json& loop = r.Get(anims[a], "loop", at);
    AnimationRecord& anim = out.animations.emplace_back();
    anim.speed = static_cast<uint8_t>(speed.is_null() ? 0 : r.Number(speed, at + ".speed", 0, 255));
    // The loop frame must be one of the animation's own frames: with 6 frames 0 to 5 is accepted,
    // and with none only 0.
    anim.loopFrame = static_cast<uint8_t>(
        loop.is_null() ? 0
                       : r.Number(loop, at + ".loop", 0, list.empty() ? 0 : long(list.size()) - 1));
    for (size_t f = 0; f < list.size(); ++f) {
      const std::string fa = at + ".frames[" + std::to_string(f) + "]";
      const Json& fr = list[f];
      auto field = [&](const char* key, long low, long high, long fallback) {
        const Json& v = r.Get(fr, key, fa);
        return v.is_null() ? fallback : r.Number(v, fa + "." + key, low, high);
      };
      const long sheet = field("sheet", 0, 3, 0);
      // The sheet defaults to 0, so a frame is refused even without a "sheet" key when no sheets
      // are given. The size is compared first to keep the index in range, and get is sure to find
      // a text because the loop over the sheets checked each one.
      if (sheet >= static_cast<long>(sheets.size()) || sheets[sheet].get<std::string>().empty())
        r.Bad(fa + ".sheet",
              "names sheet " + std::to_string(sheet) + ", which \"sheets\" does not give");
      AnimationFrameRecord& frame = anim.frames.emplace_back();
      frame.sheet = static_cast<uint8_t>(sheet);
      frame.hitbox = static_cast<uint8_t>(field("hitbox", 0, 7, 0));
      // The pointers stand in the same order as the keys in the loop below, so the two must be
      // changed together. Unlike the other fields, these four have no default.
      uint8_t* rect[4] = {&frame.x, &frame.y, &frame.width, &frame.height};
      int k = 0;
      for (const char* key : {"x", "y", "width", "height"}) {
        const Json& v = r.Get(fr, key, fa);
        if (v.is_null()) r.Bad(fa + "." + key, "missing");
        *rect[k++] = static_cast<uint8_t>(r.Number(v, fa + "." + key, 0, 255));
      }
      frame.pivotX = static_cast<int8_t>(field("pivotX", -128, 127, 0));
      frame.pivotY = static_cast<int8_t>(field("pivotY", -128, 127, 0));
    }
  }
  const Json& boxes = r.Array(j, "hitboxes", "", 8);
  for (size_t h = 0; h < boxes.size(); ++h) {
    const std::string at = "hitboxes[" + std::to_string(h) + "]";
    const Json& box = boxes[h];
    // Indexed by variant, then by edge in the order left, top, right, bottom. Both JSON forms fill
    // it completely before the record is made.
    std::array<std::array<long, 4>, 8> v;
    if (box.is_object() && box.contains("variants")) {
      const Json& variants = r.Array(box, "variants", at + ".", 8);
      // Array has already refused more than 8, so this catches fewer.
      if (variants.size() != 8)
        r.Bad(at + ".variants", "expected 8 variants of [left, top, right, bottom]");
      for (int k = 0; k < 8; ++k) {
        if (!variants[k].is_array() || variants[k].size() != 4)
          r.Bad(at + ".variants[" + std::to_string(k) + "]", "expected [left, top, right, bottom]");
        for (int e = 0; e < 4; ++e)
          v[k][e] =
              r.Number(variants[k][e], at + ".variants[" + std::to_string(k) + "]", -128, 127);
      }
    } else {
      const char* keys[4] = {"left", "top", "right", "bottom"};
      for (int e = 0; e < 4; ++e) {
        const long value = r.Number(r.Get(box, keys[e], at), at + "." + keys[e], -128, 127);
        // The short form gives one box for all variants: a left of -10 is stored as -10 in each of
        // the eight.
        for (int k = 0; k < 8; ++k) v[k][e] = value;
      }
    }
    HitboxRecord& record = out.hitboxes.emplace_back();
    // Turns the table around, from four edges per variant to one array of eight variants per edge,
    // as HitboxRecord holds them.
    for (int k = 0; k < 8; ++k) {
      record.left[k] = static_cast<int8_t>(v[k][0]);
      record.top[k] = static_cast<int8_t>(v[k][1]);
      record.right[k] = static_cast<int8_t>(v[k][2]);
      record.bottom[k] = static_cast<int8_t>(v[k][3]);
    }
  }
  return AnimationBytes(out);
}

namespace {

// Builds the JSON form while the file is walked with the engine's layout.
struct AnimationToJsonSink {
  Json j = {{"sheets", Json::array()}, {"animations", Json::array()}};

  void Sheet(data::ByteCursor& in, int) {
    std::string s;
    in.TextInto(s);
    j["sheets"].push_back(s);
  }
  void AnimationCount(int) {}
  void Animation(int, uint8_t, uint8_t speed, uint8_t loop) {
    j["animations"].push_back(Json{{"speed", speed}, {"loop", loop}, {"frames", Json::array()}});
  }
  void Frame(int, int, const uint8_t (&b)[player::kFrameRecordBytes]) {
    Json fr;
    fr["sheet"] = b[0];
    fr["hitbox"] = b[1];
    fr["x"] = b[2];
    fr["y"] = b[3];
    fr["width"] = b[4];
    fr["height"] = b[5];
    // The pivots are signed, so a byte of 240 is shown as -16; without the cast AnimationFromJson
    // would refuse it as above 127.
    fr["pivotX"] = static_cast<int8_t>(b[6]);
    fr["pivotY"] = static_cast<int8_t>(b[7]);
    j["animations"].back()["frames"].push_back(fr);
  }
  void HitboxCount(int) { j["hitboxes"] = Json::array(); }
  void Hitbox(int, const int8_t (&v)[player::kHitboxFileVariants][4]) {
    bool same = true;
    // When all variants equal the first, the short form with four named edges is written, which
    // AnimationFromJson spreads over the eight again. One differing edge is enough to list them
    // all.
    for (const auto& variant : v) same = same && std::equal(variant, variant + 4, v[0]);
    Json box;
    if (same) {
      box["left"] = v[0][0], box["top"] = v[0][1], box["right"] = v[0][2], box["bottom"] = v[0][3];
    } else {
      box["variants"] = Json::array();
      for (const auto& variant : v) {
        box["variants"].push_back(Json::array({variant[0], variant[1], variant[2], variant[3]}));
      }
    }
    j["hitboxes"].push_back(box);
  }
};

}  // namespace

std::string AnimationToJson(const Bytes& bytes, const fs::path& file) {
  data::ByteCursor in{bytes.data(), bytes.size()};
  AnimationToJsonSink out;
  player::WalkAnimationFile(in, out);
  if (in.pastEnd) Fail(file, "ends early at byte " + std::to_string(bytes.size()));
  return Dump(out.j);
}

}  // namespace zephrin::authoring
