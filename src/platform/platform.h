// The narrow interfaces through which the core reaches the outside world. A backend (SDL2 or
// headless) implements them; the Engine holds pointers to them and never owns the backend.
// All calls come from the engine's one thread.
#pragma once

#include <cstdint>

namespace zephrin::platform {

// A monotonic counter for the frame clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Counts per second; 0 when no high-resolution counter exists (the engine then falls back to
  // a millisecond count from Counter()).
  virtual uint64_t Frequency() = 0;
  // The current counter value.
  virtual uint64_t Counter() = 0;
  // Returns once Counter() has passed `target`, or earlier when a window event arrives. Sleeps
  // for most of the wait instead of keeping a core busy.
  virtual void WaitUntil(uint64_t target) = 0;
};

// A rectangle in screen coordinates: left and top inside, right and bottom just outside.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

// What the screen should show: a window whose client area below the menu bar is width x height,
// or the whole desktop with a width x height picture centred on black (menu removed, cursor
// hidden). `depthBits` (8, 16 or 32) is the full-screen depth; a window uses the desktop's.
struct DisplayMode {
  bool windowed = true;
  int32_t width = 320, height = 240;
  int32_t depthBits = 16;
  // Windowed only: place the window at this rectangle (as WindowRect() reported it, possibly
  // moved). Without it a new window sits 16 pixels up and left of the screen's centre.
  bool hasRect = false;
  Rect rect;
};

enum class DisplayResult : uint8_t {
  kOk,
  kFailed,           // the display could not be made
  kUnsuitableDepth,  // the desktop runs at 24 bits per pixel
};

// Puts a converted frame on the screen.
class Display {
 public:
  virtual ~Display() = default;
  // Makes or remakes the window or full screen; Depth() then reports the depth in use. Backends
  // without a screen accept every mode.
  virtual DisplayResult SetMode(const DisplayMode& mode) {
    (void)mode;
    return DisplayResult::kOk;
  }
  // The window's caption (the game's title).
  virtual void SetCaption(const char* caption) { (void)caption; }
  // The window's rectangle in screen coordinates, as SetMode's `rect` takes it back.
  virtual Rect WindowRect() { return {}; }
  // The client area's rectangle in screen coordinates.
  virtual Rect ClientRect() { return {}; }
  // Bits of the screen in use: 0 = 16-bit (5-6-5), 1 = 32-bit (0x00RRGGBB), 2 = 8-bit.
  virtual uint8_t Depth() = 0;
  // Shows `width` x `height` pixels of Depth()'s size, rows `pitch` bytes apart. 8-bit frames
  // come with their 256-entry 0x00RRGGBB palette in `palette`, others with nullptr.
  virtual void Show(const void* pixels, int width, int height, int pitch,
                    const uint32_t* palette) = 0;
  // True when the display scales the 320x240 picture to its place itself (on the graphics card):
  // it is then shown the single layout even where the doubled one is in use, which it draws
  // pixel for pixel the same, at a quarter of the conversion and upload.
  virtual bool ScalesPicture() { return false; }
  // True when the display applies a palette itself as cheaply as the engine would (a display
  // that scales the picture, on the graphics card or with its own conversion): at the 32-bit
  // depth it is then shown the 320x240 frame's bytes with the 0x00RRGGBB palette the engine would
  // have converted them through, as an 8-bit frame. It converts only what changed since the
  // last frame.
  virtual bool TakesIndexedFrames() { return false; }
};

// Game controller state: axes -1000..1000, buttons down when bit 7 is set.
struct ControllerState {
  int32_t x = 0;
  int32_t y = 0;
  uint8_t buttons[32] = {};
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Fills 256 bytes indexed by keyboard scan code (the engine's codes: 200 Up, 208 Down, 203
  // Left, 205 Right, 30 A, 31 S, 32 D, 28 Enter, ...); a key is down when bit 7 is set. False
  // when the keyboard could not be read this tick (the engine keeps the previous state).
  virtual bool ReadKeyboard(uint8_t* state256) = 0;
  // Opens the first game controller. False when none is attached.
  virtual bool OpenController() = 0;
  // Reads the open controller. False when the read failed (the previous state stays).
  virtual bool ReadController(ControllerState& state) = 0;
};

// Sound output. Only the audio slots (src/audio) call it, from the engine's thread; the device
// mixes on threads of its own and never calls back.
//
// Handles are non-zero on success; 0 means "nothing" and every call accepts it and does nothing.
// A handle names one of: a music track (a stream or a module), a sample (a sound in memory with
// at most one playback at a time) or a sample's playback channel. Paths are OS paths (the game
// folder joined with the data path, or the pack file itself); `offset` and `length` pick a
// region of that file in bytes, length 0 meaning "to the end of the file".
//
// Volumes are 0 (silent) to 100 (full); pans -100 (left only) to 100 (right only), 0 centred.
// The device clamps values outside those ranges.
using AudioHandle = uint32_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Opens sound output at 44100 Hz on the default output. False when no output is available.
  virtual bool Init() = 0;
  // Releases every track and sample still held, then the output. Safe without a successful Init.
  virtual void Shutdown() = 0;

