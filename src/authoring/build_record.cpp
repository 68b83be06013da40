/*
 * Answers two questions from what the last build left in the game folder: whether an act lacks a
 * player on purpose, and which source an output was copied from. A file that is missing or cannot
 * be read gives the plain negative answer, false or an empty path. Outputs are matched by
 * RecordKey, so two spellings of one path still meet.
 */
#include "authoring/build_record.h"

#include <nlohmann/json.hpp>

#include "authoring/files.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Normalizing works on the text alone: "a/../b" and "b" give one key, but symbolic links are not
// resolved.
std::string RecordKey(const fs::path& p) {
  std::error_code ec;
  const fs::path a = fs::absolute(p, ec);
  return (ec ? p : a).lexically_normal().string();
}

bool ActMeantWithoutPlayer(const fs::path& gameDir, const std::string& actFile) {
  // "Data/Stages/FOLDER/ACTFILE"
  const fs::path act(actFile);
  const std::string folder = act.parent_path().filename().string();
  if (folder.empty() || act.parent_path().parent_path() != "Data/Stages") return false;
  std::error_code ec;
  const fs::path list = gameDir / kNoPlayerFolder / folder;
  // On failure file_size returns the largest value, so a list that cannot be measured is refused
  // too.
  if (!fs::is_regular_file(list, ec) || fs::file_size(list, ec) > 4096) return false;
  std::string text;
  try {
    text = ReadText(list);
  } catch (...) {
    return false;
  }
  const std::string name = act.filename().string();
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // The whole line must match, so "Act1.bin" is not found in "Act10.bin".
    if (text.compare(at, end - at, name) == 0) return true;
    at = end + 1;
  }
  return false;
}

fs::path SourceOfOutput(const fs::path& gameDir, const fs::path& output) {
  Json record;
  try {
    record = Json::parse(ReadText(gameDir / kBuildRecordName));
  } catch (...) {
    return {};
  }
  if (!record.is_object() || !record.contains("steps") || !record["steps"].is_object()) return {};
  const fs::path wanted = RecordKey(output);
  for (const auto& [name, step] : record["steps"].items()) {
    if (!step.contains("inputs") || !step.contains("outputs")) continue;
    const Json& inputs = step["inputs"];
    const Json& outputs = step["outputs"];
    // Folder steps record their files in the same order on both sides.
    if (!inputs.is_object() || !outputs.is_array() || inputs.size() != outputs.size()) continue;
    size_t i = 0;
    // Input i belongs to output i. This relies on ordered_json keeping keys in file order; a
    // key-sorted object would pair the wrong files.
    for (auto it = inputs.begin(); it != inputs.end(); ++it, ++i) {
      if (outputs[i].is_string() && fs::path(RecordKey(outputs[i].get<std::string>())) == wanted) {
        return it.key();
      }
    }
  }
  return {};
}

}  // namespace zephrin::authoring
