/*
 * Finds the source file behind a built output by searching the JSON record of the last build, with
 * both sides compared in the absolute, normalised spelling that RecordKey gives.
 */
#include "authoring/build_record.h"

#include <nlohmann/json.hpp>

#include "authoring/files.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string RecordKey(const fs::path& p) {
  std::error_code ec;
  const fs::path a = fs::absolute(p, ec);
  // If no absolute path can be formed, the path is normalised as it was given.
  return (ec ? p : a).lexically_normal().string();
}

fs::path SourceOfOutput(const fs::path& gameDir, const fs::path& output) {
  Json record;
  try {
    record = Json::parse(ReadText(gameDir / kBuildRecordName));
  } catch (...) {
    // An unreadable record and broken JSON end alike: no source is known.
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
    // Inputs and outputs pair by position, and the ordered JSON type keeps the keys in file order:
    // a match on outputs[1] returns the second input's key.
    size_t i = 0;
    for (auto it = inputs.begin(); it != inputs.end(); ++it, ++i) {
      if (outputs[i].is_string() && fs::path(RecordKey(outputs[i].get<std::string>())) == wanted) {
        return it.key();
      }
    }
  }
  return {};
}

}  // namespace zephrin::authoring
