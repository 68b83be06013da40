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

#include "audio/audio_state.h"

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

// What a state of this game and build starts with: the signature of the tables' sizes and the hash
// of the game's configuration file. Reading it reads the configuration file once; a list of
// states reads it once for all of them.
struct StateKey {
  uint64_t layout = 0;
  uint64_t game = 0;
};
StateKey KeyOfStates(Engine& e);
bool ReadStateSummary(const StateKey& key, const uint8_t* bytes, size_t size, StateSummary& summary,
                      std::string& error);

// The header is never longer than this: the first bytes of a file are enough for its summary.
inline constexpr size_t kStateHeaderMaxBytes = 16 + 1 + 255 + 8 + 8 + 8 +
                                               kStatePictureWidth * kStatePictureHeight * 3 + 1 +
                                               8 + audio::kSoundSlots / 8 + 8 + 8;

// The largest a state of `e`'s build can be (its tables' bytes with no zero run folded, and the
// records' lengths): anything larger is not a state, and need not be read to be refused.
size_t MaxStateSize(Engine& e);

// What the sound device was playing at a saved moment.
struct HeardRecord {
  uint8_t musicPlaying = 0;
  int64_t musicPosition = 0;                                 // ms
  std::array<uint8_t, audio::kSoundSlots / 8> looping = {};  // a bit per sample slot
};

// Puts `e`, a started engine of the same game, into the saved state, and the sound device back to
// what was playing. False with a message in `error`, and `e` untouched, when the bytes are not a
// whole state of this game made by this engine version.
bool LoadState(Engine& e, const uint8_t* bytes, size_t size, std::string& error);

// -----------------------------------------------------------------------------------------------
// Rewind: the last few seconds of play as moments a held key steps back through.
//
// Every `every` ticks the ring keeps a moment: the tables of the newest one whole (`head`), and
// for each earlier one only the bytes that differ from the moment after it, in blocks. Keeping a
// moment compares the tables with `head` once and copies what changed; stepping back copies
// blocks. The memory is taken once, by StartRewind; a moment whose changes do not fit its room (a
// new stage loaded) keeps no history before it, so a rewind stops there.
// -----------------------------------------------------------------------------------------------

struct RewindRing {
  int every = 15;
  int capacity = 0;           // moments before the newest that can be kept
  size_t momentBytes = 0;     // room for the changes of one moment
  std::vector<uint8_t> head;  // the tables at the newest moment
  std::vector<uint8_t> undo;  // capacity * momentBytes: each moment's blocks
  struct Moment {
    uint64_t ticks = 0;
    size_t bytes = 0;  // used of its room
    HeardRecord heard;
  };
  std::vector<Moment> moments;
  int newest = -1;  // index of the moment just before the head
  int count = 0;    // moments before the head
  bool haveHead = false;
  uint64_t headTicks = 0;
  HeardRecord headHeard;
  bool rewinding = false;
  // While rewinding: a bit for each sample slot the moment had filled.
  std::array<uint8_t, audio::kSoundSlots / 8> loadedEffects = {};
};

// Makes the ring's memory (the tables' size, about 13 MiB, plus `capacity` * `momentBytes`):
// once, before play. `every` ticks between moments.
void StartRewind(Engine& e, RewindRing& r, int every, int capacity, size_t momentBytes);

// After a tick: keeps a moment when the tick count is a multiple of `every`. Allocates nothing.
void KeepMoment(Engine& e, RewindRing& r);

// Puts the engine into the moment before the one it is in (the first call: the newest moment,
// which is at most `every` - 1 ticks back). The sound stops until EndRewind; the player's settings
// (controls, the music switch) stay. False, with nothing changed, when there is no moment left.
bool StepBack(Engine& e, RewindRing& r);

// After the last StepBack: the sound and any video of the moment reached start again, and the
// ring goes on keeping moments from there.
void EndRewind(Engine& e, RewindRing& r);

// Drops every kept moment (after a save state was loaded, the game is in another run): the next
// moment kept is the first of a new way back. Call it when not rewinding.
void ForgetMoments(RewindRing& r);

}  // namespace zephrin::engine
