// SPDX-License-Identifier: MIT
// Moves in Chromium: a tap moves a tile as the driver's game does, and the board survives a reload and a way out and back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, tap, rgbaToRgb, compare, settle, waitFirstFrame } from './harness.mjs';
import { skip, cellCentre, kGameMenu, kRecordsItem, kExitItem, headless, withPage, assertSame, lastMoveSave } from './game_fixture.mjs';

test('a tap moves a tile as the desktop game does, and a reload brings the board back', { skip }, async () => {
  const [x, y] = cellCentre(0, 2);
  const want = headless(`wait 300\ntap ${x} ${y}\nwait 1500\nshot moved\n`);
  await withPage(async ({ page, problems }) => {
    const before = await canvasPixels(page);
    await tap(page, x, y);
    await settle(page);
    const moved = await canvasPixels(page);
    assert.notEqual(compare(moved, before).count, 0, 'the tap changed the screen');
    assertSame(moved, want.moved, 'after the move');

    const sounds = (want.trace.match(/ sound /g) || []).length;
    assert.equal(await page.evaluate(() => Module.zellikStats.sounds), sounds, 'the move\'s sound cues played');

    await page.reload();
    await waitFirstFrame(page);
    await settle(page);
    assertSame(await canvasPixels(page), moved, 'after the reload');
    assert.deepEqual(problems, []);
  });
});

test('leaving through the menu keeps the game, shows a way back, and the way back restores it', { skip }, async () => {
  await withPage(async ({ page, problems }) => {
    const [x, y] = cellCentre(0, 2);
    await tap(page, x, y);
    await settle(page);
    const moved = await canvasPixels(page);
    await tap(page, ...kGameMenu);
    await settle(page);
    await tap(page, ...kExitItem);
    await page.waitForSelector('#again', { state: 'visible' });
    assert.equal(await page.locator('#screen').isVisible(), false);
    assert.equal(await page.evaluate(() => atob(localStorage.getItem('zellik/lastg.sav') || '').length), 156);
    await page.click('#again');
    await waitFirstFrame(page);
    await settle(page);
    assertSame(await canvasPixels(page), moved, 'the game started again');
    assert.deepEqual(problems, []);
  });
});
