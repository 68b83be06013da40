// The game window over SDL2 with an OpenGL 3.3 context: the picture as a texture scaled
// nearest-neighbour (a blit, no filtering), the menu bar and the modal dialogs drawn with Dear
// ImGui on top, message boxes through SDL. Full screen is a desktop-sized borderless window with
// the picture at the chosen size centred on black, menu bar removed and cursor hidden; the
// monitor's own mode is never changed. Events reach the engine as commands, hot keys, focus
// changes and window moves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dev_view.h"
#include "platform/picture_layout.h"
#include "platform/platform.h"

struct SDL_Window;

namespace zephrin::platform::sdl {

class SdlInput;
struct GlFunctions;

class SdlWindow : public Display, public Ui {
 public:
  // `input` gives the dialogs the keys that are down.
  explicit SdlWindow(SdlInput& input);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Display.
  uint8_t Depth() override;
  void Show(const void* pixels, int width, int height, int pitch, const uint32_t* palette) override;
  bool ScalesPicture() override { return true; }
  bool TakesIndexedFrames() override { return true; }
  DisplayResult SetMode(const DisplayMode& mode) override;
  void SetCaption(const char* caption) override;
  Rect WindowRect() override;
  Rect ClientRect() override;

  // Ui.
  bool PollEvent(Event& event) override;
  void MessageBox(const char* text, const char* caption) override;
  bool DrawsDialogs() override { return window_ != nullptr; }
  void ShowDialog(DialogModel* model) override;
  bool ReadVirtualKeys(uint8_t* keys256) override;

  // The player program's own keys, pressed since the last call, oldest first: the digits 1-9
  // ('1'-'9'), F10 and F12 (virtual-key codes 121, 123). The engine never sees them.
  bool TakePlayerKey(int32_t& key);
  // Shows `pixels` (kSlotStripWidth x kSlotStripHeight of platform/slot_strip.h, 0xAARRGGBB,
  // rows from the top) over the middle of the picture, at the picture's scale, for `ms`
  // milliseconds; the engine's frame is left as it is. Each call replaces the last.
  void ShowSlotStrip(const uint32_t* pixels, int ms);
  bool SlotStripShown() const { return stripUntil_ != 0; }
  // True while the player's rewind key (Backspace) is held; it is no control and no hot key.
  bool RewindHeld() const;

  // Draws the last picture again (after the window was uncovered, or while a test holds a frame).
  void Redraw();
  // Draws the last picture and reads back the window's pixels (0x00RRGGBB, rows from the top),
  // for tests. False before the window exists.
  bool Capture(std::vector<uint32_t>& pixels, int& width, int& height);
  // The author's mode: draws `view`'s error text and debug overlay over the picture and its side
  // panel to the right of it (the window grows by the panel's width while it is open), passes
  // its keys on as hot keys and a click on the picture to view.PickAt. Null (the default) turns
  // all of it off.
  void SetDevView(DevView* view) { devView_ = view; }
  // Reports the close box of every dialog `ms` milliseconds after it opened (tests,
  // measurements).
  void SetDialogAutoClose(int64_t ms) { dialogAutoCloseMs_ = ms; }
  // Opens the window `scale` times the size the engine asks for (0: the largest whole multiple
  // that fits the desktop); 1, the default, keeps the engine's size.
  void SetScale(int scale) { scale_ = scale; }

  // Time spent in Show, after the first kUntimed presents: conversion of 8-bit frames, upload and
  // drawing (`drawMs`), and with the buffer swap (`totalMs`); the processor time the process spent
  // meanwhile, in all its threads
  // (`cpuMs`: the renderer's own threads draw too, and on a busy machine it is steadier than the
  // time that passed).
  struct Stats {
    static constexpr uint64_t kUntimed = 10;  // the first presents, not in the times
    uint64_t frames = 0;
    double drawMs = 0, drawMaxMs = 0, totalMs = 0, totalMaxMs = 0, cpuMs = 0;
    uint64_t unchanged = 0;  // frames like the one on screen, not drawn again
    uint64_t rows = 0;       // picture rows converted and uploaded, in all
    uint64_t dialogFrames = 0;
    double dialogMs = 0;
  };
  const Stats& stats() const { return stats_; }

  // The menu bar's height in window points (0 in full screen).
  int MenuBarHeight() const;
  // True while a menu of the menu bar is open.
  bool MenuOpen() const;
  SDL_Window* window() const { return window_; }

