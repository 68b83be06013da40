// State dump sections, one function per subsystem.
#include "state_dump.h"

#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "platform/frame_hash.h"
#include "script/record_fields.h"

namespace zephrin::tool {
namespace {

using Json = nlohmann::ordered_json;

// Collects values from the configuration, the stage, the stage loop and the camera into one flat
// object. An ordered_json keeps keys in the order they are first assigned, so moving a line here
// changes the dump for anyone comparing dumps as text.
Json DumpStage(const Engine& e) {
  const engine::StageLoopState& s = e.stageLoop;
  Json j;
  j["ActiveList"] = e.config.activeList;
  j["ListPos"] = e.config.listPos;
  j["ActNo"] = e.config.actNo;
  j["Folder"] = e.config.currentFolder;
  j["ActTitle"] = e.stage.ActTitle;
  j["TimeEnabled"] = s.TimeEnabled;
  j["Minutes"] = s.Minutes;
  j["Seconds"] = s.Seconds;
  j["MilliSeconds"] = s.MilliSeconds;
  j["PauseEnabled"] = s.PauseEnabled;
  j["CameraEnabled"] = e.players.camera.CameraEnabled;
  j["CameraStyle"] = e.players.camera.CameraStyle;
  j["XScrollOffset"] = e.stage.XScrollOffset;
  j["YScrollOffset"] = e.stage.YScrollOffset;
  j["XBoundary1"] = e.stage.XBoundary1;
  j["XBoundary2"] = e.stage.XBoundary2;
  j["YBoundary1"] = e.stage.YBoundary1;
  j["YBoundary2"] = e.stage.YBoundary2;
  j["NewXBoundary1"] = e.stage.NewXBoundary1;
  j["NewXBoundary2"] = e.stage.NewXBoundary2;
  j["NewYBoundary1"] = e.stage.NewYBoundary1;
  j["NewYBoundary2"] = e.stage.NewYBoundary2;
  return j;
}

Json DumpRegisters(const Engine& e) {
  const auto& r = e.script.registers;
  Json j;
  // Copies eight neighbouring registers, kRegTempValue0 + 0 to + 7, as the end of the range is not
  // included. This relies on the eight being numbered in one unbroken run.
  j["TempValue"] = std::vector<int32_t>(r.begin() + script::kRegTempValue0,
                                        r.begin() + script::kRegTempValue0 + 8);
  j["CheckResult"] = r[script::kRegCheckResult];
  j["ArrayPos0"] = r[script::kRegArrayPos0];
  j["ArrayPos1"] = r[script::kRegArrayPos1];
  j["TempObjectPos"] = r[script::kRegTempObjectPos];
  return j;
}

Json DumpGlobals(const Engine& e) {
  // A default Json is null, so starting from an object makes a game without globals dump as {}.
  Json j = Json::object();
  for (int i = 0; i < e.config.globalCount; ++i) {
    // The name is passed as a C string and so must end in a zero byte. If two globals share a
    // name, the later value replaces the earlier one.
    j[e.config.globalNames[i].data()] = e.config.globalValues[i];
  }
  return j;
}

// The keys and their order come from the kPlayerFields table, so a field added there appears here
// without a change to this function.
Json DumpPlayer(const player::PlayerObject& p) {
  Json j;
  for (const script::PlayerField& f : script::kPlayerFields) {
    j[f.name] = f.read(p);
    // The one array of the record keeps its place after Water.
    if (std::string_view(f.name) == "Water") {
      // Copying into a vector of int makes the elements print as numbers whatever their own type.
      // This runs only when the table reaches the field called Water; renaming that field would
      // drop Flailing from the dump without an error.
      j["Flailing"] = std::vector<int>(p.Flailing.begin(), p.Flailing.end());
    }
  }
  return j;
}

Json DumpPlayers(const Engine& e) {
  Json j = Json::array();
  // No player is skipped, so a position in this array is also the index in the engine's array.
  for (const player::PlayerObject& p : e.players.players) j.push_back(DumpPlayer(p));
  return j;
}

Json DumpMusic(const Engine& e) {
  Json j;
  j["CurrentTrack"] = e.audio.CurrentTrack;
  j["Volume"] = e.audio.Volume;
  j["Enabled"] = e.audio.musicEnabled;
  return j;
}

Json DumpLists(const Engine& e) {
  // Indexed by list number, so the order must match that of stageLists. Empty lists are dumped
  // too, with an empty Entries array.
  static constexpr const char* kNames[4] = {"PRESENTATION", "REGULAR", "BONUS", "SPECIAL"};
  Json j = Json::array();
  for (int list = 0; list < 4; ++list) {
    Json entries = Json::array();
    const data::StageList& sl = e.config.stageLists[list];
    for (int i = 0; i < sl.count; ++i) {
      // Each inner pair begins with a string, which makes the JSON library build an object from
      // the braces and not nested arrays.
      entries.push_back({{"Folder", sl.entries[i].folder}, {"Act", sl.entries[i].act}});
    }
    j.push_back({{"List", list}, {"Name", kNames[list]}, {"Entries", entries}});
  }
  return j;
}

Json DumpSheets(const Engine& e) {
  Json j = Json::array();
  for (int slot = 0; slot < graphics::kSheetCount; ++slot) {
    const graphics::SpriteSheet& s = e.gfx.SpriteSheets[slot];
    // Unnamed slots are left out, so the position in the array is not the slot number. With only
    // slots 0 and 3 named, the array has two elements, whose Slot values are 0 and 3.
    if (s.name[0] == 0) continue;
    j.push_back({{"Slot", slot},
                 {"Name", s.name},
                 {"Width", s.width},
                 {"Height", s.height},
                 {"Offset", s.offset}});
  }
  return j;
}

// Every slot whose Type is not 0, in slot order.
Json DumpEntities(const Engine& e) {
  Json j = Json::array();
  for (int n = 0; n < objects::kEntityCount; ++n) {
    const objects::ObjectEntity& o = e.objects.entities[n];
    if (o.Type == 0) continue;
    Json entity;
    entity["Slot"] = n;
    for (const script::EntityField& f : script::kEntityFields) entity[f.name] = f.read(o);
    entity["Values"] = o.Values;
    j.push_back(entity);
  }
  return j;
}

// The two text menus with their entries turned back into text (glyph numbers, so letters come
// back upper case and a space as a space).
Json DumpMenus(const Engine& e) {
  Json j = Json::array();
  for (const menus::TextMenu& m : e.menus.TextMenus) {
    Json entries = Json::array();
    // The second limit keeps the reads of entryLength and entryStart within kMenuEntries even if
    // entryCount is larger.
    for (int i = 0; i < m.entryCount && i < menus::kMenuEntries; ++i) {
      std::string text;
      for (int k = 0; k < m.entryLength[i]; ++k) {
        const int index = m.entryStart[i] + k;
        // All entries of a menu share one glyph array, each with its own start and length. An
        // entry that runs outside the array is cut there and keeps the text read so far.
        if (index < 0 || index >= menus::kMenuGlyphs) break;
        // Glyph 0 is a space, 1 to 26 are A to Z and 27 to 36 are 0 to 9; other numbers become
        // '?'. So 16, 12, 1, 25 reads PLAY, and 29 gives '0' + 2, which is '2'.
        const int g = m.glyphs[index];
        if (g == 0)
          text += ' ';
        else if (g >= 1 && g <= 26)
          text += static_cast<char>('A' + g - 1);
        else if (g >= 27 && g <= 36)
          text += static_cast<char>('0' + g - 27);
        else
          text += '?';
      }
      entries.push_back(text);
    }
    j.push_back({{"Selection", m.selection}, {"Entries", entries}});
  }
  return j;
}

}  // namespace

// RunCommand calls this after ShutDown, so each section shows what the engine still holds at that
// point. The engine is only read, never changed.
Json DumpState(const Engine& e) {
  Json j;
  j["ticks"] = e.core.ticks;
  j["engineMode"] = e.modes.EngineMode;
  j["stageMode"] = e.modes.StageMode;
  j["running"] = e.core.running;
  j["title"] = e.config.title;
  // The same hash over the same buffer as in the runner's --hashes lines, so it equals the last of
  // them as long as the frame buffer has not changed since that tick.
  j["frameHash"] =
      platform::HashHex(platform::Fnv1a64(e.gfx.FrameBuffer.data(), e.gfx.FrameBuffer.size()));
  j["fadeCounter"] = e.gfx.FadeCounter;
  j["stage"] = DumpStage(e);
  j["registers"] = DumpRegisters(e);
  j["globals"] = DumpGlobals(e);
  j["players"] = DumpPlayers(e);
  j["music"] = DumpMusic(e);
  j["stageLists"] = DumpLists(e);
  j["sheets"] = DumpSheets(e);
  j["gfxMemoryUsed"] = e.gfx.GfxMemoryUsed;
  j["entities"] = DumpEntities(e);
  j["menus"] = DumpMenus(e);
  return j;
}

}  // namespace zephrin::tool
