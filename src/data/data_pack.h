// The one data reader: every game file is read through a single `DataPack`, either from the
// loose tree under Data/ or from inside "Data.bin", one file open at a time, one byte (or a
// counted run) at a time from an 8192-byte buffer.
//
// Pack layout ("Data.bin", integers little-endian, texts without terminator):
//   u32 data start, u8 folder count, folders { u8 len, name (with final '/'), u32 offset },
//   and from data start + a folder's offset its file records { u8 len, name, u32 size, content }.
// File contents are XOR-ed with `kPackMask`, except under Data/Music/ and Data/SoundFX/.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zephrin::data {

// The one-byte content mask of packed files. Shared by the reader and the packer; packs made with
// another mask do not read.
inline constexpr uint8_t kPackMask = 0xA7;

inline constexpr uint32_t kBufferSize = 8192;
inline constexpr int kPathSize = 64;  // paths hold at most 63 characters

// A caller's record of one open file, used to save and restore the read position around a
// nested open.
struct FileInfo {
  char path[kPathSize] = {};
  uint32_t size = 0;
  uint32_t bufferStart = 0;
  uint32_t bufferPosition = 0;
  uint32_t packOffset = 0;
};

struct DataPack {
  std::FILE* file = nullptr;
  std::array<uint8_t, kBufferSize> buffer = {};
  uint32_t bufferPosition = 0;
  uint32_t bufferLength = 0;
  uint32_t sourceLength = 0;
  uint32_t readPosition = 0;
  bool packInUse = false;
  uint8_t transform = 0;  // kPackMask while content is being read from the pack, else 0
  uint32_t packedSize = 0;
  uint32_t packOffset = 0;
  char packPath[kPathSize] = {};
  // Folder the game's relative paths are resolved against (the game folder); empty means the
  // working directory. Set once before pack detection.
  std::string root;

  DataPack() = default;
  DataPack(const DataPack&) = delete;
  DataPack& operator=(const DataPack&) = delete;
  ~DataPack();
};

// Opens the OS file `osPath` for binary reading when it is a regular file, with its length in
// `length`. A named pipe, a device or a folder never opens (nor waits in the open for a writer):
// game folders come from strangers, and "Data.bin" linked to /dev/zero or made a pipe must fail
// like a missing file. The one way game files and packs are opened, by the engine and the tools.
std::FILE* OpenRegularFile(const char* osPath, uint64_t& length);

// Looks for the pack `name` in the game folder. True (and pack mode for the rest of the run) when
// it opens.
bool DetectPack(DataPack& pack, const char* name);

// Opens `path` (a data path such as "Data/Game/GameConfig.bin") from the pack or the loose tree,
// closing whatever was open. Fills `info.path`, `info.size` and `info.packOffset`. False when the
// file is not there; then no file is open. Paths longer than 63 characters are not opened.
bool OpenFile(DataPack& pack, const char* path, FileInfo& info);

// Slow path of ReadByte: refills the buffer and hands out the next byte, or 0 at the end of the
// OS file.
uint8_t RefillAndRead(DataPack& pack);

// The next byte of the open file. In pack mode reading runs on past the file's content into the
// bytes that follow in the pack; at the end of the OS file (or with no file open) it gives 0 and
// the position still moves on. In pack mode a file's size is never more than the pack holds
// after its start.
inline uint8_t ReadByte(DataPack& pack) {
  if (pack.bufferPosition < pack.bufferLength) {
    return pack.buffer[pack.bufferPosition++] ^ pack.transform;
  }
  return RefillAndRead(pack);
}

// Reads `count` bytes into `dest`.
void ReadBytes(DataPack& pack, uint8_t* dest, uint32_t count);

// Skips `count` bytes as if they were read.
void SkipBytes(DataPack& pack, uint32_t count);

// Position within the current file.
inline uint32_t Tell(const DataPack& pack) {
  return pack.readPosition + pack.bufferPosition - pack.bufferLength - pack.packOffset;
}

// Position in the OS file being read (the pack itself in pack mode, else the loose file): where
// the next byte comes from.
inline uint32_t SourcePosition(const DataPack& pack) {
  return pack.readPosition + pack.bufferPosition - pack.bufferLength;
}

// Bytes of the OS file from the read position to its end; 0 past the end.
inline uint32_t SourceBytesLeft(const DataPack& pack) {
  const uint32_t at = SourcePosition(pack);
  return at < pack.sourceLength ? pack.sourceLength - at : 0;
}

// OpenFile, then the file's content is read as stored, without the pack's mask: the pack keeps
// sound effects unmasked. Close it with CloseUnmaskedFile.
bool OpenUnmaskedFile(DataPack& pack, const char* path, FileInfo& info);

// CloseFile, and the mask is back on for what the pack reads next.
void CloseUnmaskedFile(DataPack& pack);

// Makes `reader` find files as `from` does (same game folder, same pack) without opening any: a
// second reader that keeps its own file open beside the main one (the video player's).
void ShareSource(DataPack& reader, const DataPack& from);

// Moves to `position` within the current file and refills the buffer.
void Seek(DataPack& pack, uint32_t position);

// True once `size` bytes of the current file have been read.
bool EndOfFile(const DataPack& pack);

void SavePosition(const DataPack& pack, FileInfo& info);

// Reopens the source of `info` and continues where SavePosition left off. The caller has closed
// any other file first.
void RestorePosition(DataPack& pack, const FileInfo& info);

void CloseFile(DataPack& pack);

// Reads a length-prefixed text (u8 length, then the characters) into `dest` of capacity `cap`,
// cutting what does not fit; the whole text is consumed either way.
void ReadText(DataPack& pack, char* dest, size_t cap);
template <size_t N>
inline void ReadText(DataPack& pack, char (&dest)[N]) {
  ReadText(pack, dest, N);
}

// Skips a length-prefixed text.
void SkipText(DataPack& pack);

}  // namespace zephrin::data
