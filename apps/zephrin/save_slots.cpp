// The player program's save slots: see save_slots.h.
#include "zephrin/save_slots.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/engine.h"
#include "engine/save_state.h"
#include "platform/shell_state.h"
#include "zephrin/user_folder.h"

namespace zephrin::app {
namespace {

namespace fs = std::filesystem;

fs::path SlotFile(const SaveSlots& slots, int slot) {
  return slots.folder / ("slot-" + std::to_string(slot) + ".state");
}

std::string Save(Engine& e, const SaveSlots& slots) {
  std::vector<uint8_t> bytes;
  engine::SaveState(e, bytes);
  std::error_code ec;
  fs::create_directories(slots.folder, ec);
  // Written beside and renamed over the slot, so that a failed write leaves the old state.
  const fs::path file = SlotFile(slots, slots.slot);
  fs::path part = file;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();  // the last bytes reach the disk here: a full disk may only show now
  if (out) fs::rename(part, file, ec);
  if (!out || ec) {
    fs::remove(part, ec);
    return "slot " + std::to_string(slots.slot) + ": cannot write " + file.string();
  }
  return "slot " + std::to_string(slots.slot) + ": saved at tick " + std::to_string(e.core.ticks);
}

// True when the slot's state was loaded; `said` tells the player what happened.
bool Load(Engine& e, const SaveSlots& slots, std::string& said) {
  const std::string name = "slot " + std::to_string(slots.slot);
  const fs::path file = SlotFile(slots, slots.slot);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    said = name + " is empty";
    return false;
  }
  // A slot file comes from anywhere the player copied it from: one larger than a state can be is
  // refused before it is read.
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec || size > engine::MaxStateSize(e)) {
    said = name + ": not loaded: the file is larger than a save state can be";
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  std::string error;
  if (!engine::LoadState(e, bytes.data(), bytes.size(), error)) {
    said = name + ": not loaded: " + error;
    return false;
  }
  said = name + ": loaded, tick " + std::to_string(e.core.ticks);
  return true;
}

static_assert(platform::kStripSlots == kSaveSlots);
static_assert(platform::kSlotPictureWidth == engine::kStatePictureWidth &&
              platform::kSlotPictureHeight == engine::kStatePictureHeight);

}  // namespace

fs::path SaveStateFolder(const std::string& gameDir) {
  const fs::path base = UserFolder(UserFolderKind::kData);
  return base.empty() ? fs::path() : base / "states" / GameFolderId(gameDir);
}

std::string HandleSlotKey(Engine& e, SaveSlots& slots, int32_t key) {
  if (key >= '1' && key <= '0' + kSaveSlots) {
    slots.slot = key - '0';
    std::error_code ec;
    const bool filled = fs::is_regular_file(SlotFile(slots, slots.slot), ec);
    return "slot " + std::to_string(slots.slot) + (filled ? " (F12 loads it)" : " (empty)");
  }
  if (key != platform::kKeyF10 && key != platform::kKeyF12) return "";
  if (slots.folder.empty()) return "no user folder for save states (HOME is not set)";
  if (slots.rewind != nullptr) engine::EndRewind(e, *slots.rewind);
  if (key == platform::kKeyF10) return Save(e, slots);
  std::string said;
  if (Load(e, slots, said) && slots.rewind != nullptr) engine::ForgetMoments(*slots.rewind);
  return said;
}

void ReadSlotPictures(Engine& e, const SaveSlots& slots, platform::SlotStrip& strip) {
  strip.chosen = slots.slot;
  for (platform::SlotStrip::Slot& s : strip.slots) s.filled = false;
  if (slots.folder.empty()) return;
  // The list needs each file's header only, and the game's key once for all of them.
  const engine::StateKey key = engine::KeyOfStates(e);
  const size_t largest = engine::MaxStateSize(e);
  engine::StateSummary summary;
  std::vector<uint8_t> bytes(engine::kStateHeaderMaxBytes);
  for (int slot = 1; slot <= kSaveSlots; ++slot) {
    platform::SlotStrip::Slot& s = strip.slots[slot - 1];
    const fs::path file = SlotFile(slots, slot);
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > largest) continue;  // no file, or one that F12 would refuse
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const size_t got = static_cast<size_t>(in.gcount());
    std::string error;
    if (!engine::ReadStateSummary(key, bytes.data(), got, summary, error)) continue;
    s.picture = summary.picture;
    s.filled = true;
  }
}

}  // namespace zephrin::app
