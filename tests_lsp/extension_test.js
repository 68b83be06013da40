// The VS Code extension's own code (editors/vscode/extension.js) run in node with the two modules
// it talks to stood in for: activation starts a language client on `zephrin-tool lsp` (or the
// zephrin.toolPath setting) for the zephrin language, hands debug sessions of type zephrin to
// `zephrin-tool dap`, and deactivation stops the client. Run by scripts/test:
//   node tests_lsp/extension_test.js
'use strict';
const assert = require('assert');
const Module = require('module');
const path = require('path');

const seen = { clients: [], factories: {}, started: 0, stopped: 0 };
let toolPath = '';
const fakes = {
  vscode: {
    workspace: { getConfiguration: (section) => ({ get: (key) => (section === 'zephrin' && key === 'toolPath' ? toolPath : undefined) }) },
    debug: {
      registerDebugAdapterDescriptorFactory: (type, factory) => {
        seen.factories[type] = factory;
        return { dispose() {} };
      },
    },
    DebugAdapterExecutable: class {
      constructor(command, args) { Object.assign(this, { command, args }); }
    },
  },
  'vscode-languageclient/node': {
    TransportKind: { stdio: 0 },
    LanguageClient: class {
      constructor(id, name, server, options) {
        seen.clients.push({ id, name, server, options });
      }
      start() { seen.started++; return Promise.resolve(); }
      stop() { seen.stopped++; return Promise.resolve(); }
    },
  },
};
const resolve = Module._resolveFilename;
Module._resolveFilename = function (request, ...rest) {
  return request in fakes ? request : resolve.call(this, request, ...rest);
};
for (const [name, exports] of Object.entries(fakes)) {
  require.cache[name] = { id: name, filename: name, loaded: true, exports };
}

const extension = require(path.join(__dirname, '../editors/vscode/extension.js'));
for (const [setting, program] of [['', 'zephrin-tool'], ['/opt/z/bin/zephrin-tool', '/opt/z/bin/zephrin-tool']]) {
  toolPath = setting;
  seen.clients.length = 0;
  const context = { subscriptions: [] };
  extension.activate(context);
  assert.strictEqual(seen.clients.length, 1);
  const client = seen.clients[0];
  assert.deepStrictEqual(client.server, { command: program, args: ['lsp'], transport: 0 });
  assert.deepStrictEqual(client.options.documentSelector, [{ scheme: 'file', language: 'zephrin' }]);
  const adapter = seen.factories.zephrin.createDebugAdapterDescriptor({});
  assert.deepStrictEqual([adapter.command, adapter.args], [program, ['dap']]);
  assert.strictEqual(context.subscriptions.length, 1);
}
assert.strictEqual(seen.started, 2);
extension.deactivate();
assert.strictEqual(seen.stopped, 1);
console.log('extension: activation starts zephrin-tool lsp and registers zephrin-tool dap');
