// SPDX-License-Identifier: MIT
// Dialogs in Chromium: the best results from the menu, and a record named with the keyboard, as in the driver's game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, tap, rgbaToRgb, compare, settle, waitFirstFrame } from './harness.mjs';
import { skip, cellCentre, kGameMenu, kRecordsItem, kExitItem, headless, withPage, assertSame, lastMoveSave } from './game_fixture.mjs';

test('the game menu opens the best results as on the desktop', { skip }, async () => {
  const want = headless(`wait 300\ntap ${kGameMenu.join(' ')}\nwait 200\nshot menu\ntap ${kRecordsItem.join(' ')}\nwait 500\nshot table\n`);
  await withPage(async ({ page, problems }) => {
    await tap(page, ...kGameMenu);
    await settle(page);
    assertSame(await canvasPixels(page), want.menu, 'the open menu');
    await tap(page, ...kRecordsItem);
    await settle(page);
    assertSame(await canvasPixels(page), want.table, 'the best-results dialog');
    assert.deepEqual(problems, []);
  });
});

test('a record at the end of a game is named with the keyboard and kept, as on the desktop', { skip }, async () => {
  const save = lastMoveSave(5500);
  const [x, y] = cellCentre(1, 1);
  const want = headless(`wait 300\ntap ${x} ${y}\nwait 1200\nshot over\ntext Bob\nwait 100\nshot named\nkey Return\nwait 300\nshot table\n`,
    { 'lastg.sav': save });
  await withPage(async ({ page, problems }) => {
    await tap(page, x, y);
    await page.waitForTimeout(1200);
    await settle(page);
    assertSame(await canvasPixels(page), want.over, 'the record dialog');
    await page.keyboard.type('Bob');
    await settle(page);
    assertSame(await canvasPixels(page), want.named, 'the typed name');
    await page.keyboard.press('Enter');
    await settle(page);
    assertSame(await canvasPixels(page), want.table, 'the table with the new record');
    const scores = await page.evaluate(() => atob(localStorage.getItem('zellik/score.scr') || ''));
    assert.equal(scores.slice(0, 3), 'Bob', 'the table is kept in the browser with the record first');
    assert.deepEqual(problems, []);
  }, { 'zellik/lastg.sav': save.toString('base64') });
});

test('the help menu opens the rules and the about dialog, and Escape closes them, as on the desktop', { skip }, async () => {
  const help = [60, 306], rules = [70, 263], about = [80, 284];
  const want = headless(`wait 300\ntap ${help.join(' ')}\nwait 200\ntap ${rules.join(' ')}\nwait 300\nshot rules\nkey Escape\nwait 200\n`
    + `tap ${help.join(' ')}\nwait 200\ntap ${about.join(' ')}\nwait 300\nshot about\nkey Escape\nwait 200\nshot back\n`);
  await withPage(async ({ page, problems }) => {
    for (const [item, name] of [[rules, 'rules'], [about, 'about']]) {
      await tap(page, ...help);
      await settle(page);
      await tap(page, ...item);
      await settle(page);
      assertSame(await canvasPixels(page), want[name], `the ${name} dialog`);
      await page.keyboard.press('Escape');
      await settle(page);
    }
    assertSame(await canvasPixels(page), want.back, 'the game screen again');
    assert.deepEqual(problems, []);
  });
});

test('a name half typed in the record dialog is kept as typed when the page is reloaded', { skip }, async () => {
  const save = lastMoveSave(5500);
  await withPage(async ({ page, problems }) => {
    await tap(page, ...cellCentre(1, 1));
    await page.waitForTimeout(1200);
    await settle(page);
    await page.keyboard.type('Bo');
    await settle(page);
    await page.reload();
    await waitFirstFrame(page);
    const scores = await page.evaluate(() => atob(localStorage.getItem('zellik/score.scr') || ''));
    assert.equal(scores.slice(0, 3), 'Bo\0', 'the record is kept under the typed name');
    assert.deepEqual(problems, []);
  }, { 'zellik/lastg.sav': save.toString('base64') });
});
