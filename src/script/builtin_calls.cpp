// Built-ins that call other subsystems (sheets, drawing, palettes, menus, physics, audio), and
// variables bound to their state.
#include "script/builtin_calls.h"

#include "audio/audio.h"
#include "base/wrap.h"
#include "data/text.h"
#include "graphics/draw.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "menus/text_menu.h"
#include "player/movement.h"
#include "state/engine_state.h"

namespace zephrin::script {

namespace {

using Frame = objects::SpriteFrameRecord;

// TypeFrame hands out references, so its fallback for bad indexes has to outlive the call; this
// constant serves that purpose.
const Frame kNoFrame = {};

// Type is 8 bits, so the index stays within 0-255. The result is a mutable reference into the
// shared type table: a sheet stored through it applies to every entity of that type, not just the
// running one.
ObjectType& RunningType(Engine& e) {
  const int n = e.objects.runningEntity;
  const uint8_t type = n >= 0 && n < objects::kEntityCount ? e.objects.entities[n].Type : 0;
  return e.script.objectTypes[type];
}

// With an index outside the table this gives entity 0, while RunningType gives type 0 whatever
// entity 0's Type is.
const objects::ObjectEntity& RunningEntity(Engine& e) {
  const int n = e.objects.runningEntity;
  return e.objects.entities[n >= 0 && n < objects::kEntityCount ? n : 0];
}

// Frame n of the running entity's type; frames outside the table read as an empty frame.
const Frame& TypeFrame(Engine& e, int32_t n) {
  // n comes straight from a script, so the sum is made in 64 bits: with frames at 100 and n at
  // 2147483647 it is 2147483747 and is rejected, where a 32-bit sum would overflow. The check
  // covers the whole frame table, not the type's own share, so n = -1 reaches the frame just
  // before the type's first one.
  const int64_t index = static_cast<int64_t>(RunningType(e).frames) + n;
  if (index < 0 || index >= objects::kSpriteFrameCount) return kNoFrame;
  return e.objects.spriteFrames[index];
}

// World positions are 16.16 fixed point and the scroll offset is whole pixels, so the fraction
// goes first: 0x00648000 (100.5) with an offset of 20 gives 100 - 20 = 80. The shift rounds down,
// so -0.5 becomes -1.
int32_t ScreenX(const Engine& e, int32_t worldX) {
  return (worldX >> 16) - e.stage.XScrollOffset;
}
int32_t ScreenY(const Engine& e, int32_t worldY) {
  return (worldY >> 16) - e.stage.YScrollOffset;
}

// DrawSpriteRect of a frame with its pivot added to (x, y).
void DrawFrameAt(Engine& e, const Frame& f, int32_t x, int32_t y, uint8_t sheet) {
  // The stored pivot is the offset from the object's position to the image: a pivot of (-16, -20)
  // at (100, 80) draws at (84, 60).
  graphics::DrawSpriteRect(e.gfx, x + f.PivotX, y + f.PivotY, f.Width, f.Height, f.SheetX, f.SheetY,
                           sheet);
}

// Frame f of the running entity o scaled by its Scale, its pivot at screen (x, y).
graphics::ScaledSprite Scaled(const objects::ObjectEntity& o, const Frame& f, int32_t x, int32_t y,
                              uint8_t sheet) {
  // Unlike in DrawFrameAt, the pivot is not added to x and y but passed on its own with its sign
  // turned, so a PivotX of -16 becomes 16. The one Scale serves both axes, so the proportions are
  // kept.
  return {.direction = o.Direction,
          .x = x,
          .y = y,
          .pivotX = -f.PivotX,
          .pivotY = -f.PivotY,
          .scaleX = o.Scale,
          .scaleY = o.Scale,
          .width = f.Width,
          .height = f.Height,
          .sheetX = f.SheetX,
          .sheetY = f.SheetY,
          .sheet = sheet};
}

// Effect drawing of frame n at screen (x, y); effect 3 exists only for the screen form.
void DrawEffect(Engine& e, int32_t n, int32_t effect, int32_t x, int32_t y, bool screenForm) {
  const Frame& f = TypeFrame(e, n);
  const objects::ObjectEntity& o = RunningEntity(e);
  const uint8_t sheet = RunningType(e).sheet;
  // The script picks only the frame, the effect and the position; direction, scale, rotation and
  // ink come from the running entity. An unknown effect number draws nothing.
  switch (effect) {
    case 0:
      graphics::DrawSpriteScaled(e.gfx, Scaled(o, f, x, y, sheet));
      break;
    case 1:
      graphics::DrawSpriteRotated(e.gfx, e.trig,
                                  {.direction = o.Direction,
                                   .x = x,
                                   .y = y,
                                   .pivotX = -f.PivotX,
                                   .pivotY = -f.PivotY,
                                   .sheetX = f.SheetX,
                                   .sheetY = f.SheetY,
                                   .width = f.Width,
                                   .height = f.Height,
                                   .rotation = o.Rotation,
                                   .sheet = sheet});
      break;
    case 2:
      // Ink 0 is the plain copy and ink 1 the blended one; with any other ink value effect 2 draws
      // nothing.
      if (o.InkEffect == 0) {
        DrawFrameAt(e, f, x, y, sheet);
      } else if (o.InkEffect == 1) {
        graphics::DrawSpriteRectBlended(e.gfx, x + f.PivotX, y + f.PivotY, f.Width, f.Height,
                                        f.SheetX, f.SheetY, sheet);
      }
      break;
    case 3:
      if (!screenForm) break;
      // Only ink 2 selects the tinted drawing. Every other ink value falls back to the same scaled
      // drawing as effect 0, so the sprite still appears.
      if (o.InkEffect == 2) {
        graphics::DrawSpriteScaledTinted(e.gfx, Scaled(o, f, x, y, sheet), 0);
      } else {
        graphics::DrawSpriteScaled(e.gfx, Scaled(o, f, x, y, sheet));
      }
      break;
    default:
      break;
  }
}

// Glyph of an act-title character: space and '-' 0, digits 26-35, codes 58-101 minus 65 (so 'A'
// is 0 too), anything else its own (signed) code.
int32_t ActGlyph(char c) {
  if (c == ' ' || c == '-') return 0;
  // '0' is code 48, so it becomes 26 and '9' becomes 35, right after 'A' to 'Z' at 0-25.
  if (c >= '0' && c <= '9') return c - 22;
  if (c > '9' && c < 'f') return c - 65;
  // The cast makes the result the same whether char is signed or not: byte 0xE9 gives -23 on both.
  // BuiltinDrawActName relies on the negative value to leave a gap instead of looking up a glyph.
  return static_cast<int8_t>(c);
}

// Scripts address two menus, 0 and 1. Each caller must test for null and return before it touches
// any menu state.
menus::TextMenu* MenuAt(Engine& e, int32_t menu) {
  return menu >= 0 && menu < 2 ? &e.menus.TextMenus[menu] : nullptr;
}

}  // namespace

void BuiltinLoadSpriteSheet(Engine& e) {
  const uint8_t sheet =
      graphics::LoadSpriteSheet(e.gfx, e.pack, e.platform.ui, e.script.TextBuffer);
  // The drawing built-ins read the sheet back from the type, so this has to run before objects of
  // the type draw from the new sheet.
  RunningType(e).sheet = sheet;
}

// Only the graphics state is passed on, so a type that stored this sheet's number in its sheet
// field keeps that number.
void BuiltinRemoveSpriteSheet(Engine& e) {
  graphics::RemoveSpriteSheet(e.gfx, e.script.TextBuffer, -1);
}

void BuiltinDrawSprite(Engine& e) {
  const objects::ObjectEntity& o = RunningEntity(e);
  DrawFrameAt(e, TypeFrame(e, e.script.OperandSlots[0]), ScreenX(e, o.XPos), ScreenY(e, o.YPos),
              RunningType(e).sheet);
}

// Slots 1 and 2 are 16.16 world coordinates and go through the scroll offset; the ScreenXY form
// below takes whole screen pixels and uses them as they are.
void BuiltinDrawSpriteXY(Engine& e) {
  const auto& v = e.script.OperandSlots;
  DrawFrameAt(e, TypeFrame(e, v[0]), ScreenX(e, v[1]), ScreenY(e, v[2]), RunningType(e).sheet);
}

void BuiltinDrawSpriteScreenXY(Engine& e) {
  const auto& v = e.script.OperandSlots;
  DrawFrameAt(e, TypeFrame(e, v[0]), v[1], v[2], RunningType(e).sheet);
}

// Digits right to left from x: with `all` 0 only the significant ones (one "0" for 0), at most
// `digits` of them; otherwise exactly `digits`, with leading zeros. The place value wraps at 32
// bits as the engine's arithmetic does; once it wraps to where no digit can be taken, drawing
// stops.
void BuiltinDrawNumbers(Engine& e) {
  const auto& v = e.script.OperandSlots;
  const int32_t first = v[0], value = v[3], spacing = v[5], all = v[6];
  int32_t x = v[1], digits = v[4];
  const int32_t y = v[2];
  const uint8_t sheet = RunningType(e).sheet;
  int32_t p = 10;
  // The limit is ten times the value because p is ten times the place being drawn. For 305 the
  // limit is 3050: p = 10, 100 and 1000 draw 5, 0 and 3, and 10000 stops the loop. Zero would give
  // a limit of 0 and no digit, so it uses 10. A value of -5 gives -50 and draws nothing when `all`
  // is 0.
  const int32_t limit = value == 0 ? 10 : Wrap32(static_cast<int64_t>(value) * 10);
  while (digits > 0) {
    if (all == 0 && limit < p) break;
    // Guards both divisions below. The low 32 bits of 10 to the 32nd power are all zero, so p
    // reaches 0 there at the latest and even a huge digit count ends.
    if (p == 0 || p / 10 == 0) break;
    // The remainder drops the higher digits and the division the lower ones: for 305 with p =
    // 1000, 305 / 100 gives 3.
    const int32_t digit = (value % p) / (p / 10);
    DrawFrameAt(e, TypeFrame(e, first + digit), x, y, sheet);
    x = Wrap32(static_cast<int64_t>(x) - spacing);
    p = Wrap32(static_cast<int64_t>(p) * 10);
    --digits;
  }
}

void BuiltinDrawActName(Engine& e) {
  const auto& v = e.script.OperandSlots;
  // Not constant: x advances with each character, and `first` moves by 26 after a separate first
  // letter. With `first` at 10, an opening 'A' uses frame 10 and a later 'A' frame 36.
  int32_t first = v[0], x = v[1];
  const int32_t y = v[2], part = v[3], firstLetter = v[4], space = v[5], spacing = v[6];
  const char* title = e.stage.ActTitle;
  const int length = data::TextLength(title);
  int i = 0;
  int end = length;
  if (part == 1) {
    end = 0;
    // Starting the search at 1 keeps a title that begins with '-' from giving an empty part. For
    // "AB-CD" the search stops at 2, so "AB" is drawn.
    if (firstLetter == 1 && length > 0) end = 1;  // the first character whatever it is
    while (end < length && title[end] != '-') ++end;
  } else if (part == 2) {
    // Part 2 runs from the split to the end of the title. A split at or past the end is cut to the
    // length, so the loop draws nothing.
    i = e.stage.ActTitleSplit < length ? e.stage.ActTitleSplit : length;
  } else {
    return;
  }
  const uint8_t sheet = RunningType(e).sheet;
  // i is the position in the title and k the position in the part; k is needed because part 2 does
  // not start at i = 0.
  for (int k = 0; i < end; ++i, ++k) {
    const int32_t g = ActGlyph(title[i]);
    if (g >= 0) {
      const Frame& f = TypeFrame(e, first + g);
      DrawFrameAt(e, f, x, y, sheet);
      // The step is the glyph's own width, so letters are spaced proportionally: a width of 16
      // with spacing 1 moves x from 100 to 117.
      x += f.Width + spacing;
    } else {
      x += space + spacing;
    }
    // After a first letter of its own, the rest of the part uses the next set of glyphs.
    if (k == 0 && firstLetter == 1) first += 26;
  }
}

void BuiltinDrawSpriteFX(Engine& e) {
  const auto& v = e.script.OperandSlots;
  DrawEffect(e, v[0], v[1], ScreenX(e, v[2]), ScreenY(e, v[3]), false);
}

void BuiltinDrawSpriteScreenFX(Engine& e) {
  const auto& v = e.script.OperandSlots;
  DrawEffect(e, v[0], v[1], v[2], v[3], true);
}

void BuiltinDrawTintRect(Engine& e) {
  const auto& v = e.script.OperandSlots;
  graphics::DrawTintRect(e.gfx, v[0], v[1], v[2], v[3], static_cast<uint8_t>(v[4]));
}

void BuiltinLoadVideo(Engine& e) {
  // Audio output is held for the whole load and resumed whatever the loader returns. The two calls
  // must stay paired, with no return between them.
  audio::PauseAllOutput(AudioOf(e));
  const uint8_t sheet =
      graphics::LoadSpriteSheet(e.gfx, e.pack, e.platform.ui, e.script.TextBuffer);
  // The video is kept as an ordinary sheet number, so the type's normal frame drawing shows it.
  RunningType(e).sheet = sheet;
  audio::ResumeAllOutput(AudioOf(e));
}

void BuiltinNextVideoFrame(Engine& e) {
  graphics::NextVideoFrame(e.gfx);
}

void BuiltinLoadPalette(Engine& e) {
  const auto& v = e.script.OperandSlots;
  // Slot 0 is not read, as the name arrives in TextBuffer; the numeric operands start at slot 1.
  graphics::LoadPalette(e.gfx, e.pack, e.script.TextBuffer, v[1], v[2]);
}

void BuiltinRotatePalette(Engine& e) {
  const auto& v = e.script.OperandSlots;
  // The casts keep the low 8 bits, so an operand of 256 acts as 0.
  graphics::RotatePalette(e.gfx, static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                          static_cast<uint8_t>(v[2]));
}

void BuiltinSetFade(Engine& e) {
  const auto& v = e.script.OperandSlots;
  graphics::SetFade(e.gfx, static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                    static_cast<uint8_t>(v[2]), static_cast<uint16_t>(v[3]), v[4], v[5]);
}

void BuiltinSetBlendTable(Engine& e) {
  const auto& v = e.script.OperandSlots;
  // The last two operands are signed bytes: 255 from a script arrives as -1.
  graphics::SetBlendTable(e.gfx, v[0], static_cast<uint8_t>(v[1]), static_cast<int8_t>(v[2]),
                          static_cast<int8_t>(v[3]));
}

void BuiltinSetTintTable(Engine& e) {
  const auto& v = e.script.OperandSlots;
  graphics::SetTintTable(e.gfx, v[0], v[1], static_cast<int8_t>(v[2]), static_cast<int8_t>(v[3]),
                         static_cast<int8_t>(v[4]), static_cast<uint8_t>(v[5]));
}

void BuiltinClearScreen(Engine& e) {
  graphics::ClearScreen(e.gfx, e.script.OperandSlots[0]);
}

void BuiltinDrawMenu(Engine& e) {
  const auto& v = e.script.OperandSlots;
  menus::TextMenu* menu = MenuAt(e, v[0]);
  if (menu == nullptr) return;
  // The sheet is also stored in the menu state, so it stays known there after this call.
  e.menus.textSheet = RunningType(e).sheet;
  menus::DrawTextMenu(e.gfx, *menu, v[1], v[2], e.menus.textSheet);
}

void BuiltinSetupMenu(Engine& e) {
  const auto& v = e.script.OperandSlots;
  menus::TextMenu* menu = MenuAt(e, v[0]);
  if (menu == nullptr) return;
  menus::SetupTextMenu(*menu, static_cast<int8_t>(v[1]));
  // Style and alignment are written after SetupTextMenu, so the script's values stand whatever
  // that call sets.
  menu->selectionStyle = static_cast<uint8_t>(v[2]);
  menu->alignment = static_cast<uint8_t>(v[3]);
}

void BuiltinAddMenuEntry(Engine& e) {
  const auto& v = e.script.OperandSlots;
  menus::TextMenu* menu = MenuAt(e, v[0]);
  if (menu == nullptr) return;
  if (menu->entryCount >= 0) menu->entryFlag[menu->entryCount] = static_cast<uint8_t>(v[2]);
  menus::AddTextMenuEntry(*menu, e.script.TextBuffer);
}

void BuiltinEditMenuEntry(Engine& e) {
  const auto& v = e.script.OperandSlots;
  menus::TextMenu* menu = MenuAt(e, v[0]);
  if (menu == nullptr) return;
  menus::EditTextMenuEntry(*menu, e.script.TextBuffer, v[2]);
  // The index comes from the script and is used directly on the array here, so it needs its own
  // range check.
  if (v[2] >= 0 && v[2] < menus::kMenuEntries) menu->entryFlag[v[2]] = static_cast<uint8_t>(v[3]);
}

// Player physics and collision, on the current player's record.
namespace {

// The record of the current player (Player.EntityNo); null past the two records.
player::PlayerObject* CurrentPlayer(Engine& e) {
  return e.script.PlayerNo < 2 ? &e.players.players[e.script.PlayerNo] : nullptr;
}

}  // namespace

// This and the five built-ins below do nothing when there is no current player record.
void BuiltinDefaultGroundMovement(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultGroundMovement(*p, e.trig);
}
void BuiltinDefaultAirMovement(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultAirMovement(*p);
}
void BuiltinDefaultRollingMovement(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultRollingMovement(*p, e.trig);
}
void BuiltinDefaultGravityTrue(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultGravityTrue(*p);
}
void BuiltinDefaultGravityFalse(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultGravityFalse(*p, e.trig);
}
void BuiltinDefaultJumpAction(Engine& e) {
  if (auto* p = CurrentPlayer(e)) player::DefaultJumpAction(*p, e.trig);
}

// Music and sound effects.
void BuiltinSetMusicTrack(Engine& e) {
  const auto& v = e.script.OperandSlots;
  audio::SetMusicTrack(AudioOf(e), e.script.TextBuffer, v[1], static_cast<uint8_t>(v[2]));
}
void BuiltinPlayMusic(Engine& e) {
  audio::PlayMusic(AudioOf(e), e.script.OperandSlots[0]);
}
void BuiltinStopMusic(Engine& e) {
  audio::StopMusic(AudioOf(e));
}
void BuiltinPlaySfx(Engine& e) {
  const auto& v = e.script.OperandSlots;
  audio::PlaySound(AudioOf(e), v[0], static_cast<uint8_t>(v[1]));
}
void BuiltinStopSfx(Engine& e) {
  audio::StopSound(AudioOf(e), e.script.OperandSlots[0]);
}
void BuiltinSetSfxAttributes(Engine& e) {
  const auto& v = e.script.OperandSlots;
  audio::SetSoundAttributes(AudioOf(e), v[0], v[1], v[2]);
}
void BuiltinPlayStageSfx(Engine& e) {
  const auto& v = e.script.OperandSlots;
  // Stage sounds are numbered separately, so the number is first turned into a slot that PlaySound
  // understands. BuiltinStopStageSfx must use the same conversion to stop the same sound.
  audio::PlaySound(AudioOf(e), audio::StageSoundSlot(AudioOf(e), v[0]), static_cast<uint8_t>(v[1]));
}
void BuiltinStopStageSfx(Engine& e) {
  audio::StopSound(AudioOf(e), audio::StageSoundSlot(AudioOf(e), e.script.OperandSlots[0]));
}

// Variables.
int32_t ReadMenuSelection(const Engine& e, int menu) {
  // The mask keeps the index at 0 or 1, so menu 2 reads menu 0, whereas MenuAt refuses it.
  return e.menus.TextMenus[menu & 1].selection;
}

void WriteMenuSelection(Engine& e, int menu, int8_t value) {
  e.menus.TextMenus[menu & 1].selection = value;
}

int32_t ReadMusicVolume(const Engine& e) {
  return e.audio.Volume;
}

void WriteMusicVolume(Engine& e, int32_t value) {
  // Reading takes the field directly, but writing goes through the audio operation so that the new
  // volume is applied as well as stored.
  audio::SetMusicVolume(AudioOf(e), value);
}

int32_t ReadMusicTrack(const Engine& e) {
  return e.audio.CurrentTrack;
}

// Writing Music.CurrentTrack only changes the variable.
void WriteMusicTrack(Engine& e, int32_t value) {
  e.audio.CurrentTrack = value;
}

namespace {

// Boundary `which` (0-3: X1, X2, Y1, Y2) of the stage, for a const or a mutable stage.
template <typename Stage>
auto& Boundary(Stage& s, int which) {
  // decltype follows the constness of the stage, so one body serves both the readers and the
  // writers. The array holds pointers, so the returned reference is to the stage's own field and
  // outlives the array. The mask keeps `which` within the four entries: 5 selects YBoundary1's
  // neighbour XBoundary2.
  decltype(&s.XBoundary1) fields[4] = {&s.XBoundary1, &s.XBoundary2, &s.YBoundary1, &s.YBoundary2};
  return *fields[which & 3];
}

// The order must match Boundary, so that one `which` names the same edge in both sets.
template <typename Stage>
auto& NewBoundary(Stage& s, int which) {
  decltype(&s.NewXBoundary1) fields[4] = {&s.NewXBoundary1, &s.NewXBoundary2, &s.NewYBoundary1,
                                          &s.NewYBoundary2};
  return *fields[which & 3];
}

}  // namespace

int32_t ReadStageBoundary(const Engine& e, int which) {
  return Boundary(e.stage, which);
}

void WriteStageBoundary(Engine& e, int which, int32_t value) {
  Boundary(e.stage, which) = value;
}

int32_t ReadNewStageBoundary(const Engine& e, int which) {
  return NewBoundary(e.stage, which);
}

// Only the New field changes here; the matching current boundary keeps its value.
void WriteNewStageBoundary(Engine& e, int which, int32_t value) {
  NewBoundary(e.stage, which) = value;
}

}  // namespace zephrin::script
