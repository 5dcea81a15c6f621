// The game in a real Chromium: the page's first frame and moves match the headless driver pixel for pixel, the
// board survives a reload, the menu opens the best results, the page is idle while nothing moves.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, open, waitFirstFrame, settle, canvasPixels, tap, readPng, rgbaToRgb, compare } from './harness.mjs';

const site = process.env.ZELLIK_WEB_SITE;
const driver = process.env.ZELLIK_HEADLESS;
const assets = process.env.ZELLIK_ASSETS;
const skip = !site || !driver || !assets;

// Cell (row, col) of the board has its top-left corner at (27 + 32 col, 44 + 32 row).
const cellCentre = (row, col) => [27 + 32 * col + 16, 44 + 32 * row + 16];
const kGameMenu = [20, 306];
const kRecordsItem = [60, 263];
const kExitItem = [40, 284];

// Runs the headless driver on a fresh program folder (with `files` added to it); returns the named shots as
// RGB and the trace.
function headless(script, files = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zellik-web-ref-'));
  try {
    const program = path.join(dir, 'program');
    const shots = path.join(dir, 'shots');
    fs.mkdirSync(program);
    fs.mkdirSync(shots);
    for (const f of fs.readdirSync(assets))
      if (!f.endsWith('.txt')) fs.copyFileSync(path.join(assets, f), path.join(program, f));
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(program, name), bytes);
    fs.writeFileSync(path.join(dir, 'script.txt'), script);
    execFileSync(driver, ['--program-dir', program, '--script', path.join(dir, 'script.txt'), '--shots', shots,
      '--trace', path.join(dir, 'trace.txt')]);
    const out = { trace: fs.readFileSync(path.join(dir, 'trace.txt'), 'utf8') };
    for (const f of fs.readdirSync(shots)) out[path.basename(f, '.png')] = readPng(path.join(shots, f)).rgb;
    return out;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// `stored` is put into the page's localStorage before the page's own scripts run.
async function withPage(body, stored = {}) {
  const server = await serve(site);
  const browser = await launch();
  try {
    if (Object.keys(stored).length)
      await browser.context.addInitScript((items) => {
        for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v);
      }, stored);
    const opened = await open(browser.context, server.url);
    await waitFirstFrame(opened.page);
    await settle(opened.page);
    await body({ ...opened, server, browser });
  } finally {
    await browser.close();
    await server.close();
  }
}

function assertSame(got, want, what) {
  const d = compare(got, want);
  assert.equal(d.count, 0, `${what}: ${d.count} pixels differ (by up to ${d.worst}) in ${JSON.stringify(d.box)}`);
}

test('the page loads its own files only, with no console error, and its first frame is the driver\'s first shot', { skip }, async () => {
  const want = headless('shot first\n');
  await withPage(async ({ page, problems, server }) => {
    const first = rgbaToRgb(await page.evaluate(() => Module.zellikFirstFrame()));
    assertSame(first, want.first, 'first frame');
    const title = await page.title();
    assert.equal(title, 'Zellik');
    assert.deepEqual(problems, []);
    const own = new Set(['/', '/page.css', '/page.js', '/zellik.js', '/zellik.wasm', '/zellik.data', '/zellik.png']);
    assert.deepEqual(server.asked.filter((p) => !own.has(p)), []);
    const ms = await page.evaluate(() => Module.zellikStats.firstFrameMs);
    console.log(`first frame ${ms.toFixed(0)} ms after navigation`);
  });
});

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

test('the page does nothing while nothing moves', { skip }, async () => {
  await withPage(async ({ page }) => {
    const before = await page.evaluate(() => ({ ...Module.zellikStats, frames: window.__zellikFrames }));
    await page.waitForTimeout(2000);
    const after = await page.evaluate(() => ({ ...Module.zellikStats, frames: window.__zellikFrames }));
    assert.equal(after.frames, 0, 'no animation frame was asked for');
    assert.equal(after.wakes, before.wakes, 'the program was not woken');
    assert.equal(after.presents, before.presents, 'nothing was drawn');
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

// A full board without equal neighbours, (r*3 + c) mod 8 + 1: the tile at (1, 1) swaps with (0, 0) without a
// match, the refill finds no empty cell and the game ends with `score`.
function lastMoveSave(score) {
  const b = Buffer.alloc(39 * 4);
  for (let r = 0; r < 6; ++r) for (let c = 0; c < 6; ++c) b.writeInt32LE(((r * 3 + c) % 8) + 1, (r * 6 + c) * 4);
  b.writeInt32LE(score, 36 * 4);
  b.writeInt32LE(40, 37 * 4);
  b.writeInt32LE(30, 38 * 4);
  return b;
}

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
