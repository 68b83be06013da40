// The start-up selection and the built-in menus: a title menu, a player choice, a stage-list
// choice and a stage choice, drawn with the two text menus in the system font. They let a game
// in a loose Data folder be tried stage by stage; with a data pack the first stage starts at once.
#include "menus/start_menu.h"

#include "audio/audio.h"
#include "data/text.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "menus/text_menu.h"
#include "player/animation.h"

namespace zephrin::menus {
namespace {

// Picks what runs first and drives the built-in menus one frame at a time. StartMenuSetup goes
// straight to stage mode when a data pack is in use, and otherwise builds the title menu.
// MenuDriverStep keeps its place in StageMode: it moves the selection or cursor, draws, and on
// Start refills the two shared text menus for the next state. FillNames reads the configuration
// file again each time names are needed. Setup must come first, because the driver draws with the
// entries and text sheet chosen there.
enum MenuStateValue : uint8_t { kTitle = 0, kChoosePlayer = 1, kChooseList = 2, kChooseStage = 3 };

constexpr char kMasterPalette[] = "Data/Palettes/MasterPalette.act";

// Cursor rows of the list menu and the stage lists they stand for.
int ListOfRow(int row) {
  switch (row) {
    case 3:
      return data::kPresentation;
    case 5:
      return data::kRegular;
    case 7:
      return data::kSpecial;
    case 9:
      return data::kBonus;
    default:
      return -1;
  }
}

void SetEntries(TextMenu& menu, std::initializer_list<const char*> texts) {
  SetupTextMenu(menu, 0);
  for (const char* t : texts) AddTextMenuEntry(menu, t);
}

// Moves a selection by Up/Down, wrapping at both ends of the entries.
void MoveSelection(const MenuContext& e, TextMenu& menu) {
  const auto& press = e.input.KeyPress;
  if (press[input::kDown] == 1) {
    // Stepping past the end cannot overflow: a menu holds at most 127 entries, so the largest
    // value reached before the wrap test is 127.
    menu.selection = static_cast<int8_t>(menu.selection + 1);
    if (menu.selection >= menu.entryCount) menu.selection = 0;
  }
  if (press[input::kUp] == 1) {
    menu.selection = static_cast<int8_t>(menu.selection - 1);
    if (menu.selection < 0) menu.selection = static_cast<int8_t>(menu.entryCount - 1);
  }
}

// Moves menu 0's cursor row by two per press between `low` and `high`, wrapping.
void MoveCursor(const MenuContext& e, int low, int high) {
  TextMenu& menu = e.menus.TextMenus[0];
  const auto& press = e.input.KeyPress;
  // With the title's range of 7 to 9, Down on row 9 gives 11 and wraps to 7, while Up on row 7
  // gives 5 and wraps to 9. Both pressed at once cancel out.
  int row = menu.secondRow;
  if (press[input::kDown] == 1) row += 2;
  if (press[input::kUp] == 1) row -= 2;
  if (row > high) row = low;
  if (row < low) row = high;
  menu.secondRow = static_cast<int8_t>(row);
}

void Draw(const MenuContext& e, int menu, int32_t x, int32_t y) {
  DrawTextMenu(e.gfx, e.menus.TextMenus[menu], x, y, e.menus.textSheet);
}

}  // namespace

void FillNames(data::DataPack& pack, TextMenu& menu, int which) {
  data::FileInfo info;
  if (!data::OpenFile(pack, data::kGameConfigPath, info)) return;
  data::SkipToPlayers(pack);
  char name[256];
  const uint8_t players = data::ReadByte(pack);
  for (int i = 0; i < players; ++i) {
    data::SkipText(pack);
    data::SkipText(pack);
    data::ReadText(pack, name);
    // The player records are read even when stage names are wanted, because the lists can only be
    // reached by reading through them.
    if (which == 0) AddTextMenuEntry(menu, name);
  }
  for (int k = 1; k <= 4; ++k) {
    const uint8_t count = data::ReadByte(pack);
    for (int i = 0; i < count; ++i) {
      data::SkipText(pack);
      data::SkipText(pack);
      data::ReadText(pack, name);
      const uint8_t flag = data::ReadByte(pack);
      // Skipping comes after the whole record, flag included, has been read; leaving earlier would
      // put the next read in the middle of a record.
      if (which != k) continue;
      // Checked as an int: against the int8_t count itself the upper bound is always true.
      const int row = menu.entryCount;
      // The flag is stored before the entry is added, since AddTextMenuEntry advances entryCount
      // and row would then no longer be the new entry's index.
      if (row >= 0 && row < kMenuEntries) menu.entryFlag[row] = flag;
      AddTextMenuEntry(menu, name);
    }
  }
  data::CloseFile(pack);
}

void StartMenuSetup(const MenuContext& e) {
  e.stage.XScrollOffset = 0;
  e.stage.YScrollOffset = 0;
  audio::StopMusic(e.audio);
  audio::StopAllSounds(e.audio);
  audio::FreeStageSounds(e.audio);
  e.gfx.FadeCounter = 0;
  // With a pack no menu is built: character 0 is loaded and the list position set to 0 here, the
  // choices the menus would otherwise make.
  if (e.pack.packInUse) {
    graphics::ClearSpriteSheets(e.gfx);
    for (player::CharacterSlot& c : e.player.players.characters) c.scriptName[0] = 0;
    graphics::LoadPalette(e.gfx, e.pack, kMasterPalette, 0, 256);
    player::LoadPlayerCharacter(e.player, 0, 0);
    e.config.activeList = data::kPresentation;
    e.modes.StageMode = kTitle;
    e.modes.EngineMode = base::kModeStage;
    e.config.listPos = 0;
    return;
  }
  e.modes.EngineMode = base::kModeMenu;
  graphics::ClearSpriteSheets(e.gfx);
  graphics::LoadPalette(e.gfx, e.pack, kMasterPalette, 0, 256);
  e.menus.textSheet = 0;
  graphics::LoadGifSheet(e.gfx, e.pack, e.ui, "Data/Game/SystemText.gif", 0);
  e.modes.StageMode = kTitle;
  TextMenu& title = e.menus.TextMenus[0];
  SetEntries(title,
             {"ZEPHRIN DEFAULT MENU", " ", " ", " ", " ", " ", " ", "1 PLAYER", " ", "QUIT"});
  title.alignment = 2;
  // Style 2 highlights both the selection and the second row, so selection 0 keeps the heading lit
  // while secondRow serves as the cursor, starting on "1 PLAYER".
  title.selectionStyle = 2;
  title.selection = 0;
  title.secondRow = 7;
}

void MenuDriverStep(const MenuContext& e) {
  graphics::ClearScreen(e.gfx, 240);
  // KeyPress entries outside the mask keep their old values, so the states below may only test
  // these three controls.
  input::MapPressedControls(e.input, e.input.KeyPress.data(), 0x83);  // Up, Down, Start
  TextMenu& m0 = e.menus.TextMenus[0];
  TextMenu& m1 = e.menus.TextMenus[1];
  const bool start = e.input.KeyPress[input::kStart] == 1;
  uint8_t& state = e.modes.StageMode;
  switch (state) {
    case kTitle:
      MoveCursor(e, 7, 9);
      Draw(e, 0, 160, 72);
      // Drawing comes before the change of state, so a menu rebuilt on Start first appears in the
      // next frame. The latch keeps a held Start from also confirming that menu.
      if (!start) break;
      if (m0.secondRow == 7) {
        SetEntries(m0, {"CHOOSE A PLAYER"});
        SetupTextMenu(m1, 0);
        FillNames(e.pack, m1, 0);
        m1.alignment = 0;
        m1.selectionStyle = 1;
        m1.selection = 0;
        state = kChoosePlayer;
      } else if (m0.secondRow == 9) {
        e.modes.EngineMode = base::kModeQuit;
      }
      break;
    case kChoosePlayer:
      MoveSelection(e, m1);
      Draw(e, 0, 156, 72);
      Draw(e, 1, 120, 96);
      if (!start) break;
      // The selection doubles as the player number because FillNames adds the names in file order.
      player::LoadPlayerCharacter(e.player, m1.selection, 0);
      SetEntries(m0, {"SELECT A STAGE LIST", " ", "   PRESENTATION", " ", "   REGULAR", " ",
                      "   SPECIAL", " ", "   BONUS"});
      m0.alignment = 0;
      m0.secondRow = 3;
      state = kChooseList;
      break;
    case kChooseList: {
      MoveCursor(e, 3, 9);
      Draw(e, 0, 80, 72);
      const int list = ListOfRow(m0.secondRow);
      const bool hasStages = list >= 0 && e.config.stageLists[list].count > 0;
      // The active list follows the cursor even before Start is pressed. On an empty list it keeps
      // its previous value, and Start is ignored.
      if (hasStages) e.config.activeList = static_cast<uint8_t>(list);
      if (!start || !hasStages) break;
      SetEntries(m0, {"SELECT A STAGE"});
      SetupTextMenu(m1, 0);
      // FillNames counts lists from 1, so cursor rows 3, 5, 7 and 9 become 1, 2, 3 and 4.
      FillNames(e.pack, m1, (m0.secondRow - 3) / 2 + 1);
      m1.alignment = 1;
      // Style 3 makes DrawTextMenu work out secondRow from the entry flags that FillNames has just
      // stored.
      m1.selectionStyle = 3;
      m1.selection = 0;
      m0.alignment = 2;
      m0.selectionStyle = 1;
      state = kChooseStage;
      break;
    }
    case kChooseStage:
      MoveSelection(e, m1);
      Draw(e, 0, 156, 40);
      Draw(e, 1, 224, 64);
      if (!start) break;
      // StageMode is reset before the engine mode changes, so stage mode starts with the same
      // value as on the data pack path.
      state = kTitle;
      e.modes.EngineMode = base::kModeStage;
      e.config.listPos = m1.selection;
      break;
    default:
      break;
  }
}

}  // namespace zephrin::menus
