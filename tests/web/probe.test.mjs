// SPDX-License-Identifier: MIT
// The web backend on its own: the pattern reaches the canvas exactly, the screen is scaled whole and crisp,
// and mouse, touch and keys arrive as device input.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, open, waitFirstFrame, canvasPixels, tap } from './harness.mjs';

const site = process.env.ZELLIK_WEB_SITE;

test('the probe page shows its pattern and takes input as the device would', { skip: !site }, async () => {
  const server = await serve(path.join(site, 'probe'));
  const browser = await launch();
  try {
    const { page, problems } = await open(browser.context, server.url);
    const log = [];
    page.on('console', (m) => { if (m.text().startsWith('probe:')) log.push(m.text()); });
    await waitFirstFrame(page);

    const rgb = await canvasPixels(page);
    for (const [x, y] of [[0, 0], [239, 0], [17, 200], [239, 319], [120, 160]]) {
      const i = (y * 240 + x) * 3;
      assert.deepEqual([rgb[i], rgb[i + 1], rgb[i + 2]], [x, y & 255, (x ^ y) & 255], `pixel ${x},${y}`);
    }

    // An 800x900 page fits the screen at scale 2 (with the line under it), pixelated.
    const look = await page.evaluate(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      return { width: c.width, height: c.height, rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
    });
    assert.deepEqual([look.width, look.height], [480, 640]);
    assert.equal(look.rendering, 'pixelated');

    await tap(page, 100, 150);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('a');
    await page.keyboard.press('Shift+ArrowUp');
    await page.keyboard.press('Control+n');
    await page.keyboard.press('Alt');
    await page.keyboard.press('F10');
    // A Russian layout's key, as its keydown reports it (the driver can only type its own layout): the letter
    // its place stands for, and the character.
    await page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Я', code: 'KeyZ' })));
    await page.waitForTimeout(200);
    const moves = log.map((l) => l.replace(/ at \d+$/, ''));
    assert.deepEqual(moves, ['probe: down 100 150', 'probe: up 100 150', 'probe: key 0', 'probe: char 8', 'probe: key 15',
      'probe: char 97', 'probe: key 9 shift', 'probe: key 28 ctrl', 'probe: key 14', 'probe: key 13', 'probe: key 40',
      'probe: char 1071']);
    const after = await canvasPixels(page);
    const i = (150 * 240 + 100) * 3;
    assert.deepEqual([after[i], after[i + 1], after[i + 2]], [255, 255, 255], 'the tapped pixel is drawn');

    // A press outside the screen is no stylus input at all.
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x - 5, box.y + 10);
    await page.waitForTimeout(100);
    assert.equal(log.length, moves.length);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('a touch on the probe page is the stylus', { skip: !site }, async () => {
  const server = await serve(path.join(site, 'probe'));
  const browser = await launch({ hasTouch: true });
  try {
    const { page, problems, messages } = await open(browser.context, server.url);
    await waitFirstFrame(page);
    const box = await page.locator('#screen').boundingBox();
    const scale = box.width / 240;
    await page.touchscreen.tap(box.x + 30.5 * scale, box.y + 300.5 * scale);
    await page.waitForTimeout(200);
    const moves = messages.filter((m) => m.startsWith('probe:')).map((m) => m.replace(/ at \d+$/, ''));
    assert.deepEqual(moves, ['probe: down 30 300', 'probe: up 30 300']);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('the screen takes the largest whole number of display pixels that fits', { skip: !site }, async () => {
  // An 800x900 page with the line under the screen: 2 display pixels a device pixel at ratio 1, 5 at ratio 2,
  // 4 at ratio 1.5.
  for (const [ratio, scale] of [[1, 2], [2, 5], [1.5, 4]]) {
    const server = await serve(path.join(site, 'probe'));
    const browser = await launch({ deviceScaleFactor: ratio });
    try {
      const { page } = await open(browser.context, server.url);
      await waitFirstFrame(page);
      const box = await page.locator('#screen').boundingBox();
      assert.deepEqual([Math.round(box.width * ratio), Math.round(box.height * ratio)], [240 * scale, 320 * scale],
        `display pixels at ratio ${ratio}`);
    } finally {
      await browser.close();
      await server.close();
    }
  }
});
