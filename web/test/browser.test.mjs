// The browser build played in headless Chromium on a phone-sized, touch-only page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { Game, phone, startBrowser } from './game.mjs';

const results = ['WinBox', 'LoseBox', 'EWinBox', 'ELoseBox'];
const backFromResult = ['WinBackButton', 'BackMenuButton', 'EWinMenuButton', 'ELoseMenuButton'];

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

// Holds the right arrow with one finger while the other keeps punching, until the fight ends.
async function fightWithTouches(game, timeoutMs) {
  const right = await game.centre('RightButton');
  const punch = await game.centre('PunchButton');
  const end = Date.now() + timeoutMs;
  let framesBefore = await game.frames();
  for (;;) {
    for (let i = 0; i < 8; i++) {
      await game.touch('touchStart', [{ ...right, id: 1 }, { ...punch, id: 2 }]);
      await game.page.waitForTimeout(50);
      await game.touch('touchEnd', [{ ...right, id: 1 }]);
      await game.page.waitForTimeout(50);
    }
    for (const name of results) {
      if (await game.centre(name)) {
        await game.touch('touchEnd', []);
        return name;
      }
    }
    assert.ok(Date.now() < end, `the fight did not end within ${timeoutMs} ms`);
    const frames = await game.frames();
    assert.ok(frames > framesBefore, 'the game stopped drawing frames mid-fight');
    framesBefore = frames;
  }
}

