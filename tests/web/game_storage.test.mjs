// SPDX-License-Identifier: MIT
// The browser's copies of the game's files: a damaged stored table is dropped, storage that refuses is said once,
// and a tab the browser kills keeps its last rest.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, tap, settle, waitFirstFrame, open } from './harness.mjs';
import { skip, kGameMenu, kRecordsItem, kExitItem, cellCentre, headless, withPage, assertSame } from './game_fixture.mjs';

test('a stored best-results table that is not 190 bytes is dropped and the delivered one shown', { skip }, async () => {
  const want = headless(`wait 300\ntap ${kGameMenu.join(' ')}\nwait 200\ntap ${kRecordsItem.join(' ')}\nwait 500\nshot table\n`);
  const cases = { empty: '', short: Buffer.alloc(10, 65).toString('base64'), long: Buffer.alloc(200, 65).toString('base64'),
    'not base64': '%%%' };
  for (const [what, text] of Object.entries(cases)) {
    await withPage(async ({ page, problems }) => {
      await tap(page, ...kGameMenu);
      await settle(page);
      await tap(page, ...kRecordsItem);
      await settle(page);
      assertSame(await canvasPixels(page), want.table, `${what}: the delivered table`);
      assert.equal(await page.evaluate(() => localStorage.getItem('zellik/score.scr')), null, `${what}: the stored copy is gone`);
      assert.deepEqual(problems, []);
    }, { 'zellik/score.scr': text });
  }
});

// Fills the origin's localStorage until it takes not one more character; the kept game goes first, as a
// value replaced by one of its own size would need no more room.
async function fillStorage(page) {
  await page.evaluate(() => {
    localStorage.removeItem('zellik/lastg.sav');
    let i = 0;
    for (let size = 1 << 20; size >= 1; size = Math.floor(size / 2)) {
      const chunk = 'x'.repeat(size);
      try {
        for (;;) localStorage.setItem('fill' + i++, chunk);
      } catch (e) {}
    }
  });
}

const kDisabled = () => Object.defineProperty(window, 'localStorage', {
  get() { throw new DOMException('The storage is disabled.', 'SecurityError'); },
});

test('storage that refuses (full or disabled) is told once, the game plays on and warns once', { skip }, async () => {
  for (const what of ['full', 'disabled']) {
    await withPage(async ({ page, problems, messages, browser }) => {
      // The first page leaves before the storage refuses, so only the new page's words count.
      await tap(page, ...kGameMenu);
      await settle(page);
      await tap(page, ...kExitItem);
      await page.waitForSelector('#again', { state: 'visible' });
      if (what === 'full') await fillStorage(page);
      else await browser.context.addInitScript(kDisabled);
      const before = messages.length;
      await page.reload();
      await waitFirstFrame(page);
      await settle(page);
      for (const cell of [[0, 2], [3, 3]]) {
        await tap(page, ...cellCentre(...cell));
        await settle(page);
      }
      await tap(page, ...kGameMenu);
      await settle(page);
      await tap(page, ...kExitItem);
      await page.waitForSelector('#again', { state: 'visible' });
      assert.equal(await page.locator('#notice').isVisible(), true, `${what}: the player is told`);
      assert.equal(await page.locator('#notice').textContent(), await page.evaluate(() => ZellikPage.line('storage')));
      const warnings = messages.slice(before).filter((m) => m.startsWith('zellik:'));
      assert.equal(warnings.length, 1, `${what}: one warning: ${warnings.join(' | ')}`);
      assert.deepEqual(problems, []);
    });
  }
});

// The saved game as the page's own files hold it now, in base64, or null (an expression the page evaluates).
const kSaveInFiles = `(() => {
  try {
    return btoa(String.fromCharCode(...FS.readFile('/zellik/lastg.sav')));
  } catch (e) {
    return null;
  }
})()`;

test('a tab the browser kills keeps the board of its last rest', { skip }, async () => {
  await withPage(async ({ page, server, browser }) => {
    const start = await page.evaluate(kSaveInFiles);
    await tap(page, ...cellCentre(0, 2));
    await settle(page);
    const moved = await canvasPixels(page);
    // The rest's save is written by the game itself; only then is there something the copy must have kept.
    await page.waitForFunction(`${kSaveInFiles} !== null && ${kSaveInFiles} !== ${JSON.stringify(start)}`, null,
      { timeout: 30000, polling: 50 });
    const save = await page.evaluate(kSaveInFiles);

    // The renderer dies with no pagehide, no unload: nothing after the write can copy it any more.
    const cdp = await browser.context.newCDPSession(page);
    const crashed = page.waitForEvent('crash', { timeout: 60000 });
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    await browser.context.newPage();
    await page.close();

    const again = await open(browser.context, server.url);
    await waitFirstFrame(again.page, 120000);
    await settle(again.page, 400, 60000);
    assert.equal(await again.page.evaluate(() => localStorage.getItem('zellik/lastg.sav')), save, 'the stored save');
    assertSame(await canvasPixels(again.page), moved, 'the board after the kill');
    assert.deepEqual(again.problems, []);
  });
});
