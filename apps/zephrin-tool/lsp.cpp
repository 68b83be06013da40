// lsp: the script language's server for editors, speaking the Language Server Protocol over
// stdin and stdout (Content-Length framing). The editor starts it; it ends at "exit" or when
// stdin closes. Its scratch folder (where the editor's unsaved text is compiled) is a fresh
// private folder in the system's temporary folder, removed at the end.
#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "authoring/language_server.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

// Makes a fresh folder from `pattern` (ending in XXXXXX, replaced in place), for this user only.
bool MakePrivateFolder(std::string& pattern) {
#ifdef _WIN32
  // The user's own temporary folder is private to them already; a name no other folder has.
  const std::string stem = pattern.substr(0, pattern.size() - 6);
  for (unsigned i = 0; i < 1000; ++i) {
    char tail[16];
    std::snprintf(tail, sizeof tail, "%06u",
                  (static_cast<unsigned>(_getpid()) * 1000u + i) % 1000000u);
    std::error_code ec;
    if (std::filesystem::create_directory(stem + tail, ec) && !ec) {
      pattern = stem + tail;
      return true;
    }
  }
  return false;
#else
  return mkdtemp(pattern.data()) != nullptr;
#endif
}

}  // namespace

int LspCommand(const Args& args) {
  app::CommandParser p("zephrin-tool lsp", "[--stdio]",
                       "The language server of the script language, for editors: the Language "
                       "Server Protocol\non stdin and stdout. The editor starts it.");
  // Editors pass --stdio by habit; it is the only way this server talks.
  bool stdio = false;
  p.Flag("--stdio", stdio, "talk on stdin and stdout (the only way it talks)");
  p.Footer("example: an editor's language client runs 'zephrin-tool lsp --stdio'");
  Args positional;
  if (const int status = ReadArgs(p, "lsp", args, positional); status != kGoOn) return status;
  if (!positional.empty()) return UsageError("lsp: unknown argument '" + positional[0] + "'");
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "zephrin-lsp-XXXXXX").string();
  if (!MakePrivateFolder(pattern)) {
    std::fprintf(stderr, "zephrin-tool lsp: cannot make a scratch folder in %s\n", pattern.c_str());
    return 1;
  }
  std::ios::sync_with_stdio(false);
  int status = 1;
  {
    authoring::LanguageServer server(
        [](const nlohmann::json& message) {
          authoring::WriteLspMessage(
              std::cout, message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        },
        pattern);
    std::string body;
    while (authoring::ReadLspMessage(std::cin, body)) {
      const nlohmann::json message = nlohmann::json::parse(body, nullptr, false);
      if (message.is_discarded()) {
        authoring::WriteLspMessage(
            std::cout,
            R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"parse error"}})");
        continue;
      }
      if (!server.Handle(message)) break;
    }
    status = server.exitCode();
  }
  std::filesystem::remove_all(pattern, ec);
  return status;
}

}  // namespace zephrin::tool