describe('the game on a phone', () => {
  test('plays from the menu into a fight with touches, and keeps progress across a reload', async () => {
    const context = await session.browser.newContext(phone);
    // Counts what the game asks of the phone's motor.
    await context.addInitScript(() => {
      window.emberVibrations = [];
      Object.defineProperty(navigator, 'vibrate', {
        value: (ms) => (window.emberVibrations.push(ms), true),
        configurable: true,
      });
    });
    const game = await Game.open(context, session.url);

    await game.waitFor('VersusButton');
    const early = await game.page.evaluate(() => [Module.emberRestNeededEarly, Module.emberRestNeededBy]);
    assert.equal(early[0], 0, `the first part of the code lacked a function it ran (slot ${early[1]} in ` +
      'build/web/ember-duel.placeholders): node web/test/first-frame-functions.mjs refreshes its list');
    assert.equal(await game.page.isVisible('#rotate'), false, 'no turn hint when held sideways');
    const launches = await game.stored('ratePopupLaunches');
    assert.ok(launches >= 1, 'the launch was counted in the store');
    await game.screenshot('menu.png');

    // A switch in the settings: a write point of its own.
    const soundSwitch = await game.step('SettingsButton', ['SoundOnBtn', 'SoundOffBtn']);
    const soundBefore = await game.stored('sound');
    await game.tap(soundSwitch);
    await game.tap('SettingsDoneButton');
    const sound = await game.stored('sound');
    assert.notEqual(sound, soundBefore, 'the sound switch was saved');

    // Hidden, the page saves at once and stops its loop; shown again, it goes on.
    await game.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    // The copy to the browser's storage finishes asynchronously, within a second.
    const persisted = await game.page
      .waitForFunction(() => Module.emberPersisted > 0, null, { timeout: 2000 })
      .then(() => true, () => false);
    assert.ok(persisted, 'nothing reached storage on hide');
    const hiddenAt = await game.frames();
    await game.page.waitForTimeout(500);
    assert.equal(await game.frames(), hiddenAt, 'frames ran while the page was hidden');
    await game.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await game.page.waitForTimeout(300);
    assert.ok((await game.frames()) > hiddenAt, 'the loop did not come back');

    await game.step('VersusButton', 'CharSelectButton');
    // The bottom banner covers all but the top edge of these two buttons.
    await game.step('CharSelectButton', 'CharFightButton', 30000, 0.03);
    // The first fight of this store opens under the card naming the controls.
    await game.step('CharFightButton', 'FightHint', 60000, 0.03);
    await game.screenshot('hint.png');
    await game.tap('FightHint');
    assert.equal(await game.centre('FightHint'), null, 'the card stayed up after a tap');
    assert.equal(await game.stored('fightHintSeen'), 1, 'the card was not saved as seen');
    await game.page.waitForTimeout(1500);
    await game.screenshot('fight.png');

    const result = await fightWithTouches(game, 240000);
    // Every landed blow buzzes the phone: a short buzz for a punch, longer for bigger blows.
    const buzzes = await game.page.evaluate(() => window.emberVibrations);
    assert.ok(buzzes.length > 0, 'no blow of the fight vibrated the phone');
    assert.ok(buzzes.every((ms) => ms >= 10 && ms <= 1000), `odd vibration lengths ${buzzes}`);
    await game.page.waitForTimeout(1500);  // the award counts up
    if (await game.centre('AdClose')) await game.tap('AdClose');
    await game.screenshot('result.png');
    const coins = await game.stored('coins');
    if (result.includes('Win')) assert.ok(coins > 0, 'a win pays coins');
    await game.step(await game.waitFor(backFromResult), 'VersusButton', 60000);

    // Saves reach the browser's storage within a second of being made.
    await game.page.waitForTimeout(1200);
    await game.reload();
    await game.waitFor('VersusButton');
    assert.equal(await game.stored('coins'), coins, 'coins survive the reload');
    assert.equal(await game.stored('sound'), sound, 'the sound switch survives the reload');
    assert.equal(await game.stored('ratePopupLaunches'), launches + 1, 'the launch count goes on');
    await game.screenshot('menu-after-reload.png');
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('backs the canvas at the device pixel ratio, but with no more pixels than the picture has', async () => {
    // viewport, device pixel ratio, canvas backing store
    const cases = [
      [[844, 390], 1, [844, 390]],  // the picture is smaller than 1280x720: the device's ratio
      [[844, 390], 2, [1558, 720]],  // the picture reaches 1280x720 pixels before the ratio
      [[844, 390], 3, [1558, 720]],
      [[390, 844], 2, [780, 1688]],  // upright, the picture is 780 pixels wide
      [[1600, 900], 2, [1600, 900]],  // never fewer canvas pixels than CSS pixels
    ];
    for (const [[width, height], scale, backing] of cases) {
      const context = await session.browser.newContext({ ...phone, viewport: { width, height }, deviceScaleFactor: scale });
      // A busy test machine must not make the page trade pixels for speed here.
      await context.addInitScript(() => { window.emberKeepDetail = true; });
      const game = await Game.open(context, session.url);
      await game.waitFor('VersusButton');
      const seen = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepEqual(seen, backing, `${width}x${height} at ratio ${scale}`);
      // Taps still land where the buttons are drawn.
      await game.step('SettingsButton', ['SoundOnBtn', 'SoundOffBtn']);
      await context.close();
    }
  });

  test('a device too slow for the pixels it backs steps down to one canvas pixel per CSS pixel', async () => {
    const context = await session.browser.newContext({ ...phone, deviceScaleFactor: 3 });
    const game = await Game.open(context, session.url);
    await game.waitFor('VersusButton');
    const backing = () => game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(await backing(), [1558, 720]);
    // Every frame made 30 ms longer: about 30 frames a second on any machine.
    await game.page.evaluate(() => {
      window.slowFrames = true;
      requestAnimationFrame(function spin() {
        if (!window.slowFrames) return;
        for (const start = performance.now(); performance.now() - start < 30;);
        requestAnimationFrame(spin);
      });
    });
    const steps = [];
    const end = Date.now() + 60000;
    for (let seen = await backing(); seen[0] > 844 && Date.now() < end; seen = await backing()) {
      if (seen[0] !== steps.at(-1)?.[0]) steps.push(seen);
      await game.page.waitForTimeout(250);
    }
    await game.page.evaluate(() => { window.slowFrames = false; });
    assert.deepEqual(await backing(), [844, 390], `stopped at ${JSON.stringify(steps)}`);
    assert.ok(steps.length >= 2, 'it steps down, not straight to the floor');
    // The picture is still whole and taps still land on its buttons.
    await game.step('SettingsButton', ['SoundOnBtn', 'SoundOffBtn']);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('without persistent storage it plays from memory and says so once', async () => {
    const context = await session.browser.newContext(phone);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    const game = await Game.open(context, session.url);
    await game.waitFor('VersusButton');
    assert.match(await game.page.textContent('#notice'), /cannot be saved/);
    assert.equal(await game.page.isVisible('#notice'), true);
    // Writes still work in memory.
    const soundSwitch = await game.step('SettingsButton', ['SoundOnBtn', 'SoundOffBtn']);
    const soundBefore = await game.stored('sound');
    await game.tap(soundSwitch);
    assert.notEqual(await game.stored('sound'), soundBefore);
    assert.deepEqual(game.errors, []);
    await context.close();
  });

  test('starts from its code however the server labels it, and says why when the code is missing', async () => {
    // what the server does to the code, downloads of it, outcome
    const cases = [
      ['serves it as application/wasm', null, 1, 'starts'],
      ['calls it plain bytes', { contentType: 'application/octet-stream' }, 2, 'starts'],
      ['has lost it', { status: 404 }, 2, 'HTTP 404'],
    ];
    for (const [server, answer, downloads, outcome] of cases) {
      const context = await session.browser.newContext(phone);
      const page = await context.newPage();
      const errors = [];
      let fetched = 0;
      page.on('pageerror', (e) => errors.push(e.message));
      page.on('request', (r) => { if (r.url().endsWith('/ember-duel.wasm')) fetched++; });
      if (answer) {
        await context.route('**/ember-duel.wasm', async (route) => {
          if (answer.status) return route.fulfill({ status: answer.status, body: 'gone' });
          const response = await route.fetch();
          return route.fulfill({ response, headers: { ...response.headers(), 'content-type': answer.contentType } });
        });
      }
      await page.goto(session.url);
      if (outcome === 'starts') {
        await page.waitForFunction(() => window.Module && Module.emberFirstFrameAt, null, { timeout: 60000 });
        assert.equal(await page.$eval('#bar > div', (bar) => bar.style.width), '100%', `${server}: the loading bar`);
      } else {
        await page.waitForFunction(() => /could not load/.test(document.getElementById('status').textContent), null, { timeout: 30000 });
        assert.match(await page.textContent('#notice'), new RegExp(outcome), server);
        assert.equal(await page.evaluate(() => Boolean(Module.emberFirstFrameAt)), false, `${server}: a frame`);
      }
      assert.equal(fetched, downloads, `${server}: downloads of the code`);
      assert.deepEqual(errors, [], server);
      await context.close();
    }
  });

  test('says so when the rest of its code cannot be had, and keeps the loading scene up', async () => {
    // It draws on until something it does now and then needs the rest (the list of functions
    // covers some seconds of it); then it stops there, under the notice, without a page error.
    const context = await session.browser.newContext(phone);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await context.route('**/ember-duel.rest.wasm*', (route) => route.fulfill({ status: 404, body: 'gone' }));
    await page.goto(session.url);
    const split = await page.evaluate(() => Boolean(document.querySelector('meta[name="ember-code-rest"]')));
    if (split) {
      await page.waitForFunction(() => /could not load/.test(document.getElementById('notice').textContent), null, { timeout: 30000 });
      assert.match(await page.textContent('#notice'), /HTTP 404.*Reload the page/);
      const frames = await page.evaluate(() => Module._ember_frame_count());
      await page.waitForTimeout(1000);
      assert.ok((await page.evaluate(() => Module._ember_frame_count())) > frames, 'the loading scene stopped');
      await page.waitForTimeout(8000);  // past the time other notices stay up
      assert.equal(await page.isVisible('#notice'), true, 'the notice went while the game cannot go on');
      assert.equal(await page.evaluate(() => UTF8ToString(Module._ember_scene())), 'LoadingScene');
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('held upright it asks to be turned and still letterboxes the picture', async () => {
    const context = await session.browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
    const game = await Game.open(context, session.url);
    await game.waitFor('VersusButton');
    assert.equal(await game.page.isVisible('#rotate'), true);
    const at = await game.centre('VersusButton');
    assert.ok(at.x > 0 && at.x < 390 && at.y > 0 && at.y < 844, 'the menu lies inside the page');
    await game.screenshot('portrait.png');
    await context.close();
  });

  test('sound starts with the first touch', async () => {
    const context = await session.browser.newContext(phone);
    const game = await Game.open(context, session.url);
    await game.waitFor('VersusButton');
    // Headless Chromium lets sound start on its own; a phone does not, so start from there.
    await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
    await game.page.waitForTimeout(200);
    assert.equal(await game.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    await game.tap('SettingsButton');
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
    await context.close();
  });
});
