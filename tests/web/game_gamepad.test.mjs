// SPDX-License-Identifier: MIT
// A gamepad in Chromium (a synthetic one through the Gamepad API): the D-pad moves the cursor, A plays the move,
// Start opens the menu and B closes it, as the keys do in the driver's game; nothing is read while no pad is there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, settle } from './harness.mjs';
import { skip, headless, withPage, assertSame } from './game_fixture.mjs';

// The page's Gamepad API answers with one pad of the standard mapping that the test presses.
const kSyntheticPad = () => {
  const pad = { index: 0, id: 'synthetic pad', connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  let plugged = false;
  navigator.getGamepads = () => [plugged ? pad : null];
  window.__pad = {
    plug(on) {
      plugged = on;
      pad.connected = on;
      const e = new Event(on ? 'gamepadconnected' : 'gamepaddisconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    },
    set(button, down) { pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 }; },
    stick(x, y) { pad.axes[0] = x; pad.axes[1] = y; },
  };
};

const kA = 0, kB = 1, kStart = 9, kRight = 15, kDown = 13;

async function press(page, button) {
  await page.evaluate((b) => window.__pad.set(b, true), button);
  await page.waitForTimeout(120);
  await page.evaluate((b) => window.__pad.set(b, false), button);
  await page.waitForTimeout(120);
}

test('the D-pad and the stick move the cursor, A plays the move, Start opens the menu and B closes it', { skip }, async () => {
  const want = headless('wait 300\nkey Right\nkey Right\nkey Down\nwait 200\nshot cursor\nkey Return\nwait 1500\nshot moved\n'
    + 'key F10\nwait 300\nshot menu\nkey Escape\nwait 300\nshot closed\n');
  await withPage(async ({ page, problems, browser }) => {
    await page.evaluate(() => window.__pad.plug(true));
    await press(page, kRight);
    await press(page, kRight);
    await page.evaluate(() => window.__pad.stick(0, 0.9));
    await page.waitForTimeout(120);
    await page.evaluate(() => window.__pad.stick(0, 0));
    await settle(page);
    assertSame(await canvasPixels(page), want.cursor, 'the cursor moved by the D-pad and the stick');
    await press(page, kA);
    await page.waitForTimeout(1500);
    await settle(page);
    assertSame(await canvasPixels(page), want.moved, 'the move A played');
    await press(page, kStart);
    await settle(page);
    assertSame(await canvasPixels(page), want.menu, 'the menu Start opened');
    await press(page, kB);
    await settle(page);
    assertSame(await canvasPixels(page), want.closed, 'the menu B closed');
    assert.deepEqual(problems, []);
  }, {}, { init: kSyntheticPad });
});

test('the page reads a gamepad only while one is connected', { skip }, async () => {
  await withPage(async ({ page }) => {
    const frames = () => page.evaluate(() => window.__zellikFrames);
    const idle = await frames();
    await page.waitForTimeout(500);
    assert.equal(await frames(), idle, 'no pad: no frame asked for');
    await page.evaluate(() => window.__pad.plug(true));
    await page.waitForTimeout(500);
    assert.ok((await frames()) > idle + 5, 'a pad: read every frame');
    await page.evaluate(() => window.__pad.plug(false));
    await page.waitForTimeout(200);
    const after = await frames();
    await page.waitForTimeout(500);
    assert.equal(await frames(), after, 'the pad gone: reading stops');
  }, {}, { init: kSyntheticPad });
});
