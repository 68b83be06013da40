// The whole-game check's reading of the engine's own files (the master palette, the menu
// font) and of the sound effects (check_parts.h).
#include <algorithm>
#include "authoring/check_parts.h"
#include "base/bytes.h"
#include "graphics/graphics_state.h"

namespace zephrin::authoring::checks {
namespace {

constexpr char kMasterPalette[] = "Data/Palettes/MasterPalette.act";
constexpr char kSystemText[] = "Data/Game/SystemText.gif";

}  // namespace

void CheckEngineFiles(Findings& f, data::DataPack& pack) {
  Bytes b;
  if (!ReadGameFile(pack, kMasterPalette, b)) {
    f.Add(kMasterPalette,
          "does not exist: every stage and the built-in menus take colours 0-255 "
          "from it, so the picture stays black");
  } else if (b.size() < 768) {
    f.Add(kMasterPalette, "is " + Plural(b.size(), "byte", "bytes") +
                              " long; a full palette is 768 (256 entries of red, green, blue), "
                              "the rest reads as black");
  }
  if (pack.packInUse) return;  // with a pack the menus never show
  if (!ReadGameFile(pack, kSystemText, b)) {
    f.Add(kSystemText,
          "does not exist: without Data.bin the engine starts in its built-in "
          "menus, drawn in this font, so the picture is blank (see "
          "docs/starting.md)");
  } else {
    const Picture font = CheckGif(f, kSystemText, b, false);
    // Glyphs are 8 x 8, one below the other: A-Z, then 0-9; plain in columns 0-7, highlighted
    // in columns 8-15.
    if (font.ok && (font.width < 16 || font.height < 288)) {
      f.Add(kSystemText, "is " + std::to_string(font.width) + "x" + std::to_string(font.height) +
                             "; the menu font needs 16x288 (A-Z and 0-9 in 8x8 glyphs one below "
                             "the other, the highlighted glyph to the right of the plain one)");
    } else if (font.ok &&
               static_cast<uint64_t>(font.width) * font.height > graphics::kGfxMemorySize) {
      // The sheet is cut at the end of the graphics memory: the glyphs' rows are not all there.
      f.Add(kSystemText, "is " + std::to_string(font.width) + "x" + std::to_string(font.height) +
                             ": " +
                             std::to_string(static_cast<uint64_t>(font.width) * font.height) +
                             " pixels, more than the " + std::to_string(graphics::kGfxMemorySize) +
                             " the graphics memory holds, so the menus draw blank (16x288 is "
                             "enough)");
    }
  }
}

namespace {

// Inside Data.bin the engine plays every effect as 8-bit mono 44100 Hz PCM, whatever the file
// says; from the Data folder any format plays. Say so before the game is packed.
void CheckSoundFormat(Findings& f, data::DataPack& pack, const std::string& path) {
  Bytes b;
  if (!ReadGameFile(pack, path, b)) return;
  // A pack stores sound effects without the content mask the reader takes off.
  if (pack.packInUse) {
    for (uint8_t& v : b) v ^= data::kPackMask;
  }
  const std::string packed =
      pack.packInUse ? "the engine plays it"
                     : "it plays from the Data folder, but once packed the engine plays it";
  auto tag = [&b](size_t at, const char* t) {
    return at + 4 <= b.size() && std::equal(t, t + 4, b.begin() + static_cast<long>(at));
  };
  if (!tag(0, "RIFF") || !tag(8, "WAVE")) {
    f.Add(path, "is not a WAV file; " + packed +
                    " as 8-bit mono 44100 Hz WAV data, so it sounds like noise (a project's build "
                    "converts it; "
                    "by hand: sox, see docs/audio.md)");
    return;
  }
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = base::Get32LE(&b[at + 4]);
    if (tag(at, "fmt ") && at + 24 <= b.size()) {
      const int format = base::Get16LE(&b[at + 8]);
      const int channels = base::Get16LE(&b[at + 10]);
      const uint32_t rate = base::Get32LE(&b[at + 12]);
      const int bits = base::Get16LE(&b[at + 22]);
      if (format != 1 || channels != 1 || rate != 44100 || bits != 8) {
        f.Add(path,
              "holds " + std::to_string(bits) + "-bit, " + std::to_string(channels) + "-channel, " +
                  std::to_string(rate) + " Hz sound" + (format != 1 ? " (not plain PCM)" : "") +
                  "; " + packed +
                  " as 8-bit mono 44100 Hz, so it sounds wrong (a project's build converts it; by "
                  "hand: sox, see docs/audio.md)");
      }
      return;
    }
    at += 8 + size + (size & 1);
  }
}

}  // namespace

void CheckSounds(Findings& f, data::DataPack& pack, const std::vector<std::string>& names,
                 const std::string& namedBy) {
  for (const std::string& name : names) {
    const std::string path = "Data/SoundFX/" + name;
    if (path.size() > 63) {
      f.Add(namedBy, "sound effect " + Shown(name) +
                         " makes a path longer than 63 characters: "
                         "it is never loaded");
    } else if (!GameFileExists(pack, path)) {
      f.Add(path, "does not exist (named by " + namedBy + "): the effect stays silent");
    } else {
      CheckSoundFormat(f, pack, path);
    }
  }
}

}  // namespace zephrin::authoring::checks