 private:
  bool OpenWindow(const DisplayMode& mode);
  // Draws the picture, the menu bar, the author's overlay and the open dialog (not swapped).
  void Render();
  void DrawMenuBar();
  // The open dialog's ImGui popup; its push buttons, default keys and close box are queued as
  // kDialogCommand events. While `dialogClosing_`, closes the popup instead.
  void DrawDialog(DialogModel& m);
  // Draws `texture` over the given rectangle of the drawable (GL coordinates, from the bottom).
  void DrawTexture(uint32_t texture, bool bottomUp, int x, int y, int width, int height);
  void SetNearest();  // for the bound texture
  // The slot strip over the picture `r` (drawable coordinates from the top) while it is due.
  void DrawSlotStrip(int drawableH, int x, int y, int width, int height);
  bool TranslateEvent(const void* sdlEvent, Event& event);
  // The author's side panel for this frame: asks the view for its lines and, windowed, widens
  // or narrows the window when the panel opened or closed. Returns its width in drawable pixels.
  int FitSidePanel(double scale);
  // Where the picture is in the drawable (rows from the top), with the menu bar and the side
  // panel as they were last drawn.
  PictureRect PictureInDrawable(int drawableW, int drawableH, double scale) const;
  // A click at window point (x, y) on the picture: the picture pixel goes to the author's view.
  void ClickPicture(int x, int y);
  void Queue(EventKind kind, int32_t code);
  // Something happened that ImGui should see: it builds frames again for a while.
  void WakeImgui() {
    imguiBusyFrames_ = kImguiSettleFrames;
    imguiIdle_ = false;
    onScreen_.shown = false;
  }
  // The rows [first, end) of a frame that differ from the last one shown (all of them when the
  // size, kind or palette changed), and whether the window needs drawing at all: not when no row
  // changed and neither did the window or the menu bar. Keeps a copy of the changed rows.
  struct Rows {
    int first = 0, end = 0;
    bool draw = true;
  };
  Rows ChangedRows(const void* pixels, int width, int height, int pitch, int bytesPerPixel,
                   const uint32_t* palette);

  static constexpr int kImguiSettleFrames = 3;

  SdlInput& input_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool imgui_ = false;
  bool imguiIdle_ = false;  // the last ImGui frame can be drawn again as it is
  int imguiBusyFrames_ = 0;
  int imguiWidth_ = 0, imguiHeight_ = 0;  // the drawable size of the last ImGui frame
  GlFunctions* gl_ = nullptr;
  uint32_t texture_ = 0, program_ = 0, vertexArray_ = 0;
  int bottomUpLocation_ = -1;
  uint32_t menuTexture_ = 0;   // the still menu bar's pixels, rows from the bottom
  uint32_t stripTexture_ = 0;  // the slot strip, while it shows
  uint64_t stripUntil_ = 0;    // SDL_GetTicks64 when it goes; 0 when it is not shown
  bool menuCached_ = false;
  int menuWidth_ = 0, menuHeight_ = 0;
  int textureWidth_ = 0, textureHeight_ = 0;
  uint8_t textureDepth_ = 0xFF;
  bool havePicture_ = false;
  bool closeMenus_ = false;  // Esc with a menu open: close the menus in the next frame
  DisplayMode mode_;
  int desktopBits_ = 32;
  char caption_[128] = "Zephrin Engine";  // the game's title and, from the player, a note
  std::vector<uint32_t> expanded_;        // 8-bit frames through their palette, made once
  // The frame last drawn, row after row without gaps, to leave a still picture alone and upload
  // only changed rows (room for the largest, made once). `valid`: the texture holds these pixels;
  // `shown`: the screen shows them as they are (false after events and mode changes).
  struct OnScreen {
    bool valid = false, shown = false;
    int width = 0, height = 0, bytesPerPixel = 0, drawableWidth = 0, drawableHeight = 0;
    bool hasPalette = false;
    std::vector<uint8_t> pixels;
    std::array<uint32_t, 256> palette = {};
  } onScreen_;
  std::array<Event, 32> queue_ = {};
  std::array<int32_t, 16> playerKeys_ = {};
  size_t playerKeyCount_ = 0;
  size_t queueHead_ = 0, queueCount_ = 0;
  int64_t dialogAutoCloseMs_ = -1;
  int scale_ = 1;
  DevView* devView_ = nullptr;
  int panelWidth_ = 0;  // the side panel's width in window points; 0 while it is closed
  const PanelLine* panelLines_ = nullptr;
  int panelCount_ = 0;
  int panelDrawn_ = 0;  // the panel's width in drawable pixels in the last frame drawn
  // The dialog the core shows (null when none), and its drawing: nothing moves in a dialog
  // unless the user does something, so it is drawn for a few frames after each event and
  // otherwise twice a second.
  DialogModel* dialog_ = nullptr;
  bool dialogClosing_ = false;
  bool dialogAutoClosed_ = false;
  uint64_t dialogOpened_ = 0, dialogLastDraw_ = 0;
  int dialogBusyFrames_ = 0;
  char dialogPrompt_[64] = {};  // the prompt last drawn
  Stats stats_;
};

}  // namespace zephrin::platform::sdl
