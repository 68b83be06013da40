// The byte layout of the game configuration ("Data/Game/GameConfig.bin"), written down once.
// The engine's reader (game_config.cpp), the whole-game check and the JSON converter all walk
// the file through these functions; each brings its own byte source and a sink for the parts.
//
// `In` hands out the file's bytes front to back: `uint8_t Byte()`, 0 past the end of the file
// (as the data reader does); data/byte_source.h has the engine's and the tools' sources.
//
// `Out` takes each part as it comes. A text part is handed the source, so each reader keeps the
// text its own way (cut into a fixed table, kept whole with its offset, or skipped):
//   Title(in)  SecondText(in)  Description(in)
//   Script(in, i)                       object script names
//   GlobalName(in, i)  GlobalValue(i, v)  variables (name, then a big-endian s32)
//   Sound(in, i)                        sound effect names
//   PlayerAnimation(in, i)  PlayerScript(in, i)  PlayerName(in, i)
//   StageCount(in, list, n)             before each stage list, `list` its number (0-3)
//   StageFolder(in, list, i)  StageAct(in, list, i)  StageName(in, list, i)
//   StageMark(list, i, mark)
// The stage lists are stored PRESENTATION, REGULAR, SPECIAL, BONUS, i.e. lists 0, 1, 3, 2.
//
// SkipGameConfigParts passes over every part of the file open in the data reader; an engine
// reader derives from it and keeps only the parts it needs.
#pragma once

#include <cstdint>

#include "data/byte_source.h"

namespace zephrin::data {

// The stage lists in the order the file stores them.
inline constexpr int kStageListFileOrder[4] = {0, 1, 3, 2};

// Passes over every part of the file open in the data reader.
struct SkipGameConfigParts {
  void Title(PackBytes& in) { SkipText(in.pack); }
  void SecondText(PackBytes& in) { SkipText(in.pack); }
  void Description(PackBytes& in) { SkipText(in.pack); }
  void Script(PackBytes& in, int) { SkipText(in.pack); }
  void GlobalName(PackBytes& in, int) { SkipText(in.pack); }
  void GlobalValue(int, int32_t) {}
  void Sound(PackBytes& in, int) { SkipText(in.pack); }
  void PlayerAnimation(PackBytes& in, int) { SkipText(in.pack); }
  void PlayerScript(PackBytes& in, int) { SkipText(in.pack); }
  void PlayerName(PackBytes& in, int) { SkipText(in.pack); }
  void StageCount(PackBytes&, int, int) {}
  void StageFolder(PackBytes& in, int, int) { SkipText(in.pack); }
  void StageAct(PackBytes& in, int, int) { SkipText(in.pack); }
  void StageName(PackBytes& in, int, int) { SkipText(in.pack); }
  void StageMark(int, int, uint8_t) {}
};

// The three texts, the object scripts, the variables and the sound effects.
template <class In, class Out>
void WalkGameConfigHead(In& in, Out& out) {
  out.Title(in);
  out.SecondText(in);
  out.Description(in);
  const int scripts = in.Byte();
  for (int i = 0; i < scripts; ++i) out.Script(in, i);
  const int globals = in.Byte();
  for (int i = 0; i < globals; ++i) {
    out.GlobalName(in, i);
    uint32_t v = static_cast<uint32_t>(in.Byte()) << 24;
    v |= static_cast<uint32_t>(in.Byte()) << 16;
    v |= static_cast<uint32_t>(in.Byte()) << 8;
    v |= in.Byte();
    out.GlobalValue(i, static_cast<int32_t>(v));
  }
  const int sounds = in.Byte();
  for (int i = 0; i < sounds; ++i) out.Sound(in, i);
}

// The players, three texts each.
template <class In, class Out>
void WalkGameConfigPlayers(In& in, Out& out) {
  const int players = in.Byte();
  for (int i = 0; i < players; ++i) {
    out.PlayerAnimation(in, i);
    out.PlayerScript(in, i);
    out.PlayerName(in, i);
  }
}

// The four stage lists.
template <class In, class Out>
void WalkGameConfigStages(In& in, Out& out) {
  for (int list : kStageListFileOrder) {
    const int count = in.Byte();
    out.StageCount(in, list, count);
    for (int i = 0; i < count; ++i) {
      out.StageFolder(in, list, i);
      out.StageAct(in, list, i);
      out.StageName(in, list, i);
      out.StageMark(list, i, in.Byte());
    }
  }
}

template <class In, class Out>
void WalkGameConfig(In& in, Out& out) {
  WalkGameConfigHead(in, out);
  WalkGameConfigPlayers(in, out);
  WalkGameConfigStages(in, out);
}

}  // namespace zephrin::data
