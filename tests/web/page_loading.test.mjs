// SPDX-License-Identifier: MIT
// Loading the page: progress while the files come, a clear line in the page's language when the game cannot start,
// and one tab at a time playing, the other offered to take the game over.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, open, waitFirstFrame, settle, canvasPixels, tap } from './harness.mjs';
import { skip, site, cellCentre, assertSame } from './game_fixture.mjs';

async function withServer(options, body, initScript) {
  const server = await serve(site, options);
  const browser = await launch();
  try {
    if (initScript) await browser.context.addInitScript(initScript);
    await body(await open(browser.context, server.url), server, browser);
  } finally {
    await browser.close();
    await server.close();
  }
}

test('while the big files come the page shows how far it is, and the progress goes when the game shows', { skip }, async () => {
  await withServer({ slow: { '/zellik.data': 1500 } }, async ({ page, problems }) => {
    await page.waitForFunction(() => document.getElementById('progress').value > 0, null, { polling: 50 });
    const during = await page.evaluate(() => {
      const bar = document.getElementById('progress');
      return { shown: !document.getElementById('loading').hidden, value: bar.value, max: bar.max,
        text: document.getElementById('status').textContent, wanted: ZellikPage.line('loading') };
    });
    assert.ok(during.shown, 'the progress shows');
    assert.ok(during.value > 0 && during.value < during.max, `part of the files: ${during.value} of ${during.max}`);
    assert.equal(during.text, during.wanted);
    await waitFirstFrame(page);
    assert.equal(await page.locator('#loading').isVisible(), false, 'the progress is gone');
    assert.deepEqual(problems, []);
  });
});

test('a missing file or no WebAssembly: the page says in its language that the game cannot start', { skip }, async () => {
  const cases = [
    { what: 'zellik.data missing', options: { missing: ['/zellik.data'] }, line: ['missing', 'zellik.data'] },
    { what: 'zellik.wasm missing', options: { missing: ['/zellik.wasm'] }, line: ['missing', 'zellik.wasm'] },
    { what: 'zellik.js missing', options: { missing: ['/zellik.js'] }, line: ['missing', 'zellik.js'] },
    { what: 'no WebAssembly', options: {}, line: ['noWasm'], init: () => { delete window.WebAssembly; } },
  ];
  for (const c of cases) {
    await withServer(c.options, async ({ page }) => {
      await page.waitForFunction(() => document.getElementById('loading').dataset.failed, null, { polling: 50 });
      const shown = await page.evaluate((line) => ({ text: document.getElementById('status').textContent,
        wanted: ZellikPage.line(...line), visible: !document.getElementById('loading').hidden }), c.line);
      assert.ok(shown.visible, c.what);
      assert.equal(shown.text, shown.wanted, c.what);
      assert.match(shown.text, /^Игра не может начаться/, `${c.what}: in the page's language`);
    }, c.init);
  }
});

test('a second tab says the game runs elsewhere and can take it over, with the board as the first left it', { skip }, async () => {
  await withServer({}, async ({ page, problems }, server, browser) => {
    await waitFirstFrame(page);
    await settle(page);
    await tap(page, ...cellCentre(0, 2));
    await settle(page);
    const board = await canvasPixels(page);

    const second = await browser.context.newPage();
    await second.goto(server.url);
    await second.waitForSelector('#busy', { state: 'visible' });
    assert.equal(await second.locator('#busy p').textContent(), 'Zellik is already running.');
    assert.equal(await page.locator('#screen').isVisible(), true, 'the first tab plays on');

    await second.click('#here');
    await page.waitForSelector('#again', { state: 'visible' });
    await waitFirstFrame(second);
    await settle(second);
    assertSame(await canvasPixels(second), board, 'the game in the second tab');
    assert.deepEqual(problems, []);
  });
});
