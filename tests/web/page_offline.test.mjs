// SPDX-License-Identifier: MIT
// The installable page: Chromium finds nothing missing to install it, after one visit it starts and plays with the
// server stopped, and a new version served replaces the old one whole at the next start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, open, waitFirstFrame, settle, canvasPixels, tap, compare } from './harness.mjs';
import { skip, site, cellCentre } from './game_fixture.mjs';

// Waits until the page's service worker has kept the files and serves the page.
const whenKept = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { polling: 100, timeout: 20000 });

test('Chromium reports nothing that keeps the page from being installed', { skip }, async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const { page, problems } = await open(browser.context, server.url);
    await waitFirstFrame(page);
    await whenKept(page);
    const cdp = await browser.context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await (await page.request.get(server.url + 'manifest.webmanifest')).json();
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.deepEqual(manifest.icons.map((i) => [i.sizes, i.purpose]), [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('after one visit the page starts and plays with the server stopped', { skip }, async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const { page } = await open(browser.context, server.url);
    await waitFirstFrame(page);
    await whenKept(page);
    await server.close();
    await page.reload();
    await waitFirstFrame(page);
    await settle(page);
    const before = await canvasPixels(page);
    await tap(page, ...cellCentre(0, 2));
    await settle(page);
    assert.notEqual(compare(await canvasPixels(page), before).count, 0, 'the tap moved a tile');
  } finally {
    await browser.close();
  }
});

test('a new version served replaces the old one whole at the next start', { skip }, async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zellik-site-'));
  fs.cpSync(site, copy, { recursive: true });
  const server = await serve(copy);
  const browser = await launch();
  // What the page was made of: its page and its style, by their version marks.
  const marks = (page) => page.evaluate(async () => [document.querySelector('meta[name=version]')?.content || 'old',
    (await (await fetch('page.css')).text()).includes('new version') ? 'new' : 'old']);
  try {
    const first = await open(browser.context, server.url);
    await waitFirstFrame(first.page);
    await whenKept(first.page);

    // A new build: other files, so another version in the worker.
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="version" content="new">'));
    fs.appendFileSync(path.join(copy, 'page.css'), '/* new version */\n');
    const worker = path.join(copy, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const kVersion = '[^']*'/, "const kVersion = 'next'"));

    // The next visit while the old version is at work is the old version, whole; the new one arrives meanwhile.
    await first.page.reload();
    await waitFirstFrame(first.page);
    assert.deepEqual(await marks(first.page), ['old', 'old']);
    for (let tries = 0; !(await first.page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting)); ++tries) {
      assert.ok(tries < 200, 'the new version arrives');
      await first.page.waitForTimeout(100);
    }
    await first.page.close();
    // The old version gives way once no page of it is open; that takes the browser a moment.
    await new Promise((r) => setTimeout(r, 2000));

    // The next start is the new version, whole.
    const again = await browser.context.newPage();
    await again.goto(server.url);
    await waitFirstFrame(again);
    assert.deepEqual(await marks(again), ['new', 'new']);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
