// The split code's stand-ins (web/tools/StandIns.cpp) on a module shaped as the split leaves
// the first part: placeholder imports named by their table slots, in the table among the
// module's own functions.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const tool = resolve(process.env.EMBER_WEB_STAND_INS || join(here, '../../build/web-tools/stand-ins'));

const primary = `(module
  (import "placeholder" "1" (func $add (param i32 i32) (result i32)))
  (import "placeholder" "3" (func $keep (param f64 i64)))
  (import "env" "log" (func $log (param i32)))
  (table $t 5 5 funcref)
  (export "table" (table $t))
  (elem (i32.const 1) $add $own $keep $own)
  (func $own (result i32) (call $log (i32.const 42)) (i32.const 7))
  (func (export "add") (param i32 i32) (result i32)
    (call_indirect (param i32 i32) (result i32) (local.get 0) (local.get 1) (i32.const 1)))
  (func (export "keep") (param f64 i64)
    (call_indirect (param f64 i64) (local.get 0) (local.get 1) (i32.const 3)))
  (func (export "own") (result i32) (call_indirect (result i32) (i32.const 2))))`;

const rest = `(module
  (import "primary" "seen" (func $seen (param f64 i64)))
  (func (export "add") (param i32 i32) (result i32) (i32.sub (local.get 0) (local.get 1)))
  (func (export "keep") (param f64 i64) (call $seen (local.get 0) (local.get 1))))`;

function build(dir, name, text) {
  writeFileSync(join(dir, `${name}.wat`), text);
  execFileSync('wasm-as', ['--enable-bulk-memory', join(dir, `${name}.wat`), '-o', join(dir, `${name}.wasm`)]);
  return join(dir, `${name}.wasm`);
}

test('the stand-ins call "needed" with their slot, then through the slot the rest has filled', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'stand-ins-'));
  try {
    const file = build(dir, 'primary', primary);
    execFileSync(tool, [file]);
    const module = new WebAssembly.Module(readFileSync(file));
    // One import for every placeholder; the module's other imports stay as they were.
    assert.deepEqual(WebAssembly.Module.imports(module).map((i) => `${i.module}.${i.name}`).sort(),
      ['env.log', 'placeholder.needed']);

    const needed = [], seen = [], logged = [];
    let table;
    const restModule = new WebAssembly.Module(readFileSync(build(dir, 'rest', rest)));
    const { exports } = new WebAssembly.Instance(module, {
      env: { log: (v) => logged.push(v) },
      placeholder: {
        needed: (slot) => {
          // Here only the slot asked for is filled, so each stand-in is seen to forward its call.
          needed.push(slot);
          const r = new WebAssembly.Instance(restModule, { primary: { seen: (a, b) => seen.push([a, b]) } });
          table.set(slot, slot === 1 ? r.exports.add : r.exports.keep);
        },
      },
    });
    table = exports.table;

    assert.equal(exports.own(), 7, 'the module\'s own function keeps its slot');
    assert.deepEqual(needed, []);
    assert.equal(exports.add(10, 3), 7, 'arguments in order, the result back');
    assert.deepEqual(needed, [1]);
    assert.equal(exports.add(5, 8), -3);
    assert.deepEqual(needed, [1], 'once in, the rest is called without the stand-in');
    exports.keep(2.5, -9n);
    assert.deepEqual(needed, [1, 3]);
    assert.deepEqual(seen, [[2.5, -9n]], 'a float and a 64-bit integer forwarded');
    assert.deepEqual(logged, [42]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
