// Pack and unpack of "Data.bin".
#include "data/pack_writer.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "base/bytes.h"
#include "data/data_pack.h"
#include "data/text.h"

namespace zephrin::data {
namespace fs = std::filesystem;

namespace {

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A name from a pack is safe to write below the output folder when it has no absolute start, no
// backslash, no drive colon, no zero byte (the system would cut the name there), no empty part
// but the last (a folder name ends in '/') and no "." or ".." part.
bool SafeRelativePath(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  if (name.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "." || part == "..") return false;
    if (part.empty() && end != name.size()) return false;  // "a//b": written as "a/b"
    start = end + 1;
  }
  return true;
}

}  // namespace

bool PathInside(const fs::path& path, const fs::path& folder) {
  const fs::path rel = path.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

bool StoredPlain(const std::string& dataPath) {
  return dataPath.rfind("Data/Music/", 0) == 0 || dataPath.rfind("Data/SoundFX/", 0) == 0;
}

bool WritePack(const std::string& gameDir, const std::string& outPath, std::string& error) {
  const fs::path root = fs::path(gameDir);
  const fs::path dataDir = root / "Data";
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    error = "no Data folder in '" + gameDir + "'";
    return false;
  }
  // Folder part ("Data/.../") -> file names, both sorted so that a pack is reproducible.
  std::map<std::string, std::vector<std::string>> folders;
  // Links are followed only while they stay inside the Data folder: a link that leads out would
  // put a file from elsewhere on the machine into the pack.
  const fs::path inside = fs::weakly_canonical(dataDir, ec);
  for (auto it = fs::recursive_directory_iterator(dataDir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string rel = it->path().lexically_relative(root).generic_string();
    if (it->is_symlink(ec)) {
      std::error_code linkEc;
      const fs::path target = fs::weakly_canonical(it->path(), linkEc);
      if (linkEc || !PathInside(target, inside)) {
        error = "refusing " + rel + ": a link that leads out of " + dataDir.generic_string();
        return false;
      }
    }
    if (!it->is_regular_file(ec)) continue;
    const size_t slash = rel.rfind('/');
    folders[rel.substr(0, slash + 1)].push_back(rel.substr(slash + 1));
  }
  if (ec) {
    error = "cannot list '" + dataDir.string() + "': " + ec.message();
    return false;
  }
  if (folders.size() > 255) {
    error = "more than 255 folders";
    return false;
  }

  std::vector<uint8_t> header;
  std::vector<uint8_t> records;
  base::Put32LE(header, 0);  // data start, patched below
  header.push_back(static_cast<uint8_t>(folders.size()));
  std::vector<uint8_t> content;
  for (auto& [folder, files] : folders) {
    std::sort(files.begin(), files.end());
    if (folder.size() > 255) {
      error = "folder name longer than 255 bytes: " + folder;
      return false;
    }
    header.push_back(static_cast<uint8_t>(folder.size()));
    header.insert(header.end(), folder.begin(), folder.end());
    base::Put32LE(header, static_cast<uint32_t>(records.size()));
    const bool plain = StoredPlain(folder);
    for (const std::string& name : files) {
      if (name.size() > 255) {
        error = "file name longer than 255 bytes: " + folder + name;
        return false;
      }
      if (!ReadWholeFile(root / (folder + name), content)) {
        error = "cannot read " + folder + name;
        return false;
      }
      if (content.size() > 0xFFFFFFF0u || records.size() + content.size() > 0xFFFFFF00u) {
        error = "pack larger than 4 GiB";
        return false;
      }
      records.push_back(static_cast<uint8_t>(name.size()));
      records.insert(records.end(), name.begin(), name.end());
      base::Put32LE(records, static_cast<uint32_t>(content.size()));
      if (!plain) {
        for (uint8_t& b : content) b ^= kPackMask;
      }
      records.insert(records.end(), content.begin(), content.end());
    }
  }
  const uint32_t dataStart = static_cast<uint32_t>(header.size());
  for (int i = 0; i < 4; ++i) header[i] = static_cast<uint8_t>(dataStart >> (8 * i));

  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(header.data()),
            static_cast<std::streamsize>(header.size()));
  out.write(reinterpret_cast<const char*>(records.data()),
            static_cast<std::streamsize>(records.size()));
  out.close();
  if (!out) {
    error = "cannot write '" + outPath + "'";
    return false;
  }
  return true;
}

