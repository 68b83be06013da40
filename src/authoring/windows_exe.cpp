// The Windows player's resources patched in place. A PE file keeps its resources as a tree
// (type, name, language) in one section; the icon picture (RT_ICON 1) and the version block
// (RT_VERSION 1) are found through it and overwritten within their recorded sizes, so nothing
// else in the file moves.
#include "authoring/windows_exe.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zephrin::authoring {
namespace {

constexpr uint32_t kIconType = 3;
constexpr uint32_t kVersionType = 16;

uint32_t Read32(const Bytes& b, size_t at) {
  if (at + 4 > b.size()) throw AuthoringError("not a Windows program (cut short)");
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Read16(const Bytes& b, size_t at) {
  if (at + 2 > b.size()) throw AuthoringError("not a Windows program (cut short)");
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

struct Section {
  uint32_t address, size, fileOffset, fileSize;
};

// Where a resource's bytes lie in the file.
struct Place {
  size_t offset = 0, size = 0;
};

class PeResources {
 public:
  explicit PeResources(const Bytes& exe) : b_(exe) {
    if (Read16(b_, 0) != 0x5A4D) throw AuthoringError("not a Windows program (no MZ header)");
    const uint32_t pe = Read32(b_, 0x3C);
    if (Read32(b_, pe) != 0x4550) throw AuthoringError("not a Windows program (no PE header)");
    const uint16_t sections = Read16(b_, pe + 6);
    const uint16_t optionalSize = Read16(b_, pe + 20);
    const size_t optional = pe + 24;
    const uint16_t magic = Read16(b_, optional);
    // The data directories: after 96 bytes of the 32-bit header, 112 of the 64-bit one; the
    // resource table is the third.
    const size_t directories = optional + (magic == 0x20B ? 112 : 96);
    root_ = Read32(b_, directories + 2 * 8);
    if (root_ == 0) throw AuthoringError("the program has no resources");
    for (size_t i = 0, at = optional + optionalSize; i < sections; ++i, at += 40) {
      sections_.push_back(
          {Read32(b_, at + 12), Read32(b_, at + 8), Read32(b_, at + 20), Read32(b_, at + 16)});
    }
    rootOffset_ = FileOffset(root_, 16);
  }

  // The first language of resource `type`/`id`; throws when there is none.
  Place Find(uint32_t type, uint32_t id) const {
    const uint32_t names = Entry(rootOffset_, type, true);
    const uint32_t langs = Entry(rootOffset_ + names, id, true);
    const uint32_t data = Entry(rootOffset_ + langs, 0, false);
    const size_t entry = rootOffset_ + data;
    const uint32_t size = Read32(b_, entry + 4);
    return {FileOffset(Read32(b_, entry), size), size};
  }

 private:
  // The file offset of `size` bytes at virtual address `address`, inside one section's data.
  size_t FileOffset(uint32_t address, uint32_t size) const {
    for (const Section& s : sections_) {
      if (address >= s.address && address - s.address < s.fileSize &&
          size <= s.fileSize - (address - s.address)) {
        const size_t at = static_cast<size_t>(s.fileOffset) + (address - s.address);
        if (at + size > b_.size()) break;
        return at;
      }
    }
    throw AuthoringError("damaged Windows program (a resource lies outside its file)");
  }

  // The offset (from the tree's root) that the directory at `dir` gives for `id`, or for its
  // first entry when `byId` is false.
  uint32_t Entry(size_t dir, uint32_t id, bool byId) const {
    const uint32_t count = Read16(b_, dir + 12) + Read16(b_, dir + 14);
    for (uint32_t i = 0; i < count && i < 4096; ++i) {
      const size_t e = dir + 16 + i * 8;
      if (byId && Read32(b_, e) != id) continue;
      return Read32(b_, e + 4) & 0x7FFFFFFF;
    }
    throw AuthoringError(
        "the program has no room for a game's icon and version (build it "
        "with its resources)");
  }

  const Bytes& b_;
  uint32_t root_ = 0;
  size_t rootOffset_ = 0;
  std::vector<Section> sections_;
};

// UTF-8 to UTF-16 where the text is valid UTF-8; other bytes as Latin-1. Control characters
// are dropped and the result is cut to `max` units.
std::u16string Utf16(const std::string& text, size_t max) {
  std::u16string out;
  for (size_t i = 0; i < text.size() && out.size() < max;) {
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t cp = c;
    size_t n = 1;
    if (c >= 0xC2 && c < 0xF0) {
      n = c < 0xE0 ? 2 : 3;
      cp = c & (c < 0xE0 ? 0x1F : 0x0F);
      for (size_t k = 1; k < n; ++k) {
        const auto d = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        if ((d & 0xC0) != 0x80) n = 1;
        if (n == 1) break;
        cp = cp << 6 | (d & 0x3F);
      }
      if (n == 1 || (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)))) n = 1, cp = c;
    }
    i += n;
    if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) out += static_cast<char16_t>(cp);
  }
  return out;
}

