// The data reader: pack detection, open in loose and pack mode, buffered reads, seek, tell,
// save/restore of the read position.
#include "data/data_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <algorithm>
#include <cstring>

#include "data/text.h"

namespace zephrin::data {
namespace {

constexpr size_t kOsPathSize = 4096;

// Joins the game folder and a data path into an OS path. False when it does not fit.
bool BuildOsPath(const DataPack& pack, const char* relative, char (&out)[kOsPathSize]) {
  const size_t rootLen = pack.root.size();
  const size_t relLen = std::strlen(relative);
  if (rootLen + 1 + relLen + 1 > kOsPathSize) return false;
  size_t n = 0;
  if (rootLen > 0) {
    std::memcpy(out, pack.root.data(), rootLen);
    n = rootLen;
    if (out[n - 1] != '/') out[n++] = '/';
  }
  std::memcpy(out + n, relative, relLen + 1);
  return true;
}

// Opens `relative` for reading and gives its length in `length`. Only regular files open (see
// OpenRegularFile). The stream is unbuffered: the pack's own buffer is the only one, so a read is
// one system call and opening costs no more than the open and one status query (loading a stage
// opens dozens of files).
std::FILE* OpenOsFile(const DataPack& pack, const char* relative, uint32_t& length) {
  char osPath[kOsPathSize];
  if (!BuildOsPath(pack, relative, osPath)) return nullptr;
  uint64_t len = 0;
  std::FILE* f = OpenRegularFile(osPath, len);
  if (f == nullptr) return nullptr;
  std::setvbuf(f, nullptr, _IONBF, 0);
  // Files past 4 GiB are read as far as a 32-bit position reaches.
  length = len > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(len);
  return f;
}

// Moves the OS file to the absolute offset `position` and refills the buffer from there.
void SeekAbsolute(DataPack& pack, uint32_t position) {
  pack.readPosition = position;
  pack.bufferPosition = 0;
  pack.bufferLength = 0;
  if (pack.file == nullptr) return;
  std::fseek(pack.file, static_cast<long>(position), SEEK_SET);
  if (position >= pack.sourceLength) return;
  const uint32_t n = std::min(kBufferSize, pack.sourceLength - position);
  const size_t got = std::fread(pack.buffer.data(), 1, n, pack.file);
  if (got < n) std::memset(pack.buffer.data() + got, 0, n - got);
  pack.readPosition += n;
  pack.bufferLength = n;
}

// Absolute OS-file offset of the next byte handed out.
uint64_t AbsolutePosition(const DataPack& pack) {
  return static_cast<uint64_t>(pack.readPosition) + pack.bufferPosition - pack.bufferLength;
}

uint32_t ReadU32LE(DataPack& pack) {
  uint32_t v = ReadByte(pack);
  v |= static_cast<uint32_t>(ReadByte(pack)) << 8;
  v |= static_cast<uint32_t>(ReadByte(pack)) << 16;
  v |= static_cast<uint32_t>(ReadByte(pack)) << 24;
  return v;
}

// Reads a pack name (u8 length + characters) into a zero-terminated 256-byte buffer.
void ReadPackName(DataPack& pack, char (&name)[256]) {
  const uint8_t len = ReadByte(pack);
  for (int i = 0; i < len; ++i) name[i] = static_cast<char>(ReadByte(pack));
  name[len] = 0;
}

bool OpenInPack(DataPack& pack, const char* path, FileInfo& info) {
  pack.file = OpenOsFile(pack, pack.packPath, pack.sourceLength);
  if (pack.file == nullptr) return false;
  pack.readPosition = 0;
  pack.bufferPosition = 0;
  pack.bufferLength = 0;
  pack.packOffset = 0;
  pack.transform = 0;

  // Folder part: everything up to and including the last slash; file name: the rest.
  char folder[kPathSize] = {};
  const char* fileName = path;
  const char* slash = std::strrchr(path, '/');
  if (slash != nullptr) {
    const size_t folderLen = static_cast<size_t>(slash - path) + 1;
    std::memcpy(folder, path, folderLen);
    folder[folderLen] = 0;
    fileName = slash + 1;
  }

  const uint32_t dataStart = ReadU32LE(pack);
  const uint8_t folderCount = ReadByte(pack);
  bool folderFound = false;
  uint32_t folderOffset = 0;
  char name[256];
  for (int i = 0; i < folderCount && !folderFound; ++i) {
    ReadPackName(pack, name);
    const uint32_t offset = ReadU32LE(pack);
    if (TextEqual(name, folder)) {
      folderFound = true;
      folderOffset = offset;
    }
  }
  if (!folderFound) {
    CloseFile(pack);
    pack.transform = kPackMask;
    return false;
  }

  // The search deliberately runs on past the folder's own records into whatever follows,
  // until a name matches or the pack ends.
  uint64_t position = static_cast<uint64_t>(dataStart) + folderOffset;
  bool found = false;
  while (position < pack.sourceLength) {
    // Small records follow one another inside the buffer: move there without a new OS read.
    const uint64_t bufferStart = pack.readPosition - pack.bufferLength;
    if (position >= bufferStart && position < pack.readPosition) {
      pack.bufferPosition = static_cast<uint32_t>(position - bufferStart);
    } else {
      SeekAbsolute(pack, static_cast<uint32_t>(position));
    }
    ReadPackName(pack, name);
    const uint32_t size = ReadU32LE(pack);
    position = AbsolutePosition(pack);
    if (position > pack.sourceLength) break;
    if (TextEqual(name, fileName)) {
      // A size that claims more than the pack holds (a pack cut short, a corrupt record) is cut
      // to what is there: no caller allocates or waits for bytes that do not exist.
      pack.packedSize =
          static_cast<uint32_t>(std::min<uint64_t>(size, pack.sourceLength - position));
      pack.packOffset = static_cast<uint32_t>(position);
      found = true;
      break;
    }
    position += size;
  }
  if (!found) {
    CloseFile(pack);
    pack.transform = kPackMask;
    return false;
  }

  std::fseek(pack.file, static_cast<long>(pack.packOffset), SEEK_SET);
  pack.readPosition = pack.packOffset;
  pack.bufferPosition = 0;
  pack.bufferLength = 0;
  pack.transform = kPackMask;
  info.size = pack.packedSize;
  info.packOffset = pack.packOffset;
  return true;
}

}  // namespace

std::FILE* OpenRegularFile(const char* osPath, uint64_t& length) {
#ifdef _WIN32
  // No named pipes or devices in a game folder here: ask before opening, then check the handle.
  struct _stat64 st;
  if (_stat64(osPath, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return nullptr;
  std::FILE* f = std::fopen(osPath, "rb");
  if (f == nullptr) return nullptr;
  if (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    std::fclose(f);
    return nullptr;
  }
#else
  // Opened without blocking, so that a named pipe or a device never waits in open for a writer;
  // its type is then read from the open handle (no window between a check and the open).
  const int fd = open(osPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    close(fd);
    return nullptr;
  }
#endif
  length = static_cast<uint64_t>(st.st_size);
  return f;
}

DataPack::~DataPack() {
  CloseFile(*this);
}

bool DetectPack(DataPack& pack, const char* name) {
  uint32_t length = 0;
  std::FILE* f = OpenOsFile(pack, name, length);
  if (f == nullptr) {
    pack.packInUse = false;
    pack.transform = 0;
    return false;
  }
  std::fclose(f);
  pack.packInUse = true;
  pack.transform = kPackMask;
  TextCopy(pack.packPath, name);
  return true;
}

bool OpenFile(DataPack& pack, const char* path, FileInfo& info) {
  TextCopy(info.path, path);
  CloseFile(pack);
  if (std::strlen(path) >= static_cast<size_t>(kPathSize)) return false;
  pack.bufferPosition = 0;
  pack.bufferLength = 0;
  if (pack.packInUse) return OpenInPack(pack, path, info);

  pack.file = OpenOsFile(pack, path, pack.sourceLength);
  if (pack.file == nullptr) return false;
  pack.packOffset = 0;
  pack.readPosition = 0;
  pack.transform = 0;
  info.size = pack.sourceLength;
  info.packOffset = 0;
  return true;
}

bool OpenUnmaskedFile(DataPack& pack, const char* path, FileInfo& info) {
  if (!OpenFile(pack, path, info)) return false;
  pack.transform = 0;
  return true;
}

void CloseUnmaskedFile(DataPack& pack) {
  CloseFile(pack);
  pack.transform = pack.packInUse ? kPackMask : 0;
}

void ShareSource(DataPack& reader, const DataPack& from) {
  reader.root = from.root;
  reader.packInUse = from.packInUse;
  reader.transform = from.transform;
  std::memcpy(reader.packPath, from.packPath, sizeof reader.packPath);
}

uint8_t RefillAndRead(DataPack& pack) {
  uint32_t n = 0;
  if (pack.file != nullptr && pack.readPosition < pack.sourceLength) {
    n = std::min(kBufferSize, pack.sourceLength - pack.readPosition);
    const size_t got = std::fread(pack.buffer.data(), 1, n, pack.file);
    if (got < n) std::memset(pack.buffer.data() + got, 0, n - got);
  } else {
    // Past the end of the OS file the reader hands out zeros but still moves on, so that a
    // caller reading up to a size that the file does not hold reaches it (Tell and EndOfFile
    // advance as if the bytes were there) instead of waiting at the end for ever.
    n = std::min(kBufferSize, 0xFFFFFFFFu - pack.readPosition);
    if (n == 0) return 0;
    std::memset(pack.buffer.data(), pack.transform, n);  // reads as 0 through the mask
  }
  pack.readPosition += n;
  pack.bufferPosition = 1;
  pack.bufferLength = n;
  return pack.buffer[0] ^ pack.transform;
}

// Byte for byte what `count` ReadByte calls give; runs already in the buffer are copied at once.
void ReadBytes(DataPack& pack, uint8_t* dest, uint32_t count) {
  while (count > 0) {
    if (pack.bufferPosition >= pack.bufferLength) {
      *dest++ = RefillAndRead(pack);
      --count;
      continue;
    }
    const uint32_t run = std::min(count, pack.bufferLength - pack.bufferPosition);
    const uint8_t* src = pack.buffer.data() + pack.bufferPosition;
    const uint8_t mask = pack.transform;
    if (mask == 0) {
      std::memcpy(dest, src, run);  // loose files and unmasked content: a plain copy
    } else {
      for (uint32_t i = 0; i < run; ++i) dest[i] = src[i] ^ mask;
    }
    pack.bufferPosition += run;
    dest += run;
    count -= run;
  }
}

void SkipBytes(DataPack& pack, uint32_t count) {
  const uint32_t inBuffer = pack.bufferLength - std::min(pack.bufferPosition, pack.bufferLength);
  if (count <= inBuffer) {
    pack.bufferPosition += count;
    return;
  }
  // Further than the buffer reaches: move the OS file there, as if the bytes had been read.
  const uint64_t target = AbsolutePosition(pack) + count;
  SeekAbsolute(pack, target > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(target));
}

void Seek(DataPack& pack, uint32_t position) {
  const uint64_t absolute = static_cast<uint64_t>(position) + pack.packOffset;
  SeekAbsolute(pack, absolute > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(absolute));
}

bool EndOfFile(const DataPack& pack) {
  const uint32_t size = pack.packInUse ? pack.packedSize : pack.sourceLength;
  return Tell(pack) >= size;
}

void SavePosition(const DataPack& pack, FileInfo& info) {
  info.bufferPosition = pack.bufferPosition;
  info.bufferStart = pack.readPosition - pack.bufferLength;
}

void RestorePosition(DataPack& pack, const FileInfo& info) {
  if (pack.packInUse) {
    uint32_t length = 0;
    pack.file = OpenOsFile(pack, pack.packPath, length);
    pack.packOffset = info.packOffset;
    pack.packedSize = info.size;
    pack.sourceLength = pack.file != nullptr ? length : 0;
    pack.transform = kPackMask;
  } else {
    uint32_t length = 0;  // the length recorded when the file was first opened is kept
    pack.file = OpenOsFile(pack, info.path, length);
    pack.packOffset = 0;
    pack.sourceLength = info.size;
    pack.transform = 0;
  }
  SeekAbsolute(pack, info.bufferStart);
  pack.bufferPosition = std::min(info.bufferPosition, pack.bufferLength);
}

void CloseFile(DataPack& pack) {
  if (pack.file != nullptr) {
    std::fclose(pack.file);
    pack.file = nullptr;
  }
}

void ReadText(DataPack& pack, char* dest, size_t cap) {
  const uint8_t len = ReadByte(pack);
  size_t kept = 0;
  for (int i = 0; i < len; ++i) {
    const char c = static_cast<char>(ReadByte(pack));
    if (kept + 1 < cap) dest[kept++] = c;
  }
  if (cap > 0) dest[kept] = 0;
}

void SkipText(DataPack& pack) {
  SkipBytes(pack, ReadByte(pack));
}

}  // namespace zephrin::data