namespace {

// A pack read front to back and by seeks, without holding it in memory: listing and checking
// cost the records' headers, not the contents, whatever the pack's size.
class PackFile {
 public:
  explicit PackFile(const std::string& path) { file_ = OpenRegularFile(path.c_str(), size_); }
  ~PackFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  bool open() const { return file_ != nullptr; }
  uint64_t size() const { return size_; }
  uint64_t position() const { return position_; }
  uint64_t left() const { return position_ < size_ ? size_ - position_ : 0; }
  // False (and nothing read) when fewer than `n` bytes are left.
  bool Read(void* dest, size_t n) {
    if (n > left()) return false;
    if (n > 0 && std::fread(dest, 1, n, file_) != n) return false;
    position_ += n;
    return true;
  }
  bool ReadU8(uint8_t& v) { return Read(&v, 1); }
  bool ReadU32(uint32_t& v) {
    uint8_t b[4];
    if (!Read(b, 4)) return false;
    v = base::Get32LE(b);
    return true;
  }
  bool ReadName(std::string& name) {
    uint8_t len = 0;
    if (!ReadU8(len)) return false;
    name.resize(len);
    return Read(name.data(), len);
  }
  bool SeekTo(uint64_t at) {
    if (at > size_) return false;
#ifdef _WIN32
    if (at != position_ && _fseeki64(file_, static_cast<int64_t>(at), SEEK_SET) != 0) return false;
#else
    if (at != position_ && fseeko(file_, static_cast<off_t>(at), SEEK_SET) != 0) return false;
#endif
    position_ = at;
    return true;
  }

