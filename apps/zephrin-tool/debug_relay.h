// The adapter's half of a debug session served by a `zephrin --dev` window: the messages passed
// both ways between the client (stdin/stdout) and the game's debugger on 127.0.0.1.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "authoring/dap_channel.h"

namespace zephrin::tool {

// `attach` {"port": N}: joins the game's debugger and relays the session to its end. Returns
// Debugger::kHandedOver when it did, else why it could not.
std::string RelayAttach(const nlohmann::json& request, authoring::DapChannel& client);

// `launch` without "headless": starts `zephrin --dev PROJECT` (beside this tool) with a debugger
// port, then relays as attach does.
std::string RelayLaunch(const nlohmann::json& request, const std::filesystem::path& project,
                        authoring::DapChannel& client);

}  // namespace zephrin::tool
