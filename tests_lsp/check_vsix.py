"""The packed Visual Studio Code extension holds what an editor needs: its manifest names the
language (with the grammar and the language configuration it points to inside the package), the
client's entry point with the language client library beside it, and the debugger registration
the debug adapter relies on (type zephrin, zephrin-tool dap, launch with project and headless).

Usage: check_vsix.py PACKAGE.vsix"""
import json
import sys
import zipfile


def main(vsix):
    with zipfile.ZipFile(vsix) as z:
        names = set(z.namelist())
        manifest = json.loads(z.read("extension/package.json"))
        contributes = manifest["contributes"]
        problems = []

        def need(ok, what):
            if not ok:
                problems.append(what)

        need("extension.vsixmanifest" in names, "no extension.vsixmanifest")
        need("extension/" + manifest["main"].lstrip("./") in names, "no entry point")
        need("extension/node_modules/vscode-languageclient/node.js" in names,
             "the language client library is not packed")
        need(not any("vscode-textmate" in n or "/@vscode/vsce/" in n for n in names),
             "development packages were packed")
        language = contributes["languages"][0]
        need(language["id"] == "zephrin", "the language is not zephrin")
        json.loads(z.read("extension/" + language["configuration"].lstrip("./")))
        grammar = json.loads(z.read("extension/" +
                                    contributes["grammars"][0]["path"].lstrip("./")))
        need(grammar["scopeName"] == contributes["grammars"][0]["scopeName"],
             "the grammar's scope differs from the manifest's")
        debugger = contributes["debuggers"][0]
        need(debugger["type"] == "zephrin", "the debugger type is not zephrin")
        need([debugger["program"]] + debugger["args"] == ["zephrin-tool", "dap"],
             "the debugger does not run zephrin-tool dap")
        launch = debugger["configurationAttributes"]["launch"]["properties"]
        need(set(launch) >= {"project", "headless"}, "launch lacks project or headless")
        need(debugger["initialConfigurations"][0]["request"] == "launch",
             "no initial launch configuration")
        need({"language": "zephrin"} in contributes["breakpoints"],
             "breakpoints are not allowed in scripts")
    for p in problems:
        print(f"{vsix}: {p}", file=sys.stderr)
    print(f"{vsix}: {len(names)} files, manifest checked")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
