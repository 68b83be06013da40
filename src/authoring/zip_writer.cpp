// Zip archives: for each entry a local header and its data, then the central directory listing
// every entry again with the position of its local header, then the end record.
#include "authoring/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "authoring/files.h"

namespace zephrin::authoring {
namespace {

namespace fs = std::filesystem;

void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Raw deflate (no zlib header), as zip entries keep it. Empty when it would not be smaller.
Bytes Deflate(const Bytes& in) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  Bytes out(deflateBound(&z, static_cast<uLong>(in.size())));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END || out.size() >= in.size()) return {};
  return out;
}

struct Entry {
  std::string name;
  uint32_t crc = 0, packedSize = 0, size = 0, offset = 0;
  uint16_t method = 0;
};

// What a file's local header and its central directory record both hold, in the same order: the
// version needed to read it (2.0), the flags (none: names are plain ASCII, export names files so),
// the method, the modification time and date, the CRC-32, both sizes and the name's length.
void PutEntryFields(Bytes& zip, const Entry& e, uint32_t dosTime, uint32_t dosDate) {
  Put16(zip, 20);
  Put16(zip, 0);
  Put16(zip, e.method);
  Put16(zip, dosTime);
  Put16(zip, dosDate);
  Put32(zip, e.crc);
  Put32(zip, e.packedSize);
  Put32(zip, e.size);
  Put16(zip, static_cast<uint32_t>(e.name.size()));
}

}  // namespace

void WriteZip(const fs::path& dir, const fs::path& out, long long when) {
  std::vector<fs::path> paths = {dir};
  for (const auto& e : fs::recursive_directory_iterator(dir)) paths.push_back(e.path());
  std::sort(paths.begin() + 1, paths.end());
  const std::time_t t = static_cast<std::time_t>(when);
  const std::tm* local = std::localtime(&t);
  std::tm tm = local != nullptr ? *local : std::tm{};
  if (tm.tm_year < 80) {  // before the format's first day: that day
    tm = std::tm{};
    tm.tm_year = 80;
    tm.tm_mday = 1;
  }
  const uint32_t dosTime = static_cast<uint32_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  const uint32_t dosDate =
      static_cast<uint32_t>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);

  Bytes zip;
  std::vector<Entry> entries;
  const std::string top = dir.filename().string();
  for (const fs::path& p : paths) {
    Entry e;
    const bool isDir = fs::is_directory(p);
    e.name =
        top + (p == dir ? "" : "/" + fs::relative(p, dir).generic_string()) + (isDir ? "/" : "");
    Bytes data, packed;
    if (!isDir) {
      data = ReadBytes(p);
      if (data.size() >= 0xFFFFFFFFu) Fail(p, "too large for a zip archive");
      packed = Deflate(data);
    }
    e.method = packed.empty() ? 0 : 8;
    if (packed.empty()) packed = data;
    e.crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    e.size = static_cast<uint32_t>(data.size());
    e.packedSize = static_cast<uint32_t>(packed.size());
    e.offset = static_cast<uint32_t>(zip.size());
    Put32(zip, 0x04034B50);
    PutEntryFields(zip, e, dosTime, dosDate);
    Put16(zip, 0);  // no extra field
    zip.insert(zip.end(), e.name.begin(), e.name.end());
    zip.insert(zip.end(), packed.begin(), packed.end());
    if (zip.size() >= 0xFFFFFFFFu) Fail(out, "too large for a zip archive");
    entries.push_back(e);
  }
  const size_t directory = zip.size();
  for (const Entry& e : entries) {
    const bool isDir = e.name.back() == '/';
    Put32(zip, 0x02014B50);
    Put16(zip, 20);  // made by: MS-DOS attributes, version 2.0
    PutEntryFields(zip, e, dosTime, dosDate);
    // no extra field, no comment, the first disk, no internal attributes
    for (int i = 0; i < 4; ++i) Put16(zip, 0);
    Put32(zip, isDir ? 0x10 : 0x20);  // directory or archive attribute
    Put32(zip, e.offset);
    zip.insert(zip.end(), e.name.begin(), e.name.end());
  }
  if (entries.size() > 0xFFFF) Fail(out, "too many files for a zip archive");
  const size_t directorySize = zip.size() - directory;
  Put32(zip, 0x06054B50);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, static_cast<uint32_t>(entries.size()));
  Put16(zip, static_cast<uint32_t>(entries.size()));
  Put32(zip, static_cast<uint32_t>(directorySize));
  Put32(zip, static_cast<uint32_t>(directory));
  Put16(zip, 0);
  WriteFileAtomic(out, zip);
}

}  // namespace zephrin::authoring
