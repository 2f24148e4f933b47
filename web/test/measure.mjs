// Measures the browser build in headless Chromium at a 844x390 phone viewport:
//   node web/test/measure.mjs [RUNS]
// gzipped sizes, frames per second in a fight, and the first frame of the game against the
// bare SDL program on the same page (median of RUNS fresh loads each).
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { Game, phone, siteDir, startBrowser } from './game.mjs';

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

let total = 0;
for (const f of ['ember-duel.wasm', 'ember-duel.rest.wasm', 'ember-duel.js', 'ember-duel.data']) {
  if (!existsSync(join(siteDir, f))) continue;
  const bytes = readFileSync(join(siteDir, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += gz;
  console.log(`${f.padEnd(20)} ${(bytes.length / 1048576).toFixed(2)} MB, ${(gz / 1048576).toFixed(2)} MB gzipped`);
}
console.log(`${'total'.padEnd(20)} ${(total / 1048576).toFixed(2)} MB gzipped`);

const session = await startBrowser();
try {
  // Loads alternate between the two pages, so a busy moment of the machine hits both alike, and
  // each goes first in every other round. A first round is not counted: the browser's first page
  // starts its GPU process, a cost neither page pays on a phone that has a browser running.
  const marks = { '': [], 'bare/': [] };
  for (let i = -1; i < runs; i++) {
    for (const path of i % 2 ? ['bare/', ''] : ['', 'bare/']) {
      const context = await session.browser.newContext(phone);
      const page = await context.newPage();
      await page.goto(session.url + path);
      // Nothing is asked of the page until it has started: the driver's first question makes the
      // page compile the driver's script, 10 ms of its main thread that would land in the middle
      // of the start being measured.
      await page.waitForTimeout(1500);
      await page.waitForFunction(() => window.Module && Module.emberFirstFrameAt, null, { timeout: 60000 });
      if (i >= 0) marks[path].push(await page.evaluate(() => Module.emberTimes));
      await context.close();
    }
  }
  for (const [path, list] of Object.entries(marks)) {
    const names = Object.keys(list[0]).sort((a, b) => list[0][a] - list[0][b]);
    const line = names.map((n) => `${n} ${median(list.map((m) => m[n])).toFixed(0)}`).join(', ');
    console.log(`${path ? 'bare SDL' : 'game'} (median ms since navigation): ${line}`);
  }
  const game = median(marks[''].map((m) => m['first frame']));
  const bare = median(marks['bare/'].map((m) => m['first frame']));
  console.log(`first frame: game ${game.toFixed(0)} ms, bare SDL ${bare.toFixed(0)} ms, ratio ${(game / bare).toFixed(2)}`);

  for (const scale of [1, 2, 3]) {
    const context = await session.browser.newContext({ ...phone, deviceScaleFactor: scale });
    const g = await Game.open(context, session.url);
    await g.waitFor('VersusButton');
    await g.step('VersusButton', 'CharSelectButton');
    await g.step('CharSelectButton', 'CharFightButton', 30000, 0.03);
    await g.step('CharFightButton', 'PunchButton', 60000, 0.03);
    // A fresh store's first fight opens under a card naming the controls: a tap lets it start.
    if (await g.waitFor('FightHint', 3000).catch(() => null)) await g.tap('FightHint');
    await g.page.waitForTimeout(4000);  // past the countdown, both fighters moving
    // A machine too slow for the pixels makes the page back the canvas with fewer, in steps
    // some seconds apart: measure once the backing has held for six seconds.
    const backing = () => g.page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
    let held = await backing();
    for (let since = Date.now(), end = Date.now() + 40000; Date.now() - since < 6000 && Date.now() < end;) {
      await g.page.waitForTimeout(500);
      const now = await backing();
      if (now !== held) [held, since] = [now, Date.now()];
    }
    const sample = () => g.page.evaluate(() => [Module._ember_frame_count(), performance.now()]);
    const [f0, t0] = await sample();
    await g.page.waitForTimeout(5000);
    const [f1, t1] = await sample();
    const fps = ((f1 - f0) * 1000) / (t1 - t0);
    console.log(`fight at 844x390, device pixel ratio ${scale}: ${fps.toFixed(1)} frames per second, canvas ${await backing()}`);
    await context.close();
  }
} finally {
  await session.close();
}
