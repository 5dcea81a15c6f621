// SPDX-License-Identifier: MIT
// Prints the web build's figures: the size of the page's files, the time from navigation to the first frame and
// the CPU of a turn in headless Chromium. Not a test: `node tests/web/measure.mjs build/web/wasm/site`.
import fs from 'node:fs';
import path from 'node:path';
import { cellOrigin } from './board_geometry.mjs';
import { serve, launch, open, waitFirstFrame, settle, tap } from './harness.mjs';

const site = process.argv[2] || 'build/web/wasm/site';
const loads = 7;
const turns = 8;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

let total = 0;
for (const f of ['zellik.wasm', 'zellik.js', 'zellik.data', 'index.html', 'page.css', 'page.js', 'zellik.png']) {
  const size = fs.statSync(path.join(site, f)).size;
  total += size;
  console.log(`${f.padEnd(12)} ${(size / 1024).toFixed(1).padStart(7)} KiB`);
}
console.log(`${'all'.padEnd(12)} ${(total / 1024).toFixed(1).padStart(7)} KiB`);

const server = await serve(site);
const firsts = [];
for (let i = 0; i < loads; ++i) {
  const browser = await launch();
  const { page } = await open(browser.context, server.url);
  await waitFirstFrame(page);
  // Navigation start is the page's time origin, so this is navigation to the first frame put on the canvas.
  firsts.push(await page.evaluate(() => Module.zellikStats.firstFrameMs));
  await browser.close();
}
console.log(`first frame after navigation: median ${median(firsts).toFixed(0)} ms of ${loads} fresh loads (${firsts.map((m) => m.toFixed(0)).join(', ')})`);

// Turns: taps on the cells of the board's top row and down its left column, each followed to its end.
const browser = await launch();
const { page } = await open(browser.context, server.url);
await waitFirstFrame(page);
await settle(page);
const cdp = await page.context().newCDPSession(page);
await cdp.send('Performance.enable');
const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
const busy = [], tasks = [];
for (let i = 0; i < turns; ++i) {
  const col = i % 6, row = Math.floor(i / 6) * 5;
  const b0 = await page.evaluate(() => Module.zellikStats.busyMs);
  const t0 = await taskSeconds();
  const [x, y] = cellOrigin(row, col);
  await tap(page, x + 16, y + 16);
  await settle(page, 600);
  busy.push((await page.evaluate(() => Module.zellikStats.busyMs)) - b0);
  tasks.push(((await taskSeconds()) - t0) * 1000);
}
console.log(`a turn: the program runs ${median(busy).toFixed(1)} ms (median of ${turns}); the page's main thread ${median(tasks).toFixed(1)} ms, waiting included`);
await browser.close();
await server.close();
