// libFuzzer target for the language server: the input is a script as an editor holds it (any
// bytes, any line ends), opened in a game folder of the scratch folder, so that it is compiled
// and checked; then every position of its first lines (and one past each line's end) is asked
// for completion, hover, signature help and definition, and the outline is asked for. Nothing
// may crash, hang or read outside the text.
//
// Build with clang (the CMake target fuzz_lsp) and run, for example:
//   build/fuzz/fuzz_lsp -max_len=4096 -rss_limit_mb=2048 -dict=fuzz/dict/script.dict corpus/
#include <cstdint>
#include <filesystem>
#include <string>

#include "authoring/language_server.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using zephrin::authoring::LanguageServer;
using Json = LanguageServer::Json;

constexpr int kLinesAsked = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& scratch = zephrin::fuzzing::ScratchFolder("lsp");
  // One server for the whole run: reading the guide's reference for every input would be most
  // of the time.
  static LanguageServer server([](const Json&) {}, scratch / "server");
  const fs::path script = scratch / "game/Data/Scripts/Fuzz.txt";
  fs::create_directories(script.parent_path());
  const std::string uri = "file://" + script.string();
  const std::string text(reinterpret_cast<const char*>(data), size);
  server.Handle({{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument",
                    {{"uri", uri}, {"languageId", "zephrin"}, {"version", 1}, {"text", text}}}}}});
  int id = 0;
  auto ask = [&](const char* method, int line, int character) {
    server.Handle({{"jsonrpc", "2.0"},
                   {"id", ++id},
                   {"method", method},
                   {"params",
                    {{"textDocument", {{"uri", uri}}},
                     {"position", {{"line", line}, {"character", character}}}}}});
  };
  int line = 0, column = 0;
  for (size_t i = 0; i <= size && line < kLinesAsked; ++i) {
    for (const char* method : {"textDocument/completion", "textDocument/hover",
                               "textDocument/signatureHelp", "textDocument/definition"}) {
      ask(method, line, column);
    }
    if (i == size) break;
    if (data[i] == '\r' || data[i] == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  ask("textDocument/hover", line + 5, 1000);  // past the end of the text
  server.Handle({{"jsonrpc", "2.0"},
                 {"id", ++id},
                 {"method", "textDocument/documentSymbol"},
                 {"params", {{"textDocument", {{"uri", uri}}}}}});
  return 0;
}
