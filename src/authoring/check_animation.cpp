// The whole-game check's reading of character animation files (check_parts.h): the file walked
// with the engine's own layout (player/animation_layout.h), the sheets it names, its counts
// against the engine's tables and its frames against their sheets.
#include "authoring/check_parts.h"
#include "player/animation_layout.h"

namespace zephrin::authoring::checks {
namespace {

// Collects what the walk reads and reports what the engine would misread while it reads.
class AnimationRead {
 public:
  // Keeps references only, so the findings, pack and path must outlive the reader; Check keeps it
  // on its own stack for one file.
  AnimationRead(Findings& f, data::DataPack& pack, const std::string& path)
      : f_(f), pack_(pack), path_(path) {}

  // An empty name leaves the slot unnamed, and Check then reports each frame that uses it. A name
  // that fails a test below still counts as named but its picture stays not ok, so the sheet is
  // reported once and not again for every frame. The arrays hold four entries, so s must be 0 to
  // 3.
  void Sheet(Cursor& c, int s) {
    const Field name = ReadField(c);
    if (name.text.empty()) return;
    named[s] = true;
    const std::string sheetPath = "Data/Sprites/" + name.text;
    const char kind = SheetKind(sheetPath);
    const std::string what = "sheet " + std::to_string(s) + " " + Shown(name.text);
    // The folder takes 13 of the 63 characters, which leaves 50 for the name.
    if (sheetPath.size() > 63) {
      f_.Add(path_, what + " makes a path longer than 63 characters: the sheet is not loaded");
    } else if (kind == 0 || kind == 'v') {
      f_.Add(path_, what +
                        " loads nothing: the last letter of the name picks the loader (.gif, "
                        ".bmp or .gfx, in lower case)");
    } else if (!GameFileExists(pack_, sheetPath)) {
      f_.Add(path_,
             what + ": " + sheetPath + " does not exist (sheet names are below Data/Sprites/)");
    } else {
      sheets[s] = CheckSheetFile(f_, pack_, sheetPath, kind);
    }
  }
  void AnimationCount(int n) {
    animations = n;
    if (n > 64) {
      f_.Add(path_, "holds " + std::to_string(n) + " animations; the engine keeps the first 64");
    }
  }
  // The loop frame counts from 0, so with 4 frames a loop to 3 passes and a loop to 4 is reported.
  // An animation without frames is not judged. Speeds are kept only up to index 10, the highest
  // that Check looks at.
  void Animation(int a, uint8_t count, uint8_t speed, uint8_t loop) {
    if (a < 11) speeds[a] = speed;
    if (count > 0 && loop >= count) {
      f_.Add(path_, "animation " + std::to_string(a) + " loops to frame " + std::to_string(loop) +
                        " of " + std::to_string(count) +
                        ": after its last frame it shows frames of the next animation");
    }
  }
  // Widens the bytes to int, so that Check can add position and size without wrapping at 256.
  void Frame(int a, int i, const uint8_t (&fb)[player::kFrameRecordBytes]) {
    refs.push_back({a, i, fb[0], fb[1], fb[2], fb[3], fb[4], fb[5]});
  }
  // The frame total is judged here, which relies on the walk having delivered every frame before
  // it gives the hitbox count.
  void HitboxCount(int n) {
    if (refs.size() > 1024) {
      f_.Add(path_, "holds " + std::to_string(refs.size()) +
                        " frames; the engine keeps 1,024 and later ones show nothing");
    }
    // Keeps the file's own count, even above 8, because Check measures frame references against
    // what the file holds.
    hitboxes = n;
    if (n > 8) f_.Add(path_, "holds " + std::to_string(n) + " hitboxes; the engine keeps 8");
  }
  void Hitbox(int, const int8_t (&)[player::kHitboxFileVariants][4]) {}

  struct FrameRef {
    int animation, frame, sheet, hitbox, x, y, w, h;
  };
  std::array<Picture, 4> sheets;
  std::array<bool, 4> named = {};
  std::array<int, 11> speeds = {};
  std::vector<FrameRef> refs;
  int animations = 0;
  int hitboxes = 0;

 private:
  Findings& f_;
  data::DataPack& pack_;
  const std::string& path_;
};

}  // namespace

// The path is marked before the file is read, so a missing file named by several players is
// reported once, with the first of them.
void AnimationChecker::Check(const std::string& path, const std::string& namedBy) {
  if (!checked_.insert(path).second) return;
  Bytes b;
  if (!ReadGameFile(pack_, path, b)) {
    f_.Add(path, "does not exist (named by " + namedBy + "): the character has no frames");
    return;
  }
  Cursor c{b};
  AnimationRead r(f_, pack_, path);
  player::WalkAnimationFile(c, r);
  // Stops before the frame checks, since frames made of the zeros read past the end would only add
  // misleading findings.
  if (c.pastEnd) {
    f_.Add(path, "ends early (it is " + Plural(b.size(), "byte", "bytes") +
                     " long): what is missing reads as zeros; a count does not match the "
                     "data (see docs/animation-format.md)");
    return;
  }
  if (c.pos < b.size()) {
    f_.Add(path, Plural(b.size() - c.pos, "byte follows", "bytes follow") +
                     " the hitboxes and is never read: a count does not match the data");
  }
  for (const AnimationRead::FrameRef& ref : r.refs) {
    const std::string where =
        "animation " + std::to_string(ref.animation) + ", frame " + std::to_string(ref.frame);
    // The sheet number is a raw byte up to 255; the null pointer for numbers above 3 also keeps
    // the next test from indexing past the four slots.
    const Picture* sheet = ref.sheet <= 3 ? &r.sheets[ref.sheet] : nullptr;
    if (sheet == nullptr || !r.named[ref.sheet]) {
      f_.Add(path,
             where + " uses sheet " + std::to_string(ref.sheet) + ", which the file does not name");
    } else if (sheet->ok && (ref.x + ref.w > sheet->width || ref.y + ref.h > sheet->height)) {
      f_.Add(path, where + " reaches past its sheet (" + std::to_string(ref.x) + "," +
                       std::to_string(ref.y) + " " + std::to_string(ref.w) + "x" +
                       std::to_string(ref.h) + " on a " + std::to_string(sheet->width) + "x" +
                       std::to_string(sheet->height) + " sheet)");
    }
    // Hitbox numbers start at 0: with 2 hitboxes, 2 is the first bad one, and with none every
    // frame is reported.
    if (ref.hitbox >= r.hitboxes) {
      f_.Add(path, where + " uses hitbox " + std::to_string(ref.hitbox) + "; the file has " +
                       std::to_string(r.hitboxes));
    }
  }
  // Index 5 exists only from six animations on; without that test its default speed of 0 would be
  // reported. A speed of 10 would give 10 - 20, which is 246 in 8 bits.
  if (r.animations > 5 && r.speeds[5] < 20) {
    f_.Add(path, "animation 5 (walking) has speed " + std::to_string(r.speeds[5]) +
                     "; the walking base speed is speed - 20 in 8 bits, so give it at least 20");
  }
  if (r.animations > 10 && r.speeds[10] < 48) {
    f_.Add(path, "animation 10 (jumping) has speed " + std::to_string(r.speeds[10]) +
                     "; the jumping base speed is speed - 48 in 8 bits, so give it at least 48");
  }
}

}  // namespace zephrin::authoring::checks
