// The editor side of the script language: starts `zephrin-tool lsp` for the scripts and hands
// debug sessions of type "zephrin" to `zephrin-tool dap`. Both speak over stdin/stdout; the
// program is the setting zephrin.toolPath (default: zephrin-tool on PATH).
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function toolPath() {
  return vscode.workspace.getConfiguration('zephrin').get('toolPath') || 'zephrin-tool';
}

function activate(context) {
  const server = { command: toolPath(), args: ['lsp'], transport: TransportKind.stdio };
  client = new LanguageClient('zephrin', 'Zephrin scripts', server, {
    documentSelector: [{ scheme: 'file', language: 'zephrin' }],
  });
  client.start();

  context.subscriptions.push(
    vscode.debug.registerDebugAdapterDescriptorFactory('zephrin', {
      createDebugAdapterDescriptor() {
        return new vscode.DebugAdapterExecutable(toolPath(), ['dap']);
      },
    }));
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
