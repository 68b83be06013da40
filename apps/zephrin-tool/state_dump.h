// The runner's state dump: a JSON object keyed by the engine's own field and variable names.
#pragma once

#include <nlohmann/json.hpp>

namespace zephrin {
struct Engine;
}

namespace zephrin::tool {

nlohmann::ordered_json DumpState(const Engine& e);

}  // namespace zephrin::tool
