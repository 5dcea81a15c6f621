// SPDX-License-Identifier: MIT
// What the game's browser tests share: the headless driver's reference shots, a fresh page, pixel comparison.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cellOrigin } from './board_geometry.mjs';
import { serve, launch, open, waitFirstFrame, settle, readPng, compare } from './harness.mjs';

export const site = process.env.ZELLIK_WEB_SITE;
const driver = process.env.ZELLIK_HEADLESS;
const assets = process.env.ZELLIK_ASSETS;
// The build's program folder, for the catalogues it compiles.
const built = process.env.ZELLIK_PROGRAM_DIR;
export const skip = !site || !driver || !assets;

export const cellCentre = (row, col) => cellOrigin(row, col).map((v) => v + 16);
export const kGameMenu = [20, 306];
export const kRecordsItem = [60, 263];
export const kExitItem = [40, 284];

// Runs the headless driver on a fresh program folder (with `files` added to it, and the driver's `options`);
// returns the named shots as RGB and the trace.
export function headless(script, files = {}, options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zellik-web-ref-'));
  try {
    const program = path.join(dir, 'program');
    const shots = path.join(dir, 'shots');
    fs.mkdirSync(program);
    fs.mkdirSync(shots);
    for (const f of fs.readdirSync(assets))
      if (!f.endsWith('.txt')) fs.cpSync(path.join(assets, f), path.join(program, f), { recursive: true });
    // Each language's catalogue beside its pictures.
    if (built)
      for (const f of fs.readdirSync(built))
        if (fs.existsSync(path.join(built, f, 'zellik.mo'))) {
          fs.mkdirSync(path.join(program, f), { recursive: true });
          fs.copyFileSync(path.join(built, f, 'zellik.mo'), path.join(program, f, 'zellik.mo'));
        }
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(program, name), bytes);
    fs.writeFileSync(path.join(dir, 'script.txt'), script);
    execFileSync(driver, ['--program-dir', program, '--script', path.join(dir, 'script.txt'), '--shots', shots,
      '--trace', path.join(dir, 'trace.txt'), ...options]);
    const out = { trace: fs.readFileSync(path.join(dir, 'trace.txt'), 'utf8') };
    for (const f of fs.readdirSync(shots)) out[path.basename(f, '.png')] = readPng(path.join(shots, f)).rgb;
    return out;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// `stored` is put into the page's localStorage before the page's own scripts run; the browser speaks `locale`
// (Russian, the game's original, unless a test asks for another) and the page's address ends in `query`.
// `screen` ({ viewport, deviceScaleFactor, hasTouch }) is the browser's window; `init` runs before the page's scripts.
export async function withPage(body, stored = {}, { locale = 'ru-RU', query = '', screen = {}, init = null } = {}) {
  const server = await serve(site);
  const browser = await launch({ locale, ...screen });
  try {
    if (init) await browser.context.addInitScript(init);
    if (Object.keys(stored).length)
      await browser.context.addInitScript((items) => {
        for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v);
      }, stored);
    const opened = await open(browser.context, server.url + query);
    await waitFirstFrame(opened.page);
    await settle(opened.page);
    await body({ ...opened, server, browser });
  } finally {
    await browser.close();
    await server.close();
  }
}

// The hint button appears in the command bar after ten idle seconds of the page's real clock, which the
// driver's virtual clock does not share: a slow run may show it, so comparisons leave its place out unless
// `hint` is asked for.
export const kHintButton = [100, 294, 116, 320];

export function assertSame(got, want, what, { hint = false } = {}) {
  let a = got, b = want;
  if (!hint) {
    a = Buffer.from(got);
    b = Buffer.from(want);
    const [x0, y0, x1, y1] = kHintButton;
    for (let y = y0; y < y1; ++y)
      for (let x = x0; x < x1; ++x)
        for (let k = 0; k < 3; ++k) a[(y * 240 + x) * 3 + k] = b[(y * 240 + x) * 3 + k] = 0;
  }
  const d = compare(a, b);
  assert.equal(d.count, 0, `${what}: ${d.count} pixels differ (by up to ${d.worst}) in ${JSON.stringify(d.box)}`);
}

// A full board without equal neighbours, (r*3 + c) mod 8 + 1: the tile at (1, 1) swaps with (0, 0) without a
// match, the refill finds no empty cell and the game ends with `score`.
export function lastMoveSave(score) {
  const b = Buffer.alloc(39 * 4);
  for (let r = 0; r < 6; ++r) for (let c = 0; c < 6; ++c) b.writeInt32LE(((r * 3 + c) % 8) + 1, (r * 6 + c) * 4);
  b.writeInt32LE(score, 36 * 4);
  b.writeInt32LE(40, 37 * 4);
  b.writeInt32LE(30, 38 * 4);
  return b;
}
