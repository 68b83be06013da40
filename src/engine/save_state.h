// Save states: a snapshot of the running game (every table the game can observe) in one block of
// bytes, and its return into a running engine, so that a player can stop and go on later and a
// headless run can be cut in pieces that together give the frames of the unbroken run.
//
// What a state holds: the game configuration, the engine modes, the tick count, the stage loop,
// the controls as last polled, graphics (frame, palettes, graphics memory, sheets, the video in
// play), scripts, entities, players, the stage, the text menus and the audio slots, with what the
// sound device was playing (the track and its position, the looping effects) and a small picture
// of the moment for a list of slots. What it leaves to the program that loads it: the player's
// settings (display, the control map, the music switch), the devices and the frame clock.
//
// Layout (integers little-endian): the 16-byte magic "ZEPHRIN STATE\r\n\x1a", the engine version
// as a counted text, a signature of the tables' sizes, a hash of the game's configuration file,
// the tick count, the picture, the audio record, then the tables' bytes with runs of zero bytes
// folded, and a checksum of the unfolded bytes. A state is read and checked whole before anything
// of the engine changes: a state of another game or another engine version, or a damaged one, is
// refused with a message and the engine goes on as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

inline constexpr int kStatePictureWidth = 80;
inline constexpr int kStatePictureHeight = 60;

// The part of a state a list of slots shows, read without loading the state.
struct StateSummary {
  uint64_t ticks = 0;
  // The frame at a quarter of its size, each pixel the mean of a 4x4 block, as R, G, B bytes.
  std::array<uint8_t, kStatePictureWidth* kStatePictureHeight* 3> picture = {};
};

// Appends the state of `e` to `out` (emptied first). Allocates: call it between ticks, not in
// them.
void SaveState(Engine& e, std::vector<uint8_t>& out);

// Reads the header of a state made for this game by this engine version. False with a message in
// `error` when the bytes are not such a state.
bool ReadStateSummary(Engine& e, const uint8_t* bytes, size_t size, StateSummary& summary,
                      std::string& error);

// Puts `e`, a started engine of the same game, into the saved state, and the sound device back to
// what was playing. False with a message in `error`, and `e` untouched, when the bytes are not a
// whole state of this game made by this engine version.
bool LoadState(Engine& e, const uint8_t* bytes, size_t size, std::string& error);

}  // namespace zephrin::engine
