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
// backslash, no drive colon and no "." or ".." part.
bool SafeRelativePath(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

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
  for (auto it = fs::recursive_directory_iterator(dataDir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string rel = fs::relative(it->path(), root).generic_string();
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

// Walks every file record of a pack held whole in memory, calling `onFile` with the record's data
// path, where its content starts, its size and whether it is stored plain; `onFile` returns false
// (with `error`) to stop. False with `error` at the first record or table entry that runs past
// the end of the pack or names a path outside the game folder.
bool WalkPack(const std::vector<uint8_t>& pack,
              const std::function<bool(const std::string&, size_t, uint32_t, bool)>& onFile,
              std::string& error) {
  size_t pos = 0;
  auto need = [&](size_t n) { return pos + n <= pack.size(); };
  auto u32 = [&]() {
    const uint32_t v = base::Get32LE(&pack[pos]);
    pos += 4;
    return v;
  };
  if (!need(5)) {
    error = "pack too short for its header";
    return false;
  }
  const uint32_t dataStart = u32();
  const uint8_t folderCount = pack[pos++];
  struct Folder {
    std::string name;
    uint64_t start;
  };
  std::vector<Folder> folders;
  for (int i = 0; i < folderCount; ++i) {
    if (!need(1) || !need(1 + pack[pos] + 4)) {
      error = "folder table runs past the end of the pack";
      return false;
    }
    const uint8_t len = pack[pos++];
    std::string name(pack.begin() + static_cast<long>(pos),
                     pack.begin() + static_cast<long>(pos + len));
    pos += len;
    const uint64_t start = static_cast<uint64_t>(dataStart) + u32();
    if (!SafeRelativePath(name)) {
      error = "refusing folder name '" + name + "'";
      return false;
    }
    folders.push_back({name, start});
  }
  // A folder's records run up to the next folder's first record, or to the end of the pack.
  std::vector<uint64_t> starts;
  for (const Folder& f : folders) starts.push_back(f.start);
  starts.push_back(pack.size());
  std::sort(starts.begin(), starts.end());
  for (const Folder& f : folders) {
    const auto next = std::upper_bound(starts.begin(), starts.end(), f.start);
    const uint64_t end = next == starts.end() ? pack.size() : *next;
    pos = static_cast<size_t>(std::min<uint64_t>(f.start, pack.size()));
    const bool plain = StoredPlain(f.name);
    while (pos < end) {
      if (!need(1) || !need(1 + pack[pos] + 4)) {
        error = "record in " + f.name + " runs past the end of the pack";
        return false;
      }
      const uint8_t len = pack[pos++];
      const std::string name(pack.begin() + static_cast<long>(pos),
                             pack.begin() + static_cast<long>(pos + len));
      pos += len;
      const uint32_t size = u32();
      if (!need(size)) {
        error = "content of " + f.name + name + " runs past the end of the pack";
        return false;
      }
      if (name.find('/') != std::string::npos || !SafeRelativePath(f.name + name)) {
        error = "refusing file name '" + name + "'";
        return false;
      }
      if (!onFile(f.name + name, pos, size, plain)) return false;
      pos += size;
    }
  }
  return true;
}

}  // namespace

bool CheckPack(const std::string& packPath, std::string& error) {
  std::vector<uint8_t> pack;
  if (!ReadWholeFile(packPath, pack)) {
    error = "cannot read '" + packPath + "'";
    return false;
  }
  return WalkPack(
      pack, [](const std::string&, size_t, uint32_t, bool) { return true; }, error);
}

bool UnpackPack(const std::string& packPath, const std::string& outDir, std::string& error) {
  std::vector<uint8_t> pack;
  if (!ReadWholeFile(packPath, pack)) {
    error = "cannot read '" + packPath + "'";
    return false;
  }
  return WalkPack(
      pack,
      [&](const std::string& path, size_t pos, uint32_t size, bool plain) {
        const fs::path target = fs::path(outDir) / path;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        std::vector<uint8_t> content(pack.begin() + static_cast<long>(pos),
                                     pack.begin() + static_cast<long>(pos + size));
        if (!plain) {
          for (uint8_t& b : content) b ^= kPackMask;
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        if (!out) {
          error = "cannot write '" + target.string() + "'";
          return false;
        }
        return true;
      },
      error);
}

bool ListPack(const std::string& packPath, std::vector<std::string>& files, std::string& error) {
  std::vector<uint8_t> pack;
  if (!ReadWholeFile(packPath, pack)) {
    error = "cannot read '" + packPath + "'";
    return false;
  }
  files.clear();
  return WalkPack(
      pack,
      [&](const std::string& path, size_t, uint32_t, bool) {
        files.push_back(path);
        return true;
      },
      error);
}

}  // namespace zephrin::data
