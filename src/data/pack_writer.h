// Writing and reading "Data.bin" as whole files, for the pack and unpack tools. The engine itself
// only reads packs through DataPack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zephrin::data {

// True when `path` is `folder` or lies below it, both already made canonical (lexical test).
bool PathInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// True for data paths whose content is stored plain in a pack (music and sound effects).
bool StoredPlain(const std::string& dataPath);

// Packs every file under `gameDir`/Data into `outPath`. False with `error` when a folder or file
// does not fit the format (more than 255 folders, names over 255 bytes, files over 4 GiB) or a
// file cannot be read or written.
bool WritePack(const std::string& gameDir, const std::string& outPath, std::string& error);

// Writes every file of the pack `packPath` below `outDir` (as outDir/Data/...), undoing the
// content mask. Refused, before anything is written: what CheckPack refuses, folders outside
// Data/, two folders or two files of a folder with the same name as the engine compares names
// (it would read only the first), and packs not laid out as WritePack lays them out, so that
// packing the unpacked files always gives the same bytes again. False with `error` then or on a
// write failure.
bool UnpackPack(const std::string& packPath, const std::string& outDir, std::string& error);

// True when every folder and file record of the pack `packPath` lies whole inside it, the
// records of each folder end exactly where the next folder's start (the rule the engine's lookup,
// which reads on past its folder, relies on) and the last record ends at the end of the pack. A
// pack cut short or padded, bytes that are not a pack, or a file that is no regular file (a
// pipe, a device) fail with `error`; the engine itself reads such a pack without a word, so a
// player that wants to say so asks here first. Streams: costs the records' headers, not the
// pack's size, in memory and time.
bool CheckPack(const std::string& packPath, std::string& error);

// The data paths of every file in the pack `packPath`, in pack order. False with `error` when the
// file cannot be read or is no well-formed pack.
bool ListPack(const std::string& packPath, std::vector<std::string>& files, std::string& error);

// CheckPack, calling `onFile` with each file's data path and size, in pack order.
bool VisitPack(const std::string& packPath,
               const std::function<void(const std::string&, uint32_t)>& onFile, std::string& error);

}  // namespace zephrin::data
