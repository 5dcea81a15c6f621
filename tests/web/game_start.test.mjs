// SPDX-License-Identifier: MIT
// The game's page in Chromium: its first frame is the headless driver's, and it is idle while nothing moves.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, tap, rgbaToRgb, compare, settle, waitFirstFrame } from './harness.mjs';
import { skip, cellCentre, kGameMenu, kRecordsItem, kExitItem, headless, withPage, assertSame, lastMoveSave } from './game_fixture.mjs';

test('the page loads its own files only, with no console error, and its first frame is the driver\'s first shot', { skip }, async () => {
  const want = headless('shot first\n');
  await withPage(async ({ page, problems, server }) => {
    const first = rgbaToRgb(await page.evaluate(() => Module.zellikFirstFrame()));
    assertSame(first, want.first, 'first frame', { hint: true });
    assert.equal(await page.title(), 'Zellik');
    assert.equal(await page.evaluate(() => document.compatMode), 'CSS1Compat', 'the page is in standards mode');
    assert.deepEqual(problems, []);
    const own = new Set(['/', '/page.css', '/page_texts.js', '/page.js', '/zellik.js', '/zellik.wasm', '/zellik.data', '/zellik.png', '/sw.js', '/manifest.webmanifest', '/icons/zellik-192.png', '/icons/zellik-512.png',
      '/icons/zellik-maskable-512.png']);
    assert.deepEqual(server.asked.filter((p) => !own.has(p)), []);
    const ms = await page.evaluate(() => Module.zellikStats.firstFrameMs);
    console.log(`first frame ${ms.toFixed(0)} ms after navigation`);
  });
});

test('the page does nothing while nothing moves', { skip }, async () => {
  await withPage(async ({ page }) => {
    const before = await page.evaluate(() => ({ ...Module.zellikStats, frames: window.__zellikFrames }));
    await page.waitForTimeout(2000);
    const after = await page.evaluate(() => ({ ...Module.zellikStats, frames: window.__zellikFrames }));
    assert.equal(after.frames, before.frames, 'no animation frame was asked for');
    assert.equal(after.wakes, before.wakes, 'the program was not woken');
    assert.equal(after.presents, before.presents, 'nothing was drawn');
  });
});

test('after ten idle seconds the hint button shows in the command bar, as on the desktop', { skip }, async () => {
  const want = headless('wait 11000\nshot hint\n');
  await withPage(async ({ page, problems }) => {
    const bar = (rgb) => rgb.subarray(294 * 240 * 3);
    const before = await canvasPixels(page);
    // The game's clock starts a little after navigation, so eleven seconds of the page are over ten of the game.
    await page.waitForFunction(() => performance.now() > 11000, null, { timeout: 20000, polling: 500 });
    const after = await canvasPixels(page);
    assert.notEqual(compare(bar(after), bar(before)).count, 0, 'the command bar changed');
    assertSame(after, want.hint, 'the screen with the hint button', { hint: true });
    assert.deepEqual(problems, []);
  });
});
