// The web player's calls into its page (apps/zephrin-web/page.js) and the browser's frame
// callback, for the player's main, which then needs no emscripten header of its own.
#pragma once

#include <cstdint>
#include <string>

namespace zephrin::platform::web {

// Calls `frame` once per screen refresh (requestAnimationFrame) from now on, with the refresh's
// time (milliseconds of NowMs's clock: when the refresh began, the same for every callback of
// it, however late this one runs), until it returns false.
void RunFrames(bool (*frame)(double refreshMs));

// The browser's monotonic clock, in milliseconds.
double NowMs();

// True while the page holds the game: waiting for the first click or key, hidden, or a page
// dialog open.
bool PageHolds();
// The ticks run so far (window.zephrinTicks).
void PageSetTicks(uint64_t ticks);
// A replay froze after `ticks` ticks: the page's title says so.
void PageFrozen(uint64_t ticks);
// The game quit.
void PageEnded();
// One more audio log line (window.zephrinAudioLog).
void PageAudioLog(const char* line);
// The replay file could not be read: `error` says why.
void PageReplayError(const char* error);

// The player's settings the page keeps for this game (in localStorage), as their JSON text.
// False when none are kept.
bool PageReadSettings(std::string& text);
// Keeps `text` as the player's settings for this game.
void PageWriteSettings(const char* text);
// The kept settings cannot be used: the page says so (they are ignored).
void PageSettingsProblem();

}  // namespace zephrin::platform::web
