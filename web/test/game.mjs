// Drives the browser build in headless Chromium: a static server for the site folder, a phone
// context with touch, and a handle on the running game (UI rectangles, saved values, touches).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = resolve(process.env.EMBER_WEB_SITE || join(here, '../../build/web/site'));
export const shotDir = resolve(process.env.EMBER_WEB_SHOTS || join(here, '../../build/web/screenshots'));

// Debian's chromium, found on PATH: the test never downloads a browser of its own.
export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  return '';
}

// A phone held sideways: 844x390 CSS pixels at twice the density, touch only.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

export async function startBrowser() {
  if (!existsSync(join(siteDir, 'index.html'))) throw new Error(`no site in ${siteDir}: run scripts/web`);
  const server = await serve(siteDir, 0);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Software WebGL, as a machine without a GPU has it.
    // Sound waits for a gesture, as on a phone.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
      '--autoplay-policy=user-gesture-required'],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

export class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  static async open(context, url) {
    const page = await context.newPage();
    const game = new Game(page, await context.newCDPSession(page));
    await game.load(url);
    return game;
  }

  async load(url) {
    await this.page.goto(url ?? this.page.url());
    await this.page.waitForFunction(() => window.Module && Module.emberFirstFrameAt, null, { timeout: 60000 });
  }

  async reload() {
    await this.page.reload();
    await this.page.waitForFunction(() => window.Module && Module.emberFirstFrameAt, null, { timeout: 60000 });
  }

  frames() {
    return this.page.evaluate(() => Module._ember_frame_count());
  }

  stored(key) {
    return this.page.evaluate((k) => Module.ccall('ember_store_get', 'number', ['string'], [k]), key);
  }

  // CSS-pixel centre of the named active UI object, or null; `fy` picks another height on it
  // (0 top, 1 bottom).
  async centre(name, fy = 0.5) {
    return this.page.evaluate(([n, fy]) => {
      const at = Module.ccall('ember_ui_rect', 'number', ['string'], [n]);
      if (!at) return null;
      const r = Array.from(HEAPF32.subarray(at >> 2, (at >> 2) + 4));
      // The game letterboxes its 1280x720 canvas inside the element.
      const box = Module.canvas.getBoundingClientRect();
      const scale = Math.min(box.width / 1280, box.height / 720);
      const left = box.left + (box.width - 1280 * scale) / 2, top = box.top + (box.height - 720 * scale) / 2;
      return { x: left + (r[0] + r[2] / 2) * scale, y: top + (r[1] + r[3] * fy) * scale };
    }, [name, fy]);
  }

  // Waits for one of `names` to be on screen and returns it; a house ad in the way is closed
  // with its X, as a player would.
  async waitFor(names, timeout = 30000) {
    const list = [].concat(names);
    const end = Date.now() + timeout;
    for (;;) {
      for (const name of list) if (await this.centre(name)) return name;
      if (Date.now() > end) {
        const shot = await this.screenshot(`missing-${list[0]}.png`);
        throw new Error(`none of ${list.join(', ')} appeared in ${timeout} ms (see ${shot})`);
      }
      if (await this.centre('AdClose')) await this.tap('AdClose');
      await this.page.waitForTimeout(100);
    }
  }

  // Taps `name` until one of `next` shows: a house ad that pops up over the button takes the
  // tap, so it is closed and the tap made again.
  async step(name, next, timeout = 30000, fy = 0.5) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.centre('AdClose')) await this.tap('AdClose');
      await this.tap(name, fy);
      try {
        return await this.waitFor(next, 3000);
      } catch (e) {
        if (Date.now() > end) throw e;
      }
    }
  }

  scene() {
    return this.page.evaluate(() => UTF8ToString(Module._ember_scene()));
  }

  // Touches through the browser's own touch events, several fingers at once where asked.
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(name, fy = 0.5) {
    const at = await this.centre(name, fy);
    if (!at) throw new Error(`${name} is not on screen`);
    await this.touch('touchStart', [{ ...at, id: 1 }]);
    await this.page.waitForTimeout(80);
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(150);
  }

  async screenshot(name) {
    mkdirSync(shotDir, { recursive: true });
    const path = join(shotDir, name);
    await this.page.screenshot({ path });
    return path;
  }
}