 private:
  std::FILE* file_ = nullptr;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

struct PackFolder {
  std::string name;
  uint64_t start;
};

struct PackRecord {
  std::string path;  // folder name + file name
  uint64_t contentStart;
  uint32_t size;
  bool plain;
  size_t folder;  // index in the folder table
};

// Reads the header and the folder table. False with `error` when they run past the end of the
// pack or a folder name is no safe relative path.
bool ReadFolderTable(PackFile& in, uint32_t& dataStart, std::vector<PackFolder>& folders,
                     std::string& error) {
  uint8_t folderCount = 0;
  if (!in.ReadU32(dataStart) || !in.ReadU8(folderCount)) {
    error = "pack too short for its header";
    return false;
  }
  for (int i = 0; i < folderCount; ++i) {
    PackFolder f;
    uint32_t offset = 0;
    if (!in.ReadName(f.name) || !in.ReadU32(offset)) {
      error = "folder table runs past the end of the pack";
      return false;
    }
    if (!SafeRelativePath(f.name)) {
      error = "refusing folder name '" + f.name + "'";
      return false;
    }
    f.start = static_cast<uint64_t>(dataStart) + offset;
    folders.push_back(std::move(f));
  }
  return true;
}

// Walks every file record of the pack, calling `onFile` for each; `onFile` returns false (with
// `error`) to stop. False with `error` at the first table entry or record that runs past the end
// of the pack, names a path outside the game folder, or breaks the one rule that the engine's
// lookup relies on: a folder's records, read one after another from its start, end exactly
// where the next folder's records start (or at the end of the pack). The lookup reads on past
// a folder's own records into the next folder's, so with this rule every record it can reach is
// one that was checked here, and the records end exactly at the end of the pack.
bool WalkPack(PackFile& in, std::vector<PackFolder>& folders,
              const std::function<bool(const PackRecord&)>& onFile, std::string& error) {
  uint32_t dataStart = 0;
  if (!ReadFolderTable(in, dataStart, folders, error)) return false;
  if (folders.empty() && in.position() != in.size()) {
    error = "bytes after the folder table of a pack without folders";
    return false;
  }
  std::vector<uint64_t> starts;
  for (const PackFolder& f : folders) starts.push_back(f.start);
  std::sort(starts.begin(), starts.end());
  std::string name;
  for (size_t index = 0; index < folders.size(); ++index) {
    const PackFolder& f = folders[index];
    const auto next = std::upper_bound(starts.begin(), starts.end(), f.start);
    const uint64_t end = next == starts.end() ? in.size() : *next;
    if (!in.SeekTo(f.start)) {
      error = "folder " + f.name + " starts past the end of the pack";
      return false;
    }
    const bool plain = StoredPlain(f.name);
    while (in.position() < end) {
      uint32_t size = 0;
      if (!in.ReadName(name) || !in.ReadU32(size)) {
        error = "record in " + f.name + " runs past the end of the pack";
        return false;
      }
      if (size > in.left()) {
        error = "content of " + f.name + name + " runs past the end of the pack";
        return false;
      }
      if (name.empty() || name.find('/') != std::string::npos || !SafeRelativePath(f.name + name)) {
        error = "refusing file name '" + name + "' in " + f.name;
        return false;
      }
      const PackRecord record{f.name + name, in.position(), size, plain, index};
      if (!onFile(record)) return false;
      in.SeekTo(record.contentStart + size);
    }
    if (in.position() != end) {
      error = "the records of " + f.name + " run on past the start of the next folder's";
      return false;
    }
  }
  return true;
}

bool OpenForWalk(PackFile& in, const std::string& packPath, std::string& error) {
  if (in.open()) return true;
  error = "cannot read '" + packPath + "' (missing, or not a regular file)";
  return false;
}

bool SameName(const std::string& a, const std::string& b) {
  return TextEqual(a.c_str(), b.c_str()) && TextEqual(b.c_str(), a.c_str());
}

// What unpack needs beyond the walk: every folder below Data/, no two folders and no two files
// of a folder that the engine's lookup cannot tell apart (it reads only the first), and the
// layout that pack writes, so that unpacking and packing again gives the same bytes.
bool CheckUnpackable(uint32_t dataStart, const std::vector<PackFolder>& folders,
                     const std::vector<std::vector<std::string>>& names, std::string& error) {
  if (folders.empty()) {
    error = "the pack holds no file";
    return false;
  }
  uint64_t headerEnd = 5;
  for (size_t i = 0; i < folders.size(); ++i) {
    const std::string& f = folders[i].name;
    headerEnd += 1 + f.size() + 4;
    if (f.rfind("Data/", 0) != 0 || f.back() != '/') {
      error = "refusing folder '" + f + "': every folder lies below Data/ and ends in '/'";
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (SameName(folders[j].name, f)) {
        error = "folders " + folders[j].name + " and " + f +
                " have the same name (the engine reads only the first)";
        return false;
      }
    }
    if (names[i].empty()) {
      error = "folder " + f + " holds no file (pack would leave it out)";
      return false;
    }
    for (size_t a = 0; a < names[i].size(); ++a) {
      for (size_t b = a + 1; b < names[i].size(); ++b) {
        if (SameName(names[i][a], names[i][b])) {
          error = f + names[i][a] + " and " + f + names[i][b] +
                  " have the same name (the engine reads only the first)";
          return false;
        }
      }
    }
  }
  const char* layout = nullptr;
  if (dataStart != headerEnd) layout = "its records do not start right after the folder table";
  for (size_t i = 0; i < folders.size() && layout == nullptr; ++i) {
    if (i > 0 && !(folders[i - 1].name < folders[i].name)) layout = "its folders are not in order";
    if (!std::is_sorted(names[i].begin(), names[i].end())) layout = "its files are not in order";
    if (i == 0 ? folders[i].start != dataStart : folders[i].start <= folders[i - 1].start) {
      layout = "its folders' records are not in table order";
    }
  }
  if (layout != nullptr) {
    error = std::string("not laid out as pack writes it (") + layout +
            "): packing the unpacked files would not give the same pack";
    return false;
  }
  return true;
}

bool CopyContent(PackFile& in, const PackRecord& r, const fs::path& target, std::string& error) {
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  std::vector<uint8_t> chunk(std::min<uint32_t>(r.size, 1u << 16));
  uint32_t left = r.size;
  in.SeekTo(r.contentStart);
  while (out && left > 0) {
    const uint32_t n = std::min<uint32_t>(left, static_cast<uint32_t>(chunk.size()));
    if (!in.Read(chunk.data(), n)) break;
    if (!r.plain) {
      for (uint32_t i = 0; i < n; ++i) chunk[i] ^= kPackMask;
    }
    out.write(reinterpret_cast<const char*>(chunk.data()), n);
    left -= n;
  }
  out.close();
  if (!out || left > 0) {
    error = "cannot write '" + target.string() + "'";
    return false;
  }
  return true;
}

}  // namespace

bool CheckPack(const std::string& packPath, std::string& error) {
  return VisitPack(
      packPath, [](const std::string&, uint32_t) {}, error);
}

bool VisitPack(const std::string& packPath,
               const std::function<void(const std::string&, uint32_t)>& onFile,
               std::string& error) {
  PackFile in(packPath);
  if (!OpenForWalk(in, packPath, error)) return false;
  std::vector<PackFolder> folders;
  return WalkPack(
      in, folders,
      [&](const PackRecord& r) {
        onFile(r.path, r.size);
        return true;
      },
      error);
}

bool UnpackPack(const std::string& packPath, const std::string& outDir, std::string& error) {
  PackFile in(packPath);
  if (!OpenForWalk(in, packPath, error)) return false;
  // The whole pack is checked first, so that a refused pack writes nothing.
  std::vector<PackFolder> folders;
  std::vector<PackRecord> records;
  if (!WalkPack(
          in, folders,
          [&](const PackRecord& r) {
            records.push_back(r);
            return true;
          },
          error)) {
    return false;
  }
  std::vector<std::vector<std::string>> names(folders.size());
  for (const PackRecord& r : records) {
    names[r.folder].push_back(r.path.substr(folders[r.folder].name.size()));
  }
  uint32_t dataStart = 0;
  in.SeekTo(0);
  in.ReadU32(dataStart);
  if (!CheckUnpackable(dataStart, folders, names, error)) return false;
  for (const PackRecord& r : records) {
    const fs::path target = fs::path(outDir) / r.path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!CopyContent(in, r, target, error)) return false;
  }
  return true;
}

bool ListPack(const std::string& packPath, std::vector<std::string>& files, std::string& error) {
  files.clear();
  return VisitPack(
      packPath, [&](const std::string& path, uint32_t) { files.push_back(path); }, error);
}

}  // namespace zephrin::data
