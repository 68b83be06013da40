// The relay to a game's debugger.
#include "debug_relay.h"

#include "authoring/debugger.h"

namespace zephrin::tool {

std::string RelayAttach(const nlohmann::json&, authoring::DapChannel&) {
  return "attach is not served yet";
}

std::string RelayLaunch(const nlohmann::json&, const std::filesystem::path&,
                        authoring::DapChannel&) {
  return "only \"headless\": true launches are served yet";
}

}  // namespace zephrin::tool
