// The web backend's plain logic, built natively: the tick pacer, the key tables against the
// engine's own rebinding table, gamepad numbering, the on-screen controls as the engine reads
// them, and WAV reading checked against sox.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "input/input.h"
#include "platform/replay.h"
#include "platform/web/frame_pacer.h"
#include "platform/web/gamepad_map.h"
#include "platform/web/key_codes.h"
#include "platform/web/touch_controls.h"
#include "platform/web/wav_reader.h"
#include "support/game_builder.h"

namespace zephrin::platform::web {
namespace {

// --- The tick pacer -----------------------------------------------------------------------------

// Ticks run over `frames` screen refreshes `intervalMs` apart (jittered by +-`jitterMs`,
// alternating), the most in one refresh, and refreshes that ran none.
struct PacerRun {
  int ticks = 0;
  int most = 0;
};

PacerRun Pace(double intervalMs, int frames, double jitterMs = 0) {
  FramePacer pacer;
  PacerRun run;
  double now = 1000;
  for (int f = 0; f < frames; ++f) {
    const int due = pacer.TicksDue(now);
    run.ticks += due;
    run.most = std::max(run.most, due);
    now += intervalMs + ((f & 1) ? jitterMs : -jitterMs);
  }
  return run;
}

TEST(FramePacer, SixtyTicksASecondOnEveryScreen) {
  struct Case {
    const char* screen;
    double intervalMs;
    double jitterMs;
    int mostPerFrame;
  };
  const Case cases[] = {
      {"60 Hz", 1000.0 / 60, 0, 1},   {"60 Hz with 1.5 ms jitter", 1000.0 / 60, 1.5, 1},
      {"120 Hz", 1000.0 / 120, 0, 1}, {"144 Hz", 1000.0 / 144, 0, 1},
      {"75 Hz", 1000.0 / 75, 0, 1},   {"30 Hz", 1000.0 / 30, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Ten seconds of refreshes.
    const int frames = static_cast<int>(std::lround(10000 / c.intervalMs));
    const PacerRun run = Pace(c.intervalMs, frames, c.jitterMs);
    EXPECT_NEAR(run.ticks, 600, 1);
    EXPECT_EQ(run.most, c.mostPerFrame);
  }
}

TEST(FramePacer, ExactlyOneTickPerRefreshAtSixtyHertzDespiteJitter) {
  // Intervals that wander around 16.7 ms (averaging one refresh, as a real screen's do) must
  // neither skip a tick nor run two on one refresh: either shows as a stutter.
  FramePacer pacer;
  double now = 0;
  const double intervals[] = {16.7, 15.2, 18.1, 16.6, 14.9, 18.4, 16.7, 16.73};
  EXPECT_EQ(pacer.TicksDue(now), 1);
  for (int round = 0; round < 50; ++round) {
    for (double interval : intervals) {
      now += interval;
      EXPECT_EQ(pacer.TicksDue(now), 1) << "at " << now << " ms";
    }
  }
}

TEST(FramePacer, ExactlyOneTickPerRefreshWhenTheCallbackRunsLate) {
  // A busy or throttled page gets its frame callback up to 7 ms after the refresh, differently
  // every time; the refreshes themselves stay 16.7 ms apart, and so must the ticks.
  FramePacer pacer;
  const double lateMs[] = {0, 6.5, 0.5, 7, 1, 5, 0, 6.9, 2, 3.5};
  for (int f = 0; f < 600; ++f) {
    const double now = f * (1000.0 / 60) + lateMs[f % 10];
    EXPECT_EQ(pacer.TicksDue(now), 1) << "at refresh " << f;
  }
}

TEST(KeyCodes, KeysAreNamedAsPlayersKnowThem) {
  // The Set Controls dialog shows the key of each control by these names.
  const std::pair<uint8_t, const char*> cases[] = {
      {input::kScanUp, "Up arrow"},
      {input::kScanLeft, "Left arrow"},
      {input::kScanA, "A"},
      {input::kScanReturn, "Enter"},
      {kScanNumpadEnter, "Keypad Enter"},
      {42, "Left Shift"},
      {0xB8, "Right Alt"},
      {26, "BracketLeft"},
      {2, "1"},
      {11, "0"},
      {59, "F1"},
      {0, ""},
      {0xFF, ""},
  };
  for (const auto& [scan, name] : cases) {
    EXPECT_EQ(KeyNameOfScanCode(scan), name) << int(scan);
  }
}

TEST(FramePacer, AStallCatchesUpAFewTicksAndNoMore) {
  FramePacer pacer;
  double now = 0;
  for (int f = 0; f < 60; ++f, now += 1000.0 / 60) pacer.TicksDue(now);
  now += 2000;  // two seconds without a refresh
  EXPECT_EQ(pacer.TicksDue(now), FramePacer::kMaxTicksPerFrame);
  // Then back to one per refresh at once: the rest of the stall is not run later.
  for (int f = 0; f < 10; ++f) {
    now += 1000.0 / 60;
    EXPECT_EQ(pacer.TicksDue(now), 1);
  }
}

TEST(FramePacer, RestartForgetsTheTimeSpentPaused) {
  FramePacer pacer;
  EXPECT_EQ(pacer.TicksDue(0), 1);
  EXPECT_EQ(pacer.TicksDue(1000.0 / 60), 1);
  pacer.Restart();
  EXPECT_EQ(pacer.TicksDue(60000), 1);  // a minute in a hidden tab: one tick, as at a start
  EXPECT_EQ(pacer.TicksDue(60000 + 1000.0 / 60), 1);
  EXPECT_EQ(pacer.TicksDue(60000 + 1000.0 / 60), 0);  // the same refresh again owes nothing
}

// --- Keys ---------------------------------------------------------------------------------------

TEST(WebKeys, DefaultControlsAndHotKeysGiveTheDesktopsCodes) {
  struct Case {
    const char* code;
    const char* key;
    uint8_t scan;
    uint8_t virtualKey;
  };
  const Case cases[] = {
      {"ArrowUp", "ArrowUp", input::kScanUp, 38},
      {"ArrowDown", "ArrowDown", input::kScanDown, 40},
      {"ArrowLeft", "ArrowLeft", input::kScanLeft, 37},
      {"ArrowRight", "ArrowRight", input::kScanRight, 39},
      {"KeyA", "a", input::kScanA, 'A'},
      {"KeyS", "s", input::kScanS, 'S'},
      {"KeyD", "D", input::kScanD, 'D'},  // with Shift held
      {"Enter", "Enter", input::kScanReturn, 13},
      {"NumpadEnter", "Enter", 0x9C, 13},
      {"Escape", "Escape", 1, 27},
      {"F1", "F1", 59, 112},
      {"F6", "F6", 64, 117},
      {"Digit0", "0", 11, '0'},
      {"Digit1", "!", 2, '1'},  // the digit row with Shift types a sign: the place names it
      {"Space", " ", 57, 32},
      {"ShiftRight", "Shift", 54, 161},
      {"ControlRight", "Control", 0x9D, 163},
      // A French layout: the key in the place of Q types 'a'. The scan code follows the place,
      // the virtual key the letter, as on the desktop.
      {"KeyQ", "a", 16, 'A'},
      {"Lang1", "HangulMode", 0, 0},
      {"", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ScanCodeOfKey(c.code), c.scan);
    EXPECT_EQ(VirtualKeyOfKey(c.code, c.key), c.virtualKey);
  }
  EXPECT_EQ(GenericModifier(161), 16);
  EXPECT_EQ(GenericModifier(163), 17);
  EXPECT_EQ(GenericModifier(164), 18);
  EXPECT_EQ(GenericModifier(38), 0);
}

TEST(WebKeys, AKeyBoundInTheControlsDialogIsTheKeyThatThenPressesIt) {
  // The dialog binds a control to KeyCodeTable[the first virtual key down]; in play the same key
  // must give that scan code, or a rebound control could never be pressed. (The table knows the
  // letters, the arrows, Return, Space and Ctrl; other keys bind to no key, as on the desktop.)
  input::InputState state;
  input::InitInput(state);
  const char* codes[] = {"KeyA",    "KeyM",      "KeyQ",      "KeyZ",       "Space",      "Enter",
                         "ArrowUp", "ArrowLeft", "ArrowDown", "ArrowRight", "ControlLeft"};
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    uint8_t vk = VirtualKeyOfKey(code, "");
    // A modifier is down under its generic code too, which comes first in the dialog's scan.
    if (const uint8_t generic = GenericModifier(vk)) vk = generic;
    ASSERT_NE(state.KeyCodeTable[vk], 0);
    EXPECT_EQ(state.KeyCodeTable[vk], ScanCodeOfKey(code));
  }
}

// --- Gamepads -----------------------------------------------------------------------------------

TEST(WebGamepad, StandardPadsAreNumberedAsOnTheDesktop) {
  struct Case {
    const char* what;
    int browserButton;
    int desktopButton;  // -1: no button (the triggers are axes on the desktop)
  };
  const Case cases[] = {
      {"A", 0, 0},
      {"B", 1, 1},
      {"X", 2, 2},
      {"Y", 3, 3},
      {"left shoulder", 4, 9},
      {"right shoulder", 5, 10},
      {"left trigger", 6, -1},
      {"back", 8, 4},
      {"start", 9, 6},
      {"left stick", 10, 7},
      {"guide", 16, 5},
      {"d-pad up", 12, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserPad pad;
    pad.standardMapping = true;
    pad.axisCount = 4;
    pad.buttonCount = 17;
    pad.buttons[c.browserButton] = true;
    const ControllerState s = PadToController(pad);
    for (int b = 0; b < 32; ++b) {
      EXPECT_EQ(s.buttons[b], b == c.desktopButton ? 0x80 : 0) << "button " << b;
    }
  }
}

TEST(WebGamepad, SticksScaleAndTheDpadCountsAsTheAxes) {
  BrowserPad pad;
  pad.standardMapping = true;
  pad.axisCount = 4;
  pad.buttonCount = 17;
  pad.axes[0] = -0.5;
  pad.axes[1] = 1.0;
  pad.axes[2] = 0.9;  // the right stick moves nothing
  ControllerState s = PadToController(pad);
  EXPECT_EQ(s.x, -500);
  EXPECT_EQ(s.y, 1000);
  pad.buttons[12] = true;  // up beats the stick pushed down
  pad.buttons[15] = true;  // right
  s = PadToController(pad);
  EXPECT_EQ(s.x, 1000);
  EXPECT_EQ(s.y, -1000);
  // A pad the browser does not know: buttons as it numbers them, no d-pad rule.
  BrowserPad other;
  other.axisCount = 2;
  other.axes[0] = 2.0;  // out of range from a badly behaved driver
  other.buttonCount = 40;
  other.buttons[12] = true;
  other.buttons[35] = true;  // past the 32 the engine reads
  s = PadToController(other);
  EXPECT_EQ(s.x, 1000);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.buttons[12], 0x80);
}

// --- On-screen controls ------------------------------------------------------------------------

// The controls the engine finds held (bit 0 Up ... bit 7 Start) when the devices read `keys`
// (scan codes down) and `stickX` on the pad, with the fingers on `touch`.
uint8_t HeldWithTouch(input::InputState& state, std::initializer_list<uint8_t> keys, int stickX,
                      uint8_t touch) {
  state.keyboard.fill(0);
  for (uint8_t k : keys) state.keyboard[k] = 0x80;
  state.controller = ControllerState{};
  state.controller.x = stickX;
  AddTouchControls(touch, state.ControlMap.data(), state.keyboard.data(), state.controller);
  uint8_t held[8] = {};
  input::MapHeldControls(state, held, 0xFF);
  uint8_t bits = 0;
  for (int k = 0; k < 8; ++k) bits |= static_cast<uint8_t>(held[k] << k);
  return bits;
}

TEST(WebTouch, FingersHoldTheControlsAsTheirKeysAndButtonsWould) {
  constexpr uint8_t kUp = 1, kLeft = 4, kRight = 8, kA = 16, kB = 32, kStart = 128;
  struct Case {
    const char* what;
    bool gamepad;
    bool remapA;  // ButtonA bound to the J key and controller button 5
    std::initializer_list<uint8_t> keys;
    int stickX;
    uint8_t touch;
    uint8_t held;
  };
  const Case cases[] = {
      {"nothing", false, false, {}, 0, 0, 0},
      {"Right and A together", false, false, {}, 0, kRight | kA, kRight | kA},
      {"a key and a finger add up", false, false, {input::kScanUp}, 0, kB, kUp | kB},
      {"a finger on a control already held by its key",
       false,
       false,
       {input::kScanRight},
       0,
       kRight,
       kRight},
      // Through the dialog's binding, not the default keys.
      {"A rebound", false, true, {}, 0, kA | kStart, kA | kStart},
      {"the pad's buttons and directions",
       true,
       false,
       {},
       0,
       kA | kUp | kStart,
       kA | kUp | kStart},
      {"a finger beats the stick on the other side", true, false, {}, -1000, kRight, kRight},
      {"the stick alone", true, false, {}, -1000, 0, kLeft},
      {"A rebound on the pad", true, true, {}, 0, kA, kA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input::InputState state;
    input::InitInput(state);
    state.useGamepad = c.gamepad;
    if (c.remapA) {
      input::SetControlFromKey(state, 4, 'J');
      state.ControlMap[9] = 5;
    }
    EXPECT_EQ(HeldWithTouch(state, c.keys, c.stickX, c.touch), c.held);
    // What the fingers hold is what holding the mapped keys gives: the engine cannot tell.
    if (!c.gamepad && c.keys.size() == 0) {
      uint8_t keys[256];
      ControllerState unused;
      ControlsToDevices(c.touch, state.ControlMap.data(), keys, unused);
      for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(state.keyboard[i], keys[i]) << "scan code " << i;
      }
    }
  }
}

// --- WAV ----------------------------------------------------------------------------------------

TEST(WebWav, ReadsWhatSoxWritesAsSoxReadsIt) {
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  struct Case {
    const char* what;
    const char* format;  // sox output options
    int channels;
    int rate;
    float tolerance;  // sox's float output of 24 and 32-bit samples rounds
  };
  const Case cases[] = {
      {"8-bit unsigned mono", "-b 8 -e unsigned-integer", 1, 44100, 0},
      {"16-bit stereo", "-b 16 -e signed-integer", 2, 22050, 0},
      {"24-bit stereo (extensible header)", "-b 24 -e signed-integer", 2, 48000, 1e-6f},
      {"32-bit float", "-b 32 -e floating-point", 1, 11025, 0},
      {"16-bit, three channels (extensible header)", "-b 16 -e signed-integer", 3, 8000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    const std::string wav = (dir.path() / "tone.wav").string();
    const std::string raw = (dir.path() / "tone.f32").string();
    const std::string make = "sox -n -r " + std::to_string(c.rate) + " -c " +
                             std::to_string(c.channels) + " " + c.format + " '" + wav +
                             "' synth 0.05 sine 440 sine 660 sine 100 gain -1 && sox '" + wav +
                             "' -t f32 -e floating-point '" + raw + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const testing::Bytes file = testing::ReadFile(wav);
    const testing::Bytes expected = testing::ReadFile(raw);
    WavSound sound;
    ASSERT_TRUE(ReadWav(file.data(), file.size(), sound));
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.rate, c.rate);
    ASSERT_EQ(sound.samples.size() * 4, expected.size());
    for (size_t i = 0; i < sound.samples.size(); ++i) {
      float want;
      std::memcpy(&want, expected.data() + i * 4, 4);
      ASSERT_NEAR(sound.samples[i], want, c.tolerance) << "sample " << i;
    }
  }
}

TEST(WebWav, BrokenFilesAreRefusedOrCutToWhatIsThere) {
  // A 16-bit mono file of four samples, by hand.
  testing::Bytes wav = {'R', 'I', 'F',  'F',  44, 0,    0,   0,    'W',  'A',  'V', 'E', 'L',  'I',
                        'S', 'T', 3,    0,    0,  0,    'a', 'b',  'c',  0,  // odd chunk, padded
                        'f', 'm', 't',  ' ',  16, 0,    0,   0,    1,    0,    1,   0,   0x44, 0xAC,
                        0,   0,   0x88, 0x58, 1,  0,    2,   0,    16,   0,    'd', 'a', 't',  'a',
                        8,   0,   0,    0,    0,  0x40, 0,   0xC0, 0xFF, 0x7F, 0,   0x80};
  WavSound sound;
  ASSERT_TRUE(ReadWav(wav.data(), wav.size(), sound));
  EXPECT_EQ(sound.samples, (std::vector<float>{0.5f, -0.5f, 32767 / 32768.0f, -1.0f}));
  // The data chunk claims more than the file holds: what is there, whole frames only.
  testing::Bytes cut(wav.begin(), wav.end() - 3);
  ASSERT_TRUE(ReadWav(cut.data(), cut.size(), sound));
  EXPECT_EQ(sound.samples.size(), 2u);
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
  };
  const Case refused[] = {
      {"not RIFF", 0, 'X'},   {"not WAVE", 8, 'X'}, {"ADPCM", 32, 2},
      {"no channels", 34, 0}, {"12-bit", 46, 12},   {"no format chunk", 24, 'x'},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    testing::Bytes bad = wav;
    bad[c.at] = c.value;
    EXPECT_FALSE(ReadWav(bad.data(), bad.size(), sound));
  }
  EXPECT_FALSE(ReadWav(wav.data(), 11, sound));
}

}  // namespace
}  // namespace zephrin::platform::web