  // A streamed audio file (OGG/Vorbis, WAV, ...) from the region of the file. 0 when the file is
  // missing or the region is not an audio stream the device can play. `loop`: the track starts
  // again from its beginning when it ends, for ever; otherwise it plays once. Not started yet.
  virtual AudioHandle StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                                     bool loop) = 0;
  // A tracker module (MOD, XM, S3M, IT) from the region of the file. 0 when the file is missing
  // or the region is not a module. `loop` as above.
  virtual AudioHandle ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                                     bool loop) = 0;
  // Releases a track made by StreamFromFile (stopping it). Other handles are ignored.
  virtual void FreeStream(AudioHandle stream) = 0;
  // Releases a track made by ModuleFromFile (stopping it). Other handles are ignored.
  virtual void FreeModule(AudioHandle module) = 0;

  // A sample from a whole sound file (any format the device reads). 0 when missing or unreadable.
  virtual AudioHandle SampleFromFile(const char* path) = 0;
  // Starts a sample made from raw PCM: 8-bit unsigned, mono, 44100 Hz, `length` bytes. Returns a
  // buffer of `length` bytes that the caller fills before calling SampleCreateDone, or nullptr
  // when no sample can be made (length 0, no memory); then SampleCreateDone is not called.
  virtual uint8_t* SampleCreate(uint32_t length) = 0;
  // Finishes the sample whose buffer SampleCreate handed out; its handle, or 0.
  virtual AudioHandle SampleCreateDone() = 0;
  // The sample's one playback channel, taken over: if the sample is playing it stops, and the
  // channel is back at volume 100, pan 0, no loop. 0 for a 0 or unknown sample.
  virtual AudioHandle SampleChannel(AudioHandle sample) = 0;
  // Stops every playback of the sample.
  virtual void SampleStop(AudioHandle sample) = 0;
  // Stops and releases the sample; its handle is no longer valid.
  virtual void FreeSample(AudioHandle sample) = 0;

  // Volume and pan of a track or a sample channel; they apply at once, and to a channel's next
  // start too. Tracks ignore the pan.
  virtual void SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) = 0;
  // Makes a sample channel loop when it is started next (tracks take their loop at creation).
  virtual void SetLoop(AudioHandle channel) = 0;
  // Starts a track or a sample channel. A track that is already playing goes on.
  virtual void ChannelPlay(AudioHandle handle) = 0;
  // Stops a track or a sample channel.
  virtual void ChannelStop(AudioHandle handle) = 0;

  // Pauses all output: playing tracks and samples hold their place and whatever is started while
  // paused waits. ResumeAll lets everything go on.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;

  // For save states, which bring back what was heard. Where a playing track is, in milliseconds
  // from its start; -1 when the track is not playing (or not known). A device that plays but
  // cannot tell where says 0.
  virtual int64_t TrackPosition(AudioHandle track) {
    (void)track;
    return -1;
  }
  // Moves a playing track to `ms` milliseconds from its start, where the format allows it.
  virtual void SetTrackPosition(AudioHandle track, int64_t ms) {
    (void)track;
    (void)ms;
  }
  // True while the sample's playback runs in a loop.
  virtual bool SampleLooping(AudioHandle sample) {
    (void)sample;
    return false;
  }
};

// What the backend reports between ticks. The numbers are part of the web page's interface
// (it gets them generated from this list): add new kinds at the end.
enum class EventKind : uint8_t {
  kNone,
  kQuit,         // window closed
  kKey,          // a hot key: code is 27 (Esc), 112 (F1), 113 (F2), 115 (F4), 116 (F5), 117 (F6)
  kMenuCommand,  // a menu entry: code is the command id
  kFocusLost,
  kFocusGained,
  kWindowMoved,
  kDialogCommand,  // a push button of the open dialog, or its close box: code is the control id
};

struct Event {
  EventKind kind = EventKind::kNone;
  int32_t code = 0;
};

struct DialogModel;

// Window-level services: events, modal message boxes and the picture of the open dialog.
//
// Dialogs are state in the core (engine/dialogs.h): while one is open no tick runs, and every
// pass of the loop shows it to the backend, which only draws it. Lists and check boxes write
// their selection straight into the model; push buttons and the close box come back as
// kDialogCommand events.
class Ui {
 public:
  virtual ~Ui() = default;
  // Takes the next waiting event. False when none waits.
  virtual bool PollEvent(Event& event) = 0;
  // Shows a modal message box and returns when it is closed.
  virtual void MessageBox(const char* text, const char* caption) = 0;
  // True when the backend draws dialogs. Without, the core closes each dialog as it opens, as
  // its close box would, changing nothing.
  virtual bool DrawsDialogs() { return false; }
  // Called when a dialog opens and on every loop pass while it is open, with its model (which
  // stays where it is until the dialog closes); once with null when it has closed.
  virtual void ShowDialog(DialogModel* model) { (void)model; }
  // The 256 virtual keys for the dialogs' key capture (Windows key codes: 1 and 2 the mouse
  // buttons, 13 Return, 27 Escape, 37-40 arrows, 65-90 letters, 112 F1, ...); a key is down when
  // bit 7 of its byte is set. False when the backend has no keys to give.
  virtual bool ReadVirtualKeys(uint8_t* keys256) {
    (void)keys256;
    return false;
  }
};

// The backend's devices as the engine sees them. Null members mean "not available".
struct Platform {
  Clock* clock = nullptr;
  Display* display = nullptr;
  InputDevice* input = nullptr;
  AudioDevice* audio = nullptr;
  Ui* ui = nullptr;
};

}  // namespace zephrin::platform
