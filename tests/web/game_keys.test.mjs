// SPDX-License-Identifier: MIT
// Keys in Chromium: only keys that make a character are typed, the browser keeps the keys the game does not use,
// and the page after leaving takes its own keys.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { tap, settle, waitFirstFrame } from './harness.mjs';
import { skip, cellCentre, kGameMenu, kExitItem, withPage, lastMoveSave } from './game_fixture.mjs';

// Records, after the page's own handler, whether each key press was kept from the browser. (Headless Chromium
// does not act on the keys of the browser's window, such as F5, however they are left.)
const watchKeys = (page) => page.evaluate(() => {
  window.__keys = [];
  window.addEventListener('keydown', (e) => window.__keys.push([e.key, e.ctrlKey, e.shiftKey, e.defaultPrevented]));
});

test('the browser keeps its own keys and the keys the game does not use, the game keeps its own', { skip }, async () => {
  await withPage(async ({ page, problems }) => {
    await watchKeys(page);
    const browser = ['F2', 'F5', 'F12', 'Tab', 'Control+KeyL', 'Control+KeyF', 'Control+KeyP', 'Control+KeyS',
      'Control+KeyD', 'Control+KeyH', 'Control+KeyJ', 'Control+KeyU', 'Control+KeyR', 'Control+Shift+KeyR',
      'Control+Shift+KeyI', 'Alt+KeyD'];
    const game = ['ArrowRight', 'ArrowDown', 'Escape', 'F1', 'KeyH', 'Shift+KeyA', 'Control+KeyN'];
    for (const key of [...browser, ...game]) {
      await page.evaluate(() => { window.__keys.length = 0; });
      await page.keyboard.press(key);
      const seen = await page.evaluate(() => window.__keys.slice());
      assert.ok(seen.length >= 1, `${key} reached the page`);
      assert.equal(seen[seen.length - 1][3], game.includes(key), `${key} is kept from the browser: ${game.includes(key)}`);
      if (key === 'F1') {
        await settle(page);
        await page.keyboard.press('Escape');
        await settle(page);
      }
    }
    assert.deepEqual(problems, []);
  });
});

test('a record name takes the typed characters only, never the names of F-keys', { skip }, async () => {
  const save = lastMoveSave(5500);
  await withPage(async ({ page, problems }) => {
    await tap(page, ...cellCentre(1, 1));
    await page.waitForTimeout(1200);
    await settle(page);
    for (const key of ['KeyA', 'KeyN', 'F2', 'F9', 'F3', 'KeyN', 'Insert', 'PageDown', 'Digit1'])
      await page.keyboard.press(key);
    await page.keyboard.press('Enter');
    await settle(page);
    const scores = await page.evaluate(() => atob(localStorage.getItem('zellik/score.scr') || ''));
    assert.equal(scores.slice(0, scores.indexOf('\0')), 'ann1');
    assert.deepEqual(problems, []);
  }, { 'zellik/lastg.sav': save.toString('base64') });
});

test('after leaving, Enter and Space on "Играть снова" start the game again', { skip }, async () => {
  for (const key of ['Enter', 'Space']) {
    await withPage(async ({ page, problems }) => {
      await tap(page, ...kGameMenu);
      await settle(page);
      await tap(page, ...kExitItem);
      await page.waitForSelector('#again', { state: 'visible' });
      await Promise.all([page.waitForNavigation(), page.keyboard.press(key)]);
      await waitFirstFrame(page);
      assert.equal(await page.locator('#again').isVisible(), false, `${key}: the game is back`);
      assert.deepEqual(problems, []);
    });
  }
});
