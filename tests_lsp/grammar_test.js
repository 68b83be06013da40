// The TextMate grammar (editors/grammar) read by the engine Visual Studio Code highlights with
// (vscode-textmate over the Oniguruma regular expressions): each sample line gives the scopes
// expected for its pieces. Run by scripts/test after `scripts/build vscode`:
//   node tests_lsp/grammar_test.js build/vscode/package
'use strict';
const fs = require('fs');
const path = require('path');
const assert = require('assert');

const pkg = path.resolve(process.argv[2]);
const tm = require(path.join(pkg, 'node_modules/vscode-textmate'));
const onig = require(path.join(pkg, 'node_modules/vscode-oniguruma'));
const grammarFile = path.join(__dirname, '../editors/grammar/zephrin.tmLanguage.json');

// [line, [text of a piece, a scope it must carry], ...]
const cases = [
  ['#alias Object.Value0: TIMER  // a counter',
    ['#alias', 'keyword.other.alias'], ['TIMER', 'entity.name.constant'],
    ['// a counter', 'comment.line.double-slash']],
  ['subObjectMain', ['subObjectMain', 'entity.name.function.sub']],
  ['subPlayerState JUMPING', ['subPlayerState JUMPING', 'entity.name.function.sub']],
  ['  if Object[+1].XPos >= -16', ['if', 'keyword.control'], ['Object', 'variable.language.group'],
    ['XPos', 'variable.other.member'], ['>=', 'keyword.operator'], ['-16', 'constant.numeric']],
  ['  LoadSpriteSheet("Hero.gif") // load', ['LoadSpriteSheet', 'support.function.builtin'],
    ['"Hero.gif"', 'string.quoted.double'], ['// load', 'comment.line.double-slash']],
  ['  TempValue0 += FX_SCALE', ['TempValue0', 'variable.language.register'],
    ['+=', 'keyword.operator'], ['FX_SCALE', 'constant.language']],
  ['  endif', ['endif', 'keyword.control']],
  ['endsub', ['endsub', 'keyword.control.endsub']],
];

async function main() {
  const wasm = fs.readFileSync(path.join(pkg, 'node_modules/vscode-oniguruma/release/onig.wasm'));
  await onig.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new tm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (sources) => new onig.OnigScanner(sources),
      createOnigString: (s) => new onig.OnigString(s),
    }),
    loadGrammar: async () => tm.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile),
  });
  const grammar = await registry.loadGrammar('source.zephrin');
  let failures = 0;
  for (const [line, ...pieces] of cases) {
    const tokens = grammar.tokenizeLine(line, tm.INITIAL).tokens;
    for (const [piece, scope] of pieces) {
      const at = line.indexOf(piece);
      const covering = tokens.filter((t) => t.startIndex < at + piece.length && t.endIndex > at);
      const ok = covering.length > 0 &&
          covering.every((t) => t.scopes.some((s) => s.startsWith(scope)));
      if (!ok) {
        failures++;
        console.error(`${JSON.stringify(line)}: ${JSON.stringify(piece)} is not ${scope}: ` +
                      JSON.stringify(covering.map((t) => t.scopes)));
      }
    }
  }
  assert.strictEqual(failures, 0, `${failures} pieces without their scope`);
  console.log(`grammar: ${cases.length} lines tokenised as expected`);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
