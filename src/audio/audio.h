// Music and sound-effect slots over the platform AudioDevice.
//
// Music: 16 slots, each a path under "Data/Music/" and a loop byte; one track plays at a time.
// Sound effects: 256 sample slots, the global effects of the game configuration in slots
// 0 .. globalSoundCount-1 and the stage's own effects after them (stage effect n is slot
// globalSoundCount + n). Each effect has at most one playback: starting it again takes over.
//
// Slot numbers come from scripts unchecked: a slot outside its table reads as empty and writes
// to it are dropped. Nothing here allocates; paths are built in fixed buffers on the stack.
#pragma once

#include <cstdint>

#include "audio/audio_state.h"
#include "data/data_pack.h"
#include "platform/platform.h"

namespace zephrin::audio {

// What the audio operations work on: the slots, the data reader that finds sound and music files
// (the game folder or the pack) and the output device. A null device means no output: the slots
// still change as they would.
struct AudioContext {
  AudioState& state;
  data::DataPack& pack;
  platform::AudioDevice* device;
};

// Opens sound output and loads the global sound effects named in the game configuration.
// False when output is not available (the program then ends). A missing configuration gives no
// global effects and still true. Called once, when the window is created.
bool StartAudio(const AudioContext& a);

// Stops and frees every sound and the music track, then closes the output. Safe after a failed
// start.
void ShutdownAudio(const AudioContext& a);

// Loads "Data/SoundFX/" + name into sample slot `slot` when that slot is empty. Loose files go
// to the device by path; inside the pack the file's sample data is found by scanning for its
// "data" tag and handed over as 8-bit mono 44100 Hz PCM. A missing file leaves the slot empty.
void LoadSound(const AudioContext& a, const char* name, int32_t slot);

// Music slot `slot` plays "Data/Music/" + name (cut to 63 characters); loop 1 loops. Works with
// the music switched off too.
void SetMusicTrack(const AudioContext& a, const char* name, int32_t slot, uint8_t loop);

// Starts the track of music slot `slot`, replacing the current one. Nothing happens when the
// slot's path is empty or music is switched off. Sets Music.CurrentTrack to the slot and
// Music.Volume to 100 (the new track itself starts at the device's full volume).
void PlayMusic(const AudioContext& a, int32_t slot);

// Stops the current track (it stays the current track).
void StopMusic(const AudioContext& a);

// Stores `value` clamped to 0-100 as Music.Volume and applies it to the current track.
void SetMusicVolume(const AudioContext& a, int32_t value);

// Switches music on or off (the setup dialog's check box); switching it off stops the music.
void SetMusicEnabled(const AudioContext& a, bool enabled);

// Slot of stage sound effect n: globalSoundCount + n (out of range when that leaves 0-255).
int32_t StageSoundSlot(const AudioContext& a, int32_t n);

// Plays the effect in `slot` from its start at full volume, centred; loop 1 loops.
void PlaySound(const AudioContext& a, int32_t slot, uint8_t loop);

// Stops the effect in `slot`.
void StopSound(const AudioContext& a, int32_t slot);

// Plays the effect in `slot` from its start with `volume` (0-100) and `pan` (-100 left to 100
// right), passed on unchanged. It plays once: a loop asked for by PlaySound is not kept.
void SetSoundAttributes(const AudioContext& a, int32_t slot, int32_t volume, int32_t pan);

// Stops every effect, from slot (globalSoundCount + stageSoundCount) down to slot 0.
void StopAllSounds(const AudioContext& a);

// Frees the stage's own sound effects; the stage sound count becomes 0.
void FreeStageSounds(const AudioContext& a);

// Pauses and resumes all sound output (the stage pause, video loading).
void PauseAllOutput(const AudioContext& a);
void ResumeAllOutput(const AudioContext& a);

}  // namespace zephrin::audio
