// The stamp of the programs that build games.
#include "authoring/tool_stamp.h"

#include <filesystem>

namespace zephrin::authoring {

std::string ToolsStamp() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // On a system without this link the call fails and the stamp is empty.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  fs::file_time_type newest = fs::last_write_time(self, ec);
  if (ec) return "";
  // A sibling that is missing or unreadable sets ec and is passed over, so the running program's
  // own time stands.
  for (const char* sibling : {"zephrin", "zephrin-tool"}) {
    const auto t = fs::last_write_time(self.parent_path() / sibling, ec);
    if (!ec && t > newest) newest = t;
  }
  return std::to_string(newest.time_since_epoch().count());
}

}  // namespace zephrin::authoring
