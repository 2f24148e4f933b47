// The browser build's font keeps only the characters listed in web/font-glyphs.txt: every
// character the game's sources and assets can draw must be among them, or it shows as a box.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');

function keptRanges(text) {
  return text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean).map((line) => {
    const m = /^U\+([0-9A-F]+)(?:-([0-9A-F]+))?$/i.exec(line);
    assert.ok(m, `font-glyphs.txt: cannot read "${line}"`);
    return [parseInt(m[1], 16), parseInt(m[2] ?? m[1], 16)];
  });
}

// Code points written in a source: \u and \U escapes, and any character beyond ASCII.
function drawnCodePoints(source) {
  const points = new Set();
  for (const m of source.matchAll(/\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})/g))
    points.add(parseInt(m[1] ?? m[2], 16));
  for (const ch of source) if (ch.codePointAt(0) > 0x7e) points.add(ch.codePointAt(0));
  return points;
}

function* files(dir, pattern) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* files(path, pattern);
    else if (pattern.test(entry.name)) yield path;
  }
}

test('the scanner finds escaped and literal characters and reads ranges', () => {
  assert.deepEqual([...drawnCodePoints('"\\u2190 x \\U0001F525 é"')].sort((a, b) => a - b),
    [0xe9, 0x2190, 0x1f525]);
  assert.deepEqual(keptRanges('U+0020-007E  # ASCII\n\nU+FFFD\n'), [[0x20, 0x7e], [0xfffd, 0xfffd]]);
});

test('every character the game draws is kept in the browser font', () => {
  const ranges = keptRanges(readFileSync(join(root, 'web/font-glyphs.txt'), 'utf8'));
  const kept = (cp) => ranges.some(([lo, hi]) => cp >= lo && cp <= hi);
  const missing = [];
  const sources = [...files(join(root, 'src'), /\.(cpp|hpp)$/), ...files(join(root, 'assets'), /\.json$/)];
  assert.ok(sources.length > 0, 'no sources found');
  for (const file of sources)
    for (const cp of drawnCodePoints(readFileSync(file, 'utf8')))
      if (!kept(cp)) missing.push(`U+${cp.toString(16).toUpperCase().padStart(4, '0')} in ${relative(root, file)}`);
  assert.deepEqual(missing, [], 'add these to web/font-glyphs.txt');
});
