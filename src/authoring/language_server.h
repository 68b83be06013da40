// The language server of the script language (zephrin-tool lsp): the Language Server Protocol
// 3.17 over JSON-RPC, for any editor. It keeps the text of every open script, finds the game or
// project each belongs to (script_project.h) and answers from the compiler and the game check
// the build uses (diagnostics on open and on every change) and from the scripting guide
// (completion, hover, signature help); go to definition and the outline come from the script's
// own text.
//
// Served: initialize, initialized, shutdown, exit, textDocument/didOpen, didChange (whole text),
// didSave, didClose, textDocument/completion, hover, signatureHelp, definition, documentSymbol;
// sent: textDocument/publishDiagnostics. Other requests get the error MethodNotFound; other
// notifications are ignored.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "authoring/script_project.h"
#include "authoring/script_reference.h"

namespace zephrin::authoring {

// One message body of a Content-Length framed stream; false at the end of the stream or when
// the framing is broken. Bodies larger than `maxBytes` are refused (false).
bool ReadLspMessage(std::istream& in, std::string& body, size_t maxBytes = 64u << 20);
void WriteLspMessage(std::ostream& out, const std::string& body);

class LanguageServer {
 public:
  using Json = nlohmann::json;
  // `send` takes every message the server sends (responses and notifications). `scratch` is a
  // folder the server may fill and remove (it makes it, and removes it when it ends).
  LanguageServer(std::function<void(const Json&)> send, std::filesystem::path scratch);
  ~LanguageServer();

  // Handles one message from the client. False once the client has sent "exit".
  bool Handle(const Json& message);
  // The exit status the protocol asks for: 0 after "shutdown" then "exit", else 1.
  int exitCode() const { return shutdown_ ? 0 : 1; }

 private:
  struct Document {
    std::string uri;
    std::filesystem::path path;
    std::string text;
    ScriptProject* project = nullptr;
    std::string name;  // below Data/Scripts/
  };

  Json Request(const std::string& method, const Json& params);
  void Open(const Json& params);
  void Publish(const Document& doc);
  ScriptProject* ProjectFor(const std::filesystem::path& path);
  Document* Find(const Json& params);

  Json Completion(const Document& doc, int line, int character) const;
  Json Hover(const Document& doc, int line, int character) const;
  Json SignatureHelp(const Document& doc, int line, int character) const;
  Json Definition(const Document& doc, int line, int character) const;
  Json Symbols(const Document& doc) const;

  std::function<void(const Json&)> send_;
  std::filesystem::path scratch_;
  ScriptReference reference_;
  std::map<std::string, Document> documents_;  // by URI
  std::vector<std::unique_ptr<ScriptProject>> projects_;
  bool shutdown_ = false;
};

}  // namespace zephrin::authoring
