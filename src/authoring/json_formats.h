// "GameConfig.bin" and character animation files from JSON, and back, so that authors write and
// edit them as text. The JSON forms are described in docs/tools.md (subcommands `config` and
// `anim`); the binary formats in docs/stage-format.md and docs/animation-format.md.
#pragma once

#include <string>

#include "authoring/files.h"

namespace zephrin::authoring {

// JSON text to file bytes; throws AuthoringError("FILE: KEY PATH: message") for bad content.
Bytes GameConfigFromJson(const std::string& text, const std::filesystem::path& file);
Bytes AnimationFromJson(const std::string& text, const std::filesystem::path& file);

// File bytes to JSON text (two-space indented); throws AuthoringError for a damaged file.
std::string GameConfigToJson(const Bytes& bytes, const std::filesystem::path& file);
std::string AnimationToJson(const Bytes& bytes, const std::filesystem::path& file);

// The object script names of a game configuration JSON (for the stage builder's type numbers).
std::vector<std::string> GameConfigScripts(const std::string& text,
                                           const std::filesystem::path& file);

}  // namespace zephrin::authoring
