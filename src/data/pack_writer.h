// Writing and reading "Data.bin" as whole files, for the pack and unpack tools. The engine itself
// only reads packs through DataPack.
#pragma once

#include <string>
#include <vector>

namespace zephrin::data {

// True for data paths whose content is stored plain in a pack (music and sound effects).
bool StoredPlain(const std::string& dataPath);

// Packs every file under `gameDir`/Data into `outPath`. False with `error` when a folder or file
// does not fit the format (more than 255 folders, names over 255 bytes, files over 4 GiB) or a
// file cannot be read or written.
bool WritePack(const std::string& gameDir, const std::string& outPath, std::string& error);

// Writes every file of the pack `packPath` below `outDir` (as outDir/Data/...), undoing the
// content mask. Folder and file names that would leave `outDir` (absolute, "..", backslashes)
// are refused. False with `error` on a malformed pack or a write failure.
bool UnpackPack(const std::string& packPath, const std::string& outDir, std::string& error);

// True when every folder and file record of the pack `packPath` lies whole inside it (what
// UnpackPack reads, without writing anything). A pack cut short, or bytes that are not a pack,
// fail with `error`; the engine itself reads such a pack without a word, so a player that wants
// to say so asks here first.
bool CheckPack(const std::string& packPath, std::string& error);

// The data paths of every file in the pack `packPath`, in pack order. False with `error` when the
// file cannot be read or is no well-formed pack.
bool ListPack(const std::string& packPath, std::vector<std::string>& files, std::string& error);

}  // namespace zephrin::data
