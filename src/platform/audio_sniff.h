// How a device without decoders of its own tells audio files apart: by their first bytes. The
// headless backend decides with these whether a track or sample opens, and the web backend
// decides the same way, so that both hand out the same handles for the same game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zephrin::platform {

// Bytes a check needs at most: a MOD file's tag sits at 1080.
inline constexpr size_t kAudioSniffSize = 1084;

// Up to `cap` bytes of the file region at `offset` (`length` 0: to the end of the file) into
// `out`; the count read, 0 when the path is not a regular file.
size_t ReadRegionStart(const char* path, uint32_t offset, uint32_t length, uint8_t* out,
                       size_t cap);

// The whole file region at `offset` (`length` 0: to the end of the file) into `out`. False when
// the path is not a regular file, the region is empty, longer than `maxBytes` or cannot be read.
bool ReadRegion(const char* path, uint32_t offset, uint32_t length, uint64_t maxBytes,
                std::vector<uint8_t>& out);

// A RIFF/WAVE, Ogg, FLAC or MP3 file (`got` bytes of its start in `b`).
bool LooksLikeStream(const uint8_t* b, size_t got);

// An XM, IT, S3M or 4-channel-style MOD file.
bool LooksLikeModule(const uint8_t* b, size_t got);

// Whether the start of a file region passes `looksLike`.
bool RegionLooksLike(bool (*looksLike)(const uint8_t*, size_t), const char* path, uint32_t offset,
                     uint32_t length);

}  // namespace zephrin::platform
