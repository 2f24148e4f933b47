// Writes web/first-frame-functions.txt, the functions the page runs before the rest of the code
// comes in (web/tools/split-code keeps them in the first part):
//   node web/test/first-frame-functions.mjs
// It loads the site (scripts/web) in headless Chromium with the whole code, named, in place of
// the first part (build/web/ember-duel.full.wasm), holds the rest back, and lets the loading
// scene run through a resize, touches, clicks, keys, a hide and the page's test helpers. Every
// function the browser compiles meanwhile is one that runs; their names come from binaryen's
// reading of the same module.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { phone, siteDir, startBrowser } from './game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const full = resolve(process.env.EMBER_WEB_FULL_WASM || join(here, '../../build/web/ember-duel.full.wasm'));
const out = join(here, '../first-frame-functions.txt');
const features = ['--enable-exception-handling', '--enable-bulk-memory', '--enable-sign-ext',
  '--enable-mutable-globals', '--enable-nontrapping-float-to-int'];

// Function index -> name, as binaryen writes them (imports first, as in the index space).
const names = [];
const text = execFileSync('wasm-dis', [...features, full], { maxBuffer: 1 << 30, encoding: 'utf8' });
for (const line of text.split('\n')) {
  const m = /^ \(import "[^"]*" "[^"]*" \(func \$(\S+)/.exec(line) || /^ \(func \$(\S+)/.exec(line);
  if (m) names.push(m[1]);
}

const session = await startBrowser();
const used = new Set();
try {
  for (let run = 0; run < 3; run++) {
    const context = await session.browser.newContext(phone);
    const page = await context.newPage();
    await page.route('**/ember-duel.wasm', (route) => route.fulfill({
      body: readFileSync(full), headers: { 'Content-Type': 'application/wasm' } }));
    await page.route('**/ember-duel.rest.wasm*', () => {});  // never answered
    await session.browser.startTracing(page, { categories: ['v8.wasm'] });
    await page.goto(session.url);
    await page.waitForFunction(() => window.Module && Module.emberFirstFrameAt, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(300);
    await page.setViewportSize(phone.viewport);
    await page.waitForTimeout(300);
    for (const [x, y] of [[420, 200], [100, 300], [700, 80]]) await page.touchscreen.tap(x, y);
    await page.mouse.click(420, 200);
    for (const key of ['ArrowLeft', 'Space', 'KeyA', 'Enter']) await page.keyboard.press(key);
    // The page's helpers for its tests, called while it loads (Game.waitFor and the like), and
    // a hide and show.
    await page.evaluate(() => {
      Module._ember_frame_count();
      UTF8ToString(Module._ember_scene());
      Module.ccall('ember_ui_rect', 'number', ['string'], ['VersusButton']);
      Module.ccall('ember_store_get', 'number', ['string'], ['coins']);
      for (const state of ['hidden', 'visible']) {
        Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }
    });
    // Long enough for what the loading scene does now and then: textures not drawn for three
    // seconds go, the stand-in ad network answers after one.
    await page.waitForTimeout(6000);
    if (await page.evaluate(() => Module.emberCodeReady())) throw new Error('the rest came in: the page was not held');
    const trace = JSON.parse(String(await session.browser.stopTracing()));
    for (const e of trace.traceEvents) if (e.name === 'wasm.CompileLazy') used.add(e.args.func_index);
    await context.close();
  }
} finally {
  await session.close();
}
const list = [...used].map((i) => names[i]).filter(Boolean).sort();
writeFileSync(out, '# Written by web/test/first-frame-functions.mjs: the functions the page runs before the rest of\n' +
  '# the code comes in (web/tools/split-code).\n' + list.join('\n') + '\n');
console.log(`${list.length} functions written to ${out} (site ${siteDir})`);
