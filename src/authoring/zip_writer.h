// Zip archives, written with zlib's deflate: what `export windows` hands out, which Windows
// opens without any program of its own.
#pragma once

#include <filesystem>

namespace zephrin::authoring {

// Writes `out`, a zip archive of the folder `dir` and everything below it, as entries under
// the folder's own name ("NAME/", "NAME/file", ...), in name order, each file deflated (or
// stored when deflating does not make it smaller), dated `when` (seconds since 1970, local
// time of day as the archive format keeps it). Complete or not at all; throws AuthoringError.
void WriteZip(const std::filesystem::path& dir, const std::filesystem::path& out, long long when);

}  // namespace zephrin::authoring