// A version block being written: every node is length, value length, type, key, padding to 4
// bytes, value, children.
class VersionWriter {
 public:
  size_t Begin(const std::u16string& key, uint16_t valueLength, bool text) {
    Align();
    const size_t at = out_.size();
    Put16(0);
    Put16(valueLength);
    Put16(text ? 1 : 0);
    for (char16_t c : key) Put16(c);
    Put16(0);
    Align();
    return at;
  }
  void End(size_t at) {
    const size_t length = out_.size() - at;
    out_[at] = static_cast<uint8_t>(length);
    out_[at + 1] = static_cast<uint8_t>(length >> 8);
  }
  void String(const std::u16string& key, const std::u16string& value) {
    const size_t at = Begin(key, static_cast<uint16_t>(value.size() + 1), true);
    for (char16_t c : value) Put16(c);
    Put16(0);
    End(at);
  }
  void Put16(uint32_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void Put32(uint32_t v) {
    Put16(v & 0xFFFF);
    Put16(v >> 16);
  }
  void Align() {
    while (out_.size() % 4) out_.push_back(0);
  }
  Bytes& bytes() { return out_; }

 private:
  Bytes out_;
};

// "1.2.3" as the four numbers of a version (missing ones 0, each cut to 16 bits).
std::array<uint32_t, 4> VersionNumbers(const std::string& text) {
  std::array<uint32_t, 4> n{};
  size_t part = 0;
  for (char c : text) {
    if (c == '.') {
      if (++part == 4) break;
    } else if (c >= '0' && c <= '9') {
      n[part] = std::min<uint32_t>(n[part] * 10 + static_cast<uint32_t>(c - '0'), 0xFFFF);
    } else {
      break;
    }
  }
  return n;
}

Bytes VersionBlock(const WindowsVersion& v) {
  VersionWriter w;
  const size_t root = w.Begin(u"VS_VERSION_INFO", 52, false);
  const auto n = VersionNumbers(v.version);
  const uint32_t ms = n[0] << 16 | n[1], ls = n[2] << 16 | n[3];
  for (uint32_t word :
       {0xFEEF04BDu, 0x00010000u, ms, ls, ms, ls, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u}) {
    w.Put32(word);
  }
  const size_t info = w.Begin(u"StringFileInfo", 0, true);
  const size_t table = w.Begin(u"040904B0", 0, true);
  const std::u16string title = Utf16(v.title, 63), version = Utf16(v.version, 23);
  w.String(u"FileDescription", title);
  w.String(u"ProductName", title);
  w.String(u"FileVersion", version);
  w.String(u"ProductVersion", version);
  w.String(u"OriginalFilename", Utf16(v.fileName, 72));
  w.String(u"InternalName", title);
  w.String(u"Comments", Utf16(v.comments, 63));
  w.End(table);
  w.End(info);
  const size_t vars = w.Begin(u"VarFileInfo", 0, true);
  const size_t translation = w.Begin(u"Translation", 4, false);
  w.Put16(0x409);
  w.Put16(1200);
  w.End(translation);
  w.End(vars);
  w.End(root);
  return w.bytes();
}

}  // namespace

std::string WindowsFileName(const std::string& title) {
  std::string name;
  for (char c : title) {
    if (c < 0x20 || c > 0x7E || std::strchr("<>:\"/\\|?*", c) != nullptr) continue;
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += c;
  }
  if (name.size() > 64) name.resize(64);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  if (name.empty()) return "Game";
  // CON, PRN, AUX, NUL, COM1-9, LPT1-9 name devices, also with an extension ("nul.txt").
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  const bool device =
      stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" ||
      (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
       stem[3] >= '1' && stem[3] <= '9');
  if (device) name = stem + " game";
  return name;
}

Bytes WindowsIconBitmap(const RgbaImage& icon) {
  constexpr int n = kWindowsIconSize;
  Bytes out(40 + n * n * 4 + n * n / 8, 0);
  const uint32_t header[] = {40, n, n * 2, 1 | 32 << 16, 0, n * n * 4, 0, 0, 0, 0};
  for (size_t i = 0; i < 10; ++i) {
    for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<uint8_t>(header[i] >> (8 * k));
  }
  if (icon.width <= 0 || icon.height <= 0) return out;
  for (int y = 0; y < n; ++y) {
    const int y0 = y * icon.height / n, y1 = std::max(y0 + 1, (y + 1) * icon.height / n);
    for (int x = 0; x < n; ++x) {
      const int x0 = x * icon.width / n, x1 = std::max(x0 + 1, (x + 1) * icon.width / n);
      // The source pixels under this one averaged, each colour weighted by its alpha.
      uint64_t sum[4] = {};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = icon.At(sx, sy);
          for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint64_t>(p[c]) * p[3];
          sum[3] += p[3];
        }
      }
      const uint64_t count = static_cast<uint64_t>(x1 - x0) * (y1 - y0);
      uint8_t* d = &out[40 + (static_cast<size_t>(n - 1 - y) * n + x) * 4];
      for (int c = 0; c < 3; ++c) d[2 - c] = sum[3] ? static_cast<uint8_t>(sum[c] / sum[3]) : 0;
      d[3] = static_cast<uint8_t>(sum[3] / count);
    }
  }
  return out;
}

void PatchWindowsPlayer(Bytes& exe, const RgbaImage& icon, const WindowsVersion& version) {
  const PeResources resources(exe);
  const Place iconPlace = resources.Find(kIconType, 1);
  const Place versionPlace = resources.Find(kVersionType, 1);
  const Bytes bitmap = WindowsIconBitmap(icon);
  const Bytes block = VersionBlock(version);
  if (iconPlace.size != bitmap.size()) {
    throw AuthoringError("the program's icon is not one 64 x 64 picture of 32 bits");
  }
  if (block.size() > versionPlace.size) {
    throw AuthoringError("the program's version resource has too little room");
  }
  std::copy(bitmap.begin(), bitmap.end(), exe.begin() + static_cast<ptrdiff_t>(iconPlace.offset));
  auto at = exe.begin() + static_cast<ptrdiff_t>(versionPlace.offset);
  std::fill(at, at + static_cast<ptrdiff_t>(versionPlace.size), 0);
  std::copy(block.begin(), block.end(), at);
}

}  // namespace zephrin::authoring
